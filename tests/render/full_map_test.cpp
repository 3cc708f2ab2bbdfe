/*
 * Opens the full map over worlds built by c_FixtureMap and checks its drawing, pan, zoom, pins and
 * taps. Each case puts the player on a known cell and sets what the screen reads at its opening,
 * such as pins or the remembered level, before opening it. Level 0 shows a picture made from the
 * map's own sprites, level 1 the world's minimap with the pins. g_Game remembers level and zoom,
 * so one opening affects the next.
 */
#include <set>

#include "app/input.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "map_screens_fixture.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "render/full_map.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
const int k_Sea = 5;
const int k_Cave = 1;
const int k_Castle = 23;

std::string ColourText(const eng::Color4B& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// Every explored cell of the bitmap whose first tile column is below the limit.
void ExploreLeftOf(c_Map& map, int column)
{
    // One entry of the bitmap covers 2 x 2 tiles: a limit of 50 marks ex 0 to 24, a limit of 0
    // nothing. The limit must not pass 2 * k_DiscoveredSide, or ex would run on into the next row.
    for (int ey = 0; ey < c_Map::k_DiscoveredSide; ++ey)
        for (int ex = 0; 2 * ex < column; ++ex)
            map.m_Discovered[ex + c_Map::k_DiscoveredSide * ey] = 1;
}
}

class FullMapTest : public MapScreensTest
{
protected:
    c_FullMap* OpenMap() { return Open<c_FullMap>("fullmap", 0, false); }

    c_InterfaceTouch* Picture(c_FullMap* map) { return map->FindButton("MapBackground"); }

    // One frame of the full map with touch 0 dragged by (dx, dy) pixels (y down).
    void DragBy(c_FullMap* map, int dx, int dy)
    {
        g_Input->m_TouchDown[0] = true;
        g_Input->m_Dragging[0] = true;
        g_Input->m_DeltaX[0] = dx;
        g_Input->m_DeltaY[0] = dy;
        map->update(1.0f / 60.0f);
        // Released again, so that a later update of the same screen does not go on dragging by the
        // old deltas.
        g_Input->m_TouchDown[0] = false;
        g_Input->m_Dragging[0] = false;
        g_Input->m_DeltaX[0] = g_Input->m_DeltaY[0] = 0;
    }

    // A tap of touch 0 at a screen point (y up), as the map's catch-all button hears it.
    void TapAt(c_FullMap* map, int x, int y)
    {
        // MenuItemClick is given no position, so the point must be in g_Input before the call.
        g_Input->m_TouchX[0] = x;
        g_Input->m_TouchY[0] = y;
        map->MenuItemClick(0);
    }
};

// Records the streamed window before the opening and compares it afterwards, since the picture
// borrows the map's live sprites and must return them to their parents, places and scales. Pixels
// of the finished picture are checked last.
TEST_F(FullMapTest, TheNearViewIsDrawnWithTheMapsOwnSpritesAndEverySpriteGoesBack)
{
    // With the player 5 cells from the left edge the picture reaches past the map on that side,
    // which the check for empty pixels needs.
    c_FixtureMap fixture("worldmap", 100, 60, 0);
    fixture.m_Transitions = "<transition name=\"Zone1\" x=\"12\" y=\"30\" TemplateID=\"1\"/>";
    for (int x = 0; x < 100; ++x)
        fixture.Cell(x, 33).id = k_Sea;
    fixture.Upper(8, 31).id = 100000201;
    c_Map* map = LoadWorld(fixture, 5, 30);
    // A branch lying on (6, 29), placed as the map places objects, and a
    // monster standing on (7, 31), which the map owns.
    c_Tile* branchCell = map->GetTile(6, 29);
    ASSERT_NE(nullptr, branchCell->m_Sprite);
    c_MapObject* branch = new c_MapObject(nullptr, FindObjectDefinition(3000), 1, 0, "flag");
    branchCell->m_Object = branch;
    branchCell->m_Sprite->addChild(branch);
    c_MapMonster* monster = new c_MapMonster(nullptr);
    monster->SetImage("fog", false, false);
    map->m_Monsters[0].push_back(monster);
    map->m_ObjectNode->addChild(monster);
    monster->setPosition(64.0f * 7, 64.0f * 31);
    map->GetTile(7, 31)->m_Monster = monster;
    eng::Vec2 monsterAt = monster->getPosition();
    // Streams the window anew before it is recorded, so that the set taken next is what the screen
    // finds when it opens.
    map->ReloadTiles(false, false);
    std::set<c_Tile*> streamed(map->m_DrawnTiles.begin(), map->m_DrawnTiles.end());
    ASSERT_FALSE(streamed.empty());
    eng::Vec2 branchAt = branch->getPosition();

    c_FullMap* screen = OpenMap();
    ASSERT_NE(nullptr, screen);
    // The tiles drawn only for the picture are gone again; the streamed window
    // is back, each tile listed once.
    std::set<c_Tile*> drawn(map->m_DrawnTiles.begin(), map->m_DrawnTiles.end());
    EXPECT_EQ(map->m_DrawnTiles.size(), drawn.size()) << "one entry a tile";
    EXPECT_EQ(streamed, drawn);
    // Walks the whole map and not just the list, to find a sprite left behind on a tile outside
    // the streamed window.
    int withSprites = 0;
    for (c_Tile* tile : map->m_Tiles)
    {
        if (!tile->m_Sprite)
            continue;
        ++withSprites;
        EXPECT_TRUE(drawn.count(tile)) << tile->m_PosX << "," << tile->m_PosY;
        EXPECT_FLOAT_EQ(64.0f * tile->m_PosX, tile->m_Sprite->getPositionX());
        EXPECT_FLOAT_EQ(64.0f * tile->m_PosY, tile->m_Sprite->getPositionY());
        EXPECT_FLOAT_EQ(2.0f, tile->m_Sprite->getScaleX());
        EXPECT_TRUE(tile->m_Sprite->isVisible());
        EXPECT_FLOAT_EQ(0.0f, tile->m_Sprite->getGlobalZOrder());
    }
    EXPECT_EQ(static_cast<int>(drawn.size()), withSprites);
    c_Tile* upper = map->GetTile2(8, 31);
    ASSERT_NE(nullptr, upper);
    EXPECT_FLOAT_EQ(64.0f * 8, upper->m_Sprite->getPositionX());
    EXPECT_EQ(map->m_Layer2Node, upper->m_Sprite->getParent()) << "back in the streamed second layer";
    EXPECT_EQ(map->GetTile(6, 29)->m_Sprite, branch->getParent());
    EXPECT_EQ(branchAt, branch->getPosition());
    EXPECT_FLOAT_EQ(1.0f, branch->getScaleX());
    EXPECT_EQ(map->m_ObjectNode, monster->getParent());
    EXPECT_EQ(monsterAt, monster->getPosition());
    EXPECT_FLOAT_EQ(1.0f, monster->getScaleX());

    // 16 pixels a cell around the player: cell (x, y) is centred at
    // 16·(x − 5 + 64), 16·(y − 30 + 64) from the picture's top-left corner.
    ASSERT_NE(nullptr, screen->m_PictureImage);
    // The sample points follow from that formula: column 79 is x = 79 − 64 + 5 = 20, row 67 is y =
    // 67 − 64 + 30 = 33, where the sea lies, and row 60 is y = 26. The 2048 pixels hold 128 cells.
    const eng::Image& picture = *screen->m_PictureImage;
    ASSERT_EQ(2048, picture.getWidth());
    EXPECT_TRUE(OfFrame("5.png", At(picture, 16 * 79 + 3, 16 * 67 + 2))) << "the sea row";
    EXPECT_TRUE(OfFrame("0.png", At(picture, 16 * 79 + 3, 16 * 60 + 2)));
    // Column 40 is x = 40 − 64 + 5 = −19 and row 96 is y = 96 − 64 + 30 = 62, both outside the 100
    // x 60 map, so the alpha stays 0.
    EXPECT_EQ(0, At(picture, 16 * 40, 16 * 60).a) << "nothing left of the map's edge";
    EXPECT_EQ(0, At(picture, 16 * 79, 16 * 96).a) << "nothing below its last row";
    // The branch from its cell's corner at half size; the monster on its cell's point.
    EXPECT_EQ("214,40,52,255", ColourText(At(picture, 16 * 65 - 8 + 2, 16 * 63 - 8 + 1))) << "the flag's cloth";
    // The monster's cell (7, 31) is column 66, row 65, and is sampled at its centre. The branch's
    // cell (6, 29) is column 65, row 63, sampled above just inside the corner, which lies 8 pixels
    // up and left of the centre.
    EXPECT_LT(At(picture, 16 * 66, 16 * 65).r, 60) << "the monster's dark picture";
    c_InterfaceTouch* shown = Picture(screen);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(screen->m_Picture, shown->getTexture());
}

TEST_F(FullMapTest, FogCoversTheUnexploredBlocksOfTheNearView)
{
    struct s_Case
    {
        const char* what;
        int templateId;
        int exploredLeftOf;
        size_t fog;
        float side;
        bool zoomButtons;
    };
    // World map 100 x 60, player at (50, 30): 50 x 30 blocks of 2 x 2 on the map.
    // A piece is as wide as the step between pieces, 32 picture pixels.
    const s_Case cases[] = {
        {"unexplored world", 0, 0, 1500, 32.0f, true},
        {"half explored world", 0, 50, 750, 32.0f, true},
        {"cave 20 x 20", k_Cave, 0, 100, 32.0f, false},
        {"castle", k_Castle, 0, 0, 0.0f, false},
    };
    // Exploring 50 tile columns uncovers 25 of the 50 block columns, which leaves 25 x 30 = 750
    // pieces. The cave has 10 x 10 blocks; the castle shows no fog although the test marks none of
    // it explored.
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Boot(1280, 720);
        c_Map* map = nullptr;
        if (c.templateId == 0)
        {
            map = LoadWorld(c_FixtureMap("worldmap", 100, 60, 0), 50, 30);
            ExploreLeftOf(*map, c.exploredLeftOf);
        }
        else
        {
            LoadWorld(c_FixtureMap("worldmap", 100, 60, 0), 50, 30);
            c_FixtureMap inside("Zone1", 20, 20, 2);
            inside.m_TemplateID = c.templateId;
            map = LoadInterior(inside);
            StandAt(3, 4);
        }
        c_FullMap* screen = OpenMap();
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.fog, screen->m_FogSprites.size());
        if (!screen->m_FogSprites.empty())
        {
            c_Sprite* piece = screen->m_FogSprites.front();
            EXPECT_FLOAT_EQ(c.side, piece->getScaleX() * piece->getContentSize().width);
            EXPECT_FLOAT_EQ(c.side, piece->getScaleY() * piece->getContentSize().height);
        }
        // Template 0 is the world map: it has the zoom buttons, a respawn marker and a player
        // marker of scale 3.5. The two interiors lack the first two and show the player at scale
        // 5.
        EXPECT_EQ(c.zoomButtons, screen->FindButton("zoom_in")->isVisible());
        ASSERT_NE(nullptr, screen->m_PlayerMarker);
        EXPECT_FLOAT_EQ(c.templateId == 0 ? 3.5f : 5.0f, screen->m_PlayerMarker->getScaleX());
        EXPECT_EQ(c.templateId == 0, screen->m_RespawnMarker != nullptr);
        EXPECT_EQ(0, screen->m_Level);
    }
}

// A drag of 0 still runs a frame, which shows that the limits hold without any movement. 900
// pixels is farther than any case lets the picture go, so those drags end at a limit.
TEST_F(FullMapTest, ThePanStopsAtTheMapsEdgesNearThePlayer)
{
    struct s_Case
    {
        int sizeX, sizeY, px, py, dragX, dragY;
        float panX, panY;
    };
    // s = 1, b = 560 (h = 280); at rest the picture is at (0, 560).
    const s_Case cases[] = {
        // 5 cells from the left edge: the map's edge may not leave the square's.
        {100, 60, 5, 30, 0, 0, -200.0f, 560.0f},
        {100, 60, 5, 30, 900, 0, -200.0f, 560.0f},
        {100, 60, 5, 30, -900, 0, -734.0f, 560.0f},
        // In the open the half picture (1024) is the limit.
        {200, 200, 100, 100, 900, 900, 744.0f, 1304.0f},
        {200, 200, 100, 100, -900, -900, -734.0f, -174.0f},
        // A map smaller than the square: the empty range takes the far edge's bound.
        {30, 30, 15, 15, 0, 0, -40.0f, 520.0f},
    };
    // Half the square is 280 pixels. Five cells to the left edge give 5 · 16 − 280 = −200; in the
    // open the limit is 1024 − 280 = 744, and on the far side −744 + 10 = −734. The small map
    // gives 15 · 16 − 280 = −40. Vertical limits are the same sums added to 560, such as 560 + 744
    // = 1304 and 560 − 734 = −174.
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.sizeX) + "x" + std::to_string(c.sizeY) + " drag " + std::to_string(c.dragX));
        Boot(1280, 720);
        LoadWorld(c_FixtureMap("worldmap", c.sizeX, c.sizeY, 0), c.px, c.py);
        c_FullMap* screen = OpenMap();
        ASSERT_NE(nullptr, screen);
        DragBy(screen, c.dragX, c.dragY);
        EXPECT_FLOAT_EQ(c.panX, screen->m_PanX);
        EXPECT_FLOAT_EQ(c.panY, screen->m_PanY);
        EXPECT_FLOAT_EQ(c.panX, Picture(screen)->getPositionX());
        EXPECT_FLOAT_EQ(c.panY, Picture(screen)->getPositionY());
    }
}

TEST_F(FullMapTest, ZoomAndLevelsFollowTheRememberedState)
{
    LoadWorld(c_FixtureMap("worldmap", 168, 168, 0), 84, 84);
    c_FullMap* screen = OpenMap();
    ASSERT_NE(nullptr, screen);
    screen->Zoom_in();
    EXPECT_EQ(0, screen->m_Level) << "zoom in at level 0 does nothing";
    screen->Zoom_out();
    EXPECT_EQ(1, screen->m_Level);
    EXPECT_EQ(1, g_Game->m_FullMapZoomLevel);
    EXPECT_TRUE(screen->FindButton("pin_button")->isVisible());
    EXPECT_TRUE(screen->FindButton("mypos")->isVisible());
    screen->Zoom_out();
    EXPECT_EQ(1, screen->m_Level) << "zoom out at remembered level 1 does nothing";
    screen->Zoom_in();
    EXPECT_EQ(0, g_Game->m_FullMapZoomLevel);
    EXPECT_FALSE(screen->FindButton("pin_button")->isVisible());

    // The zoom is clamped and kept; the pan follows it across.
    screen->m_PanX = -100.0f;
    // The pan is scaled by the zoom reached, not by the one asked for. From zoom 1 the 3 is held
    // at 2, so −100 becomes −200 and not −300; then 0.1 is held at 0.3, and −200 · 0.3 / 2 = −30.
    screen->SetZoom(3.0f);
    EXPECT_FLOAT_EQ(2.0f, screen->m_Zoom);
    EXPECT_FLOAT_EQ(2.0f, g_Game->m_FullMapZoom);
    EXPECT_FLOAT_EQ(-200.0f, screen->m_PanX);
    screen->SetZoom(0.1f);
    EXPECT_FLOAT_EQ(0.3f, screen->m_Zoom);
    EXPECT_FLOAT_EQ(-30.0f, screen->m_PanX);

    // The next opening starts where this one was left.
    m_SceneManager.PopMenu(1);
    Frame();
    // Zoom_in left the remembered level at 0, so it is set by hand here; the zoom of 0.3 is still
    // the one SetZoom stored.
    g_Game->m_FullMapZoomLevel = 1;
    screen = OpenMap();
    EXPECT_EQ(1, screen->m_Level);
    EXPECT_FLOAT_EQ(0.3f, screen->m_Zoom);
}

TEST_F(FullMapTest, TheWorldViewDrawsTheFirstPinOfACellWithItsShortLabel)
{
    struct s_Case
    {
        int language;
        size_t labels;
    };
    for (const s_Case& c : {s_Case{0, 1}, s_Case{2, 1}, s_Case{8, 0}, s_Case{1, 0}})
    {
        SCOPED_TRACE("language " + std::to_string(c.language));
        Boot(1280, 720);
        g_UserData->m_Language = c.language;
        LoadWorld(c_FixtureMap("worldmap", 168, 168, 0), 84, 84);
        // G, u and the space take three bytes and each é two, so six bytes end inside the second
        // é. The label stops at the whole letter before it, five bytes long.
        AddPin(10, 10, 9, "Gu \xC3\xA9\xC3\xA9\xC3\xA9");
        AddPin(10, 10, 2, "a second pin on the cell");
        // A tap hands a pin on as x · 10000 + y, and 214749 · 10000 = 2147490000 is already past
        // the largest signed 32-bit value, 2147483647.
        AddPin(214749, 5, 1, "off the map");
        AddPin(-1, 3, 1, "off the map too");
        // An empty text still gets its pin sprite but no label, so one label is expected for two
        // pins where labels are shown.
        AddPin(50, 60, 3, "");
        g_Game->m_FullMapZoomLevel = 1;
        c_FullMap* screen = OpenMap();
        ASSERT_NE(nullptr, screen);
        ASSERT_EQ(1, screen->m_Level);
        ASSERT_EQ(2u, screen->m_PinSprites.size()) << "pins off the map and a cell's second pin are not drawn";
        c_Sprite* first = screen->m_PinSprites.front();
        EXPECT_STREQ("pin_0", first->m_ResourceName) << "colour 9 shows as 0";
        EXPECT_STREQ("pin_3", screen->m_PinSprites.back()->m_ResourceName);
        // (96·10 + 96)/24 − 2 and (96·10 + 48)/24 − 11 minimap pixels.
        EXPECT_FLOAT_EQ(42.0f, first->getPositionX());
        EXPECT_FLOAT_EQ(31.0f, first->getPositionY());
        ASSERT_EQ(c.labels, screen->m_PinLabels.size());
        if (c.labels)
        {
            EXPECT_EQ("Gu \xC3\xA9", screen->m_PinLabels.front()->getString()) << "six bytes, a whole letter";
        }
        // The whole minimap fills the square.
        EXPECT_FLOAT_EQ(560.0f / 672.0f, Picture(screen)->getScaleX());
        EXPECT_EQ(g_Game->m_WorldMap->m_MinimapTexture, Picture(screen)->getTexture());
    }
}

// The existing pin lies the offset away from the player on both axes at once. Each world size is
// tried at its smallest free offset and one cell closer: 7 and 6, 10 and 9, 15 and 14.
TEST_F(FullMapTest, AddPinKeepsPinsApartByTheWorldsRadius)
{
    struct s_Case
    {
        int worldSize, offset;
        bool blocked;
    };
    const s_Case cases[] = {{0, 7, false}, {0, 6, true},  {1, 10, false},
                            {1, 9, true},  {2, 15, false}, {2, 14, true}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE("size " + std::to_string(c.worldSize) + " offset " + std::to_string(c.offset));
        Boot(1280, 720);
        SetWorldSize(c.worldSize);
        LoadWorld(c_FixtureMap("worldmap", 100, 100, 0), 40, 40);
        AddPin(40 + c.offset, 40 - c.offset, 1, "");
        c_FullMap* screen = OpenMap();
        ASSERT_NE(nullptr, screen);
        screen->AddPin();
        if (c.blocked)
        {
            ASSERT_EQ(1u, m_Hud->m_Tips.size());
            EXPECT_EQ("There is already a pin close by.", m_Hud->m_Tips[0]);
            EXPECT_FLOAT_EQ(4.0f, m_Hud->m_Seconds);
            EXPECT_EQ("", Requested());
        }
        else
        {
            EXPECT_TRUE(m_Hud->m_Tips.empty());
            EXPECT_EQ("popupaddpin", Requested());
            EXPECT_EQ(0, m_SceneManager.m_MenuValue);
        }
    }
}

TEST_F(FullMapTest, ATapOpensTheNearestPinInReach)
{
    LoadWorld(c_FixtureMap("worldmap", 168, 168, 0), 84, 84);
    AddPin(214749, 40, 4, "off the map, never opened");
    AddPin(30, 40, 1, "first");
    AddPin(34, 40, 2, "as near");
    AddPin(5, 0, 3, "corner");
    // With this flag unset the first tap would only hide the tutorial icon, and the tap at the
    // centre below would open nothing.
    g_UserData->m_MinimapTutorialIcon = true;
    c_FullMap* screen = OpenMap();
    ASSERT_NE(nullptr, screen);
    struct s_Case
    {
        int x, y;
        std::string opened;
        long value;
    };
    const s_Case cases[] = {
        {32, 40, "popupaddpin", 300040},  // a tie: the earlier pin
        {33, 41, "popupaddpin", 340040},
        {5, 19, "popupaddpin", 50000},
        {5, 20, "", 0},  // 20 cells away is out of reach
        {100, 100, "", 0},
    };
    // The value packs the pin's cell: (30, 40) is 300040 and (5, 0) is 50000. From (32, 40) the
    // first two pins are both 2 cells away; from (33, 41) the second is nearer. The corner pin is
    // 19 rows from (5, 19), the farthest tap here that still opens one.
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        m_SceneManager.m_CreatePending = false;
        screen->ClickedOnMap(c.x, c.y);
        EXPECT_EQ(c.opened, Requested());
        if (!c.opened.empty())
        {
            EXPECT_EQ(c.value, m_SceneManager.m_MenuValue);
        }
    }

    // A tap in the square is a world cell at either level: (640, 360) is the
    // centre, cell (84, 84); outside the square the map closes.
    AddPin(84, 84, 0, "");
    m_SceneManager.m_CreatePending = false;
    EXPECT_EQ(0, screen->m_Level);
    TapAt(screen, 640, 360);
    EXPECT_EQ("popupaddpin", Requested());
    EXPECT_EQ(840084, m_SceneManager.m_MenuValue);
    m_SceneManager.m_CreatePending = false;
    // The square is 560 pixels wide around x = 640, from 360 to 920, so x = 100 lies left of it.
    TapAt(screen, 100, 360);
    EXPECT_EQ("", Requested());
    EXPECT_TRUE(m_SceneManager.m_PopPending);
}

TEST_F(FullMapTest, TheFirstTapOnlyPutsTheTutorialIconAway)
{
    LoadWorld(c_FixtureMap("worldmap", 60, 60, 0), 30, 30);
    c_FullMap* screen = OpenMap();
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(screen->FindButton("tutorialicon")->isVisible());
    // This point is outside the square, where a tap otherwise closes the map; here the icon takes
    // the tap first.
    TapAt(screen, 100, 360);
    EXPECT_FALSE(screen->FindButton("tutorialicon")->isVisible());
    EXPECT_TRUE(g_UserData->m_MinimapTutorialIcon);
    EXPECT_FALSE(m_SceneManager.m_PopPending) << "that tap closes nothing";
    m_SceneManager.PopMenu(1);
    Frame();
    screen = OpenMap();
    EXPECT_FALSE(screen->FindButton("tutorialicon")->isVisible()) << "once seen, not shown again";
}
