// A stored spawn table (the raw bytes of row "game" of Objects or Monsters)
// over a constructed one, then the walks that its last world record bounds:
// the count-down of every map in use, the save check and the lookups.
//
// Input: four bytes that stand for the stored table's last word (its last
// world record), then the start of its records; a whole table is made of
// them, and the input as it stands is read too (a short blob). The first byte
// also picks the last map slot in use: one run in 32 walks all 2,000
// slots, the others a few, since an input never reaches past the first slots
// and walking the zeros after them only costs time.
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
    int pick = size > 0 ? data[0] : 0;
    game->m_LastUsedMapSpawnID = pick % 32 == 0 ? c_SpawnTable::k_NbMapSlots - 1 : pick / 32;
    game->m_SpawnData.ReadStored(reinterpret_cast<const char*>(data), static_cast<int>(size), "FuzzLastUsed");
    // One whole table kept for the process (5 MB a run would be mostly page
    // faults); the bytes a run wrote are zeroed again after it.
    static std::vector<char> whole(sizeof(c_SpawnMonsterData), 0);
    size_t tail = size < 4 ? size : 4;
    if (tail > 0)
        memcpy(whole.data() + whole.size() - 4, data, tail);
    size_t records = size - tail < whole.size() - 4 ? size - tail : whole.size() - 4;
    if (records > 0)
        memcpy(whole.data(), data + tail, records);
    game->m_SpawnMonsterData.ReadStored(whole.data(), static_cast<int>(whole.size()), "FuzzLastUsed");
    memset(whole.data() + whole.size() - 4, 0, 4);
    memset(whole.data(), 0, records);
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
