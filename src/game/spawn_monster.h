#pragma once
#include <cstdint>

// A monster spawn point. So far only what the HUD asks of the monster standing
// on a cell: which definition it is. Its spawning, respawn and kill rewards
// come with the monster spawns' own work.
class c_SpawnMonster
{
public:
    explicit c_SpawnMonster(int spawnID) : m_SpawnID(spawnID) {}

    // The definition id of the point's monster: the variant's (id + 10000)
    // when asked for, the point is a variant and that monster exists.
    int GetMonsterID(bool withVariant) const;

    int32_t m_MapSpawnID = 0;
    int32_t m_SpawnID;
    uint16_t m_MonsterID = 0;
    uint8_t m_Variant = 0;
};
