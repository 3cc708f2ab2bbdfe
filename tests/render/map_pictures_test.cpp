// The map screens drawn as the screen shows them, written as PNGs for a person
// to look at; each test also checks what the picture must hold.
#include <cstdio>
#include <set>

#include "app/display_scale.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "game/game.h"
#include "map_screens_fixture.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "render/detail_map.h"
#include "render/full_map.h"
#include "render/locate_treasure.h"
#include "render/menu_map.h"
#include "render/portal.h"
#include "ui/interface_touch.h"
#include "world/map.h"

using test_support::c_FixtureMap;

namespace
{
const int k_Ground = 0;
const int k_Lake = 4;
const int k_Sea = 5;
const int k_DarkSea = 6;
const int k_EdgeSea = 7;

bool IsSea(int id) { return id == k_Sea || id == k_DarkSea || id == k_EdgeSea; }

uint32_t Key(const eng::Color4B& c) { return (c.r << 24) | (c.g << 16) | (c.b << 8) | c.a; }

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

class MapPicturesTest : public MapScreensTest
{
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
    for (uint8_t& cell : world->m_Discovered)
        cell = 1;
    g_GamePlayerData->m_TreasureMaps.push_back(new s_TreasureMap{5, 280, 120, 4, 2});
    c_LocateTreasure* locator = Open<c_LocateTreasure>("locatetreasure", 0);
    ASSERT_NE(nullptr, locator);
    EXPECT_EQ(4u, locator->m_OverlaySprites.size()) << "no fog on an explored world: the frame alone";
    eng::Image* image = Render(locator);
    ASSERT_NE(nullptr, image);
    Saved(*image, PngPath("overview-locatetreasure-1280x720.png"));

    // B = 1: the picture is 360 pixels square, tile (x, y) at (460 + x, 180 + y).
    std::set<uint32_t> sea = {Key(FrameColour("5.png")), Key(FrameColour("6.png")), Key(FrameColour("7.png"))};
    std::vector<s_Box> aside = {BoxOf(locator->FindButton("mypos")), BoxOf(locator->FindButton("arrow"))};
    int checked = 0;
    // The frame covers the picture's outer 8 pixels.
    for (int y = 8; y < 352; ++y)
        for (int x = 8; x < 352; ++x)
        {
            int px = 460 + x;
            int py = 180 + y;
            bool covered = false;
            for (const s_Box& box : aside)
                covered = covered || box.Holds(px, py);
            if (covered)
                continue;
            int seaAround = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    seaAround += IsSea(ids[(x + dx) + 360 * (y + dy)]);
            bool isSea = sea.count(Key(image->getPixel(px, py))) > 0;
            if (seaAround == 9)
            {
                ASSERT_TRUE(isSea) << "sea cell " << x << "," << y;
            }
            if (seaAround == 0)
            {
                ASSERT_FALSE(isSea) << "land cell " << x << "," << y;
            }
            ++checked;
        }
    EXPECT_GT(checked, 100000);
    image->release();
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
        image->release();
    }
}
