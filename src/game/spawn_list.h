#pragma once
#include <cstdint>

// An object spawn point of a map. So far only its ids, by which a map's points
// are dropped when it is unloaded; the spawning comes with the spawn points'
// own work.
class c_SpawnList
{
public:
    explicit c_SpawnList(int spawnID) : m_SpawnID(spawnID) {}
    c_SpawnList(const c_SpawnList&) = delete;
    c_SpawnList& operator=(const c_SpawnList&) = delete;

    int32_t m_MapSpawnID = 0;
    int32_t m_SpawnID;
};
