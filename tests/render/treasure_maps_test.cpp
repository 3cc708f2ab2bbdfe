/*
 * Tests the three treasure map screens over a small fixture world: the list, the detail page with
 * its drawn picture, and the locator with its arrow. A test puts records into
 * g_GamePlayerData->m_TreasureMaps and opens a screen, the last two by the record's index. A row
 * of the list requests the detail page, and the press there pays with battery time before
 * requesting the locator. Those requests are read through Requested() and not carried out, so
 * tests that loop over cases clear the pending one before the next screen opens.
 */
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "app/display_scale.h"
#include "engine/image.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "map_screens_fixture.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "render/detail_map.h"
#include "render/locate_treasure.h"
#include "render/menu_map.h"
#include "support/harness.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "world/map.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
const int k_Detector = 2829;
const int k_Battery = 5014;
const int k_DetectorSlot = 11;
const int k_BatterySlot = 12;
}

class TreasureMapsTest : public MapScreensTest
{
protected:
    // Column 28 gets its own tile so that a picture around (30, 30) contains a stripe whose place
    // can be checked. Without it a picture shifted sideways would look the same.
    c_Map* World()
    {
        c_FixtureMap fixture("worldmap", 168, 168, 0);
        // A sea column through the first treasure's picture.
        for (int y = 0; y < 168; ++y)
            fixture.Cell(28, y).id = 5;
        return LoadWorld(fixture, 84, 84);
    }

    // The arguments come as part, then parts, while the record stores parts before part; swapping
    // them in the braces would turn "Part 2 / 4" into "Part 4 / 2". The casts are needed because
    // brace initialisation refuses to narrow an int.
    static s_TreasureMap* GiveTreasureMap(int x, int y, int part, int parts)
    {
        s_TreasureMap* map = new s_TreasureMap{5, x, y, static_cast<int8_t>(parts), static_cast<int8_t>(part)};
        g_GamePlayerData->m_TreasureMaps.push_back(map);
        return map;
    }

    // An empty slot is written as item -1 with amount 0, so id and amount agree in both states.
    static void Equip(int detector, int batteries)
    {
        c_Chest& equipment = *g_GamePlayerData->GetEquipments();
        equipment.m_ItemID[k_DetectorSlot] = detector ? k_Detector : -1;
        equipment.m_Nb[k_DetectorSlot] = detector;
        equipment.m_ItemID[k_BatterySlot] = batteries ? k_Battery : -1;
        equipment.m_Nb[k_BatterySlot] = batteries;
    }

    // False both for a hidden row and for one that does not exist.
    static bool RowShown(c_MenuMap* list, int row)
    {
        eng::Node* element = list->FindElement(("menutextitem" + std::to_string(row)).c_str());
        return element && element->isVisible();
    }

    static float RowY(c_MenuMap* list, int row)
    {
        return list->FindButton(("menutextitem" + std::to_string(row)).c_str())->getPositionY();
    }
};

TEST_F(TreasureMapsTest, TheListShowsARowAMapWithItsPicture)
{
    c_Map* world = World();
    // Fills the list of drawn tiles first, to have a window to compare with after the picture has
    // been made. A set is used because the order may differ afterwards.
    world->ReloadTiles(false, false);
    std::set<c_Tile*> streamed(world->m_DrawnTiles.begin(), world->m_DrawnTiles.end());
    g_Game->m_HasNewTreasureMap = true;

    // No map: every row hidden, a tap does nothing.
    c_MenuMap* list = Open<c_MenuMap>("menumap");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(3, g_Game->m_LastInventoryMenu);
    EXPECT_FALSE(g_Game->m_HasNewTreasureMap);
    EXPECT_FALSE(list->FindButton("menu_exclamation_treasure_tabs")->isVisible());
    for (int row = 0; row < c_MenuMap::k_NbRows; ++row)
        EXPECT_FALSE(RowShown(list, row)) << row;
    // Row 1 is where the first map would be, so this is the tap that would open something if the
    // empty list were not checked.
    list->MenuItemClick(1);
    EXPECT_EQ("", Requested());

    // One map: row 0 is the blank top row, the map is row 1.
    m_SceneManager.PopMenu(1);
    Frame();
    GiveTreasureMap(30, 30, 2, 4);
    list = Open<c_MenuMap>("menumap");
    EXPECT_FALSE(RowShown(list, 0));
    EXPECT_TRUE(RowShown(list, 1));
    EXPECT_FALSE(RowShown(list, 2));
    EXPECT_EQ("Part 2 / 4", list->FindLabel("menu_item_part_1")->getString());
    ASSERT_NE(nullptr, list->m_ThumbnailImages[1]);
    const eng::Image& picture = *list->m_ThumbnailImages[1];
    // 11 columns by 7 rows of 32 pixels: 352 by 224, with the treasure's cell in the middle.
    EXPECT_EQ(352, picture.getWidth());
    EXPECT_EQ(224, picture.getHeight());
    // Cells 25 .. 35 by 27 .. 33: the sea column 28 is the fourth column.
    EXPECT_TRUE(OfFrame("5.png", At(picture, 32 * 3 + 16, 100)));
    EXPECT_TRUE(OfFrame("0.png", At(picture, 32 * 5 + 16, 100)));
    c_InterfaceTouch* icon = list->FindButton("menuiconitem1");
    EXPECT_EQ(list->m_Thumbnails[1], icon->getTexture());
    EXPECT_FLOAT_EQ(0.25f, icon->getScaleX());
    std::set<c_Tile*> drawn(world->m_DrawnTiles.begin(), world->m_DrawnTiles.end());
    // Comparing the sizes catches a tile listed twice, which the comparison of the two sets would
    // not notice.
    EXPECT_EQ(world->m_DrawnTiles.size(), drawn.size());
    EXPECT_EQ(streamed, drawn) << "the picture's own sprites are gone, the window is back";

    list->MoveDown();
    EXPECT_EQ(1, list->m_SelectedRow);
    // With a single map the selection cannot go up to the blank row 0, nor further down.
    list->MoveUp();
    EXPECT_EQ(1, list->m_SelectedRow);
    EXPECT_STREQ("menuitemsextrasmall_selector", list->FindButton("menutextitem1")->m_ResourceName);
    list->MenuItemClick(0);
    EXPECT_EQ("", Requested()) << "the blank row opens nothing";
    list->MenuItemInfo(1);
    EXPECT_EQ("detailmap", Requested());
    // The value passed on is the index of the map, not of the row: row 1 shows map 0.
    EXPECT_EQ(0, m_SceneManager.m_MenuValue);
}

TEST_F(TreasureMapsTest, ScrollingPastAHundredPixelsMovesTheListByAMap)
{
    World();
    for (int i = 0; i < 10; ++i)
        GiveTreasureMap(20 + i, 30, 1, 3);
    // Steps are given to InitiateScroll in turn. Afterwards firstAfter is the index of the first
    // row, offsetAfter the pixels left over, and moved the distance of row 1 from its resting
    // place.
    struct s_Case
    {
        const char* what;
        int first;
        std::vector<int> steps;
        int firstAfter, offsetAfter;
        float moved;
    };
    // A full step changes the index and leaves no offset, a small one keeps the index and moves
    // the rows. In the fourth case the second step leaves 20 of the first 60 pixels instead of
    // going to 60 - 300 = -240. The index -1 is the top of the list, where row 0 is blank.
    const s_Case cases[] = {
        {"+150 becomes +100: one map back", 2, {150}, 1, 0, 0.0f},
        {"a small step moves the rows", 2, {30}, 2, 30, 30.0f},
        {"-150 is one map on", 2, {-150}, 3, 0, 0.0f},
        {"a flick up after a pull stops short of the next map", 2, {60, -300}, 2, 20, 20.0f},
        {"at the top a pull does nothing", -1, {150}, -1, 0, 0.0f},
        {"past the top the rows spring back", -1, {-30, 50}, -1, 0, 0.0f},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_SceneManager.RemoveAllMenus();
        Frame();
        c_MenuMap* list = Open<c_MenuMap>("menumap");
        ASSERT_NE(nullptr, list);
        // The resting height is read from the fresh screen, before any scrolling, so the check
        // does not depend on the layout.
        float rest = RowY(list, 1);
        // Index and rows are set together, so the scroll starts from rows that match the first
        // index.
        list->m_FirstIndex = c.first;
        list->InsertElements(c.first);
        for (int step : c.steps)
            list->InitiateScroll(step);
        EXPECT_EQ(c.firstAfter, list->m_FirstIndex);
        EXPECT_EQ(c.offsetAfter, list->m_ScrollOffset);
        EXPECT_FLOAT_EQ(rest + c.moved, RowY(list, 1));
        // From first index 2, the +150 case ends at 1 and row 1 shows map 2; at the top, -1 gives
        // map 0.
        EXPECT_EQ(c.firstAfter + 1, list->m_RowMaps[1]) << "row 1 shows the map after the first";
    }
}

// With more than 60 seconds left a press takes 60 off: 61 becomes 1 and both batteries stay. With
// 60 or less it takes one battery and sets the time to 1798, dropping the remainder. Lacking a
// detector or a battery, the press changes nothing, even with 600 seconds left.
TEST_F(TreasureMapsTest, LocatingSpendsAMinuteOfTheBatteryOrABattery)
{
    World();
    GiveTreasureMap(30, 30, 2, 4);
    struct s_Case
    {
        const char* what;
        int detector, batteries;
        double before;
        double after;
        int batteriesAfter;
        bool opened;
    };
    // Comparisons with NaN are false, so the outcome depends on which way the test for enough time
    // is written; the expected result is that of a used up battery.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const s_Case cases[] = {
        {"no battery", 1, 0, 600, 600, 0, false},
        {"no detector", 0, 2, 600, 600, 2, false},
        {"a minute left", 1, 2, 60, 1798, 1, true},
        {"a second more", 1, 2, 61, 1, 2, true},
        {"a damaged time", 1, 2, nan, 1798, 1, true},
        {"a time below 0", 1, 2, -5, 1798, 1, true},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An earlier case may have requested the locator. The request is dropped before the Frame,
        // so it is neither carried out nor read as this case's result.
        m_SceneManager.m_CreatePending = false;
        m_SceneManager.RemoveAllMenus();
        Frame();
        Equip(c.detector, c.batteries);
        g_GamePlayerData->m_BatteryTimeLeft = c.before;
        c_DetailMap* detail = Open<c_DetailMap>("detailmap", 0);
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ("Part 2 / 4", detail->FindLabel("Part")->getString());
        EXPECT_FALSE(detail->FindButton("MetalDetector")->isVisible());
        unsigned saves = Saves();
        // The handler is called directly, so the result does not depend on the button just checked
        // being shown.
        detail->MenuItemClick(0);
        EXPECT_DOUBLE_EQ(c.after, g_GamePlayerData->m_BatteryTimeLeft);
        EXPECT_EQ(c.batteriesAfter, g_GamePlayerData->GetEquipments()->SlotAmount(k_BatterySlot));
        EXPECT_EQ(c.opened ? "locatetreasure" : "", Requested());
        EXPECT_EQ(c.opened ? saves + 1 : saves, Saves()) << "the press saves the game";
    }
}

TEST_F(TreasureMapsTest, AnIndexOutsideTheListClosesTheScreensWithNothingSpent)
{
    World();
    GiveTreasureMap(30, 30, 2, 4);
    Equip(1, 2);
    // 30 seconds are too few for a press, so a wrongly accepted one would show twice: 1798 seconds
    // and one battery less.
    g_GamePlayerData->m_BatteryTimeLeft = 30;
    c_DetailMap* detail = Open<c_DetailMap>("detailmap", 7);
    ASSERT_NE(nullptr, detail);
    EXPECT_TRUE(m_SceneManager.m_PopPending);
    EXPECT_EQ(nullptr, detail->m_PictureImage);
    // The screen is only waiting to be closed and can still receive a press, so the handler has to
    // check the index as well.
    detail->MenuItemClick(0);
    EXPECT_DOUBLE_EQ(30.0, g_GamePlayerData->m_BatteryTimeLeft);
    EXPECT_EQ(2, g_GamePlayerData->GetEquipments()->SlotAmount(k_BatterySlot));
    EXPECT_EQ("", Requested());
    Frame();
    c_LocateTreasure* locator = Open<c_LocateTreasure>("locatetreasure", -1);
    ASSERT_NE(nullptr, locator);
    EXPECT_TRUE(m_SceneManager.m_PopPending);
    EXPECT_TRUE(locator->m_OverlaySprites.empty());
    EXPECT_FALSE(locator->FindButton("map_icon")->isVisible());
}

TEST_F(TreasureMapsTest, ATreasureAtTheBorderDrawsOnlyTheCellsOnTheMap)
{
    World();
    GiveTreasureMap(1, 0, 1, 3);
    // Close to the limits of int: adding 5 columns still fits, but multiplying the position by 32
    // would overflow.
    GiveTreasureMap(2147483000, -2147483000, 1, 3);
    // The counter is read before either picture is drawn, so only reports caused by these two maps
    // can change it.
    int reports = test_support::StatsSent("WouldnormallySendNULLTile");
    c_DetailMap* detail = Open<c_DetailMap>("detailmap", 0);
    ASSERT_NE(nullptr, detail->m_PictureImage);
    // Columns -4 .. 6 and rows -3 .. 3: only columns 0 .. 6 of rows 0 .. 3 hold cells.
    EXPECT_EQ(0, At(*detail->m_PictureImage, 32 * 3 + 16, 32 * 2 + 16).a);
    EXPECT_EQ(0, At(*detail->m_PictureImage, 32 * 5 + 16, 32 * 2 + 16).a);
    EXPECT_EQ(255, At(*detail->m_PictureImage, 32 * 5 + 16, 32 * 4 + 16).a);
    m_SceneManager.PopMenu(1);
    Frame();
    detail = Open<c_DetailMap>("detailmap", 1);
    ASSERT_NE(nullptr, detail->m_PictureImage);
    // The middle of the picture is the treasure's own cell; with the position off the map even
    // that stays transparent.
    EXPECT_EQ(0, At(*detail->m_PictureImage, 176, 112).a) << "a stored position far off the map";
    EXPECT_EQ(reports, test_support::StatsSent("WouldnormallySendNULLTile")) << "no cell off the map is asked for";
}

TEST_F(TreasureMapsTest, TheLocatorsArrowPointsFromThePlayerToTheTreasure)
{
    World();
    GiveTreasureMap(100, 100, 1, 3);
    // With a scale of 1 the arrow's distance from the player's mark can be written as plain
    // pixels.
    g_GlobalScalingInterface = 1;
    // px and py are the player's cell; dx and dy are the arrow's offset from the player's mark,
    // and rotation is its turn in degrees.
    struct s_Case
    {
        int px, py;
        float dx, dy, rotation;
    };
    // The turn uses 6.2985306 and 3.1492653 where 2π and π would be.
    const float quarter = static_cast<float>(90.0 * 3.1415926535 / 3.1492653);
    const float threeQuarters = static_cast<float>((6.2985306 - 3.1415926535 / 2) * 180.0 / 3.1492653);
    // The arrow sits 25 pixels from the mark whether the treasure is 1 or 10 cells away, so only
    // the direction counts. On the treasure itself there is no direction to scale to that length,
    // and offset and turn are both 0.
    const s_Case cases[] = {
        {99, 100, 25.0f, 0.0f, quarter},                             // one cell left: about 89.8 degrees
        {100, 110, 0.0f, -25.0f, 0.0f},                              // below it: up
        {100, 100, 0.0f, 0.0f, 0.0f},                                // on it: no turn
        {110, 100, -25.0f, 0.0f, threeQuarters},                     // right of it: about 270.2
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        m_SceneManager.m_CreatePending = false;
        m_SceneManager.RemoveAllMenus();
        Frame();
        // The player is placed before the screen opens, because the arrow is read straight after
        // opening with no frame in between.
        StandAt(c.px, c.py);
        c_LocateTreasure* locator = Open<c_LocateTreasure>("locatetreasure", 0);
        ASSERT_NE(nullptr, locator);
        c_InterfaceTouch* mypos = locator->FindButton("mypos");
        c_InterfaceTouch* arrow = locator->FindButton("arrow");
        // Measured from the player's mark, so the check holds wherever the screen puts the two.
        EXPECT_NEAR(c.dx, arrow->getPositionX() - mypos->getPositionX(), 1e-3);
        EXPECT_NEAR(c.dy, arrow->getPositionY() - mypos->getPositionY(), 1e-3);
        EXPECT_NEAR(c.rotation, arrow->getRotation(), 1e-3);
    }
}
