#include "game/game.h"
#include "world/map.h"

// Spawn tables, seeds and villagers are not stored yet: nothing can fail.
bool c_Game::ValidSpawnData() { return true; }

bool c_Game::ValidSpawnMonsterData() { return true; }

bool c_Game::ValidSeedData() { return true; }

bool c_Game::ValidNPCsData() { return true; }

// The current map's explored bitmap, then its marked rows; the spawn tables
// before them and the seeds and villagers after them come with their own work.
bool c_Game::SaveSpawnData()
{
    if (!m_CurrentMap)
        return true;
    return m_CurrentMap->SaveDiscovered() && m_CurrentMap->SaveMap();
}

void c_Game::UpdateLastSpawnIDUsed() {}

void c_Game::SaveCommitted()
{
    if (m_CurrentMap)
        m_CurrentMap->ClearDirtyMarks();
}
