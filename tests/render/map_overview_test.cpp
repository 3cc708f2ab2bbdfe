/*
 * Checks the screens that show the whole world fitted to the display: the layout they share, the
 * fog and frame over it, the quest map's marks, and the portal map's buttons and touches. World
 * size and display give a unit, one or two tiles wide, and a whole number of pixels for it. Marks
 * are placed by those numbers, and a touch is turned back into a cell by the same ones. World
 * size, interface scale, quest and portals are therefore set before a screen opens.
 */
#include <cmath>

#include "app/display_scale.h"
#include "engine/audio_engine.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "game/game.h"
#include "map_screens_fixture.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "render/locate_treasure.h"
#include "render/portal.h"
#include "render/quest_map.h"
#include "ui/interface_touch.h"
#include "village/npc.h"
#include "village/quest.h"
#include "world/map.h"

using test_support::c_FixtureMap;

namespace
{
const int k_Portal = c_Portal::k_PortalDecoration;

void ExploreAll(c_Map& map)
{
    for (uint8_t& cell : map.m_Discovered)
        cell = 1;
}

size_t FogCount(const c_MapOverview& screen)
{
    // A sprite may have no name, so that is tested before the string is built; each match adds 1.
    size_t fog = 0;
    for (c_Sprite* sprite : screen.m_OverlaySprites)
        fog += sprite->m_ResourceName && std::string(sprite->m_ResourceName) == "fog";
    return fog;
}
}

class MapOverviewTest : public MapScreensTest
{
protected:
    c_Map* World(int side, int size)
    {
        // The size is set before the load. The player stands in the middle, at (84, 84) for a side
        // of 168.
        SetWorldSize(size);
        return LoadWorld(c_FixtureMap("worldmap", side, side, 0), side / 2, side / 2);
    }

    // A quest names its giver by id, so both are stored under matching ids; (-1, -1) stands for a
    // giver whose place was never stored.
    void GiveQuest(int questId, int x, int y)
    {
        c_NPC* giver = new c_NPC(7);
        giver->m_OutsidePosX = x;
        giver->m_OutsidePosY = y;
        g_Game->m_NPCs[7] = giver;
        c_Quest* quest = new c_Quest(questId);
        quest->m_NPCID = 7;
        g_Game->m_Quests[questId] = quest;
    }

    static eng::Vec2 Place(c_Interface* screen, const char* name)
    {
        c_InterfaceTouch* button = screen->FindButton(name);
        // A missing button gives a point far off the screen, so the caller's comparison fails
        // instead of reading through null.
        return button ? eng::Vec2(button->getPositionX(), button->getPositionY()) : eng::Vec2(-1e9f, -1e9f);
    }
};

TEST_F(MapOverviewTest, TheLayoutGivesOnePixelSizeToEveryUnit)
{
    struct s_Case
    {
        const char* what;
        int width, height, scale, side, size;
        int cropL, cropR, cropT, cropB;
        int columns, rows, shift, unit;
    };
    const s_Case cases[] = {
        {"size 1 at 1920 x 1080", 1920, 1080, 2, 248, 1, 0, 0, 0, 0, 124, 124, 1, 7},
        {"size 0 uncropped", 1280, 720, 1, 168, 0, 0, 0, 0, 0, 168, 168, 0, 3},
        {"size 0 cropped", 1280, 720, 1, 168, 0, 10, 20, 5, 5, 138, 158, 0, 3},
        {"crops leaving no column", 1280, 720, 1, 168, 0, 100, 100, 0, 0, 168, 168, 0, 3},
        // The screen is lower than the map: still a pixel a unit.
        {"size 2 at 320 x 240", 320, 240, 1, 360, 2, 0, 0, 0, 0, 180, 180, 1, 1},
    };
    // The units fit (height − 100 · scale) / units a side, rounded down: (1080 − 200) / 124 gives
    // 7, (720 − 100) / 168 gives 3. Cropping leaves 168 − 10 − 20 = 138 columns and 158 rows, and
    // the longer side decides: 620 / 158 gives 3. Crops of 100 + 100 exceed the 168 columns, so
    // the full width stays. In the last case 140 / 180 would be 0 and is raised to 1.
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Boot(c.width, c.height);
        g_GlobalScalingInterface = c.scale;
        c_Map* world = World(c.side, c.size);
        world->m_MinimapCropL = c.cropL;
        world->m_MinimapCropR = c.cropR;
        world->m_MinimapCropT = c.cropT;
        world->m_MinimapCropB = c.cropB;
        s_OverviewLayout layout = c_MapOverview::QuestAndPortalLayout(*world);
        EXPECT_EQ(c.columns, layout.m_Columns);
        EXPECT_EQ(c.rows, layout.m_Rows);
        EXPECT_EQ(c.shift, layout.m_UnitShift);
        EXPECT_EQ(c.unit, layout.m_UnitPixels);
        // A unit is 4 minimap pixels wide, so the picture's scale is a quarter of the unit's
        // pixels.
        EXPECT_FLOAT_EQ(0.25f * c.unit, layout.m_PictureScale);
    }
    // The locator: a tile a unit in 400 interface pixels; 360 tiles at s = 1
    // are a pixel each, the minimap's 720 pixels at half size.
    Boot(1280, 720);
    g_GlobalScalingInterface = 1;
    s_OverviewLayout locator = c_MapOverview::LocatorLayout(*World(360, 2));
    EXPECT_EQ(1, locator.m_UnitPixels);
    EXPECT_FLOAT_EQ(0.5f, locator.m_PictureScale);
}

TEST_F(MapOverviewTest, FogCoversTheUnexploredUnits)
{
    struct s_Case
    {
        int side, size;
        bool explored;
        size_t fog;
    };
    // (v/2 − 1)·(w/2 − 1) + (w − 2) + (v − 2) for even v and w.
    const s_Case cases[] = {{168, 0, false, 83 * 83 + 166 + 166}, {168, 0, true, 0},
                            {248, 1, false, 61 * 61 + 122 + 122}};
    // Size 0 has v = w = 168 units, so 83 · 83 + 332 = 7221 pieces; size 1 has 248 / 2 = 124
    // units, so 61 · 61 + 244 = 3965.
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.side) + (c.explored ? " explored" : " unexplored"));
        Boot(1280, 720);
        c_Map* world = World(c.side, c.size);
        if (c.explored)
            ExploreAll(*world);
        // Without a quest and its giver the screen has no overlay sprites, so the counts need
        // both.
        GiveQuest(11, 3, 4);
        c_QuestMap* screen = Open<c_QuestMap>("questmap", 11);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.fog, FogCount(*screen));
        EXPECT_EQ(c.fog + 4, screen->m_OverlaySprites.size()) << "and the frame's four pieces";
    }
}

TEST_F(MapOverviewTest, TheQuestMapMarksThePlayerAndTheGiver)
{
    c_Map* world = World(168, 0);
    GiveQuest(11, -1, -1);
    StandAt(84, 84);
    c_QuestMap* screen = Open<c_QuestMap>("questmap", 11);
    ASSERT_NE(nullptr, screen);
    // B = 3: the picture spans 388 .. 892 by 108 .. 612; a cell's point is its centre.
    EXPECT_EQ(world->m_MinimapTexture, screen->FindButton("MapBackground")->getTexture());
    EXPECT_FLOAT_EQ(0.75f, screen->FindButton("MapBackground")->getScaleX());
    // Column 84 starts at 388 + 84 · 3 = 640, and its centre pixel is 641; row 84 gives 108 + 252
    // + 1 = 361. For the giver, −1 gives 388 − 3 + 1 = 386 and 108 − 3 + 1 = 106.
    eng::Vec2 player = Place(screen, "mypos");
    EXPECT_FLOAT_EQ(641.0f, player.x);
    EXPECT_FLOAT_EQ(361.0f, player.y);
    eng::Vec2 giver = Place(screen, "questpos");
    EXPECT_FLOAT_EQ(386.0f, giver.x) << "a place never stored is half a tile off the corner";
    EXPECT_FLOAT_EQ(106.0f, giver.y);
    EXPECT_FLOAT_EQ(2.0f, screen->FindButton("questpos")->getScaleX());

    // On an interior the player's mark is the interior's light respawn point.
    m_SceneManager.PopMenu(1);
    Frame();
    c_FixtureMap inside("Zone1", 20, 20, 2);
    inside.m_TemplateID = 1;
    c_Map* cave = LoadInterior(inside);
    cave->m_LightRespawnX = 10;
    cave->m_LightRespawnY = 20;
    screen = Open<c_QuestMap>("questmap", 11);
    player = Place(screen, "mypos");
    // The point (10, 20) gives 388 + 30 + 1 = 419 and 108 + 60 + 1 = 169.
    EXPECT_FLOAT_EQ(419.0f, player.x);
    EXPECT_FLOAT_EQ(169.0f, player.y);

    // Without the quest, or without its giver, nothing is shown.
    for (int quest : {12, 11})
    {
        m_SceneManager.PopMenu(1);
        Frame();
        // Quest 12 was never given and is tried first, while the giver still exists. For quest 11
        // the giver is deleted and its entry erased, so that m_NPCs keeps no dangling pointer.
        if (quest == 11)
        {
            delete g_Game->m_NPCs[7];
            g_Game->m_NPCs.erase(7);
        }
        screen = Open<c_QuestMap>("questmap", quest);
        ASSERT_NE(nullptr, screen);
        EXPECT_FALSE(screen->FindButton("MapBackground")->isVisible());
        EXPECT_FALSE(screen->FindButton("mypos")->isVisible());
        EXPECT_FALSE(screen->FindButton("questpos")->isVisible());
        EXPECT_TRUE(screen->m_OverlaySprites.empty());
    }
}

TEST_F(MapOverviewTest, PortalButtonsStandOnThePortalsAndATouchTeleportsToTheLastInReach)
{
    c_FixtureMap fixture("worldmap", 168, 168, 0);
    for (auto cell : {std::make_pair(20, 30), std::make_pair(22, 30), std::make_pair(20, 33),
                      std::make_pair(100, 100)})
        fixture.Cell(cell.first, cell.second).deco = k_Portal;
    LoadWorld(fixture, 84, 84);
    c_Portal* screen = Open<c_Portal>("portal");
    ASSERT_NE(nullptr, screen);
    // Columns first, then rows: Portal1 is (20, 33).
    for (const char* name : {"Portal0", "Portal1", "Portal2", "Portal3"})
        ASSERT_NE(nullptr, screen->FindButton(name)) << name;
    EXPECT_EQ(nullptr, screen->FindButton("Portal4"));
    eng::Vec2 first = Place(screen, "Portal0");
    EXPECT_FLOAT_EQ(449.0f, first.x);
    EXPECT_FLOAT_EQ(199.0f, first.y);
    EXPECT_FLOAT_EQ(208.0f, Place(screen, "Portal1").y);
    EXPECT_FLOAT_EQ(2.0f, screen->FindButton("Portal0")->getScaleX());
    EXPECT_STREQ("PortalTeleport", screen->FindButton("Portal0")->m_Action);

    // A touch at (x, y), y up, is cell ((x − 388) / 3, (612 − y) / 3).
    struct s_Case
    {
        int x, y;
        bool teleports;
        int cellX, cellY;
    };
    const s_Case cases[] = {
        {451, 519, true, 22, 30},   // three in reach: the larger column wins
        {427, 519, true, 20, 33},   // (13, 31): of one column, the larger row
        {700, 500, false, 0, 0},    // (104, 37): more than 8 cells from every portal
        {688, 312, true, 100, 100}, // (100, 100) itself
    };
    // (451, 519) is cell (21, 31), with (20, 30), (20, 33) and (22, 30) in reach; the last of them
    // by column is (22, 30). (427, 519) is cell (13, 31): both portals of column 20 are 7 columns
    // away, while column 22 is 9 away and out of reach.
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        eng::AudioEngine::reset();
        // Here −1 means no teleport. It is set again for each touch, as the sounds and the pending
        // pop are cleared, so that the checks see this touch alone.
        g_Game->m_TransitX = g_Game->m_TransitY = -1;
        m_SceneManager.m_PopPending = false;
        screen->Teleport(c.x, c.y);
        EXPECT_EQ(c.teleports, m_SceneManager.m_PopPending);
        EXPECT_EQ(c.teleports ? c.cellX : -1, g_Game->m_TransitX);
        EXPECT_EQ(c.teleports ? c.cellY : -1, g_Game->m_TransitY);
        EXPECT_EQ(c.teleports ? 1u : 0u, eng::AudioEngine::calls().size());
    }
}

TEST_F(MapOverviewTest, PortalsAwayFromTheWorldMapOrOnALowScreenDoNoHarm)
{
    struct s_Case
    {
        const char* what;
        int width, height, side, size;
        bool interior;
        int x, y;
        bool portal, teleports;
    };
    const s_Case cases[] = {
        // Units of two tiles: the touched cell is even; (40, 40) is in reach of (41, 41).
        {"size 1", 1280, 720, 248, 1, false, 640 - 310 + 5 * 20, 720 - 360 + 310 - 5 * 20 - 4, true, true},
        {"size 1 without portals", 1280, 720, 248, 1, false, 640 - 310 + 5 * 20, 720 - 360 + 310 - 5 * 20 - 4,
         false, false},
        // 140 pixels for 180 units: a pixel a unit, no division by zero.
        {"size 2 at 320 x 240", 320, 240, 360, 2, false, 10, 10, true, false},
        {"interior", 1280, 720, 168, 0, true, 388 + 3 * 41, 612 - 3 * 41, true, false},
    };
    // At size 1 a unit is 5 pixels: x = 430 is unit (430 − 330) / 5 = 20 and y = 566 is unit (670
    // − 566) / 5 = 20, so tile (40, 40). The transit is 41, the portal's own cell and not the
    // touched one. The interior case touches (41, 41) itself and still goes nowhere.
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Boot(c.width, c.height);
        g_GlobalScalingInterface = 1;
        SetWorldSize(c.size);
        c_FixtureMap fixture("worldmap", c.side, c.side, 0);
        if (c.portal)
            fixture.Cell(41, 41).deco = k_Portal;
        LoadWorld(fixture, 10, 10);
        if (c.interior)
        {
            c_FixtureMap inside("Zone1", 20, 20, 2);
            inside.m_TemplateID = 1;
            LoadInterior(inside);
        }
        c_Portal* screen = Open<c_Portal>("portal");
        ASSERT_NE(nullptr, screen);
        // On an interior no button is made, although the world map has its portal at (41, 41).
        EXPECT_EQ(c.portal && !c.interior, screen->FindButton("Portal0") != nullptr);
        g_Game->m_TransitX = -1;
        screen->Teleport(c.x, c.y);
        EXPECT_EQ(c.teleports ? 41 : -1, g_Game->m_TransitX);
    }
}
