#include "game/game.h"

// Spawn tables and seeds are not stored yet: nothing can fail.
bool c_Game::ValidSpawnData() { return true; }

bool c_Game::ValidSpawnMonsterData() { return true; }

bool c_Game::ValidSeedData() { return true; }

// So far only the villagers' step; the flag stays set until a save commits.
bool c_Game::SaveSpawnData() { return !m_NPCsChanged || SaveNPCs(); }

void c_Game::UpdateLastSpawnIDUsed() {}

void c_Game::Cleanup(int mapSpawnID)
{
    m_SpawnData.Cleanup(mapSpawnID);
    m_SpawnMonsterData.Cleanup(mapSpawnID);
}
