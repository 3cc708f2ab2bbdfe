#pragma once
#include <cstdint>

class c_Tile;

// A villager (owned by the game scene's m_NPCs, by id). So far its id and its
// cell; its look, quests and shop come with the villagers' own work.
class c_NPC
{
public:
    explicit c_NPC(int id) : m_ID(id) {}
    c_NPC(const c_NPC&) = delete;
    c_NPC& operator=(const c_NPC&) = delete;

    c_Tile* m_Tile = nullptr;
    int32_t m_ID;
};
