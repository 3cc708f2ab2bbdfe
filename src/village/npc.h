#pragma once
#include <cstdint>
#include <list>

// A villager, owned by the game scene's villager table. So far only what the
// settings screen's tab mark asks; the look, shop, timer, sprites and saved
// form come with the villagers' own work.
class c_NPC
{
public:
    c_NPC() = default;

    // The first quest of the list that is ready now, else -1; so far always -1.
    int GetQuest();
    // The first quest of the list with a name key (the story quest), else -1;
    // so far always -1.
    int GetCurrentQuest();

    int32_t m_ID = 0;
    std::list<int32_t> m_QuestIDs;
};
