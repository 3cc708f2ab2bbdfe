#pragma once
#include <cstdint>

class c_Tile;

// A villager, held by the game scene by id. So far only what the map model
// uses of it: its id and the cell it stands on; looks, quests, shop and
// pictures come with the villagers' own work.
class c_NPC
{
public:
    explicit c_NPC(int id) : m_ID(id) {}
    c_NPC(const c_NPC&) = delete;
    c_NPC& operator=(const c_NPC&) = delete;

    // Builds the villager's layered sprites on its cell (with the villagers'
    // own work; the loader calls it already).
    void GenerateVisual() {}
    // Makes the cell the villager's cell; its sprites come with its own work.
    void AddChild(c_Tile* tile) { m_Tile = tile; }

    int32_t m_ID;
    c_Tile* m_Tile = nullptr;
};
