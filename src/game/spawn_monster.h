#pragma once
#include <cstdint>

// A monster spawn point of a map. So far only what the map model reads of it:
// its ids and whether its monster is the variant of its kind; the spawning,
// the kill and the records come with the spawn points' own work.
class c_SpawnMonster
{
public:
    explicit c_SpawnMonster(int spawnID) : m_SpawnID(spawnID) {}
    c_SpawnMonster(const c_SpawnMonster&) = delete;
    c_SpawnMonster& operator=(const c_SpawnMonster&) = delete;

    // The definition id of the monster on the map: + 10000 for a variant when
    // asked and when that definition exists.
    int GetMonsterID(bool withVariant) const;

    int32_t m_MapSpawnID = 0;
    int32_t m_SpawnID;
    uint16_t m_MonsterID = 0;
    uint8_t m_Variant = 0;
};
