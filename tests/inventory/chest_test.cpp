/*
 * Checks the slot rules of c_Chest: how items are added, merged, removed and counted, how HP is
 * bounded, and what an add changes in the player's records and on the HUD. Many rules are rows of
 * one table that gives the slots before, an operation, its result and the slots after. Fill loads
 * each row and Describe turns both sides into text. ChestRules tests run with item definitions,
 * ChestWithoutGame tests with none, so the stack and HP limits fall away there. Tests that need a
 * player or a HUD point globals at local objects and clear them before returning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/hollowmere.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "records/game_player_data.h"
#include "support/game_fixture.h"
#include "support/harness.h"

namespace
{
const int k_Stone = 100; // max stack 10, HP 50
const int k_Wood = 101;  // max stack 10
const int k_Sword = 300; // max stack 1, HP 30

// The field order matters because the tables and Slots fill it by position: {k_Stone, 7, 5} is
// seven stones with HP 5.
struct s_Slot
{
    int id;
    int nb;
    int hp;
};

// Writes the arrays directly and so skips the limits of AddItem, which lets a test start from a
// stack of 15 or an HP of 99. Nothing checks the bounds: the chest needs at least as many slots as
// the list, and slots past the list keep their values.
void Fill(c_Chest& chest, const std::vector<s_Slot>& slots)
{
    for (size_t i = 0; i < slots.size(); i++)
    {
        chest.m_ItemID[i] = slots[i].id;
        chest.m_Nb[i] = slots[i].nb;
        chest.m_HP[i] = slots[i].hp;
    }
}

// Reads every slot up to m_BagSize, so a chest of an unexpected size fails the comparison too.
std::vector<s_Slot> Slots(const c_Chest& chest)
{
    std::vector<s_Slot> slots;
    for (int i = 0; i < chest.m_BagSize; i++)
        slots.push_back({chest.m_ItemID[i], chest.m_Nb[i], chest.m_HP[i]});
    return slots;
}

// Joins the slots into one text, so a failed comparison prints the whole contents at once. Three
// stones with HP 1 read (100,3,1).
std::string Describe(const std::vector<s_Slot>& slots)
{
    std::string text;
    for (const s_Slot& slot : slots)
        text += "(" + std::to_string(slot.id) + "," + std::to_string(slot.nb) + "," + std::to_string(slot.hp) + ")";
    return text;
}

// Item -1 and amount 0 make a slot empty. The HP does not count: a slot emptied by removal keeps
// its old one, as in {-1, 0, 2}.
const s_Slot E = {-1, 0, 0};

// Gives each test a fresh game with four defined items. The expected numbers rely on the stack and
// HP limits set here.
class ChestRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test_support::KeepRequestsLocal();
        m_Game.AddItem(k_Stone, 10, 50, "stone");
        m_Game.AddItem(k_Wood, 10, 0, "wood");
        m_Game.AddItem(k_Sword, 1, 30, "sword");
        m_Game.AddItem(8004, 1, 0, "plan");
    }

    test_support::c_GameFixture m_Game;
};

struct s_Case
{
    const char* name;
    // Copied to m_Type. Value 2 is the loot chest that CombineStacks leaves alone.
    int kind;
    std::vector<s_Slot> before;
    // Returns the value compared with result. For adds that is the amount that found no room;
    // operations without a value of their own return 0.
    std::function<int(c_Chest&)> operation;
    int result;
    std::vector<s_Slot> after;
};

TEST_F(ChestRules, SlotContainerCases)
{
    // AddItem takes item, amount, HP, slot and the forced flag. Slot -1 means any slot, and HP -1
    // means the full HP, so a new stone slot starts at 50 while a topped-up slot keeps its own. In
    // the second row 5 stones split into 2 + 2 for the partial stacks and 1 for slot 0.
    const std::vector<s_Case> cases = {
        {"anywhere fills one slot per pass",
         0,
         {E, E, E, E},
         [](c_Chest& c) { return c.AddItem(k_Stone, 25, -1, -1, false); },
         0,
         {{k_Stone, 10, 50}, {k_Stone, 10, 50}, {k_Stone, 5, 50}, E}},
        {"partial stacks first, then the first empty slot",
         0,
         {E, E, E, {k_Stone, 8, 1}, E, E, E, {k_Stone, 8, 2}},
         [](c_Chest& c) { return c.AddItem(k_Stone, 5, -1, -1, false); },
         0,
         {{k_Stone, 1, 50}, E, E, {k_Stone, 10, 1}, E, E, E, {k_Stone, 10, 2}}},
        {"a full container returns everything",
         0,
         {{k_Wood, 10, 0}, {k_Stone, 10, 5}},
         [](c_Chest& c) { return c.AddItem(k_Stone, 4, -1, -1, false); },
         4,
         {{k_Wood, 10, 0}, {k_Stone, 10, 5}}},
        {"room for part returns the rest",
         0,
         {{k_Stone, 7, 5}, {k_Wood, 10, 0}},
         [](c_Chest& c) { return c.AddItem(k_Stone, 5, -1, -1, false); },
         2,
         {{k_Stone, 10, 5}, {k_Wood, 10, 0}}},
        {"a given slot waits for partial stacks elsewhere",
         0,
         {E, {k_Stone, 4, 5}},
         [](c_Chest& c) { return c.AddItem(k_Stone, 3, -1, 0, false); },
         3,
         {E, {k_Stone, 4, 5}}},
        {"forced, the given slot takes it anyway",
         0,
         {E, {k_Stone, 4, 5}},
         [](c_Chest& c) { return c.AddItem(k_Stone, 3, 7, 0, true); },
         0,
         {{k_Stone, 3, 7}, {k_Stone, 4, 5}}},
        {"a given empty slot refuses more than a stack",
         0,
         {E, E},
         [](c_Chest& c) { return c.AddItem(k_Stone, 11, -1, 1, false); },
         11,
         {E, E}},
        {"a given slot of another item refuses even forced",
         0,
         {{k_Wood, 1, 0}},
         [](c_Chest& c) { return c.AddItem(k_Stone, 1, -1, 0, true); },
         1,
         {{k_Wood, 1, 0}}},
        {"a given slot of the item tops up within the stack",
         0,
         {{k_Stone, 6, 9}},
         [](c_Chest& c) { return c.AddItem(k_Stone, 4, 1, 0, false) + c.AddItem(k_Stone, 1, 1, 0, false); },
         1,
         {{k_Stone, 10, 9}}},
        {"forced into the same item goes past the stack",
         0,
         {{k_Stone, 10, 9}},
         [](c_Chest& c) { return c.AddItem(k_Stone, 5, -1, 0, true); },
         0,
         {{k_Stone, 15, 9}}},
        {"a merge moves an over-full stack's surplus on",
         0,
         {{k_Stone, 15, 1}, {k_Stone, 4, 2}},
         [](c_Chest& c) {
             // Only the 5 above the stack of 10 move on: slot 0 drops from 15 to 10, slot 1 rises
             // from 4 to 9, and both keep their HP.
             c.CombineStacks();
             return 0;
         },
         0,
         {{k_Stone, 10, 1}, {k_Stone, 9, 2}}},
        {"loot chests are never merged",
         2,
         {{k_Stone, 3, 1}, {k_Stone, 4, 2}},
         [](c_Chest& c) {
             c.CombineStacks();
             return 0;
         },
         0,
         {{k_Stone, 3, 1}, {k_Stone, 4, 2}}},
        {"removal takes the partial stack first",
         0,
         {{k_Stone, 10, 1}, E, E, E, {k_Stone, 5, 2}},
         [](c_Chest& c) {
             // The 5 in the partial stack go first and the other 7 come from the full one, which
             // leaves 10 - 7 = 3.
             c.RemoveItem(k_Stone, 12, -1, false);
             return 0;
         },
         0,
         {{k_Stone, 3, 1}, E, E, E, {-1, 0, 2}}},
        {"removal from a given slot gives at most what it holds",
         0,
         {{k_Stone, 2, 1}, {k_Stone, 9, 2}},
         [](c_Chest& c) {
             // Naming a slot limits the removal to it: its 2 stones go, and the 3 still wanted are
             // not taken from slot 1.
             c.RemoveItem(k_Stone, 5, 0, false);
             return 0;
         },
         0,
         {{-1, 0, 1}, {k_Stone, 9, 2}}},
        {"removal from an empty or other slot changes nothing",
         0,
         {E, {k_Wood, 2, 0}},
         [](c_Chest& c) {
             c.RemoveItem(k_Stone, 1, 0, false);
             c.RemoveItem(k_Stone, 1, 1, false);
             return 0;
         },
         0,
         {E, {k_Wood, 2, 0}}},
        {"removal with resetHP restores the full HP",
         0,
         {{k_Stone, 3, 1}},
         [](c_Chest& c) {
             // One stone of three goes, and the two that remain jump from HP 1 to 50.
             c.RemoveItem(k_Stone, 1, -1, true);
             return 0;
         },
         0,
         {{k_Stone, 2, 50}}},
        {"an undefined item or no amount adds nothing",
         0,
         {E},
         [](c_Chest& c) { return c.AddItem(555, 3, -1, -1, false) + c.AddItem(k_Stone, 0, -1, -1, false); },
         0,
         {E}},
        {"reading an HP above the full HP lowers it",
         0,
         {{k_Sword, 1, 99}},
         [](c_Chest& c) { return c.GetItemHP(0); },
         30,
         {{k_Sword, 1, 30}}},
        {"HP setters stay within 0 and the full HP",
         0,
         {{k_Sword, 1, 5}, {k_Sword, 1, 5}},
         [](c_Chest& c) {
             // Slot 0 is written twice: SetFirstItemHP finds the first sword there, and its -3
             // becomes the final 0. Slot 1 gets its 0 from its own call.
             c.SetItemHP(0, 500);
             c.SetFirstItemHP(k_Sword, -3);
             c.SetItemHP(1, -1);
             return 0;
         },
         0,
         {{k_Sword, 1, 0}, {k_Sword, 1, 0}}},
        {"the first worn slot of an item",
         0,
         {{k_Sword, 1, 30}, {k_Sword, 1, 12}},
         [](c_Chest& c) { return c.GetUsedItemSlot(k_Sword); },
         1,
         {{k_Sword, 1, 30}, {k_Sword, 1, 12}}},
    };
    for (const s_Case& c : cases)
    {
        // The starting list sets the number of slots, so a row with one slot tests a one-slot
        // chest.
        c_Chest chest(400, (int)c.before.size());
        chest.m_Type = c.kind;
        Fill(chest, c.before);
        // The operation runs inside this check, so the slots must be compared after it.
        EXPECT_EQ(c.result, c.operation(chest)) << c.name;
        EXPECT_EQ(Describe(c.after), Describe(Slots(chest))) << c.name;
    }
}

TEST_F(ChestRules, RoomCountsPartialStacks)
{
    // Room for stone is 3 in the partial stack plus 10 in the empty slot, so 13 fit and 14 do not.
    c_Chest chest(400, 2);
    Fill(chest, {E, {k_Stone, 7, 1}});
    EXPECT_TRUE(chest.CanAddItem(k_Stone, 13));
    EXPECT_FALSE(chest.CanAddItem(k_Stone, 14));
    // Even with no slots at all, adding nothing counts as possible.
    c_Chest empty(400, 0);
    EXPECT_TRUE(empty.CanAddItem(k_Stone, 0));
    EXPECT_FALSE(empty.CanAddItem(k_Stone, 1));
    EXPECT_EQ(7, chest.GetItemAmountTotal(k_Stone));
    EXPECT_EQ(1, chest.GetNbEmptySpaces());
    // The 7 stones share one slot and count as 1 here, unlike in GetItemAmountTotal.
    EXPECT_EQ(1, chest.GetNumberOfItem());
}

TEST_F(ChestRules, RemovingNoItemIsReportedAndTouchesNothing)
{
    c_Chest chest(400, 2);
    // Two partial stacks of one item, so that a merge would change the text compared at the end.
    Fill(chest, {{k_Stone, 3, 1}, {k_Stone, 4, 2}});
    Hollowmere shell;
    ASSERT_TRUE(shell.init());
    chest.RemoveItem(-1, 1, -1, false);
    bool sent = false;
    // Searches the whole list, since other requests may have been sent as well. The closing & pins
    // the value to exactly 0: statvalue=05& would not match.
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        sent = sent || request.url.find("statname=removing_item_negatif&statvalue=0&") != std::string::npos;
    EXPECT_TRUE(sent);
    // No merge ran either.
    EXPECT_EQ("(100,3,1)(100,4,2)", Describe(Slots(chest)));
}

TEST_F(ChestRules, RecipePlansUnlockInAnyContainer)
{
    c_GamePlayerData player;
    g_GamePlayerData = &player;
    c_Chest loot(4013, 8);
    loot.m_Type = 2;
    // The plan need not enter a backpack: adding it to a loot chest marks recipe 298 as known to
    // the player and as new in the game.
    EXPECT_EQ(0, loot.AddItem(8004, 1, -1, -1, false));
    EXPECT_TRUE(player.m_RecipesKnown[298]);
    EXPECT_TRUE(g_Game->m_NewRecipes.test(298));
    g_GamePlayerData = nullptr;
}

TEST_F(ChestRules, FirstPickupNoticeOncePerItemAndOnlyForTheBackpack)
{
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    Hollowmere shell;
    ASSERT_TRUE(shell.init());
    c_MainInterface hud;
    g_Game->m_Interface = &hud;
    c_GamePlayerData player;
    player.m_Backpack = new c_Chest(400, 4);
    g_GamePlayerData = &player;

    // Storage comes first because its add must leave the stone unfound; otherwise the backpack add
    // below would not be a first pickup.
    c_Chest storage(4010, 4);
    storage.m_Type = 1;
    storage.AddItem(k_Stone, 1, -1, -1, false);
    EXPECT_FALSE(player.m_ObjectsFound[k_Stone]);
    EXPECT_EQ("", hud.m_ExplanationText);

    player.m_Backpack->AddItem(k_Stone, 1, -1, -1, false);
    EXPECT_TRUE(player.m_ObjectsFound[k_Stone]);
    EXPECT_TRUE(g_Game->m_NewItems.test(k_Stone));
    // Position 0 means the text starts with the notice; what follows it is not compared.
    EXPECT_EQ(0u, hud.m_ExplanationText.find("New: "));
    EXPECT_EQ(4.0f, hud.m_ExplanationTime);

    // Emptied by hand, so that a repeated notice would show up as new text.
    hud.m_ExplanationText.clear();
    player.m_Backpack->AddItem(k_Stone, 1, -1, -1, false);
    EXPECT_EQ("", hud.m_ExplanationText);
    // Both globals point at locals of this test and would dangle after it returns.
    g_GamePlayerData = nullptr;
    g_Game->m_Interface = nullptr;
}

TEST(ChestWithoutGame, ForcedAddsGoUnlimitedAndLeaveTheHP)
{
    c_Chest chest(400, 3);
    // An HP left in an empty slot shows that a forced add does not write its given 9 over it.
    chest.m_HP[1] = 17;
    // With no stack limit both adds land in slot 0, 500 + 500 = 1000.
    EXPECT_EQ(0, chest.AddItem(k_Stone, 500, 9, -1, true));
    EXPECT_EQ(0, chest.AddItem(k_Stone, 500, 9, -1, true));
    EXPECT_EQ(0, chest.AddItem(k_Wood, 3, 9, 1, true));
    EXPECT_EQ("(100,1000,0)(101,3,17)(-1,0,0)", Describe(Slots(chest)));
    // Without definitions nothing caps an HP.
    chest.SetItemHP(0, 12345);
    EXPECT_EQ(12345, chest.GetItemHP(0));

    c_Chest full(400, 1);
    Fill(full, {{k_Wood, 1, 0}});
    // Forcing does not make room: the only slot holds wood, so all 7 come back.
    EXPECT_EQ(7, full.AddItem(k_Stone, 7, 0, -1, true));
}

TEST(ChestWithoutGame, SlotIndexesOutsideTheContainerAreIgnored)
{
    c_Chest chest(400, 2);
    EXPECT_EQ(5, chest.AddItem(k_Stone, 5, 0, 2, true));
    // -7 is not read as the -1 that asks for any slot, so all 5 come back.
    EXPECT_EQ(5, chest.AddItem(k_Stone, 5, 0, -7, true));
    chest.SetItemHP(9, 3);
    chest.RemoveItem(k_Stone, 1, 5, false);
    EXPECT_EQ(0, chest.GetItemHP(2));
    EXPECT_EQ(2, chest.GetNbEmptySpaces());
    chest.AddSlots(3);
    // A negative count is ignored, so the size stays 2 + 3 = 5, and m_HP has grown along with
    // m_BagSize.
    chest.AddSlots(-2);
    EXPECT_EQ(5, chest.m_BagSize);
    EXPECT_EQ(5u, chest.m_HP.size());
}
}
