#include "app/hollowmere.h"
#include "game/game.h"
#include "world/map.h"

bool c_Game::ValidSpawnData() { return m_SpawnData.Valid(); }

bool c_Game::ValidSpawnMonsterData() { return m_SpawnMonsterData.Valid(); }

// Both tables whole, the current map's explored bitmap and marked rows, the
// seeds, then the villagers when they changed; the first failure stops it.
// Marks and the villagers' flag stay until the save commits.
bool c_Game::SaveSpawnData()
{
    if (!g_Hollowmere)
        return false;
    const char* game = g_Hollowmere->m_CurrentGameID;
    if (!g_Hollowmere->SaveData("Objects", game, "game", "Data", reinterpret_cast<const char*>(&m_SpawnData),
                                static_cast<int>(sizeof(m_SpawnData))))
        return false;
    if (!g_Hollowmere->SaveData("Monsters", game, "game", "Data", reinterpret_cast<const char*>(&m_SpawnMonsterData),
                                static_cast<int>(sizeof(m_SpawnMonsterData))))
        return false;
    if (m_CurrentMap && !(m_CurrentMap->SaveDiscovered() && m_CurrentMap->SaveMap()))
        return false;
    if (!SaveSeeds())
        return false;
    return !m_NPCsChanged || SaveNPCs();
}

void c_Game::SaveCommitted()
{
    if (m_CurrentMap)
        m_CurrentMap->ClearDirtyMarks();
    m_NPCsChanged = false;
}
