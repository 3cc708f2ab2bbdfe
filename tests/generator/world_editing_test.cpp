// A generated world loaded as the game loads it: the inferno tower finds its
// place in the middle ring, and the minimap shows the world, written as a
// picture for a person to look at.
#include <cstdio>
#include <string>

#include "app/display_scale.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ref.h"
#include "engine/image.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "generator_fixture.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "support/harness.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
class GeneratedWorldEditing : public MapLoadingTest
{
protected:
    // The doors of towers on the map; those the search made lie in the ring.
    static int Doors(c_Map* map)
    {
        int doors = 0;
        for (c_Tile* tile : map->m_Tiles)
        {
            if (!tile->m_IsTransition || tile->m_Childs.m_WallID != 7013004)
                continue;
            ++doors;
            if (tile->m_TransitionTemplateID != 300000 || tile->m_LeadToX != 15)
                continue;
            int level = map->CalculateRegionLevel(tile->m_PosX, tile->m_PosY + 1);
            EXPECT_LE(3, level);
            EXPECT_GE(6, level);
        }
        return doors;
    }
};
}

TEST_F(GeneratedWorldEditing, TheTowerStandsAndTheMinimapShowsTheWorld)
{
    eng::Random::seed(7);  // the world's seed
    c_MapGenerator generator;
    ASSERT_TRUE(GenerateWorld(generator));
    int zone = g_GameData->GetNextZoneIDName();
    c_Map* map = new c_Map("worldmap");
    g_Game->m_CurrentMap = g_Game->m_WorldMap = map;
    for (int step = 0; step <= 12; ++step)
        map->init(step);
    ASSERT_EQ(168, map->m_SizeX);
    // A new world has its tower from the generator: the load adds none.
    EXPECT_TRUE(g_GameData->m_InfernoTowerPlaced);
    EXPECT_EQ(1, Doors(map));
    EXPECT_EQ(zone, g_GameData->GetNextZoneIDName());
    // A world from before the tower: the search finds it a place in the ring.
    g_GameData->m_InfernoTowerPlaced = false;
    map->GenerateInfernoTower();
    EXPECT_TRUE(g_GameData->m_InfernoTowerPlaced);
    EXPECT_EQ(2, Doors(map));
    EXPECT_EQ(zone + 1, g_GameData->GetNextZoneIDName());
    ASSERT_NE(nullptr, map->m_MinimapImage);
    EXPECT_EQ(672, map->m_MinimapImage->getWidth());
    std::string path = test_support::FreshWritableFolder("GeneratedWorldEditing-minimap") + "minimap.png";
    ASSERT_TRUE(map->m_MinimapImage->saveToFile(path));
    printf("minimap of a generated 168 world (seed 7): %s\n", path.c_str());
    // The ocean around the world: its corners are the same water.
    eng::Color4B corner = map->m_MinimapImage->getPixel(1, 1);
    eng::Color4B other = map->m_MinimapImage->getPixel(670, 670);
    EXPECT_EQ(corner.b, other.b);
    EXPECT_EQ(corner.g, other.g);
}
