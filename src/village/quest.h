#pragma once

// A quest of the game's quest table (g_Game->m_Quests by id). So far only
// what the backpack's quest mark reads; the quest's goals and rewards come
// with the villagers' own work.
class c_Quest
{
public:
    int m_ID = 0;
    bool m_Repeat = false;
    bool m_Completed = false;
    // The story quest's name key; null for other quests. Not owned here.
    const char* m_QuestName = nullptr;
};
