#include <algorithm>

#include "game/game.h"
#include "game/spawn_list.h"
#include "game/spawn_monster.h"

namespace
{
template <class Point>
void DropPointsOfMap(std::vector<Point*>& bucket, int mapSpawnID)
{
    auto kept = std::stable_partition(bucket.begin(), bucket.end(),
                                      [mapSpawnID](Point* point) { return point->m_MapSpawnID != mapSpawnID; });
    for (auto it = kept; it != bucket.end(); ++it)
        delete *it;
    bucket.erase(kept, bucket.end());
}
}

void c_Game::InitObjectsSpawn() {}

void c_Game::InitNPCsSpawn() {}

void c_Game::InitMonstersSpawn() {}

void c_Game::UnloadSpawns(int mapSpawnID)
{
    for (std::vector<c_SpawnMonster*>& bucket : m_MonsterSpawnBuckets)
        DropPointsOfMap(bucket, mapSpawnID);
    for (std::vector<c_SpawnList*>& bucket : m_ObjectSpawnBuckets)
        DropPointsOfMap(bucket, mapSpawnID);
}
