/*
 * Exercises the slot grid in both of its modes, over the slots of a chest and over a list of ids.
 * Some tests open a bare grid through OpenGrid and call its handlers directly, while others open
 * the real backpack window and drive it with frames, taps and drags. The selection lives in static
 * fields of c_Interface, so it is shared by all windows and has to be dropped or reset between
 * steps. Popups are not opened here: the tests read the request that the scene manager records.
 */
#include <string>

#include "app/input.h"
#include "inventory/backpack.h"
#include "inventory/dynamic_inventory.h"
#include "inventory_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const int k_Stone = 4200;  // MaxStack 99
const int k_Lesson = 8070; // Type 37
const int k_Sword = 2830;  // Type 4
const int k_Undefined = 9998;

// A missing button gives -9999, so comparing it with the position of a button that exists fails
// the expectation instead of dereferencing null.
float Y(c_Interface& screen, const std::string& name)
{
    c_InterfaceTouch* button = screen.FindButton(name.c_str());
    return button ? button->getPositionY() : -9999.0f;
}

float X(c_Interface& screen, const std::string& name)
{
    c_InterfaceTouch* button = screen.FindButton(name.c_str());
    return button ? button->getPositionX() : -9999.0f;
}
}

class GridTest : public InventoryTest
{
protected:
    // A grid on the backpack's scene file, showing the container, opened
    // directly on the scene manager's stack.
    c_DynamicInventory* OpenGrid(c_Chest* chest, int count, int columns)
    {
        // The container is attached before the menu opens, and the slots are built last, once the
        // grid is on the manager's stack.
        c_DynamicInventory* grid = CreateMenu<c_DynamicInventory>("backpack", 0, true);
        grid->m_Chest = chest;
        m_Manager->OpenMenu(grid);
        // The first argument picks the mode: 0 lays out a container's slots, 1 an id list, which
        // is what a null chest asks for.
        grid->CreateEmptySlots(chest ? 0 : 1, count, columns);
        return grid;
    }
};

TEST_F(GridTest, DragsScrollWithinTheRowsAndSnapBackFromPastTheBottom)
{
    // Each drag is one InitiateScroll call, and offset is the value after the last of them. Both
    // bottoms below fit 70 for each row past the fourth, less 20: 5 rows give 70 - 20 = 50, and 20
    // rows give 16 x 70 - 20 = 1100. The bottom may be overshot for one call and is corrected by
    // the next, while the top holds at once: -30 then +50 ends at 0, not 20.
    struct s_Case
    {
        int slots;
        int columns;
        std::vector<float> drags;
        float offset;
    } cases[] = {
        // 5 rows: bottom -50; one long drag up passes it, the next frame pulls back.
        {25, 5, {-100}, -100},
        {25, 5, {-100, -10}, -50},
        {25, 5, {-30, 10}, -20},
        // 20 rows: bottom -1100.
        {120, 6, {-2000, -1}, -1100},
        // Down at the top stays at the top.
        {120, 6, {40}, 0},
        {120, 6, {-30, 50}, 0},
        // Four rows or fewer never move.
        {20, 5, {-100}, 0},
        {20, 5, {100}, 0},
    };
    // 120 slots is as many as the largest case lays out, so one chest serves every case.
    c_Chest chest(4100, 120);
    chest.m_Type = 1;
    for (const s_Case& c : cases)
    {
        c_DynamicInventory* grid = OpenGrid(&chest, c.slots, c.columns);
        // Read before any drag, because the later check compares the slot with its own resting
        // position.
        float top = Y(*grid, "SlotItem_0");
        for (float drag : c.drags)
            grid->InitiateScroll(drag);
        EXPECT_FLOAT_EQ(c.offset, grid->m_ScrollOffset) << c.slots << " slots, drag " << c.drags.front();
        EXPECT_FLOAT_EQ(top + c.offset, Y(*grid, "SlotItem_0")) << "the slots move with the offset";
        // The amount label must still be 24 away from its frame after scrolling, so labels and
        // frames have to move by the same distance.
        EXPECT_FLOAT_EQ(Y(*grid, "InterfaceSlot_0") + 24, grid->FindLabel("SlotAmount_0")->getPositionY());
        CloseAll();
    }
}

TEST_F(GridTest, RowsStartAtTheCentreOffsetsOfTheScreenClass)
{
    c_Chest chest(4100, 30);
    chest.m_Type = 1;
    // Wide: 6 columns from -175, rows from -142, 70 apart.
    c_DynamicInventory* grid = OpenGrid(&chest, 30, 6);
    // 30 slots in 6 columns make 5 rows. Slot 5 therefore ends the first row and slot 6 starts the
    // second, which the two spacing checks below rely on.
    EXPECT_EQ(5, grid->m_Rows);
    EXPECT_FLOAT_EQ(X(*grid, "InterfaceSlot_0") + 70 * 5, X(*grid, "InterfaceSlot_5"));
    EXPECT_FLOAT_EQ(Y(*grid, "InterfaceSlot_0") + 70, Y(*grid, "InterfaceSlot_6"));
    EXPECT_FLOAT_EQ(X(*grid, "InterfaceSlot_0") + 25, X(*grid, "NewItem_0"));
    EXPECT_FLOAT_EQ(Y(*grid, "InterfaceSlot_0") - 20, Y(*grid, "NewItem_0"));
    EXPECT_FLOAT_EQ(Y(*grid, "InterfaceSlot_0") + 28, Y(*grid, "HP_0"));
    // Kept as plain numbers, since the grid they come from is closed before they are compared with
    // the id list and the compact layout.
    float wideX = X(*grid, "InterfaceSlot_0");
    float wideY = Y(*grid, "InterfaceSlot_0");
    CloseAll();
    // An id list starts at the same row; it has no amount or durability.
    c_DynamicInventory* list = CreateMenu<c_DynamicInventory>("backpack", 0, true);
    list->m_IdList = {1, 3};
    m_Manager->OpenMenu(list);
    list->CreateEmptySlots(1, 2, 6);
    EXPECT_FLOAT_EQ(wideY, Y(*list, "InterfaceSlot_0"));
    EXPECT_EQ(nullptr, list->FindLabel("SlotAmount_0"));
    EXPECT_EQ(nullptr, list->FindButton("HP_0"));
    EXPECT_NE(nullptr, list->FindButton("MonsterBackground_1"));
    CloseAll();
    // Compact (a visible height below 530): 6 units further left, rows from -113.
    TearDown();
    // The first game is released before this second boot; the fixture's normal TearDown then
    // releases this one.
    Boot(800, 480);
    c_Chest small(4100, 30);
    small.m_Type = 1;
    grid = OpenGrid(&small, 30, 5);
    // With 5 columns instead of 6 the centred row starts half a column, 35, further right: -175 +
    // 35 = -140, and the compact shift of 6 makes it -146. For the rows, -142 + 29 = -113.
    EXPECT_FLOAT_EQ(wideX + 35 - 6, X(*grid, "InterfaceSlot_0"));
    EXPECT_FLOAT_EQ(wideY + 29, Y(*grid, "InterfaceSlot_0"));
}

TEST_F(GridTest, SlotsShowIconsAmountsAboveOneAndNewMarksUntilSelected)
{
    // A stored id beyond the new marks' 0..9999 has no mark to read or clear.
    Fill(Backpack(), {{k_Stone, 1}, {k_Stone, 7}, {-1, 0}, {k_Undefined, 3}, {12345, 2}});
    // A new mark belongs to the item id, not to a slot, so both stone stacks show it.
    g_Game->m_NewItems.set(k_Stone);
    c_DynamicInventory* grid = OpenGrid(&Backpack(), 5, 6);
    EXPECT_FALSE(grid->FindLabel("SlotAmount_0")->isVisible()) << "a stack of 1";
    EXPECT_TRUE(grid->FindLabel("SlotAmount_1")->isVisible());
    EXPECT_EQ("7", grid->FindLabel("SlotAmount_1")->getString());
    EXPECT_TRUE(grid->FindButton("SlotItem_0")->isVisible());
    EXPECT_FALSE(grid->FindButton("SlotItem_2")->isVisible()) << "an empty slot";
    EXPECT_FALSE(grid->FindButton("SlotItem_3")->isVisible()) << "no picture without a definition";
    EXPECT_TRUE(grid->FindLabel("SlotAmount_3")->isVisible());
    EXPECT_TRUE(grid->FindButton("NewItem_1")->isVisible());
    EXPECT_FALSE(grid->FindButton("NewItem_2")->isVisible());
    EXPECT_FALSE(grid->FindButton("HP_1")->isVisible()) << "no durability bar in a grid";
    EXPECT_FALSE(grid->FindButton("NewItem_4")->isVisible());
    // Selecting the second stack clears the mark for the id, so the first stack loses its mark as
    // well.
    grid->MenuItemClick(1);
    EXPECT_EQ(&Backpack(), c_Interface::m_ChestSelected);
    EXPECT_FALSE(grid->FindButton("NewItem_0")->isVisible()) << "selecting the item clears its mark";
    EXPECT_FALSE(grid->FindButton("NewItem_1")->isVisible());
    grid->MenuItemClick(4);
    EXPECT_EQ(4, c_Interface::m_ChestSlotSelected);
}

TEST_F(GridTest, AnIdListShowsMonstersAndOpensTheirDetail)
{
    c_DynamicInventory* list = CreateMenu<c_DynamicInventory>("backpack", 0, true);
    // The two entries are ids of monster definitions and not item ids; slot k shows entry k of
    // this list.
    list->m_IdList = {1, 12};
    m_Manager->OpenMenu(list);
    list->CreateEmptySlots(1, 2, 6);
    // The shark's picture is 48 pixels: shown at 2 x 32 / 48.
    EXPECT_FLOAT_EQ(2.0f, list->FindButton("SlotItem_0")->getScale());
    EXPECT_FLOAT_EQ(2.0f * 32.0f / 48.0f, list->FindButton("SlotItem_1")->getScale());
    list->MenuItemClick(1);
    EXPECT_TRUE(m_Manager->m_CreatePending);
    EXPECT_STREQ("detailmonster", m_Manager->m_MenuName);
    // The request carries the id stored at index 1 of the list, not the index that was clicked.
    EXPECT_EQ(12, m_Manager->m_MenuValue);
}

TEST_F(GridTest, ARebuildRemovesTheOldLayoutAndStartsAtTheTop)
{
    c_DynamicInventory* grid = OpenGrid(&Backpack(), 50, 6);
    // Moves the grid away from the top first, otherwise the zero offset expected after the rebuild
    // would prove nothing.
    grid->InitiateScroll(-100);
    // Counts the scene file's own buttons too, so only the difference is meaningful: going from 50
    // slots to 10 must remove 40 x 5 = 200 buttons and leave the others.
    size_t before = grid->m_ButtonList.size();
    grid->CreateEmptySlots(0, 10, 5);
    EXPECT_FLOAT_EQ(0.0f, grid->m_ScrollOffset);
    EXPECT_EQ(nullptr, grid->FindButton("InterfaceSlot_10"));
    EXPECT_EQ(nullptr, grid->FindLabel("SlotAmount_49"));
    EXPECT_NE(nullptr, grid->FindButton("InterfaceSlot_9"));
    // Five buttons a container slot.
    EXPECT_EQ(before - 40 * 5, grid->m_ButtonList.size());
    EXPECT_EQ(2, grid->m_Rows);
}

// Uses the real window and simulated touches, because telling a tap from a drag depends on the
// input's state and a direct call to MenuItemClick would not go through a press and a release.
TEST_F(GridTest, ADragScrollsTheGridAndTheTapThatEndsItSelectsNothing)
{
    Fill(Backpack(), {{k_Stone, 3}});
    Open("backpack");
    c_DynamicInventory* grid = Window<c_DynamicInventory>("backpack");
    ASSERT_NE(nullptr, grid);
    // A plain tap selects, a second one drops the selection.
    ASSERT_TRUE(TapIn("backpack", "InterfaceSlot_0"));
    EXPECT_EQ(&Backpack(), c_Interface::m_ChestSelected);
    ASSERT_TRUE(TapIn("backpack", "InterfaceSlot_0"));
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    c_InterfaceTouch* slot = grid->FindButton("InterfaceSlot_13");
    ASSERT_NE(nullptr, slot);
    // Converts a point inside the frame to world coordinates, since the drag works on screen
    // positions while the slot is placed relative to its parent.
    eng::Vec2 centre = slot->convertToWorldSpace(eng::Vec2(slot->getContentSize().width / 2, 10));
    Drag(centre.x, centre.y, centre.x, centre.y + 150, 10);
    Step(40);
    EXPECT_LT(grid->m_ScrollOffset, -100.0f);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected) << "the release that ends the drag";
}

TEST_F(GridTest, ItemDetailsOpenTheirPopupByKindAndContainer)
{
    // Two grids are open at once, one on the backpack and one on the storage chest, and each must
    // look up the slot in its own container.
    c_Chest* storage = ChestInFront(4100, 1, 15);
    Fill(Backpack(), {{k_Lesson, 1}, {k_Sword, 1}, {k_Undefined, 1}});
    Fill(*storage, {{k_Lesson, 1}});
    c_DynamicInventory* backpack = OpenGrid(&Backpack(), 4, 6);
    c_DynamicInventory* chest = OpenGrid(storage, 4, 6);
    // The requested value is the item id. For a lesson lying outside the backpack 100000 is added,
    // so 8070 is requested as 108070.
    struct s_Case
    {
        c_DynamicInventory* grid;
        int slot;
        const char* menu;
        long value;
    } cases[] = {
        {backpack, 0, "detaillessons", k_Lesson},
        {chest, 0, "detaillessons", k_Lesson + 100000},
        {backpack, 1, "detailitem", k_Sword},
    };
    for (const s_Case& c : cases)
    {
        // The flag stays set after a request, so it is cleared to make sure that each case records
        // its own.
        m_Manager->m_CreatePending = false;
        c.grid->MenuItemInfo(c.slot);
        EXPECT_TRUE(m_Manager->m_CreatePending) << c.menu;
        EXPECT_STREQ(c.menu, m_Manager->m_MenuName);
        EXPECT_EQ(c.value, m_Manager->m_MenuValue);
    }
    m_Manager->m_CreatePending = false;
    // Slot 3 is empty and slot 2 holds an id without a definition; the two calls together may send
    // the statistic just once.
    backpack->MenuItemInfo(3);
    backpack->MenuItemInfo(2);
    EXPECT_FALSE(m_Manager->m_CreatePending) << "nothing for an empty slot or an unknown item";
    EXPECT_EQ(1, Stats("WrongItemfutureDisplayName"));
    // -1 means the selected slot.
    backpack->MenuItemClick(1);
    backpack->MenuItemInfo(-1);
    EXPECT_EQ(k_Sword, m_Manager->m_MenuValue);
    // Nothing while a drag is under way.
    m_Manager->m_CreatePending = false;
    // Set by hand in place of a moving finger. The click on slot 0 must be ignored, so slot 1 from
    // the earlier click stays selected.
    g_Input->m_Dragging[0] = true;
    backpack->MenuItemInfo(1);
    backpack->MenuItemClick(0);
    EXPECT_FALSE(m_Manager->m_CreatePending);
    EXPECT_EQ(1, c_Interface::m_ChestSlotSelected);
    g_Input->m_Dragging[0] = false;
}

TEST_F(GridTest, TheItemPanelNamesTheSelectionOfItsContainerOrOfTheEquipment)
{
    Fill(Backpack(), {{k_Stone, 2}, {400, 1}});
    Open("backpack");
    c_DynamicInventory* grid = Window<c_DynamicInventory>("backpack");
    c_InterfaceTouch* remove = grid->FindButton("Delete");
    c_InterfaceLabel* name = grid->FindLabel("ItemName");
    // The panel is refreshed by a frame and not by the click, so every change of selection here is
    // followed by a Step before the checks.
    Step();
    EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(name->isVisible());
    grid->MenuItemClick(0);
    Step();
    EXPECT_TRUE(remove->isVisible());
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(Text("object_4200"), name->getString());
    // A bag that cannot be thrown away.
    grid->MenuItemClick(1);
    Step();
    EXPECT_FALSE(remove->isVisible());
    // A second click on the selected slot drops the selection, which leaves the statics free to be
    // set by hand below.
    grid->MenuItemClick(1);
    // A selection in the equipment: its name, no delete.
    c_Interface::m_ChestMenuSelected = grid;
    c_Interface::m_ChestSelected = &Equipment();
    // The equipment is not filled by this test: slot 9 already holds the bag 400 whose name is
    // expected.
    c_Interface::m_ChestSlotSelected = 9;
    Step();
    EXPECT_FALSE(remove->isVisible());
    EXPECT_EQ(Text("object_400"), name->getString());
    // These fields are static and outlive the window, so they are reset by hand to keep pointers
    // into this game from reaching later steps.
    c_Interface::m_ChestMenuSelected = nullptr;
    c_Interface::m_ChestSelected = nullptr;
    c_Interface::m_ChestSlotSelected = -1;
}

TEST_F(GridTest, DeletingThrowsTheSelectedStackAwayAndSaves)
{
    Fill(Backpack(), {{k_Stone, 5}, {k_Stone, 3}});
    g_GamePlayerData->m_HotBarItems[0] = k_Stone;
    c_DynamicInventory* grid = OpenGrid(&Backpack(), 4, 6);
    // With nothing selected, the deletion only reports a statistic, and the stacks checked later
    // are untouched.
    grid->DeleteItem();
    EXPECT_EQ(1, Stats("Deleting_item_ChestNull"));
    grid->MenuItemClick(1);
    grid->DeleteItem();
    EXPECT_EQ(5, Backpack().SlotAmount(0));
    EXPECT_EQ(-1, Backpack().SlotItem(1));
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    EXPECT_TRUE(m_Manager->m_PopPending);
    // A row in the Players table shows that the deletion itself wrote the save, since the test
    // never asks for one.
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM Players"));
    EXPECT_EQ(k_Stone, g_GamePlayerData->m_HotBarItems[0]) << "some are left";
    // The window's closing is still pending because no frame has run since, so the same grid can
    // be used for a second deletion. It removes the last stone, and with it the hot bar's entry.
    grid->MenuItemClick(0);
    grid->DeleteItem();
    EXPECT_EQ(-1, g_GamePlayerData->m_HotBarItems[0]) << "the hot bar lets go of what is gone";
}
