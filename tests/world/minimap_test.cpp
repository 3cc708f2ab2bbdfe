#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/image.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "world/map.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
const int k_Sea = 5;

class Minimap : public WorldTest
{
protected:
    c_Map* World(int side, int worldSize)
    {
        g_GameData->m_GameSize = worldSize;
        g_GameData->m_InfernoTowerPlaced = true;
        c_FixtureMap world("worldmap", side, side, 0);
        return StoreAndLoad(world);
    }

    static void ExpectListedOnce(c_Map* map)
    {
        std::set<c_Tile*> seen;
        for (c_Tile* tile : map->m_DrawnTiles)
        {
            EXPECT_TRUE(seen.insert(tile).second) << tile->m_PosX << ", " << tile->m_PosY << " listed twice";
            EXPECT_NE(nullptr, tile->m_Sprite) << tile->m_PosX << ", " << tile->m_PosY;
        }
        for (c_Tile* tile : map->m_Tiles)
        {
            if (tile->m_Sprite)
            {
                EXPECT_TRUE(seen.count(tile)) << tile->m_PosX << ", " << tile->m_PosY << " drawn but not listed";
            }
        }
    }
};
}

TEST_F(Minimap, FourPixelsADrawnTile)
{
    const struct
    {
        int side;
        int worldSize;
        int pixels;
    } cases[] = {{168, 0, 672}, {248, 1, 496}, {360, 2, 720}, {168, 7, 336}};
    for (const auto& c : cases)
    {
        delete g_Game->m_CurrentMap;
        g_Game->m_CurrentMap = nullptr;
        g_Game->m_WorldMap = nullptr;
        c_Map* map = World(c.side, c.worldSize);
        ASSERT_NE(nullptr, map->m_MinimapImage) << c.side;
        EXPECT_EQ(c.pixels, map->m_MinimapImage->getWidth()) << c.side;
        EXPECT_EQ(c.pixels, map->m_MinimapImage->getHeight()) << c.side;
        ASSERT_NE(nullptr, map->m_MinimapTexture);
        EXPECT_EQ(c.pixels, map->m_MinimapTexture->getPixelsWide());
        EXPECT_TRUE(map->m_MinimapTexture->isAntiAliased());
        ExpectListedOnce(map);
    }
}

TEST_F(Minimap, ShowsTheWorldWithRowZeroAtTheTop)
{
    // A sea in the top-left corner of a small world drawn tile by tile.
    g_GameData->m_GameSize = 0;
    g_GameData->m_InfernoTowerPlaced = true;
    c_FixtureMap world("worldmap", 40, 40, 0);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 6; ++y)
            world.Cell(x, y).id = k_Sea;
    world.m_Transitions = "<transition name=\"Zone1\" x=\"35\" y=\"35\" TemplateID=\"1\"/>";
    c_Map* map = StoreAndLoad(world);
    ASSERT_NE(nullptr, map->m_MinimapImage);
    std::string path = test_support::FreshWritableFolder("Minimap-picture") + "minimap.png";
    ASSERT_TRUE(map->m_MinimapImage->saveToFile(path));
    printf("minimap of the fixture world: %s\n", path.c_str());
    const eng::Image& image = *map->m_MinimapImage;
    eng::Color4B sea = image.getPixel(2, 2);
    eng::Color4B seaEdge = image.getPixel(4 * 9 + 2, 4 * 5 + 2);
    eng::Color4B grass = image.getPixel(4 * 20 + 2, 4 * 20 + 2);
    eng::Color4B bottomLeft = image.getPixel(2, 4 * 39 + 2);
    EXPECT_EQ(255, sea.a) << "drawn";
    EXPECT_EQ(sea.r, seaEdge.r);
    EXPECT_EQ(sea.g, seaEdge.g);
    EXPECT_EQ(sea.b, seaEdge.b);
    EXPECT_TRUE(sea.r != grass.r || sea.g != grass.g || sea.b != grass.b) << "sea and grass look alike";
    EXPECT_EQ(grass.r, bottomLeft.r) << "the sea lies at the top";
    EXPECT_EQ(grass.g, bottomLeft.g);
    // The way into the cave keeps its sprite far from the player; the rest
    // is streamed around the player again, each tile listed once.
    EXPECT_NE(nullptr, At(map, 35, 35)->m_Sprite);
    EXPECT_EQ(nullptr, At(map, 30, 30)->m_Sprite);
    ExpectListedOnce(map);
    // Drawing it again lists nothing twice either.
    map->GenerateMiniMap();
    ExpectListedOnce(map);
}

TEST_F(Minimap, ASubMapDrawsNothing)
{
    c_Map* world = World(40, 0);
    c_Tile* streamed = At(world, 1, 1);
    ASSERT_NE(nullptr, streamed->m_Sprite);
    eng::Image* picture = world->m_MinimapImage;
    c_FixtureMap zone = c_FixtureMap::Zone(1, 20, 20, 2);
    Store(zone);
    c_Map* cave = new c_Map("Zone1");
    for (int step = 0; step <= 12; ++step)
        cave->init(step);
    EXPECT_EQ(nullptr, cave->m_MinimapImage);
    EXPECT_EQ(picture, world->m_MinimapImage) << "the world map's picture stays";
    EXPECT_NE(nullptr, At(world, 1, 1)->m_Sprite) << "the world map, shown, streamed again";
    delete cave;
}
