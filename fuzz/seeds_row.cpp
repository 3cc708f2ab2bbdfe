// The Seeds row as the game scene reads it onto the world map's crop cells,
// then the seeds' growth, the cells' pictures, the save check and the writer.
//
// Input: the Seeds document.
#include <cstdint>
#include <string>

#include "fuzz_target.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_Side = 8;

// Every cell of the top half is a crop cell with its empty seed.
c_Map* CropMap()
{
    c_Map* map = new c_Map("worldmap");
    map->m_SpawnID = 0;
    map->m_TemplateID = 0;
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
            if (y < k_Side / 2)
            {
                c_SeedList* seed = new c_SeedList();
                seed->Init(x, y);
                tile->SetSeed(seed);
            }
            map->m_Tiles[x + y * k_Side] = tile;
        }
    }
    return map;
}

// The seeds read onto the crop cells, grown a second, drawn, checked and written.
void ReadAndWrite(c_Game* game, const std::string& text)
{
    c_ObjectList* seed = new c_ObjectList(3104);
    seed->m_Plant = 3004;
    seed->m_NbSteps = 3;
    seed->m_PlantTimer = 600;
    game->m_Objects[3104] = seed;
    game->m_Objects[3004] = new c_ObjectList(3004);
    game->m_WorldMap = game->m_CurrentMap = CropMap();
    game->ReadSeeds(text.c_str(), static_cast<int>(text.size()));
    for (c_SeedList* planted : game->m_Seeds)
        planted->update(1.0f);
    for (c_Tile* tile : game->m_WorldMap->m_Tiles)
        tile->update(1.0f);
    game->ValidSeedData();
    game->SaveSeeds();
}
}

HM_FUZZ_TARGET(seeds_row)
{
    fuzz::BeginRun();
    fuzz::c_SaveFolder folder("seeds_row");
    {
        fuzz::c_FreshGameScope scope;
        ReadAndWrite(scope.Game(), fuzz::AsText(data, size));
    }
    fuzz::EndRun();
}
