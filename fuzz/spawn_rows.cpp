// A map's spawn-point rows as the game scene reads them (tables Objects and
// Monsters), then the points' first spawns and bucket passes on a small map,
// and both rows written again.
//
// Input: one byte, the map spawn id the rows are read for (0 the world map,
// else a slot), a 16-bit little-endian length of the Objects document, that
// document, then the Monsters document (what is left).
#include <cstdint>
#include <string>

#include "fuzz_target.h"
#include "game/game.h"
#include "game/object_list.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_Side = 12;

c_Map* SmallMap(int mapSpawnID)
{
    c_Map* map = new c_Map(mapSpawnID == 0 ? "worldmap" : "Zone1");
    map->m_SpawnID = mapSpawnID;
    map->m_TemplateID = mapSpawnID == 0 ? 0 : 1;
    map->m_SizeX = map->m_SizeY = k_Side;
    map->m_Tiles.assign(k_Side * k_Side, nullptr);
    map->m_Tiles2.assign(k_Side * k_Side, nullptr);
    for (int y = 0; y < k_Side; ++y)
    {
        for (int x = 0; x < k_Side; ++x)
        {
            c_Tile* tile = new c_Tile(-1);
            tile->m_Map = map;
            tile->m_PosX = static_cast<int16_t>(x);
            tile->m_PosY = static_cast<int16_t>(y);
            tile->m_Childs.m_WallID = (x * y) % 7 == 3 ? 201 : -1;
            map->m_Tiles[x + y * k_Side] = tile;
        }
    }
    return map;
}

// The rows read into the scene, the points' first spawns and bucket passes,
// both rows written again.
void ReadAndWrite(c_Game* game, int mapSpawnID, const std::string& objects, const std::string& monsters)
{
    c_ObjectList* stone = new c_ObjectList(4200);
    stone->m_TilePossible.push_back(TileList{-1, -1});
    game->m_Objects[4200] = stone;
    game->m_WorldMap = game->m_CurrentMap = SmallMap(mapSpawnID);
    game->ReadObjectSpawns(objects.c_str(), static_cast<int>(objects.size()), mapSpawnID);
    game->ReadMonsterSpawns(monsters.c_str(), static_cast<int>(monsters.size()), mapSpawnID);
    game->SpawnObjects(false);
    game->m_Clock = 40000.0f;
    for (int bucket = 0; bucket < c_Game::k_NbSpawnBuckets; ++bucket)
        game->UpdateObjectBucket(bucket);
    game->RefreshObjectBuckets(0, c_Game::k_NbSpawnBuckets - 1);
    game->SaveSpawnObjects(mapSpawnID);
    game->SaveSpawnMonsters(mapSpawnID);
    game->ValidSpawnData();
}
}

HM_FUZZ_TARGET(spawn_rows)
{
    if (size < 3)
        return;
    int mapSpawnID = data[0] % 4;
    size_t objectsLength = data[1] | data[2] << 8;
    if (objectsLength > size - 3)
        return;
    fuzz::BeginRun();
    fuzz::c_SaveFolder folder("spawn_rows");
    std::string objects(reinterpret_cast<const char*>(data + 3), objectsLength);
    std::string monsters(reinterpret_cast<const char*>(data + 3 + objectsLength), size - 3 - objectsLength);
    {
        fuzz::c_FreshGameScope scope;
        ReadAndWrite(scope.Game(), mapSpawnID, objects, monsters);
    }
    fuzz::EndRun();
}
