// The two spawn tables of the game scene: read whole from the save, counted
// down every frame, cleaned for a new map.
#include "app/hollowmere.h"
#include "game/game.h"
#include "records/game_data.h"

namespace
{
// The game scene keeps its whole tables in the row of its own name.
const char k_TableRow[] = "game";

void LoadStoredTable(const char* table, c_SpawnTable& into, const char* lastUsedStat)
{
    int length = 0;
    char* bytes = g_Hollowmere->LoadData(table, g_Hollowmere->m_CurrentGameID, "Data", k_TableRow, length);
    if (!bytes)
        return;
    into.ReadStored(bytes, length, lastUsedStat);
    delete[] bytes;
}
}

void c_Game::LoadSpawnTables()
{
    if (!g_Hollowmere)
        return;
    LoadStoredTable("Objects", m_SpawnData, "WrongSpawnLastUsedID");
    LoadStoredTable("Monsters", m_SpawnMonsterData, "WrongSpawnMonsterLastUsedID");
}

void c_Game::UpdateLastSpawnIDUsed()
{
    m_LastUsedMapSpawnID = 0;
    for (int id = c_SpawnTable::k_NbMapSlots - 1; id >= 0 && g_GameData; --id)
    {
        if (g_GameData->IsMapSpawnIDUsed(id))
        {
            m_LastUsedMapSpawnID = id;
            break;
        }
    }
    m_SpawnData.UpdateLastUsedID();
    m_SpawnMonsterData.UpdateLastUsedID();
}

void c_Game::Cleanup(int mapSpawnID)
{
    m_SpawnData.Cleanup(mapSpawnID);
    m_SpawnMonsterData.Cleanup(mapSpawnID);
}

void c_Game::UpdateSpawnTimers(float dt)
{
    m_SpawnData.CountDownThrough(m_LastUsedMapSpawnID, dt);
    m_SpawnMonsterData.CountDownThrough(m_LastUsedMapSpawnID, dt);
}

int c_Game::SpawnBucket(int spawnID)
{
    // A stored id may be negative: it still names a bucket.
    int bucket = spawnID % k_NbSpawnBuckets;
    return bucket < 0 ? bucket + k_NbSpawnBuckets : bucket;
}
