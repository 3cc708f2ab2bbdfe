/*
 * Checks how goods and coins leave the backpack, either into a storage chest or through a sale.
 * The storage tests open the chest window beside the backpack and compare both holders after coin
 * moves and deletions. The sale tests put a stack in a slot, open the sale dialog on that slot,
 * and follow the quantity, the price, the purse and the slot afterwards. Windows take their
 * changes from taps or direct calls, and several results show only after Step has run a frame.
 */
#include <string>

#include "inventory/menu_sell.h"
#include "inventory/personal_chest.h"
#include "inventory_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"

namespace
{
const int k_Stone = 4200;
const int k_Sword = 2830; // value 12, HP 100
}

class StorageChestTest : public InventoryTest
{
protected:
    // Puts the chest down before opening its window, because the window finds the chest by the
    // position ID of worldmap (10, 11). ChestInFront gets half the slot count: 30 slots are asked
    // for as 15.
    c_PersonalChest* OpenStorage(int slots)
    {
        ChestInFront(4100, 1, slots / 2);
        Open("personalchest", g_GameData->GetChestPositionID("worldmap", 10, 11));
        return Window<c_PersonalChest>("personalchest");
    }
};

TEST_F(StorageChestTest, CoinsMoveBothWaysUpToWhatTheSourceHolds)
{
    // A positive amount goes from purse to chest, a negative one the other way, and the source
    // limits it: with 60 in the purse, asking for 100 moves 60; with 30 in the chest, asking for
    // -100 moves 30. An amount of 0 moves nothing but still clicks.
    struct s_Case
    {
        int purse;
        int chest;
        int amount;
        int purseAfter;
        int chestAfter;
    } cases[] = {
        {60, 0, 100, 0, 60}, {60, 0, 25, 35, 25}, {0, 30, -100, 30, 0}, {5, 30, -10, 15, 20}, {5, 30, 0, 5, 30},
    };
    c_PersonalChest* window = OpenStorage(30);
    ASSERT_NE(nullptr, window);
    for (const s_Case& c : cases)
    {
        Backpack().m_Coin = c.purse;
        window->m_Chest->m_Coin = c.chest;
        ClearSounds();
        window->AddCoinInChest(c.amount);
        EXPECT_EQ(c.purseAfter, Backpack().m_Coin) << c.amount;
        EXPECT_EQ(c.chestAfter, window->m_Chest->m_Coin) << c.amount;
        EXPECT_TRUE(Played("sound_menu_click")) << c.amount;
        // The amounts change inside the call, while the label is read only after a frame.
        Step();
        EXPECT_EQ(std::to_string(c.chestAfter), window->FindLabel("CoinAmont")->getString()) << c.amount;
    }
}

TEST_F(StorageChestTest, ThirtySlotsAreFiveRowsWideAndSixCompact)
{
    c_PersonalChest* window = OpenStorage(30);
    EXPECT_EQ(6, window->m_Columns);
    EXPECT_EQ(5, window->m_Rows);
    EXPECT_NE(nullptr, Screen("backpack")) << "the backpack opens beside it";
    // The second half needs a fresh boot at the compact size, so the window has to be opened and
    // fetched again.
    TearDown();
    Boot(800, 480);
    window = OpenStorage(30);
    EXPECT_EQ(5, window->m_Columns);
    EXPECT_EQ(6, window->m_Rows);
    // The offset is held at a limit: -500 followed by -1 ends at -120, not at -501.
    window->InitiateScroll(-500);
    window->InitiateScroll(-1);
    EXPECT_FLOAT_EQ(-120.0f, window->m_ScrollOffset);
}

TEST_F(StorageChestTest, AnIndexThatNamesNoChestBuildsNothingAndClosesEveryMenu)
{
    // A menu is open first, so the count of 0 shows that the bad index closed it too.
    Open("backpack");
    Open("personalchest", -1);
    Step();
    EXPECT_EQ(0, m_Manager->m_MenuCount);
}

// The Delete button of either grid opens the confirmation with the picked
// stack's picture; "No" keeps the stack, the yes button's word throws away the
// stack of the window it was picked in and nothing of the other.
TEST_F(StorageChestTest, DeleteAsksThenThrowsAwayTheStackOfTheWindowItWasPickedIn)
{
    const char* windows[] = {"backpack", "personalchest"};
    for (const char* picked : windows)
    {
        // Both holders get a sword in slot 1, so the popup's picture is the same in either pass
        // and only the slots tell whose stack was thrown away.
        Fill(Backpack(), {{k_Stone, 5}, {k_Sword, 1}});
        c_PersonalChest* window = OpenStorage(30);
        ASSERT_NE(nullptr, window) << picked;
        Fill(*window->m_Chest, {{k_Stone, 7}, {k_Sword, 1}});
        // The chest was filled after its window opened, so both grids are shown again before a
        // slot is tapped.
        window->ShowChestItems();
        Screen("backpack")->ShowChestItems();
        c_Chest& from = std::string(picked) == "backpack" ? Backpack() : *window->m_Chest;
        // Compares addresses, not contents, to pick whichever holder is not the source.
        c_Chest& other = &from == &Backpack() ? *window->m_Chest : Backpack();

        ASSERT_TRUE(TapIn(picked, "InterfaceSlot_1")) << picked;
        ASSERT_TRUE(TapIn(picked, "Delete")) << picked;
        Step();
        c_Interface* popup = Screen("popupdeleteitem");
        ASSERT_NE(nullptr, popup) << picked;
        EXPECT_STREQ(g_Game->m_Objects[k_Sword]->GetIconResource(), popup->FindButton("itemimage")->m_ResourceName)
            << picked;
        ASSERT_TRUE(TapIn("popupdeleteitem", "menuitemno")) << picked;
        Step();
        EXPECT_EQ(nullptr, Screen("popupdeleteitem")) << picked;
        EXPECT_EQ(k_Sword, from.SlotItem(1)) << picked << ": no keeps it";
        EXPECT_EQ(nullptr, c_Interface::m_ChestSelected) << picked << ": a menu that closes drops the pick";

        // The pick was dropped when the popup closed, so the slot must be tapped again before
        // Delete has a stack to act on.
        ASSERT_TRUE(TapIn(picked, "InterfaceSlot_1")) << picked;
        ASSERT_TRUE(TapIn(picked, "Delete")) << picked;
        Step();
        ASSERT_TRUE(TapIn("popupdeleteitem", "menuitemyes")) << picked;
        Step();
        EXPECT_EQ(nullptr, Screen("popupdeleteitem")) << picked;
        EXPECT_EQ(-1, from.SlotItem(1)) << picked;
        EXPECT_EQ(k_Sword, other.SlotItem(1)) << picked << ": the other window's stack stays";
        EXPECT_NE(nullptr, Screen("personalchest")) << picked;
        EXPECT_NE(nullptr, Screen("backpack")) << picked;
        CloseAll();
    }
}

class SaleTest : public InventoryTest
{
protected:
    // An item of a coin value (diamond cost x level), stack and durability.
    void Define(int id, int value, int maxStack, int hp, int type = 1)
    {
        // A reference to the table's own pointer, so the new object replaces the deleted one there
        // and later lookups by this id find it.
        c_ObjectList*& slot = g_Game->m_Objects[id];
        delete slot;
        slot = new c_ObjectList(id);
        slot->m_Diamond = value;
        // Level 1 makes the product of cost and level equal to the value passed in.
        slot->m_MinLevel = 1;
        slot->m_MaxStack = maxStack;
        slot->m_HP = hp;
        slot->m_Type = type;
    }

    c_MenuSell* OpenSale(int slot)
    {
        Open("detailsell", slot, "backpack");
        return Window<c_MenuSell>("detailsell");
    }
};

TEST_F(SaleTest, UnitPricesSnapUpToTheLadderAndTotalsRoundDown)
{
    // A unit is worth a fifth of the value, times the durability left when the item has any. Value
    // 12 at 10 of 100 gives 2.4 x 0.1 = 0.24, which snaps to 0.25; one unit then totals 0 and four
    // total 1. Value 60 gives 12, so three pay 36.
    struct s_Case
    {
        const char* name;
        int value;
        int maxStack;
        int hp;
        int wear;
        int quantity;
        int total;
    } cases[] = {
        {"value 3: 0.6 is 1", 3, 99, 0, 0, 2, 2},
        {"value 12 worn to half: 1.2 is 1", 12, 1, 100, 50, 1, 1},
        {"value 1: 0.2 is 0.25, four make a coin", 1, 99, 0, 0, 4, 1},
        {"three make none", 1, 99, 0, 0, 3, 0},
        {"a worn tool for its share, snapped up", 12, 1, 100, 10, 1, 0},
        {"the same, five of them: 0.24 is 0.25", 12, 99, 100, 10, 4, 1},
        {"value 0, one a slot: a coin each", 0, 1, 0, 0, 3, 3},
        {"value 0 in stacks: nothing", 0, 2, 0, 0, 50, 0},
        {"value 60: 12 each", 60, 99, 0, 0, 3, 36},
    };
    for (const s_Case& c : cases)
    {
        Define(9001, c.value, c.maxStack, c.hp);
        Fill(Backpack(), {{9001, 99}});
        // The durability left, not the damage taken: 50 of 100 halves the price.
        Backpack().m_HP[0] = c.wear;
        EXPECT_EQ(c.total, c_MenuSell::TotalPrice(9001, 0, c.quantity)) << c.name;
    }
}

// The dialog starts at 1. Adding -1 leaves 1, adding 3 gives 4, and 9999 stops at the 5 stones in
// the slot; a press that hits a limit still clicks.
TEST_F(SaleTest, TheQuantityStaysWithinOneAndTheSlotsAmount)
{
    Fill(Backpack(), {{k_Stone, 5}});
    c_MenuSell* sale = OpenSale(0);
    ASSERT_NE(nullptr, sale);
    ClearSounds();
    sale->AddSellItem(-1);
    EXPECT_EQ(1, sale->m_Quantity);
    EXPECT_TRUE(Played("sound_menu_click"));
    sale->AddSellItem(3);
    EXPECT_EQ(4, sale->m_Quantity);
    ClearSounds();
    sale->AddSellItem(9999);
    EXPECT_EQ(5, sale->m_Quantity);
    EXPECT_TRUE(Played("sound_menu_click"));
    EXPECT_EQ("5", sale->FindLabel("menu_Qte_number")->getString());
}

TEST_F(SaleTest, ASaleTakesTheUnitsAndPaysThePurse)
{
    // The second sword keeps the item in the backpack after slot 0 is sold. Value 12 unworn is 2.4
    // a unit, paid as 2 coins.
    Fill(Backpack(), {{k_Sword, 1}, {k_Sword, 1}});
    Backpack().m_Coin = 10;
    c_InterfaceTouch* gold = nullptr;
    m_Hud->CreateButton(nullptr, "Gold", nullptr, "coin", 100, 30, 0, 3, 0, 0, nullptr, nullptr, 0, false, false, false,
                        false);
    gold = m_Hud->FindButton("Gold");
    c_MenuSell* sale = OpenSale(0);
    EXPECT_EQ(Text("object_2830"), sale->FindLabel("menu_Title")->getString());
    EXPECT_EQ("2", sale->FindLabel("CoinAmount")->getString());
    sale->MenuItemClick(0);
    EXPECT_EQ(12, Backpack().m_Coin);
    EXPECT_EQ(2, g_GlobalStats->m_GoldCoinGathered);
    EXPECT_EQ(-1, Backpack().SlotItem(0));
    // The same item is left elsewhere: the dialog stays on the emptied slot, disabled.
    EXPECT_EQ(0, sale->m_Slot);
    Step();
    EXPECT_NEAR(0.5f, sale->FindButton("menusell")->GetOpacity(), 0.01f);
    sale->MenuItemClick(0);
    EXPECT_EQ(12, Backpack().m_Coin) << "an empty slot sells nothing";
    // The coin flies to the HUD's purse and goes.
    c_InterfaceTouch* coin = sale->FindButton("SoldObject");
    EXPECT_TRUE(coin->isVisible());
    float x0 = sale->FindButton("Coin")->getPositionX();
    // The flight takes 60 frames. The Step before the refused click was its first, so these 30
    // bring it to 31, about halfway, and the next 31 carry it past the end.
    Step(30);
    EXPECT_NEAR(2.5f, coin->getScale(), 0.1f);
    // 31 frames since the sale.
    float along = x0 + (gold->getPositionX() + 16 - x0) * (31.0f / 60.0f);
    EXPECT_NEAR(along, coin->getPositionX(), 1.0f);
    Step(31);
    EXPECT_FALSE(coin->isVisible());
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM Players"));
}

TEST_F(SaleTest, OnlyWhatTheSlotStillHoldsIsSoldAndPaid)
{
    // Value 5 makes a unit exactly 1 coin, so the coins paid equal the units sold.
    Define(9002, 5, 99, 0);
    Fill(Backpack(), {{k_Sword, 1}, {9002, 8}});
    c_MenuSell* sale = OpenSale(1);
    sale->AddSellItem(7);
    ASSERT_EQ(8, sale->m_Quantity);
    // Something else took most of the stack meanwhile.
    Backpack().m_Nb[1] = 2;
    int before = Backpack().m_Coin;
    // The dialog still says 8, but the sale goes by the slot's amount at this moment: 2 units
    // leave, 2 coins come in and the slot is emptied.
    sale->MenuItemClick(0);
    EXPECT_EQ(before + 2, Backpack().m_Coin) << "two units of 1 coin";
    EXPECT_EQ(-1, Backpack().SlotItem(1));
}

TEST_F(SaleTest, AnimalsAndGoodsThatCannotBeThrownAwayCannotBeSold)
{
    // One slot for each refused kind. The dialog opens on both but takes no item, and a press on
    // its sell button must leave the slots as they were.
    Fill(Backpack(), {{5102, 2}, {400, 1}});
    for (int slot : {0, 1})
    {
        c_MenuSell* sale = OpenSale(slot);
        EXPECT_EQ(-1, sale->m_ItemID) << slot;
        EXPECT_NEAR(0.5f, sale->FindButton("menusell")->GetOpacity(), 0.01f) << slot;
        EXPECT_FALSE(sale->FindButton("ResultIcon")->isVisible()) << slot;
        sale->MenuItemClick(0);
        CloseAll();
    }
    EXPECT_EQ(2, Backpack().SlotAmount(0));
    EXPECT_EQ(400, Backpack().SlotItem(1));
}
