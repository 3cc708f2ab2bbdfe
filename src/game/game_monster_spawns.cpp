// The monster spawn points' passes. Until the monsters' own work a point
// spawns nothing and only a finished one (m_Remove) is acted on.
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_monster.h"
#include "records/record_validation.h"
#include "world/map.h"

namespace
{
void RewriteMonsterRow(c_Game& game, bool subMap, bool world)
{
    if (subMap && game.m_CurrentMap)
        game.SaveSpawnMonstersInTransaction(game.m_CurrentMap->m_SpawnID);
    else if (world)
        game.SaveSpawnMonstersInTransaction(0);
}
}

bool c_Game::RemoveMonsterPoint(c_SpawnMonster* point, const char* zeroStat)
{
    bool subMap = point->m_MapSpawnID != 0;
    // A world point of index 0 has no record to free.
    if (!subMap && point->m_SpawnID == 0)
        ReportStat(zeroStat, point->GetMonsterID(true));
    else if (s_SpawnState* record = m_SpawnMonsterData.GetData(point->m_MapSpawnID, point->m_SpawnID))
        record->m_Used = 0;
    delete point;
    return subMap;
}

void c_Game::SpawnMonsters(bool)
{
    if (m_CurrentMap)
        m_CurrentMap->ReloadTiles(true, false);
}

void c_Game::UpdateMonsterBucket(int bucketIndex)
{
    std::vector<c_SpawnMonster*>& bucket = m_MonsterSpawnBuckets[SpawnBucket(bucketIndex)];
    bool subMap = false;
    bool world = false;
    for (size_t i = 0; i < bucket.size();)
    {
        c_SpawnMonster* point = bucket[i];
        if (!point->m_Remove)
        {
            ++i;
            continue;
        }
        bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
        (RemoveMonsterPoint(point, "MonsterSpawn0Update") ? subMap : world) = true;
    }
    RewriteMonsterRow(*this, subMap, world);
}

void c_Game::RefreshMonsterBuckets(int first, int last)
{
    first = first < 0 ? 0 : first;
    last = last >= k_NbSpawnBuckets ? k_NbSpawnBuckets - 1 : last;
    bool subMap = false;
    bool world = false;
    for (int b = first; b <= last; ++b)
    {
        std::vector<c_SpawnMonster*>& bucket = m_MonsterSpawnBuckets[b];
        for (size_t i = 0; i < bucket.size();)
        {
            c_SpawnMonster* point = bucket[i];
            if (!point->m_Remove)
            {
                ++i;
                continue;
            }
            bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
            (RemoveMonsterPoint(point, "MonsterSpawn0AsyncLoading") ? subMap : world) = true;
        }
    }
    RewriteMonsterRow(*this, subMap, world);
}
