#include "game/game.h"
#include "world/map.h"

// Spawn tables and seeds are not stored yet: nothing can fail.
bool c_Game::ValidSpawnData() { return true; }

bool c_Game::ValidSpawnMonsterData() { return true; }

bool c_Game::ValidSeedData() { return true; }

// The current map's explored bitmap and marked rows, then the villagers when
// they changed; the spawn tables before them and the seeds between come with
// their own work. Marks and the villagers' flag stay until a save commits.
bool c_Game::SaveSpawnData()
{
    if (m_CurrentMap && !(m_CurrentMap->SaveDiscovered() && m_CurrentMap->SaveMap()))
        return false;
    return !m_NPCsChanged || SaveNPCs();
}

void c_Game::UpdateLastSpawnIDUsed() {}

void c_Game::SaveCommitted()
{
    if (m_CurrentMap)
        m_CurrentMap->ClearDirtyMarks();
    m_NPCsChanged = false;
}

void c_Game::Cleanup(int mapSpawnID)
{
    m_SpawnData.Cleanup(mapSpawnID);
    m_SpawnMonsterData.Cleanup(mapSpawnID);
}
