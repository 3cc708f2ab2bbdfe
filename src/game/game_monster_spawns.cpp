// The monster spawn points of the loaded maps: the frame's pass over one
// bucket, the loading pass over all, the spawning of a map's monsters and the
// released animal that becomes a point of its own.
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_monster.h"
#include "player/player.h"
#include "records/record_validation.h"
#include "world/map.h"

namespace
{
// Which rows a pass must rewrite.
struct s_NotedMaps
{
    bool m_World = false;
    bool m_Other = false;

    void Note(const c_SpawnMonster* point) { (point->m_MapSpawnID == 0 ? m_World : m_Other) = true; }
};
}

void c_Game::DeleteMonsterPoint(c_SpawnMonster* point, const char* corruptStat)
{
    if (point->m_MapSpawnID == 0 && point->m_SpawnID == 0)
        ReportStat(corruptStat, point->GetMonsterID(true));
    else if (s_SpawnState* record = m_SpawnMonsterData.GetData(point->m_MapSpawnID, point->m_SpawnID))
        record->m_Used = 0;
    // A monster of the point still on a map would point at nothing.
    if (m_CurrentMap)
        m_CurrentMap->RemoveMonstersOf(point);
    if (m_WorldMap && m_WorldMap != m_CurrentMap)
        m_WorldMap->RemoveMonstersOf(point);
    delete point;
}

void c_Game::RewriteMonsterRows(bool world, bool other)
{
    if (other && m_CurrentMap)
        RewriteSpawnRow(true, m_CurrentMap->m_SpawnID);
    else if (world)
        RewriteSpawnRow(true, 0);
}

void c_Game::UpdateMonsterBucket(int bucketIndex)
{
    std::vector<c_SpawnMonster*>& bucket = m_MonsterSpawnBuckets[SpawnBucket(bucketIndex)];
    s_NotedMaps noted;
    for (size_t i = 0; i < bucket.size();)
    {
        c_SpawnMonster* point = bucket[i];
        if (!point->m_Remove)
        {
            point->update();
            ++i;
            continue;
        }
        noted.Note(point);
        bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
        DeleteMonsterPoint(point, "MonsterSpawn0Update");
    }
    RewriteMonsterRows(noted.m_World, noted.m_Other);
}

void c_Game::RefreshMonsterBuckets()
{
    s_NotedMaps noted;
    for (std::vector<c_SpawnMonster*>& bucket : m_MonsterSpawnBuckets)
    {
        for (size_t i = 0; i < bucket.size();)
        {
            c_SpawnMonster* point = bucket[i];
            point->update();
            if (!point->m_Remove)
            {
                ++i;
                continue;
            }
            noted.Note(point);
            bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
            DeleteMonsterPoint(point, "MonsterSpawn0AsyncLoading");
        }
    }
    RewriteMonsterRows(noted.m_World, noted.m_Other);
}

void c_Game::SpawnMonsters(bool)
{
    if (!m_CurrentMap)
        return;
    int mapSpawnID = m_CurrentMap->m_SpawnID;
    for (std::vector<c_SpawnMonster*>& bucket : m_MonsterSpawnBuckets)
        for (c_SpawnMonster* point : bucket)
            if (point->m_MapSpawnID == mapSpawnID)
                point->Spawn();
    m_CurrentMap->ReloadTiles(true, false);
}

bool c_Game::AddNewPetMonster(int monsterID)
{
    if (!m_CurrentMap || !g_Player)
        return false;
    int mapSpawnID = m_CurrentMap->m_SpawnID;
    int id = m_CurrentMap->GetNextMonsterSpawnID();
    if (mapSpawnID == 0 && id == 0)
    {
        ReportStat("MonsterSpawn0NewPet", 0);
        return false;
    }
    s_SpawnState* record = id < 0 ? nullptr : m_SpawnMonsterData.GetData(mapSpawnID, id);
    if (!record)
        return false;
    // The id may have served a point before: a stale monster, timer or place
    // would keep the animal from appearing.
    *record = s_SpawnState{1, 0, 0, record->m_Reserved, 0, 0, 0.0f};
    c_SpawnMonster* point = new c_SpawnMonster(id);
    point->Init(mapSpawnID, static_cast<unsigned>(monsterID), g_Player->m_PosX, g_Player->m_PosY, -1, false, false,
                false, false, false);
    m_MonsterSpawnBuckets[SpawnBucket(id)].push_back(point);
    point->Spawn();
    RewriteSpawnRow(true, mapSpawnID);
    UpdateLastSpawnIDUsed();
    return true;
}

void c_Game::AddGatherForQuest(int, int) {}
