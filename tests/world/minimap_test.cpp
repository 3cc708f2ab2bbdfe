#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "ui/sprite.h"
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

namespace
{
// An oversized picture hung on a cell (as a cave preview is), reaching into
// the cells around it.
void HangPicture(c_Tile* tile, const char* frame)
{
    delete tile->OwnDressing().m_CaveElement;
    tile->OwnDressing().m_CaveElement = nullptr;
    if (!frame)
        return;
    tile->OwnDressing().m_CaveElement = new c_Sprite();
    tile->Dressing().m_CaveElement->SetImage(frame, false, false);
    tile->Dressing().m_CaveElement->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    tile->Dressing().m_CaveElement->setScale(3.0f);
}

// The picture drawn last.
std::vector<eng::Color4B> DrawnPixels(c_Map* map)
{
    std::vector<eng::Color4B> pixels;
    const eng::Image& image = *map->m_MinimapImage;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            pixels.push_back(image.getPixel(x, y));
    return pixels;
}

std::vector<eng::Color4B> Pixels(c_Map* map)
{
    map->GenerateMiniMap();
    return DrawnPixels(map);
}

bool Same(const eng::Color4B& a, const eng::Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}

// The picture is painted column by column, each column from the top, and the
// second layer over all of it: where two cells' pictures overlap, the later
// column's lies on top, whichever row it is in; a second-layer tile lies over
// a later column's picture.
TEST_F(Minimap, OverlappingPicturesLieInColumnOrderUnderTheSecondLayer)
{
    g_GameData->m_GameSize = 0;
    g_GameData->m_InfernoTowerPlaced = true;
    c_FixtureMap fixture("worldmap", 40, 40, 0);
    fixture.Upper(29, 31).id = 100000201;
    fixture.Upper(29, 31).wall = 100000201;
    c_Map* map = StoreAndLoad(fixture);
    c_Tile* early = At(map, 30, 31);  // column 30, the lower row
    c_Tile* late = At(map, 31, 30);   // column 31, the upper row
    c_Tile* upper = map->m_Tiles2[29 + 31 * map->m_SizeX];
    ASSERT_EQ(nullptr, early->m_Sprite) << "far from the player";
    ASSERT_EQ(nullptr, late->m_Sprite);
    ASSERT_NE(nullptr, upper);
    ASSERT_NE(nullptr, upper->m_Sprite);
    std::vector<eng::Color4B> plain = Pixels(map);
    HangPicture(early, "5");
    std::vector<eng::Color4B> earlyOnly = Pixels(map);
    HangPicture(late, "201");
    std::vector<eng::Color4B> both = Pixels(map);
    HangPicture(early, nullptr);
    std::vector<eng::Color4B> lateOnly = Pixels(map);
    HangPicture(late, nullptr);
    // The same without the second-layer tile's picture.
    c_Sprite* upperSprite = upper->m_Sprite;
    upper->m_Sprite = nullptr;
    std::vector<eng::Color4B> bare = Pixels(map);
    HangPicture(early, "5");
    std::vector<eng::Color4B> earlyBare = Pixels(map);
    HangPicture(early, nullptr);
    upper->m_Sprite = upperSprite;

    int overlap = 0;
    int differing = 0;
    int lateUnder = 0;
    int underUpper = 0;
    int upperUnder = 0;
    for (size_t i = 0; i < plain.size(); ++i)
    {
        bool byEarly = !Same(plain[i], earlyOnly[i]);
        bool byLate = !Same(plain[i], lateOnly[i]);
        if (!Same(plain[i], bare[i]) && !Same(bare[i], earlyBare[i]))
        {
            ++underUpper;
            upperUnder += byEarly ? 1 : 0;
        }
        if (!byEarly || !byLate)
            continue;
        ++overlap;
        differing += Same(earlyOnly[i], lateOnly[i]) ? 0 : 1;
        lateUnder += Same(lateOnly[i], both[i]) ? 0 : 1;
    }
    ASSERT_GT(overlap, 0) << "the pictures overlap";
    ASSERT_GT(differing, 0) << "and look different where they do";
    ASSERT_GT(underUpper, 0) << "the early picture reaches under the second-layer tile";
    EXPECT_EQ(0, lateUnder) << "pixels of " << overlap << " where the later column's picture is not on top";
    EXPECT_EQ(0, upperUnder) << "pixels of " << underUpper << " where the second-layer tile is not on top";
}

// A large world's picture takes several frames, and what the scene draws in
// between stays out of it; a map dropped halfway gives its cells back.
TEST_F(Minimap, DrawnOverFramesAsAtOnce)
{
    c_Map* map = World(360, 2);
    std::vector<eng::Color4B> atOnce = Pixels(map);
    c_Sprite scene;
    scene.SetImage("black", false, false);
    scene.setPosition(eng::Vec2(100.0f, 100.0f));
    scene.setScale(20.0f);
    eng::RenderTexture* screen = eng::RenderTexture::create(64, 64);
    int frames = 1;
    for (; !map->GenerateMiniMapPart(); ++frames)
    {
        EXPECT_EQ(nullptr, eng::DrawList::current());
        scene.visit();
        screen->begin();
        scene.visit();
        screen->end();
    }
    EXPECT_GT(frames, 2);
    std::vector<eng::Color4B> split = DrawnPixels(map);
    ASSERT_EQ(atOnce.size(), split.size());
    size_t differing = 0;
    for (size_t i = 0; i < split.size(); ++i)
        differing += !Same(atOnce[i], split[i]);
    EXPECT_EQ(0u, differing);
    ExpectListedOnce(map);
    EXPECT_FALSE(map->GenerateMiniMapPart());
    delete map;
    g_Game->m_CurrentMap = nullptr;
    g_Game->m_WorldMap = nullptr;
    EXPECT_EQ(nullptr, eng::DrawList::current());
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

// Cells drawn one after another share one sprite for their pictures: a cell
// whose ground cannot be drawn shows none, not the picture of the cell
// before it, and a cell after a wall shows its own ground.
TEST_F(Minimap, ACellShowsNothingOfTheCellDrawnBeforeIt)
{
    g_GameData->m_GameSize = 0;
    g_GameData->m_InfernoTowerPlaced = true;
    c_FixtureMap fixture("worldmap", 40, 40, 0);
    fixture.Cell(29, 31).wall = 201;
    c_Map* map = StoreAndLoad(fixture);
    ASSERT_EQ(nullptr, At(map, 30, 31)->m_Sprite) << "far from the player";
    At(map, 31, 31)->m_TileID = 9999;  // no such ground
    std::vector<eng::Color4B> pixels = Pixels(map);
    int width = map->m_MinimapImage->getWidth();
    auto centre = [&](int x, int y) { return pixels[static_cast<size_t>(4 * y + 2) * width + 4 * x + 2]; };
    EXPECT_EQ(0, centre(31, 31).a) << "the cell without a ground is not drawn";
    EXPECT_EQ(255, centre(32, 31).a);
    EXPECT_TRUE(Same(centre(30, 31), centre(30, 20))) << "grass after the wall is grass";
    EXPECT_FALSE(Same(centre(29, 31), centre(30, 31))) << "the wall shows";
}
