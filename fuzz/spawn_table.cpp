// A stored spawn table (the raw bytes of row "game" of Objects or Monsters)
// over a constructed one, then the walks that its last world record bounds:
// the count-down of every map in use, the save check and the lookups.
//
// Input: four bytes that stand for the stored table's last word (its last
// world record), then the start of its records; a whole table is made of
// them, and the input as it stands is read too (a short blob).
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_target.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"
#include "world/map.h"

namespace
{
// The input as the stored table of objects, and as the start and last word of
// a whole table of monsters; then the walks over both.
void ReadAndWalk(c_Game* game, const uint8_t* data, size_t size)
{
    c_Map* world = new c_Map("worldmap");
    world->m_SizeX = world->m_SizeY = 360;
    game->m_WorldMap = game->m_CurrentMap = world;
    game->m_LastUsedMapSpawnID = c_SpawnTable::k_NbMapSlots - 1;
    game->m_SpawnData.ReadStored(reinterpret_cast<const char*>(data), static_cast<int>(size), "FuzzLastUsed");
    std::vector<char> whole(sizeof(c_SpawnMonsterData), 0);
    size_t tail = size < 4 ? size : 4;
    if (tail > 0)
        memcpy(whole.data() + whole.size() - 4, data, tail);
    size_t records = size - tail < whole.size() - 4 ? size - tail : whole.size() - 4;
    if (records > 0)
        memcpy(whole.data(), data + tail, records);
    game->m_SpawnMonsterData.ReadStored(whole.data(), static_cast<int>(whole.size()), "FuzzLastUsed");
    game->UpdateSpawnTimers(0.5f);
    game->ValidSpawnMonsterData();
    for (int id : {0, 99999, 100000, 119999, 120000})
        game->m_SpawnMonsterData.GetData(0, id);
    game->m_SpawnMonsterData.GetData(1999, 199);
}
}

HM_FUZZ_TARGET(spawn_table)
{
    fuzz::BeginRun();
    {
        fuzz::c_FreshGameScope scope;
        ReadAndWalk(scope.Game(), data, size);
    }
    fuzz::EndRun();
}
