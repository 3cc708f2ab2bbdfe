// The map screens drawn as the screen shows them, written as PNGs for a person
// to look at; each test also checks what the picture must hold.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/display_scale.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "map_screens_fixture.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "render/detail_map.h"
#include "render/full_map.h"
#include "render/locate_treasure.h"
#include "render/menu_map.h"
#include "render/portal.h"
#include "ui/interface_touch.h"
#include "support/harness.h"
#include "world/map.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
const int k_Ground = 0;
const int k_Lake = 4;
const int k_Sea = 5;
const int k_DarkSea = 6;
const int k_EdgeSea = 7;


// A 360-tile world: edge sea, dark sea and sea around two islands, one with a lake.
std::vector<int> Coast()
{
    std::vector<int> ids(360 * 360, k_Sea);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 360; ++x)
        {
            int& id = ids[x + 360 * y];
            int edge = std::min(std::min(x, y), std::min(359 - x, 359 - y));
            if (edge < 12)
                id = k_EdgeSea;
            else if (edge < 40)
                id = k_DarkSea;
            if (x >= 70 && x < 210 && y >= 90 && y < 260)
                id = k_Ground;
            if (x >= 120 && x < 150 && y >= 130 && y < 170)
                id = k_Lake;
            if ((x - 280) * (x - 280) + (y - 120) * (y - 120) < 900)
                id = k_Ground;
        }
    return ids;
}

std::string Saved(const eng::Image& image, const std::string& path)
{
    image.saveToFile(path);
    printf("picture: %s\n", path.c_str());
    return path;
}

struct s_Box
{
    float minX, minY, maxX, maxY;
    bool Holds(int x, int y) const { return x >= minX - 1 && x <= maxX + 1 && y >= minY - 1 && y <= maxY + 1; }
};

// A button's box in image pixels (rows from the top).
s_Box BoxOf(c_InterfaceTouch* button)
{
    eng::Rect box = button->getBoundingBox();
    float height = static_cast<float>(GetVisibleHeight());
    return {box.getMinX(), height - box.getMaxY(), box.getMaxX(), height - box.getMinY()};
}
}

// Whether some pixel inside the node's box on the screen is within `slack` of
// the colour in every channel.
bool BoxShows(const eng::Image& image, eng::Node* node, eng::Color4B colour, int slack)
{
    if (!node)
        return false;
    eng::Rect box = node->getNodeToWorldTransform().apply(eng::Rect(eng::Vec2(), node->getContentSize()));
    int height = image.getHeight();
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
        {
            if (x < 0 || y < 0 || x >= image.getWidth() || y >= height)
                continue;
            eng::Color4B got = image.getPixel(x, height - 1 - y);
            if (std::abs(got.r - colour.r) <= slack && std::abs(got.g - colour.g) <= slack &&
                std::abs(got.b - colour.b) <= slack)
                return true;
        }
    return false;
}

// Whether the drawn tile and its neighbours hold one and the same sea tile: no
// shore or transition piece, which has edges of its own, is drawn on it.
bool OneSea(c_Map& world, int x, int y)
{
    int id = world.GetTile(x, y)->m_TileID;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (world.GetTile(x + dx, y + dy)->m_TileID != id)
                return false;
    return true;
}

class MapPicturesTest : public MapScreensTest
{
protected:
    // The locator of an explored world at 1280 x 720 (a tile a pixel, the
    // 360-tile picture from (460, 180)) drawn and written; then every pixel of
    // a sea cell among sea cells shows a sea colour, and none of a cell with no
    // water within one cell. Pixels under the markers, those whose drawn tile
    // (the minimap draws every second tile) carries a piece of its own, and
    // sea cells beside another kind of sea (a transition's edges between
    // them) are left aside.
    void CheckSeaOfTheLocator(c_Map& world, const std::string& png)
    {
        for (uint8_t& cell : world.m_Discovered)
            cell = 1;
        c_LocateTreasure* locator = Open<c_LocateTreasure>("locatetreasure", 0);
        ASSERT_NE(nullptr, locator);
        EXPECT_EQ(4u, locator->m_OverlaySprites.size()) << "no fog on an explored world: the frame alone";
        eng::Image* image = Render(locator);
        ASSERT_NE(nullptr, image);
        Saved(*image, PngPath(png));
        std::vector<s_Box> aside = {BoxOf(locator->FindButton("mypos")), BoxOf(locator->FindButton("arrow"))};
        auto kind = [&](int x, int y) { return world.GetTile(x, y)->m_Kind; };
        int sea9 = 0;
        int land9 = 0;
        // The frame covers the picture's outer 8 pixels.
        for (int y = 8; y < 352; ++y)
            for (int x = 8; x < 352; ++x)
            {
                int px = 460 + x;
                int py = 180 + y;
                bool covered = false;
                for (const s_Box& box : aside)
                    covered = covered || box.Holds(px, py);
                const c_Tile& drawn = *world.GetTile(x / 2 * 2, y / 2 * 2);
                const ListOfChilds& pieces = drawn.m_Childs;
                bool ownPiece = pieces.m_WallID != -1 || pieces.m_DecorationID != -1 ||
                                pieces.m_VisualObjectID != -1 || world.GetTile2(x / 2 * 2, y / 2 * 2);
                if (covered || ownPiece)
                    continue;
                int seaAround = 0;
                int waterAround = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        int around = kind(x + dx, y + dy);
                        seaAround += around >= TileType_Water2 && around <= TileType_Water4;
                        waterAround += IsWaterTileType(around);
                    }
                eng::Color4B pixel = image->getPixel(px, py);
                bool isSea = OfFrame("5.png", pixel) || OfFrame("6.png", pixel) || OfFrame("7.png", pixel);
                if (seaAround == 9 && OneSea(world, x / 2 * 2, y / 2 * 2))
                {
                    ASSERT_TRUE(isSea) << "sea cell " << x << "," << y;
                    ++sea9;
                }
                if (waterAround == 0)
                {
                    ASSERT_FALSE(isSea) << "land cell " << x << "," << y;
                    ++land9;
                }
            }
        EXPECT_GT(sea9, 1000);
        EXPECT_GT(land9, 1000);
        image->release();
    }
};

TEST_F(MapPicturesTest, TheLocatorShowsEverySeaCellOfAnExploredWorldAsSea)
{
    SetWorldSize(2);
    g_GlobalScalingInterface = 1;
    std::vector<int> ids = Coast();
    c_FixtureMap fixture("worldmap", 360, 360, k_Sea);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 360; ++x)
            fixture.Cell(x, y).id = ids[x + 360 * y];
    c_Map* world = LoadWorld(fixture, 150, 200);
    g_GamePlayerData->m_TreasureMaps.push_back(new s_TreasureMap{5, 280, 120, 4, 2});
    CheckSeaOfTheLocator(*world, "overview-locatetreasure-1280x720.png");
}

TEST_F(MapPicturesTest, TheLocatorShowsTheSeaOfAGeneratedWorld)
{
    // gen_world's island world of size 2 (360 tiles), its save.db read as any save.
    std::string generated = test_support::FreshWritableFolder("mapscreens-generated-world");
    std::string command = std::string(HM_BINARY_DIR) + "/gen_world --data " + test_support::ContentPack() +
                          " --out " + generated + "world --size 2 --type 1 --seed 3 > /dev/null 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    std::filesystem::copy_file(generated + "world/save.db", m_Writable + "save.db",
                               std::filesystem::copy_options::overwrite_existing);
    // gen_world's game id.
    snprintf(m_Shell->m_CurrentGameID, sizeof(m_Shell->m_CurrentGameID), "%s", "GenWorld0123456789ABCDEFGHIJKLM");
    SetWorldSize(2);
    g_GlobalScalingInterface = 1;
    StandAt(180, 180);
    c_Map* world = new c_Map("worldmap");
    g_Game->m_WorldMap = g_Game->m_CurrentMap = world;
    for (int step = 0; step <= 12; ++step)
        world->init(step);
    world->AddSecondLayer();
    ASSERT_EQ(360, world->m_SizeX);
    g_GamePlayerData->m_TreasureMaps.push_back(new s_TreasureMap{5, 200, 150, 4, 2});
    CheckSeaOfTheLocator(*world, "overview-generated-locatetreasure-1280x720.png");
}

TEST_F(MapPicturesTest, EachMapScreenDrawsItsPictureInTheMiddle)
{
    std::vector<int> ids(168 * 168, k_Ground);
    c_FixtureMap fixture("worldmap", 168, 168, k_Ground);
    for (int y = 0; y < 168; ++y)
        for (int x = 0; x < 168; ++x)
            if (x < 20 || y < 20 || (x - 100) * (x - 100) + (y - 60) * (y - 60) < 300)
                fixture.Cell(x, y).id = k_Sea;
    fixture.Cell(90, 90).deco = c_Portal::k_PortalDecoration;
    fixture.Cell(40, 130).deco = c_Portal::k_PortalDecoration;
    c_Map* world = LoadWorld(fixture, 84, 84);
    for (int i = 0; i < c_Map::k_DiscoveredSize / 2; ++i)
        world->m_Discovered[i] = 1;
    g_UserData->m_MinimapTutorialIcon = true;
    g_GamePlayerData->m_TreasureMaps.push_back(new s_TreasureMap{5, 30, 30, 4, 2});
    AddPin(100, 60, 3, "Lake");

    struct s_Screen
    {
        const char* name;
        long value;
        int level;
    };
    for (const s_Screen& screen : {s_Screen{"fullmap", 0, 0}, s_Screen{"fullmap", 0, 1}, s_Screen{"menumap", 0, 0},
                                   s_Screen{"detailmap", 0, 0}, s_Screen{"portal", 0, 0}})
    {
        SCOPED_TRACE(std::string(screen.name) + " " + std::to_string(screen.level));
        m_SceneManager.RemoveAllMenus();
        Frame();
        g_Game->m_FullMapZoomLevel = screen.level;
        c_Menu* menu = Open<c_Menu>(screen.name, screen.value);
        ASSERT_NE(nullptr, menu);
        menu->update(1.0f / 60.0f);
        eng::Image* image = Render(menu);
        ASSERT_NE(nullptr, image);
        std::string file = "mapscreen-" + std::string(screen.name) + std::to_string(screen.level) + "-1280x720.png";
        Saved(*image, PngPath(file));
        // The middle of the screen shows a map, not the black behind it.
        eng::Color4B middle = image->getPixel(GetVisibleWidth() / 2 + 40, GetVisibleHeight() / 2 + 20);
        EXPECT_GT(middle.r + middle.g + middle.b, 60) << file;
        // The pin (yellow, at opacity 0.8 over the lake) and the portals' red
        // flags show inside their own boxes.
        if (c_FullMap* full = dynamic_cast<c_FullMap*>(menu); full && screen.level == 1)
        {
            ASSERT_EQ(1u, full->m_PinSprites.size());
            EXPECT_TRUE(BoxShows(*image, full->m_PinSprites.front(), eng::Color4B(240, 200, 40, 255), 52));
        }
        if (screen.name == std::string("portal"))
        {
            for (const char* portal : {"Portal0", "Portal1"})
                EXPECT_TRUE(BoxShows(*image, menu->FindButton(portal), eng::Color4B(214, 40, 52, 255), 0)) << portal;
        }
        image->release();
    }
}
