/*
 * Plays taps on the slots of the inventory windows and checks what is selected, what moves and
 * what is saved. One selection is shared by all windows through three static members of
 * c_Interface: the screen, the container and the slot. A first tap sets it, and a second tap moves
 * the stack, drops the selection or picks another slot, depending on which window and container it
 * lands in. The tests therefore fill the containers, open windows and tap in a fixed order, and
 * close the windows before starting over within a test.
 */
#include <string>

#include "app/hollowmere.h"
#include "inventory/backpack.h"
#include "inventory/dynamic_inventory.h"
#include "inventory/loot_chest.h"
#include "inventory/menu_sell.h"
#include "inventory/personal_chest.h"
#include "inventory_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const int k_Stone = 4200; // MaxStack 99
const int k_Sword = 2830; // HP 100
const int k_Wall = 500;   // CanPlace
// Used as the item that leaves the hot bar dark when selected.
const int k_Detector = 2829;
// An id the game data has no definition for; the tests that use it expect such a stack to stay
// where it is.
const int k_Undefined = 9998;
// This and the potion below are credited to the user data when taken from a loot chest, and take
// no backpack slot.
const int k_Diamond = 40;
const int k_Potion = 10;

// Gives "" when the screen, the slot's frame or its picture is missing, so a comparison fails with
// a readable message. The result is the frame's own pointer, not a copy, so compare it before the
// next tap.
const char* Picture(c_Interface* screen, int slot)
{
    std::string name = "InterfaceSlot_" + std::to_string(slot);
    c_InterfaceTouch* frame = screen ? screen->FindButton(name.c_str()) : nullptr;
    return frame && frame->m_ResourceName ? frame->m_ResourceName : "";
}
}

class SlotTapsTest : public InventoryTest
{
protected:
    // The storage chest window with the backpack beside it.
    c_Chest* OpenStorage(int slots = 15)
    {
        // The count is in pairs of slots: OpenStorage(2) yields the four slots seen in the
        // expected strings below, and OpenStorage(1) is full with two stacks.
        c_Chest* chest = ChestInFront(4100, 1, slots);
        // A storage window is opened by the id of the chest's position, a loot window by the
        // number 4011.
        Open("personalchest", g_GameData->GetChestPositionID("worldmap", 10, 11));
        return chest;
    }

    // Fills the chest and sets its coins before the window opens on it.
    c_Chest* OpenLoot(const std::vector<std::pair<int, int>>& loot, int coins = 0)
    {
        c_Chest* chest = ChestInFront(4011, 2, 8);
        Fill(*chest, loot);
        chest->m_Coin = coins;
        Open("lootchest", 4011);
        return chest;
    }

    void Tap(const char* window, int slot)
    {
        c_Interface* screen = Screen(window);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(nullptr, screen) << window;
        screen->MenuItemClick(slot);
    }
};

TEST_F(SlotTapsTest, ATapSelectsAndTheSameTapDropsTheSelection)
{
    // The two stacks of 3 and 4 would fit into one of 99, so the test can tell that tapping within
    // one window does not merge them.
    Fill(Backpack(), {{k_Stone, 3}, {k_Stone, 4}});
    Open("backpack");
    c_Interface* backpack = Screen("backpack");
    // Forgets the sounds made by opening the window, so that the click found below belongs to the
    // tap.
    ClearSounds();
    Tap("backpack", 1);
    EXPECT_EQ(backpack, c_Interface::m_ChestMenuSelected);
    EXPECT_EQ(1, c_Interface::m_ChestSlotSelected);
    EXPECT_STREQ("inventory_case_selected", Picture(backpack, 1));
    EXPECT_TRUE(Played("sound_menu_click"));
    // Another filled slot of the same window: that one is selected, nothing moves.
    Tap("backpack", 0);
    EXPECT_EQ(0, c_Interface::m_ChestSlotSelected);
    EXPECT_STREQ("inventory_case", Picture(backpack, 1));
    // Sixteen characters are the first two slots, "(4200,3)" and "(4200,4)", at eight each.
    EXPECT_EQ("(4200,3)(4200,4)", Describe(Backpack()).substr(0, 16));
    ClearSounds();
    Tap("backpack", 0);
    EXPECT_EQ(nullptr, c_Interface::m_ChestMenuSelected);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    EXPECT_EQ(-1, c_Interface::m_ChestSlotSelected);
    EXPECT_STREQ("inventory_case", Picture(backpack, 0));
    EXPECT_TRUE(Played("sound_menu_click"));
    // An empty slot with no selection does nothing.
    Tap("backpack", 5);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
}

TEST_F(SlotTapsTest, AStackMovesIntoTheTappedSlotOrOntoPartialStacksFirst)
{
    struct s_Case
    {
        const char* name;
        // Slots not named are empty, so {} is an empty chest.
        std::vector<std::pair<int, int>> storage;
        int tapped;
        // In the second case 97 + 2 fills slot 2 to 99, and the other 3 go to slot 0, the first
        // empty one, although slot 1 was tapped.
        std::string after;
    } cases[] = {
        {"into the empty tapped slot", {}, 1, "(-1,0)(4200,5)(-1,0)(-1,0)"},
        {"onto the partial stack, the rest into the first empty slot",
         {{-1, 0}, {-1, 0}, {k_Stone, 97}},
         1,
         "(4200,3)(-1,0)(4200,99)(-1,0)"},
    };
    for (const s_Case& c : cases)
    {
        Fill(Backpack(), {{k_Stone, 5}});
        c_Chest* storage = OpenStorage(2);
        Fill(*storage, c.storage);
        Tap("backpack", 0);
        Tap("personalchest", c.tapped);
        EXPECT_EQ(c.after, Describe(*storage)) << c.name;
        EXPECT_EQ(-1, Backpack().SlotItem(0)) << c.name;
        EXPECT_EQ(nullptr, c_Interface::m_ChestSelected) << c.name;
        CloseAll();
        // Removes the chest at 10, 11, so the next case starts with a new one in the same place.
        g_GameData->DestroyChest(1, 10, 11, "worldmap");
    }
}

TEST_F(SlotTapsTest, AStackThatDoesNotFitGoesBackWithItsWear)
{
    // The sword lies in slot 3 behind three empty ones, so coming back to its own slot differs
    // from landing in the first free slot.
    Fill(Backpack(), {{-1, 0}, {-1, 0}, {-1, 0}, {k_Sword, 1}});
    // Half of the sword's 100, to show that the wear survives the way back.
    Backpack().m_HP[3] = 50;
    c_Chest* storage = OpenStorage(1);
    Fill(*storage, {{k_Stone, 99}, {k_Stone, 99}});
    Tap("backpack", 3);
    Tap("personalchest", 0);
    EXPECT_EQ(k_Sword, Backpack().SlotItem(3));
    EXPECT_EQ(50, Backpack().m_HP[3]);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
}

TEST_F(SlotTapsTest, OneContainerOnTwoScreensSwapsFreeOfStackLimits)
{
    // 150 is above the stack limit of 99: swapping inside one container must carry it over whole,
    // neither cut nor split.
    Fill(Backpack(), {{k_Stone, 150}, {k_Sword, 1}});
    Open("backpack");
    c_DynamicInventory* other = CreateMenu<c_DynamicInventory>("personalchest", 0, true);
    // The second window shows the backpack too, so source and target are the same container on two
    // screens. It is set before the window opens.
    other->m_Chest = &Backpack();
    m_Manager->OpenMenu(other);
    other->CreateEmptySlots(1, 4, 6);
    Tap("backpack", 0);
    other->MenuItemClick(1);
    EXPECT_EQ("(2830,1)(4200,150)", Describe(Backpack()).substr(0, 18));
    // An item without a definition would be "placed" as nothing: no swap.
    Backpack().m_ItemID[1] = k_Undefined;
    // Slot 0 holds the sword by now and slot 1 the undefined stack; both have to stay in place.
    Tap("backpack", 0);
    other->MenuItemClick(1);
    EXPECT_EQ("(2830,1)(9998,150)", Describe(Backpack()).substr(0, 18));
}

TEST_F(SlotTapsTest, AnItemWithoutADefinitionStaysWhereItIs)
{
    Fill(Backpack(), {{k_Undefined, 4}});
    c_Chest* storage = OpenStorage(2);
    Tap("backpack", 0);
    Tap("personalchest", 0);
    EXPECT_EQ(k_Undefined, Backpack().SlotItem(0));
    EXPECT_EQ(4, Backpack().SlotAmount(0));
    // Together with the two checks above: the stack was neither moved nor copied.
    EXPECT_EQ(0, storage->GetNumberOfItem());
    CloseAll();
    // Empties the backpack, so the last count can be zero only if nothing came out of the loot
    // chest.
    Fill(Backpack(), {});
    c_Chest* loot = OpenLoot({{k_Undefined, 2}});
    Tap("lootchest", 0);
    Tap("backpack", 0);
    EXPECT_EQ(k_Undefined, loot->SlotItem(0)) << "nor is it lost from a loot chest";
    EXPECT_EQ(0, Backpack().GetNumberOfItem());
}

TEST_F(SlotTapsTest, AccountLootGoesToTheAccountAndTheWholeGameIsSaved)
{
    Fill(Backpack(), {});
    OpenLoot({{k_Diamond, 3}, {k_Potion, 2}});
    // Kept so the checks measure the gain, whatever the account held before.
    int diamonds = g_UserData->m_Diamonds;
    int potions = g_UserData->m_FullHealPotions;
    Tap("lootchest", 0);
    Tap("backpack", 0);
    Tap("lootchest", 1);
    Tap("backpack", 4);
    EXPECT_EQ(diamonds + 3, g_UserData->m_Diamonds);
    EXPECT_EQ(potions + 2, g_UserData->m_FullHealPotions);
    EXPECT_EQ(0, Backpack().GetNumberOfItem());
    // The saved world no longer holds the stacks the account got.
    c_GameData saved;
    saved.Init();
    // Reads the saved game into a second object; looking at g_GameData would only show what is in
    // memory.
    saved.LoadGameData(g_Hollowmere->m_CurrentGameID);
    c_Chest* chest = saved.GetChest("worldmap", 10, 11);
    ASSERT_NE(nullptr, chest);
    EXPECT_EQ(0, chest->GetNumberOfItem());
}

TEST_F(SlotTapsTest, PartOfALootStackThatFitsIsReceivedTheRestStays)
{
    // Every slot holds a sword except slot 0, whose 95 stones leave room for 4: 95 + 4 = 99, and
    // 10 - 4 = 6 stay in the chest.
    std::vector<std::pair<int, int>> full(Backpack().m_BagSize, {k_Sword, 1});
    full[0] = {k_Stone, 95};
    Fill(Backpack(), full);
    c_Chest* loot = OpenLoot({{k_Stone, 10}});
    Tap("lootchest", 0);
    Tap("backpack", 1);
    EXPECT_EQ(99, Backpack().SlotAmount(0));
    EXPECT_EQ(6, loot->SlotAmount(0));
    // Counts the 4 stones that arrived, not the 10 that were offered.
    EXPECT_EQ(4, g_Stats->m_ObjectsReceived[k_Stone]);
    // Nothing can be put into a loot chest: the selection stays.
    Tap("backpack", 1);
    Tap("lootchest", 3);
    EXPECT_EQ(&Backpack(), c_Interface::m_ChestSelected);
    EXPECT_EQ(-1, loot->SlotItem(3));
}

TEST_F(SlotTapsTest, TheSellDialogFollowsTheSelectionAndTheHotBarStaysDark)
{
    Fill(Backpack(), {{k_Stone, 5}, {k_Wall, 5}, {k_Detector, 1}});
    Open("backpack");
    Tap("backpack", 1);
    EXPECT_TRUE(m_Hud->m_HotBarHighlight) << "a placeable item lights the hot bar";
    // Moves the selection from the wall to the detector, so the highlight has to go out, not
    // merely stay off.
    Tap("backpack", 2);
    EXPECT_FALSE(m_Hud->m_HotBarHighlight) << "the detector never does";
    Tap("backpack", 2);
    CloseAll();
    // The same wall that lit the hot bar above must not do so while the sell dialog is open.
    Open("detailsell", -1, "backpack");
    c_MenuSell* sell = Window<c_MenuSell>("detailsell");
    ASSERT_NE(nullptr, sell);
    Tap("backpack", 1);
    EXPECT_FALSE(m_Hud->m_HotBarHighlight);
    EXPECT_EQ(1, sell->m_Slot);
    EXPECT_EQ(k_Wall, sell->m_ItemID);
    Tap("backpack", 1);
    EXPECT_EQ(-1, sell->m_Slot);
}

TEST_F(SlotTapsTest, AWindowTapAfterAHotBarSlotTakesTheItemOffTheHotBar)
{
    Fill(Backpack(), {{k_Wall, 5}});
    // The hot bar holds an item id, not a stack. That is why clearing it leaves the 5 walls in
    // backpack slot 0.
    g_GamePlayerData->m_HotBarItems[3] = k_Wall;
    g_GamePlayerData->m_CurrentItem = k_Wall;
    Open("backpack");
    m_Hud->SetCurrentSelectedItem(m_Hud, 3, nullptr);
    EXPECT_EQ(m_Hud, c_Interface::m_ChestMenuSelected);
    // Slot 7 is empty, and nothing is put there: the tap only takes the item off the hot bar and
    // ends the selection.
    Tap("backpack", 7);
    EXPECT_EQ(-1, g_GamePlayerData->m_HotBarItems[3]);
    EXPECT_EQ(-1, g_GamePlayerData->m_CurrentItem);
    EXPECT_EQ(5, Backpack().SlotAmount(0));
    EXPECT_EQ(nullptr, c_Interface::m_ChestMenuSelected);
}

TEST_F(SlotTapsTest, ClosingAWindowDropsTheSelectionButNotTheHotBars)
{
    Fill(Backpack(), {{k_Wall, 5}});
    g_GamePlayerData->m_HotBarItems[3] = k_Wall;
    Open("backpack");
    Tap("backpack", 0);
    CloseAll();
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    Open("backpack");
    m_Hud->SetCurrentSelectedItem(m_Hud, 3, nullptr);
    Open("detailitem", k_Wall);
    m_Manager->PopMenu(1);
    // Lets the game run on after the pop, so the closing has had its turn before the selection is
    // read.
    Step();
    EXPECT_EQ(m_Hud, c_Interface::m_ChestMenuSelected) << "a closing popup leaves the hot bar's pick";
    EXPECT_EQ(3, c_Interface::m_ChestSlotSelected);
}

TEST_F(SlotTapsTest, AScreenThatGoesTakesTheWholeSelectionWithIt)
{
    Fill(Backpack(), {{k_Stone, 3}});
    // Built directly and never opened, so that only its destructor can clear the selection set by
    // hand below.
    c_Interface* screen = new c_Interface("backpack");
    c_Interface::m_ChestMenuSelected = screen;
    c_Interface::m_ChestSelected = &Backpack();
    c_Interface::m_ChestSlotSelected = 0;
    delete screen;
    // A screen pointer left behind would point at freed memory on the next tap, and the container
    // and slot mean nothing without it, so the three are reset together.
    EXPECT_EQ(nullptr, c_Interface::m_ChestMenuSelected);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    EXPECT_EQ(-1, c_Interface::m_ChestSlotSelected);
}
