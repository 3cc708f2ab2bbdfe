// Picking up what lies on a cell: refusals, the kinds that take no slot, the
// net, the harvest's room rule, the hot bar and the one save.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "player_fixture.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// All fifteen cells are open ground, so whatever a test refuses comes from the object, the held
// item or an edge it sets itself, not from the terrain.
const std::vector<std::string> k_Field = {
    ".....",
    ".....",
    ".....",
};

// The helpers share one arrangement: the avatar stands on (2, 1) facing direction 1, and things
// are put on its neighbour (3, 1). Take has that cell written in, so the default coordinates of
// Put and Crop have to change along with it.
class PlayerPickUpTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Load(k_Field, 2, 1);
        g_Player->m_Direction = 1;
    }
    // Returns the map's own object, so a test can later compare the pointer with the tile's to see
    // that this very object still lies there.
    c_MapObject* Put(int id, int amount, int x = 3, int y = 1)
    {
        return m_Map->CreateNewObject(nullptr, g_Game->m_Objects.at(id), x, y, amount, 0, true);
    }
    // Overwrites the tile's crop pointer without freeing what it held. A test that plants twice on
    // one cell deletes the old crop first, as the harvest test does.
    void Crop(int seed, int x = 3, int y = 1)
    {
        c_SeedList* crop = new c_SeedList();
        crop->Init(x, y);
        crop->m_SeedID = seed;
        Tile(x, y)->m_Seed = crop;
    }
    // Fills the backpack with full stacks of planks until `left` slots stay empty.
    void FillBackpack(int left)
    {
        // Occupied slots are skipped, so items given earlier keep their stacks and only empty
        // slots are filled, lowest first. The count is read again on each pass, which stops the
        // filling exactly at `left`.
        for (int slot = 0; slot < Backpack().m_BagSize && Backpack().GetNbEmptySpaces() > left; ++slot)
            if (Backpack().SlotItem(slot) == -1)
                Backpack().AddItem(3002, 99, -1, slot, true);
        // Fails too when fewer than `left` slots were empty to begin with, since the loop then
        // adds nothing. A fatal assertion inside a helper leaves only the helper, so the calling
        // test still runs on.
        ASSERT_EQ(left, Backpack().GetNbEmptySpaces());
    }
    // The buffer starts zeroed on each call, so an empty message means that this pick-up wrote
    // none, not that an old text was kept.
    bool Take(std::string& message, bool fromAction = true)
    {
        char buffer[100] = {};
        bool taken = g_Player->PickUpObject(3, 1, fromAction, buffer);
        message = buffer;
        return taken;
    }
};

// Each row puts a fresh object on the same cell and compares against that pointer. The message
// tells the silent refusals from the one that explains itself: only 4203 expects a code.
TEST_F(PlayerPickUpTest, RefusalsLeaveTheObject)
{
    struct s_Case
    {
        const char* name;
        int object;
        bool fromAction;
        int held;
        bool closedEdge;
        const char* message;
    };
    const s_Case cases[] = {
        {"walking over an object without autopickup", 3002, false, -1, false, ""},
        {"a treasure without the detector", 4248, true, -1, false, ""},
        {"4203 without its pickaxe", 4203, true, -1, false, "code_44"},
        {"a closed edge", 3002, true, -1, true, ""},
        {"an animal without the net", 5102, true, -1, false, ""},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_MapObject* object = Put(c.object, 1);
        ASSERT_NE(nullptr, object);
        g_GamePlayerData->m_CurrentItem = c.held;
        // The edge belongs to the avatar's own cell, and index 1 is the same number as its facing.
        // It is opened again at the end of the row, so the closed edge can't cause a later
        // refusal.
        Tile(2, 1)->m_CantCross[1] = c.closedEdge;
        std::string message;
        EXPECT_FALSE(Take(message, c.fromAction));
        EXPECT_EQ(c.message, message);
        EXPECT_EQ(object, Tile(3, 1)->m_Object);
        EXPECT_EQ(0, Backpack().GetItemAmountTotal(c.object));
        Tile(2, 1)->m_CantCross[1] = false;
    }
}

TEST_F(PlayerPickUpTest, CoinsDiamondsAndCollectionPiecesTakeNoSlot)
{
    // The starting counts are read first, so the checks work on differences and don't depend on
    // what a new player owns.
    int empty = Backpack().GetNbEmptySpaces();
    int coins = Backpack().m_Coin;
    int diamonds = g_UserData->m_Diamonds;
    std::string message;
    Put(30, 25);
    // Passing false means walking over the object. Planks are refused that way in the table above,
    // so coins must be an exception to that rule.
    ASSERT_TRUE(Take(message, false)) << "coins are picked up walking";
    EXPECT_EQ(coins + 25, Backpack().m_Coin);
    Put(40, 3);
    ASSERT_TRUE(Take(message));
    EXPECT_EQ(diamonds + 3, g_UserData->m_Diamonds);
    Put(8500, 4);
    ASSERT_TRUE(Take(message));
    EXPECT_EQ(empty, Backpack().GetNbEmptySpaces());
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(8500));
    EXPECT_EQ(nullptr, Tile(3, 1)->m_Object);
}

TEST_F(PlayerPickUpTest, AToolWorkRestoresTheToolAndPlaysItsAnimation)
{
    Give(2801, 1);
    g_GamePlayerData->m_CurrentItem = 2801;
    int slot = Backpack().GetUsedItemSlot(2801);
    // Wears the tool down to a known value, so that any repair shows. The check below asks only
    // for something other than 3 and needs no knowledge of the tool's full value.
    Backpack().SetItemHP(slot, 3);
    Put(3000, 2);
    std::string message;
    ASSERT_TRUE(Take(message));
    EXPECT_EQ(2, Backpack().GetItemAmountTotal(3000));
    EXPECT_NE(3, Backpack().GetItemHP(slot)) << "worn back to full";
    EXPECT_STREQ("Axe_Droit", g_Player->m_CurrentAnim);
}

TEST_F(PlayerPickUpTest, TheNetCatchesAnAnimalAndAFullBackpackKeepsIt)
{
    Give(2835, 2);
    g_GamePlayerData->m_CurrentItem = 2835;
    // Filled after the nets are given, so both nets sit in the backpack and no slot is empty.
    // Catching uses up one net: from two, one stays behind and still holds its slot, so the animal
    // has nowhere to go.
    FillBackpack(0);
    c_MapObject* animal = Put(5103, 1);
    std::string message;
    EXPECT_FALSE(Take(message)) << "two nets: no slot frees";
    EXPECT_EQ("code_24", message);
    EXPECT_EQ(animal, Tile(3, 1)->m_Object);
    EXPECT_EQ(2, Backpack().GetItemAmountTotal(2835));

    // Leaves one net. Using it empties its slot, and the animal can move in although the backpack
    // was full before the catch.
    Backpack().RemoveItem(2835, 1, -1, false);
    ASSERT_TRUE(Take(message)) << "the last net's slot takes the animal";
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(2835));
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(5103));
}

TEST_F(PlayerPickUpTest, AHarvestNeedsRoomForTheSeedsToo)
{
    // Fixes the random draws so that runs repeat. The seed count is still checked as 1 or 2, so
    // the test doesn't rest on one particular draw.
    eng::Random::seed(7);
    struct s_Case
    {
        const char* name;
        int emptyLeft;
        int seedsHeld;
        int wheatHeld;
        bool taken;
    };
    // Seed 3104 (MaxStack 99) grows wheat 3004 (MaxStack 99).
    const s_Case cases[] = {
        {"one slot, both need new slots", 1, 0, 0, false},
        {"one slot, a partial seed stack", 1, 5, 0, true},
        {"one slot, a partial wheat stack", 1, 0, 5, true},
        {"no slot, both partial", 0, 5, 5, true},
        {"no slot, only the seeds partial", 0, 5, 0, false},
        {"two slots", 2, 0, 0, true},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, the planks included, so each row starts from its own
        // amounts.
        Backpack().RemoveItem(3002, Backpack().GetItemAmountTotal(3002), -1, false);
        Backpack().RemoveItem(3104, Backpack().GetItemAmountTotal(3104), -1, false);
        Backpack().RemoveItem(3004, Backpack().GetItemAmountTotal(3004), -1, false);
        if (c.seedsHeld)
            Give(3104, c.seedsHeld);
        if (c.wheatHeld)
            Give(3004, c.wheatHeld);
        // Comes after the seeds and wheat are given, so their partial stacks already own slots and
        // `emptyLeft` counts only what remains.
        FillBackpack(c.emptyLeft);
        // A crop object is left on the tile after either outcome: untouched after a refusal, with
        // seed id -1 after a harvest. It is freed here before Crop overwrites the pointer.
        delete Tile(3, 1)->m_Seed;
        Tile(3, 1)->m_Seed = nullptr;
        Crop(3104);
        Put(3004, 1);
        std::string message;
        EXPECT_EQ(c.taken, Take(message));
        if (!c.taken)
        {
            EXPECT_EQ("code_24", message);
            EXPECT_EQ(3104, Tile(3, 1)->m_Seed->m_SeedID) << "the crop stays";
            continue;
        }
        // Only the gain counts, because some rows began with 5 seeds.
        int seeds = Backpack().GetItemAmountTotal(3104) - c.seedsHeld;
        EXPECT_TRUE(seeds == 1 || seeds == 2);
        EXPECT_EQ(-1, Tile(3, 1)->m_Seed->m_SeedID);
        EXPECT_EQ(1, Tile(3, 1)->m_Seed->m_ObjectTaken);
    }
}

TEST_F(PlayerPickUpTest, APlaceableJoinsTheHotBarOnceAndSavesOnce)
{
    int placeable = -1;
    // Takes the first placeable item the table yields, so the test isn't tied to one id. Entries
    // may hold a null pointer, hence the check before the flag is read.
    for (const auto& entry : g_Game->m_Objects)
        if (entry.second && entry.second->m_CanPlace)
        {
            placeable = entry.first;
            break;
        }
    ASSERT_NE(-1, placeable);
    // The reference matters: a plain int would clear copies and leave the hot bar as it was. With
    // every slot at -1 the item must land in slot 0.
    for (int& slot : g_GamePlayerData->m_HotBarItems)
        slot = -1;
    Put(placeable, 1);
    std::string message;
    ASSERT_TRUE(Take(message));
    EXPECT_EQ(placeable, g_GamePlayerData->m_HotBarItems[0]);
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Players")) << "saved at the end";
    // The same item again: it is taken, but since slot 0 already shows it, slot 1 has to stay at
    // -1.
    Put(placeable, 1);
    ASSERT_TRUE(Take(message));
    EXPECT_EQ(-1, g_GamePlayerData->m_HotBarItems[1]) << "not twice";
}

TEST_F(PlayerPickUpTest, Item4207SetsItsTutorialFlag)
{
    // Cleared first, so that the flag found set afterwards can only come from this pick-up.
    g_UserData->m_TutorialsRead[29] = false;
    Put(4207, 1);
    std::string message;
    ASSERT_TRUE(Take(message));
    EXPECT_TRUE(g_UserData->m_TutorialsRead[29]);
}
}
