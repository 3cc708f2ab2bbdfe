#pragma once
#include <cstdint>
#include <list>

class c_Tile;

// A villager (owned by the game scene's m_NPCs, by id). So far its id, its
// cell, its type and its quest ids, as the generator and the HUD use them; its
// look, shop and dialogue come with the villagers' own work.
class c_NPC
{
public:
    explicit c_NPC(int id) : m_ID(id) {}
    c_NPC(const c_NPC&) = delete;
    c_NPC& operator=(const c_NPC&) = delete;

    // The first quest of the list that is ready to give or take back, -1 none.
    int GetQuest();
    // The first quest of the list with a name key (the story quest), -1 none.
    int GetCurrentQuest();

    c_Tile* m_Tile = nullptr;
    int32_t m_ID;
    // 0 quest giver, 5 talk only, 1 to 4, 6 and 7 shops.
    int32_t m_NPCType = 0;
    std::list<int32_t> m_QuestIDs;
};
