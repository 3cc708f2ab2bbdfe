// The inventory windows played from outside on the fixture game: the backpack
// from the HUD, equipment, a storage chest and a loot chest in front of the
// avatar, the sale, a potion drunk and a lesson learnt; pictures of each
// window beside the backpack; the trace and save.db are read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "inventory/chest.h"
#include "program_run.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/fixture_map.h"
#include "support/harness.h"
#include "support/save_fixture.h"

namespace
{
const int k_Stone = 4200;     // MaxStack 99
const int k_Sword = 2830;
const int k_Bag = 401;        // 32 slots
const int k_Undefined = 9876; // no definition in the content
const int k_Venom = 6000;     // a Type 35 potion
const int k_Lesson = 8070;    // a Type 37 lesson
const int k_Torch = 4001;
const int k_FullHeal = 10;    // the account's potions
const int k_Diamond = 40;     // the account's diamonds
const int k_LootChest = 4011;
const int k_StorageChest = 4100;
const int k_Wall = 201;
// In front of the avatar (24, 24) facing down, and behind it.
const int k_LootX = 24, k_LootY = 25;
const int k_StorageX = 24, k_StorageY = 23;

test_support::s_FixtureGameOptions WithChests()
{
    test_support::s_FixtureGameOptions options;
    options.world = [](c_GameData& world) {
        c_Chest* loot = world.CreateNewChest(k_LootChest, k_LootX, k_LootY, "worldmap", 2, 8);
        loot->AddItem(k_Stone, 12, -1, 0, true);
        loot->AddItem(k_FullHeal, 1, -1, 1, true);
        loot->AddItem(k_Diamond, 5, -1, 2, true);
        loot->m_Coin = 50;
        c_Chest* storage = world.CreateNewChest(k_StorageChest, k_StorageX, k_StorageY, "worldmap", 1, 30);
        storage->AddItem(k_Torch, 5, -1, 0, true);
    };
    options.player = [](c_GamePlayerData& player) {
        c_Chest* backpack = player.GetBackpack();
        backpack->AddItem(k_Stone, 120, -1, 0, true);  // above its stack limit
        backpack->AddItem(k_Sword, 1, -1, 1, true);
        backpack->AddItem(k_Bag, 1, -1, 2, true);
        backpack->AddItem(k_Undefined, 3, -1, 3, true);
        backpack->AddItem(k_Venom, 2, -1, 4, true);
        backpack->AddItem(k_Lesson, 1, -1, 5, true);
        backpack->AddItem(k_Torch, 7, -1, 6, true);
        backpack->AddItem(k_Sword, 1, -1, 7, true);  // for sale
        backpack->m_Coin = 100;
    };
    // The chests stand on walls: a key turns the avatar to them without a step.
    options.worldMap = [](test_support::c_FixtureMap& map) {
        map.Cell(k_LootX, k_LootY).wall = k_Wall;
        map.Cell(k_StorageX, k_StorageY).wall = k_Wall;
    };
    return options;
}

s_ProgramRun Play(const std::string& folder, const std::string& script, const std::string& size = "1280x720")
{
    return PlayScript(folder, "--size " + size + " --keyboard", script);
}

const std::string k_Enter = EnterFixtureGame();

// The whole round of the windows; each window is pictured beside the backpack.
std::string Round(const std::string& folder)
{
    return k_Enter +
           "tap Backpack\nwait 5\nexpect-menu equipment\nexpect-menu backpack\nsnapshot " + folder + "equipment.png\n"
           // The sword into the weapon slot, the larger bag into the bag slot.
           "tap-in backpack InterfaceSlot_1\ntap-in equipment EquipmentBackground0\n"
           "tap-in backpack InterfaceSlot_2\ntap-in equipment EquipmentBackground9\nwait 2\n"
           "drag 424 200 424 420 20\nwait 5\n"
           "tap menu_tab_exit\nwait 5\n"
           // The venom drunk and the lesson learnt from the backpack's context menu.
           "open-menu backpack 0\nwait 5\n"
           "tap-in backpack InterfaceSlot_4\nwait 2\nshow-menu backpack\ntap-in backpack ContextAction\nwait 2\n"
           "tap-in backpack InterfaceSlot_5\ntap-in backpack ContextAction\nwait 2\n"
           "tap menu_tab_exit\nwait 5\n"
           // The storage chest behind the avatar.
           "key up\nwait 5\nopen-menu personalchest 1\nwait 5\nexpect-menu backpack\nsnapshot " + folder +
           "personalchest.png\n"
           "tap-in backpack InterfaceSlot_6\ntap-in personalchest InterfaceSlot_1\nwait 2\n"
           "tap SmartTransfer\nwait 2\nhold-in personalchest plus 60\nwait 2\n"
           "tap-in personalchest menuclose\nwait 5\n"
           // The loot chest in front of it.
           "key down\nwait 5\nopen-menu lootchest 4011\nwait 5\nexpect-menu backpack\nsnapshot " + folder +
           "lootchest.png\n"
           "tap menuaccept\nwait 10\ntap menuclosecrate\nwait 5\n"
           // The second sword sold.
           "open-menu detailsell 7 backpack\nwait 5\nsnapshot " + folder + "detailsell.png\n"
           "tap Max\ntap menusell\nwait 30\n"
           "quit\n";
}
}

// A record's document parsed into a fresh record of its kind.
template <class Record>
void Parse(Record& record, const std::string& document)
{
    std::vector<char> text(document.begin(), document.end());
    record.Init();
    if (!text.empty())
        record.ParseXML(text.data(), static_cast<int>(text.size()));
}

TEST(InventoryProgram, TheWindowsArePlayedAndWhatTheyMoveIsSaved)
{
    std::string folder = test_support::FreshWritableFolder("inventory-program");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, WithChests()));
    int diamondsBefore = 0;
    int potionsBefore = 0;
    {
        c_UserData account;
        Parse(account, SaveDatabase(folder).Record("SELECT data FROM UserData"));
        diamondsBefore = account.m_Diamonds;
        potionsBefore = account.m_FullHealPotions;
    }
    s_ProgramRun run = Play(folder, Round(folder));
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_FALSE(run.Has("removing_item_negatif")) << run.out;
    for (const char* menu : {"equipment", "backpack", "personalchest", "lootchest", "detailsell"})
        EXPECT_TRUE(run.Has(std::string("menu ") + menu + " opened")) << menu;
    EXPECT_GE(run.Count("save save.db"), 6) << "the equips, the drink, the lesson, the transfers, the take-all";

    SaveDatabase db(folder);
    c_GamePlayerData player;
    Parse(player, db.Record("SELECT data FROM Players"));
    c_Chest& backpack = *player.GetBackpack();
    c_Chest& equipment = *player.GetEquipments();
    EXPECT_EQ(k_Sword, equipment.SlotItem(0));
    EXPECT_EQ(k_Bag, equipment.SlotItem(9));
    EXPECT_EQ(64, backpack.m_BagSize) << "the larger bag's grid";
    EXPECT_EQ(0, backpack.GetItemAmountTotal(k_Sword) + backpack.GetItemAmountTotal(k_Bag));
    EXPECT_EQ(1, backpack.GetItemAmountTotal(400)) << "the bag taken off";
    EXPECT_EQ(3, backpack.GetItemAmountTotal(k_Undefined)) << "an undefined item stays where it is";
    EXPECT_EQ(1, backpack.GetItemAmountTotal(k_Venom)) << "one drunk";
    EXPECT_EQ(0, backpack.GetItemAmountTotal(k_Lesson)) << "learnt";
    EXPECT_EQ(0, backpack.GetItemAmountTotal(k_Torch)) << "into the storage chest";

    c_GameData world;
    Parse(world, db.Record("SELECT data FROM Games"));
    c_Chest* storage = world.GetChest("worldmap", k_StorageX, k_StorageY);
    ASSERT_NE(nullptr, storage);
    EXPECT_EQ(12, storage->GetItemAmountTotal(k_Torch)) << "5 kept and 7 moved";
    EXPECT_GT(storage->m_Coin, 0) << "coins added by holding plus";
    EXPECT_EQ(nullptr, world.GetChest("worldmap", k_LootX, k_LootY)) << "the emptied loot chest is gone";

    // The stack above its limit kept whole, the looted stones added to it.
    EXPECT_EQ(132, backpack.GetItemAmountTotal(k_Stone) + storage->GetItemAmountTotal(k_Stone));
    EXPECT_GT(backpack.m_Coin + storage->m_Coin, 100 + 50) << "the loot's coins and the sale's";

    c_UserData account;
    Parse(account, db.Record("SELECT data FROM UserData"));
    EXPECT_EQ(potionsBefore + 1, account.m_FullHealPotions);
    EXPECT_EQ(diamondsBefore + 5, account.m_Diamonds);
    EXPECT_EQ("1", Attribute(db.Record("SELECT stats FROM Players"), "NbChestLooted"));
}

// Each window beside the backpack, pictured by the host on a compact and a
// wide screen; the paths are printed for a person to look at.
TEST(InventoryProgram, EachWindowIsPicturedOnACompactAndAWideScreen)
{
    for (const char* size : {"800x480", "1280x720"})
    {
        std::string folder = test_support::FreshWritableFolder(std::string("inventory-program-pictures-") + size);
        ASSERT_TRUE(test_support::WriteFixtureGame(folder, WithChests()));
        s_ProgramRun run = Play(folder, Round(folder), size);
        ASSERT_EQ(0, run.status) << run.out;
        for (const char* window : {"equipment", "personalchest", "lootchest", "detailsell"})
        {
            std::string path = folder + window + ".png";
            EXPECT_TRUE(run.Has("snapshot " + path + " " + size)) << run.out;
            eng::Image picture;
            ASSERT_TRUE(picture.initWithImageFile(path)) << path;
            printf("%s %s: %s\n", window, size, path.c_str());
        }
    }
}
