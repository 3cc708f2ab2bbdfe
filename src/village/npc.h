#pragma once
#include <cstdint>
#include <list>

// A villager. So far only what the HUD's quest mark and action button read:
// its id, its type and its quest ids; its look, shop and dialogue come with
// the villagers' own work.
class c_NPC
{
public:
    explicit c_NPC(int id) : m_ID(id) {}

    // The first quest of the list that is ready to give or take back, -1 none.
    int GetQuest() const;
    // The first quest of the list with a name key (the story quest), -1 none.
    int GetCurrentQuest() const;

    int32_t m_ID;
    // 0 quest giver, 5 talk only, 1 to 4, 6 and 7 shops.
    int32_t m_NPCType = 0;
    std::list<int32_t> m_QuestIDs;
};
