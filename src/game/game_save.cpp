#include "game/game.h"

// Spawn tables, seeds and villagers are not stored yet: nothing can fail.
bool c_Game::ValidSpawnData() { return true; }

bool c_Game::ValidSpawnMonsterData() { return true; }

bool c_Game::ValidSeedData() { return true; }

bool c_Game::ValidNPCsData() { return true; }

bool c_Game::SaveSpawnData() { return true; }

void c_Game::UpdateLastSpawnIDUsed() {}

void c_Game::Cleanup(int mapSpawnID)
{
    m_SpawnData.Cleanup(mapSpawnID);
    m_SpawnMonsterData.Cleanup(mapSpawnID);
}
