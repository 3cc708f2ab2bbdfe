// The crafting rules on the content pack's recipes: where a recipe may be
// crafted, what counts, what missing things cost, what a craft takes, gives
// and refuses.
#include <algorithm>
#include <functional>

#include "game/game.h"
#include "game/recipe_list.h"
#include "records/game_data.h"
#include "records/global_stats.h"
#include "screen_fixture.h"
#include "village/menu_creation.h"
#include "village/menu_creation_detail.h"

namespace
{
const int k_TableBench = 110000062;  // kind 1
const int k_CampfireBench = 110000090;  // kind 0
const int k_AlchemyBench = 110000092;  // kind 4
const int k_WallBench = 110000073;  // a wall of kind 2
const int k_HouseTemplate = 11;

struct s_Stock
{
    int item;
    int amount;
};
}

// Gives the crafting tests their stock, chests and benches, and a detail page opened on one
// recipe. The rules are then driven through the page's own methods, and the results are read from
// the chests, the equipment and the statistics.
class CraftingTest : public VillageScreenTest
{
protected:
    // Closes the earlier pair first, so a page pointer from a previous call must not be used after
    // this one. The list opens along with the page.
    c_MenuCreationDetail* Detail(int recipe)
    {
        m_SceneManager.RemoveAllMenus();
        m_SceneManager.update(0.0f);
        Open("menucreation", recipe, "detailcreation");
        return Screen<c_MenuCreationDetail>("detailcreation");
    }
    c_MenuCreation* List() { return Screen<c_MenuCreation>("menucreation"); }

    void Put(c_Chest& chest, const std::vector<s_Stock>& stock)
    {
        for (const s_Stock& s : stock)
            chest.AddItem(s.item, s.amount, -1, -1, true);
    }
    c_Chest* PlacedChest(const char* map)
    {
        return m_World.CreateNewChest(4014, 1, 1, map, 1, 10);
    }
    // Fills every empty backpack slot but the last `free` ones with one stone each.
    void FillBackpack(int free)
    {
        // The empty slots are counted once, and filling runs from the back towards the front, so
        // the stock must already stand in the first slots. With 10 slots, 2 used and 2 to stay
        // free, six stones go into slots 7 down to 2, and 8 and 9 stay empty.
        int empty = Backpack().GetNbEmptySpaces();
        for (int i = 0; i < empty - free; ++i)
            Backpack().AddItem(4200, 1, -1, Backpack().m_BagSize - 1 - i - free, true);
    }
    int Has(c_Chest& chest, int item) { return chest.GetItemAmountTotal(item); }
};

namespace
{
// One craft: the state before it, whether it should happen, and the state after it. The lists of
// what is left name only the items worth checking; an amount of 0 there demands that the item is
// gone.
struct s_CraftCase
{
    const char* what;
    int recipe;
    int quantity;
    // Also decides where the first chest goes: into the house's map, or onto the world map, where
    // it must not count.
    bool house;
    std::vector<s_Stock> backpack;
    std::vector<s_Stock> houseChest;
    std::vector<s_Stock> otherChest;
    // -1 leaves the hand empty; for the bench below, 0 means none.
    int weapon;
    int bench;
    bool wallBench;
    // Applied after everything has been made known, so these are the exceptions.
    std::vector<int> unknown;
    int diamonds;
    bool crafted;
    std::vector<s_Stock> backpackAfter;
    std::vector<s_Stock> houseAfter;
    int diamondsAfter;
};

// Recipe 20 takes three branches: with one in the backpack, two of the house chest's five follow
// and three remain. Recipe 45 takes two of 9121: three crafts need six, four are there, and the
// two missing cost 5 diamonds each, so 12 diamonds leave 2 and 9 are too few. Recipe 39 makes a
// single 9118 although three are asked for, so only one craft's ingredients go: 9 becomes 6 and 3
// becomes 2.
const s_CraftCase k_CraftCases[] = {
    {"NoWorkbenchNeeded", 20, 1, false, {{3000, 3}}, {}, {}, -1, 0, false, {}, 0, true, {{3000, 0}, {9100, 1}}, {},
     0},
    {"HouseChestAfterTheBackpack", 20, 1, true, {{3000, 1}}, {{3000, 5}}, {}, -1, 0, false, {}, 0, true,
     {{3000, 0}, {9100, 1}}, {{3000, 3}}, 0},
    {"AnotherMapsChestNeverCounts", 20, 1, true, {{3000, 1}}, {}, {{3000, 5}}, -1, 0, false, {}, 0, false,
     {{3000, 1}, {9100, 0}}, {}, 0},
    {"OutsideAHouseOnlyTheBackpack", 20, 1, false, {{3000, 1}}, {{3000, 5}}, {}, -1, 0, false, {}, 0, false,
     {{3000, 1}, {9100, 0}}, {{3000, 5}}, 0},
    {"TheSwordInHandCountsOneAndAloneIsTaken", 44, 1, false, {{51, 1}}, {}, {}, 51, 0, false, {}, 0, true,
     {{51, 1}, {9123, 1}}, {}, 0},
    {"AnUnknownMissingIngredientHasNoPrice", 21, 1, false, {{4200, 2}}, {}, {}, -1, 0, false, {9121}, 50, false,
     {{4200, 2}, {9101, 0}}, {}, 50},
    {"AMissingIngredientWithoutPriceSpoilsThePrice", 21, 1, false, {{4200, 1}}, {}, {}, -1, 0, false, {}, 50,
     false, {{4200, 1}, {9101, 0}}, {}, 50},
    {"ThreeCraftsOfTwoPricedCostTen", 45, 3, false, {{9121, 4}}, {}, {}, -1, 0, false, {}, 12, true,
     {{9121, 0}, {9124, 3}}, {}, 2},
    {"TooFewDiamondsCraftNothing", 45, 3, false, {{9121, 4}}, {}, {}, -1, 0, false, {}, 9, false,
     {{9121, 4}, {9124, 0}}, {}, 9},
    {"AwayFromTheNeededTable", 22, 1, false, {{9101, 2}, {3002, 1}}, {}, {}, -1, 0, false, {}, 0, false,
     {{9101, 2}, {9102, 0}}, {}, 0},
    {"AtTheTable", 22, 1, false, {{9101, 2}, {3002, 1}}, {}, {}, -1, k_TableBench, false, {}, 0, true,
     {{9101, 0}, {9102, 1}}, {}, 0},
    {"AWallWorkbenchServesTheDetailPage", 26, 1, false, {{9101, 1}, {4002, 1}}, {}, {}, -1, k_WallBench, true, {},
     0, true, {{9106, 1}, {9101, 0}}, {}, 0},
    {"AOnceOnlyResultMakesOneWhateverTheQuantity", 39, 3, false, {{9101, 9}, {9121, 3}}, {}, {}, -1, 0, false, {},
     0, true, {{9101, 6}, {9121, 2}, {9118, 1}}, {}, 0},
    {"Recipe293GivesItsNoteAndTheBottleBack", 293, 1, false, {{9119, 1}, {4207, 1}}, {}, {}, -1, 0, false, {}, 0,
     true, {{9122, 1}, {9120, 1}, {8001, 1}, {9119, 0}}, {}, 0},
};
}

class CraftCaseTest : public CraftingTest, public ::testing::WithParamInterface<s_CraftCase>
{
};

TEST_P(CraftCaseTest, WhatCountsWhatIsTakenAndWhatIsGiven)
{
    const s_CraftCase& c = GetParam();
    if (c.house)
        Ground("Zone7", k_HouseTemplate);
    Put(Backpack(), c.backpack);
    // This chest is placed before the other one, because the check after the craft reads the first
    // chest in the world's list.
    Put(*PlacedChest(c.house ? "Zone7" : "worldmap"), c.houseChest);
    Put(*PlacedChest("Zone1"), c.otherChest);
    if (c.weapon != -1)
        Equipment().AddItem(c.weapon, 1, -1, 0, true);
    if (c.bench)
        Bench(2, c.bench, c.wallBench);
    // Everything is made known first and the exceptions are taken back afterwards; the other way
    // round they would be lost. Both come before the page opens.
    for (auto& entry : m_Game->m_Objects)
        m_Player.m_ObjectsFound[entry.first] = true;
    for (int id : c.unknown)
        m_Player.m_ObjectsFound[id] = false;
    m_User.m_Diamonds = c.diamonds;
    c_MenuCreationDetail* detail = Detail(c.recipe);
    ASSERT_NE(nullptr, detail);
    // Set directly, past the limits of the quantity buttons, so the craft itself has to refuse
    // what cannot be made or paid for.
    detail->m_Quantity = c.quantity;
    detail->MenuItemClick(0);
    int result = m_Game->GetRecipe(c.recipe)->m_Create;
    // Whether the craft happened is read from the count of created results, which also tells a
    // refusal from a craft whose result went somewhere other than the backpack.
    EXPECT_EQ(c.crafted, g_Stats->m_ObjectsCreated[result] > 0);
    for (const s_Stock& s : c.backpackAfter)
        EXPECT_EQ(s.amount, Has(Backpack(), s.item)) << "backpack " << s.item;
    for (const s_Stock& s : c.houseAfter)
        EXPECT_EQ(s.amount, Has(*m_World.GetChestList()[0], s.item)) << "chest " << s.item;
    EXPECT_EQ(c.diamondsAfter, m_User.m_Diamonds);
    if (c.weapon != -1)
    {
        // The same sword lies in the backpack and still counts one there, so the one used must
        // have come from slot 0.
        EXPECT_EQ(-1, Equipment().SlotItem(0)) << "taken from the hand";
    }
}

// The case's text becomes part of the test's name, so it must be unique and made of letters and
// digits, without blanks.
INSTANTIATE_TEST_SUITE_P(Crafts, CraftCaseTest, ::testing::ValuesIn(k_CraftCases),
                         [](const ::testing::TestParamInfo<s_CraftCase>& info) { return std::string(info.param.what); });

TEST_F(CraftingTest, TheListTestsDecorationsOnlyAndTheDetailWallsFirst)
{
    Know({9101, 4002, 3000, 5012});
    c_MenuCreationDetail* detail = Detail(26);
    c_MenuCreation* list = List();
    ASSERT_TRUE(detail && list);
    EXPECT_FALSE(detail->HasRequiredWorkBench());
    // The page is not reopened: the benches around the player are looked up on each call, so one
    // placed later counts at once.
    Bench(3, k_WallBench, true);
    EXPECT_TRUE(detail->HasRequiredWorkBench());
    EXPECT_FALSE(list->CanCraftItemHere(26)) << "the list looks at decorations only";
    Bench(0, k_CampfireBench, false);
    EXPECT_FALSE(list->CanCraftItemHere(26)) << "a bench of another kind";
    EXPECT_TRUE(list->CanCraftItemHere(6)) << "a torch needs no bench";
    // Recipe 26 was just served by the wall bench, so the refusal here comes from the missing
    // recipe alone.
    detail->m_RecipeID = -1;
    EXPECT_FALSE(detail->HasRequiredWorkBench()) << "no recipe shown";
    // At the map's corner two neighbours lie off the map: asked without a report.
    g_Player->m_PosX = g_Player->m_PosY = 0;
    // Recipe 22 needs a table and none is near, so the search goes through all the neighbours,
    // including those off the map. The count of 0 shows that those were skipped quietly.
    detail->m_RecipeID = 22;
    EXPECT_FALSE(detail->HasRequiredWorkBench());
    EXPECT_EQ(0, StatCount("WouldnormallySendNULLTile"));
}

TEST_F(CraftingTest, AwayFromTheBenchATapOnlyRaisesTheWorkbenchTutorial)
{
    Know({9101, 3002});
    Put(Backpack(), {{9101, 2}, {3002, 1}});
    c_MenuCreationDetail* detail = Detail(22);
    ASSERT_NE(nullptr, detail);
    EXPECT_NEAR(0.5f, OpacityOf(detail, "menucreate"), 0.01f) << "away from the table";
    EXPECT_EQ("Needs a workbench", TextOf(detail, "menu_create"));
    // A step of 0 leaves the quantity alone but refreshes the button. It turns fully opaque
    // although the table is still missing, so its look is no proof that a craft will go through.
    detail->AddCreationNumber(0, 0);
    EXPECT_NEAR(1.0f, OpacityOf(detail, "menucreate"), 0.01f) << "a step looks at craftability only";
    detail->MenuItemClick(0);
    // The click tests the bench again and refuses: both ingots stay and no tool is made.
    EXPECT_EQ(2, Has(Backpack(), 9101));
    EXPECT_EQ(0, Has(Backpack(), 9102));
}

TEST_F(CraftingTest, QuantityStepsStopAtOneAtTheLimitAndAtTheMax)
{
    Know({3000, 9101, 9121});
    Put(Backpack(), {{3000, 7}});
    c_MenuCreationDetail* detail = Detail(20);
    ASSERT_NE(nullptr, detail);
    detail->AddCreationNumber(-1, 0);
    EXPECT_EQ(1, detail->m_Quantity) << "down from 1";
    detail->AddCreationNumber(1, 0);
    EXPECT_EQ(2, detail->m_Quantity);
    detail->AddCreationNumber(1, 0);
    EXPECT_EQ(2, detail->m_Quantity) << "7 branches make 2 bundles of 3; a branch has no price";
    EXPECT_EQ("2", TextOf(detail, "menu_Qte_number"));
    EXPECT_EQ("7/6", TextOf(detail, "menu_itemNb0"));
    // A larger step passes the limit: the test uses the quantity before it.
    detail->AddCreationNumber(-1, 0);
    // The quantity is 1 here, and from 1 a step up is allowed, so all 5 are added and the limit of
    // 2 is passed. Downwards the result is held at 1.
    detail->AddCreationNumber(5, 0);
    EXPECT_EQ(6, detail->m_Quantity);
    detail->AddCreationNumber(-10, 0);
    EXPECT_EQ(1, detail->m_Quantity) << "never fewer than one craft";

    // A once-only result made already: quantity 0, and the label says so.
    Put(Backpack(), {{9101, 3}, {9121, 1}});
    // The count is raised before the page opens, which is why it starts at 0. The ingredients are
    // in the backpack, so only the earlier craft can stand in the way.
    g_Stats->AddCreation(9118, 1);
    c_MenuCreationDetail* once = Detail(39);
    ASSERT_NE(nullptr, once);
    EXPECT_EQ(0, once->m_Quantity);
    EXPECT_EQ("Maxed", TextOf(once, "menu_create"));
    once->AddCreationNumber(1, 0);
    EXPECT_EQ(0, once->m_Quantity);
    EXPECT_NEAR(0.5f, OpacityOf(once, "menucreate"), 0.01f);
    EXPECT_FALSE(Visible(once, "plus")) << "a once-only result has no quantity controls";
}

TEST_F(CraftingTest, PricesWorkInSixtyFourBitsAndPastTheIntMaximumAreUnpaid)
{
    Know({9121});
    Put(Backpack(), {{9121, 4}});
    c_MenuCreationDetail* detail = Detail(45);
    ASSERT_NE(nullptr, detail);
    detail->m_Quantity = 3;
    // Three crafts need six of 9121, four are there, and the two missing cost 5 each.
    EXPECT_EQ(10, detail->HowManyDiamondRequired(45));
    detail->m_Quantity = 300000000;
    // The product is 2,999,999,980, above the int maximum of 2,147,483,647. The answer is -1,
    // which stands for no price, and not a wrapped number that could pass for a cheap one.
    EXPECT_EQ(-1, detail->HowManyDiamondRequired(45)) << "(6e8 - 4) x 5 passes the int maximum";
    // 2^30 x 4 is 2^32, which is 0 in 32 bits; every stock would then seem enough.
    EXPECT_FALSE(m_Game->GetRecipe(36)->CanCreate(1 << 30)) << "2^30 x 4 planks does not wrap into no need";
}

TEST_F(CraftingTest, ATorchFillsTheFreeLightSlotEvenWithAFullBackpack)
{
    Know({3000, 5012});
    Put(Backpack(), {{3000, 1}, {5012, 1}});
    // Called after the ingredients are in, so that the stones take exactly the slots left over.
    FillBackpack(0);
    m_Player.m_TorchTimeLeft = 12.5;
    c_MenuCreationDetail* detail = Detail(6);
    ASSERT_NE(nullptr, detail);
    detail->MenuItemClick(0);
    EXPECT_EQ(4001, Equipment().SlotItem(10));
    // One craft gives three torches, and all of them go to the light slot.
    EXPECT_EQ(3, Equipment().SlotAmount(10));
    EXPECT_EQ(0, Has(Backpack(), 3000));
    EXPECT_EQ(12.5, m_Player.m_TorchTimeLeft) << "the slot held no other light: its time is left alone";
}

TEST_F(CraftingTest, ALightCraftedBesideAnotherLightStartsItsOwnTime)
{
    Know({3000, 5012, 5101});
    Equipment().AddItem(4002, 1, -1, 10, true);
    // The stock covers both crafts of this test, the torches and the candle.
    Put(Backpack(), {{3000, 2}, {5012, 1}, {5101, 1}});
    Detail(6)->MenuItemClick(0);
    EXPECT_EQ(3, Has(Backpack(), 4001)) << "the slot holds a candle: the torches go to the backpack";
    EXPECT_EQ(180.0, m_Player.m_TorchTimeLeft);
    // The lights change places, so the candle too is crafted while the slot holds the other kind.
    // The torches' 180 and the candle's 480 are separate times, each started by its own craft.
    Equipment().RemoveItem(4002, 1, 10, false);
    Equipment().AddItem(4001, 1, -1, 10, true);
    Detail(42)->MenuItemClick(0);
    EXPECT_EQ(1, Has(Backpack(), 4002));
    EXPECT_EQ(480.0, m_Player.m_CandleTimeLeft);
}

TEST_F(CraftingTest, FiveBottlesFromTheHouseChestDoNotFitTwoFreeSlots)
{
    Ground("Zone7", k_HouseTemplate);
    Know({9119, 3000});
    c_Chest* chest = PlacedChest("Zone7");
    Put(*chest, {{9119, 5}});
    Put(Backpack(), {{3000, 5}});
    FillBackpack(2);
    // Copies of every slot, not totals: a refused craft must not move a single stack, and the room
    // has to be tested before anything is taken from the chest.
    std::vector<int> before = Backpack().m_ItemID;
    std::vector<int> amounts = Backpack().m_Nb;
    c_MenuCreationDetail* detail = Detail(32);
    ASSERT_NE(nullptr, detail);
    detail->m_Quantity = 5;
    detail->MenuItemClick(0);
    EXPECT_EQ(before, Backpack().m_ItemID);
    EXPECT_EQ(amounts, Backpack().m_Nb);
    EXPECT_EQ(5, Has(*chest, 9119));
    EXPECT_EQ("Not enough room.", m_Hud->m_ExplanationText);
    EXPECT_EQ(0, g_Stats->m_ObjectsCreated[9112]);

    // One craft fits: the result in one slot, the bottle in the other.
    detail->m_Quantity = 1;
    detail->MenuItemClick(0);
    EXPECT_EQ(1, Has(Backpack(), 9112));
    EXPECT_EQ(1, Has(Backpack(), 9120));
    EXPECT_EQ(4, Has(*chest, 9119));
}

TEST_F(CraftingTest, ACraftCountsEquipsFillsTheHotBarMarksTutorialsAndSaves)
{
    Know({5000, 3002, 3000, 4200});
    // The table on the hot bar is in the backpack too: closing a window drops
    // the entries of items the backpack no longer holds.
    Put(Backpack(), {{5000, 5}, {3002, 3}, {3000, 2}, {4200, 1}, {3010, 1}});
    m_Player.m_HotBarItems[0] = 3010;
    Bench(1, k_AlchemyBench, false);
    Bench(0, k_TableBench, false);
    c_MenuCreationDetail* armour = Detail(30);
    ASSERT_NE(nullptr, armour);
    EXPECT_EQ("Craft", TextOf(armour, "menu_create"));
    // The sounds made so far are read and dropped, so the count below is that of the click alone.
    Sounds();
    armour->MenuItemClick(0);
    std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(1, std::count(sounds.begin(), sounds.end(), "sound_create_item"));
    EXPECT_EQ(9110, Equipment().SlotItem(5)) << "armour goes on at once";
    EXPECT_EQ(0, Has(Backpack(), 9110));
    EXPECT_EQ(1, m_Global.m_NbCreatedItem);
    EXPECT_EQ(1, g_Stats->m_ObjectsReceived[9110]);

    Detail(35)->MenuItemClick(0);
    // Entry 0 still holds 3010, so the first free one is 1. Without 3010 in the backpack it would
    // have been cleared and the result would land in entry 0.
    EXPECT_EQ(9114, m_Player.m_HotBarItems[1]) << "a placeable result takes the first free hot-bar entry";
    EXPECT_TRUE(Visible(Screen<c_MenuCreationDetail>("detailcreation"), "CreatedObject"));

    // Set back to unread just before the craft, so the mark can only come from this click.
    m_User.m_TutorialsRead[24] = false;
    Detail(1)->MenuItemClick(0);
    EXPECT_TRUE(m_User.m_TutorialsRead[24]) << "the first pickaxe marks its tutorial read";
    EXPECT_EQ(50, Equipment().SlotItem(0)) << "a Type 4 result in an empty hand";
}

// Neither stock nor a bench is provided. The label still names the bench, so the bench is reported
// ahead of missing ingredients, and it is drawn at 0.6 of its size.
TEST_F(CraftingTest, AwayFromTheBenchTheLabelNamesTheBenchOfEachKind)
{
    struct
    {
        int recipe;
        const char* label;
    } cases[] = {{24, "Needs a campfire"}, {22, "Needs a workbench"}, {26, "Needs a stone bench wall"},
                 {28, "Needs an anvil"}, {30, "Needs an alchemy table"}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.recipe);
        c_MenuCreationDetail* detail = Detail(c.recipe);
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(c.label, TextOf(detail, "menu_create"));
        EXPECT_FLOAT_EQ(0.6f, Label(detail, "menu_create")->getScale());
    }
}

TEST_F(CraftingTest, AShortStoredEquipmentKeepsTheArmourInTheBackpack)
{
    // A stored equipment of three slots has no armour slot: the piece stays.
    delete m_Player.m_Equipment;
    m_Player.m_Equipment = new c_Chest(-1, 3);
    m_Player.m_Equipment->m_Type = 3;
    Know({5000});
    Put(Backpack(), {{5000, 5}});
    Bench(1, k_AlchemyBench, false);
    // Armour belongs in slot 5, but three slots end at index 2. The craft succeeds all the same,
    // and the piece must stay in the backpack rather than be lost or written past the end.
    Detail(30)->MenuItemClick(0);
    EXPECT_EQ(1, Has(Backpack(), 9110));
    EXPECT_EQ(0, Has(Equipment(), 9110));
}
