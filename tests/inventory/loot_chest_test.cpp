/*
 * Checks the window of a lootable chest: which contents leave it and where they go, and what
 * becomes of the chest once it is closed. A test fills a chest in front of the avatar, opens the
 * window, moves items with one call or by taps, and then closes the menus. Closing is the step
 * that counts the chest as looted and may remove it, so the contents are checked before CloseAll
 * and the chest's fate after it.
 */
#include <memory>
#include <string>

#include "inventory/loot_chest.h"
#include "inventory_fixture.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"

namespace
{
const int k_Stone = 4200;
const int k_Sword = 2830;
const int k_Diamond = 40;
const int k_Potion = 10;
const int k_Amulet = 8500; // a collection piece
const int k_TreasureMap = 4023;
const int k_Lesson = 8070;
}

class LootChestTest : public InventoryTest
{
protected:
    // The chest is filled before the window opens, so the window finds its loot and coins on
    // creation. The object id serves both as the placed structure and as the menu value.
    c_LootChest* OpenLoot(int object, const std::vector<std::pair<int, int>>& loot, int coins)
    {
        c_Chest* chest = ChestInFront(object, 2, 8);
        Fill(*chest, loot);
        chest->m_Coin = coins;
        Open("lootchest", object);
        return Window<c_LootChest>("lootchest");
    }

    // Looks the record up anew on each call and gives null once the chest is destroyed, so tests
    // need not touch an old pointer after CloseAll.
    c_Chest* ChestThere() { return g_GameData->GetChest("worldmap", 10, 11); }
};

TEST_F(LootChestTest, TakingEverythingThatFitsEmptiesTheChestWhichThenLeavesTheMap)
{
    Fill(Backpack(), {});
    // The 7 coins already owned separate the two totals: the backpack ends at 7 + 50 = 57, while
    // the statistics count just the 50 gathered.
    Backpack().m_Coin = 7;
    c_LootChest* loot = OpenLoot(4011, {{k_Stone, 12}, {k_Sword, 1}}, 50);
    ASSERT_NE(nullptr, loot);
    EXPECT_NE(nullptr, Screen("backpack")) << "the backpack opens beside it";
    EXPECT_EQ("50", loot->FindLabel("CoinAmont")->getString());
    EXPECT_EQ("1", loot->FindLabel("SlotAmount_1")->getString()) << "the amount shows also for 1";
    loot->TransfertAllItems();
    EXPECT_EQ(57, Backpack().m_Coin);
    EXPECT_EQ(50, g_Stats->m_GoldCoinGathered);
    EXPECT_EQ(50, g_GlobalStats->m_GoldCoinGathered);
    EXPECT_EQ(12, Backpack().GetItemAmountTotal(k_Stone));
    EXPECT_EQ(1, g_Stats->m_ObjectsReceived[k_Sword]);
    EXPECT_EQ(0, ChestThere()->GetNumberOfItem());
    std::unique_ptr<c_GameData> saved(SavedWorld());
    EXPECT_EQ(0, saved->GetChest("worldmap", 10, 11)->GetNumberOfItem()) << "saved";
    CloseAll();
    EXPECT_EQ(nullptr, ChestThere());
    // Its object is taken off the tile: the last work is kind 4 on its cell.
    const player_rules::s_Deed* work = player_rules::DeedNumber(player_rules::LastDeed());
    ASSERT_NE(nullptr, work);
    EXPECT_EQ(player_rules::e_Deed::Work, work->m_Kind);
    EXPECT_EQ(4, work->m_A);
    EXPECT_EQ(10, work->m_B);
    EXPECT_EQ(11, work->m_C);
    EXPECT_EQ(1, g_Stats->m_NbChestLooted);
    EXPECT_EQ(1, g_GlobalStats->m_NbChestLooted);
}

TEST_F(LootChestTest, AFullBackpackTakesOnlyWhatGoesElsewhereAndTheChestStays)
{
    // A sword in every slot leaves neither a free slot nor a stack of stones to join, so the
    // stones have to stay behind.
    std::vector<std::pair<int, int>> full(Backpack().m_BagSize, {k_Sword, 1});
    Fill(Backpack(), full);
    int diamonds = g_UserData->m_Diamonds;
    c_LootChest* loot =
        OpenLoot(4011, {{k_Stone, 3}, {k_Diamond, 2}, {k_Potion, 1}, {k_Amulet, 1}, {k_TreasureMap, 1}}, 9);
    loot->TransfertAllItems();
    EXPECT_EQ(diamonds + 2, g_UserData->m_Diamonds);
    EXPECT_EQ(1, g_GlobalStats->m_AmuletsFound.count(k_Amulet));
    EXPECT_EQ(1u, g_GamePlayerData->m_TreasureMaps.size());
    EXPECT_EQ(9, Backpack().m_Coin);
    // The first five slots are compared: "(4200,3)" has 8 characters and each "(-1,0)" has 6, so 8
    // + 4 * 6 = 32.
    EXPECT_EQ("(4200,3)(-1,0)(-1,0)(-1,0)(-1,0)", Describe(*ChestThere()).substr(0, 32));
    EXPECT_GT(loot->m_ExplanationTime, 0.0f);
    EXPECT_EQ(Text("code_24"), loot->FindLabel("Explanation")->getString());
    CloseAll();
    ASSERT_NE(nullptr, ChestThere());
    EXPECT_EQ(0, g_Stats->m_NbChestLooted);
}

TEST_F(LootChestTest, ADungeonChestStaysEmptyAndCountsOnce)
{
    Fill(Backpack(), {});
    c_LootChest* loot = OpenLoot(4015, {{k_Stone, 3}}, 0);
    loot->TransfertAllItems();
    CloseAll();
    ASSERT_NE(nullptr, ChestThere());
    EXPECT_EQ(1, g_Stats->m_NbChestLooted);
    Open("lootchest", 4015);
    // The window notes on opening that the chest was already empty; closing it again must leave
    // the looted count at 1.
    EXPECT_TRUE(Window<c_LootChest>("lootchest")->m_WasEmpty);
    CloseAll();
    EXPECT_NE(nullptr, ChestThere());
    EXPECT_EQ(1, g_Stats->m_NbChestLooted);
}

TEST_F(LootChestTest, TheLastStackTakenByTwoTapsEndsTheChestToo)
{
    Fill(Backpack(), {});
    c_LootChest* loot = OpenLoot(4011, {{k_Stone, 3}}, 0);
    // The first tap picks up the stack from slot 0 of the chest, the second puts it down in slot 2
    // of the backpack. Emptying by hand must end the chest just as TransfertAllItems does.
    loot->MenuItemClick(0);
    Screen("backpack")->MenuItemClick(2);
    EXPECT_EQ(3, Backpack().SlotAmount(2));
    CloseAll();
    EXPECT_EQ(nullptr, ChestThere());
    EXPECT_EQ(1, g_GlobalStats->m_NbChestLooted);
}

TEST_F(LootChestTest, WhatCannotBeTakenStaysInTheChest)
{
    Fill(Backpack(), {});
    // An item without a definition, and a treasure map with no place for its treasure.
    m_Game->m_WorldMap = nullptr;
    c_LootChest* loot = OpenLoot(4011, {{9998, 2}, {k_TreasureMap, 1}}, 0);
    loot->TransfertAllItems();
    m_Game->m_WorldMap = m_Map;
    EXPECT_EQ(9998, ChestThere()->SlotItem(0));
    EXPECT_EQ(k_TreasureMap, ChestThere()->SlotItem(1));
    EXPECT_EQ(0, Backpack().GetNumberOfItem());
    CloseAll();
    EXPECT_NE(nullptr, ChestThere());
}

TEST_F(LootChestTest, DetailsOpenForEverythingButLessons)
{
    c_LootChest* loot = OpenLoot(4011, {{k_Lesson, 1}, {k_Sword, 1}, {9998, 1}}, 0);
    // The flag is cleared by hand so that a request seen below can come only from the MenuItemInfo
    // calls. These ask in turn for a lesson, an empty slot and an item without a definition.
    m_Manager->m_CreatePending = false;
    loot->MenuItemInfo(0);
    loot->MenuItemInfo(3);
    loot->MenuItemInfo(2);
    EXPECT_FALSE(m_Manager->m_CreatePending);
    EXPECT_EQ(1, Stats("WrongItemfutureDisplayName"));
    loot->MenuItemInfo(1);
    EXPECT_STREQ("detailitem", m_Manager->m_MenuName);
    EXPECT_EQ(k_Sword, m_Manager->m_MenuValue);
}

TEST_F(LootChestTest, WithoutAChestInFrontEveryMenuCloses)
{
    Open("backpack");
    Open("lootchest", 4011);
    Step();
    EXPECT_EQ(0, m_Manager->m_MenuCount);
}

TEST_F(LootChestTest, CompactScreensSetTheSlotsInTwoCloserRows)
{
    // The fixture is already set up when the test body starts, so it is taken down and booted
    // again to get the interface scale of the small view.
    TearDown();
    Boot(800, 480);
    // A plain interface of the same name gives the positions before the loot window shifts them.
    // It is deleted before the real window opens.
    c_Interface* plain = new c_Interface("lootchest");
    plain->init(0, false);
    float x0 = plain->FindButton("InterfaceSlot_0")->getPositionX();
    float y0 = plain->FindButton("InterfaceSlot_0")->getPositionY();
    float x5 = plain->FindButton("InterfaceSlot_5")->getPositionX();
    float y5 = plain->FindButton("InterfaceSlot_5")->getPositionY();
    delete plain;
    c_LootChest* loot = OpenLoot(4011, {{k_Amulet, 1}}, 0);
    // 362 / 2 + 32 is 213, so slot 0 moves by 213 + 45 = 258 in x and slot 5 by 213 + 17 = 230.
    float d = 362 / 2 + 32;
    EXPECT_FLOAT_EQ(x0 + d + 45, loot->FindButton("InterfaceSlot_0")->getPositionX());
    EXPECT_FLOAT_EQ(y0 - 29, loot->FindButton("InterfaceSlot_0")->getPositionY());
    EXPECT_FLOAT_EQ(x5 + d + 17, loot->FindButton("InterfaceSlot_5")->getPositionX());
    EXPECT_FLOAT_EQ(y5 - 57, loot->FindButton("InterfaceSlot_5")->getPositionY());
    EXPECT_STREQ("equipment_case", loot->FindButton("InterfaceSlot_5")->m_ResourceName);
    EXPECT_FLOAT_EQ(1.5f, loot->FindButton("SlotItem_0")->getScale()) << "a collection piece is drawn smaller";
    EXPECT_FLOAT_EQ(2.0f, loot->FindButton("SlotItem_1")->getScale());
}
