// The quest record: readiness, item removal, reward payment, validity, its
// XML element and the wrapped text.
#include <algorithm>
#include <climits>

#include "app/localization.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "records/record_xml.h"
#include "support/harness.h"
#include "village/dialog.h"
#include "village/quest.h"
#include "village_fixture.h"
#include "world/map.h"

namespace
{
// A dialogue on top of the screens that notes what it was asked to show.
class c_RecordingDialog : public c_Dialog
{
public:
    c_RecordingDialog() : c_Dialog("dialog") {}
    void ShowReward(int exp, int coin, int item, int amount) override
    {
        ++m_Shown;
        // The order is experience, coins, item, amount, and
        // RewardsArePaidOnceAndShownOnTheDialogue compares the whole vector.
        m_Last = {exp, coin, item, amount};
    }
    int m_Shown = 0;
    std::vector<int> m_Last;
};

// Adds one letter per call to a single string, so a test can check the order of the two calls and
// not only their number.
class c_CountingHud : public c_MainInterface
{
public:
    void ValidateHotBar() override { m_Calls += "V"; }
    void ShowItems() override { m_Calls += "S"; }
    std::string m_Calls;
};

}

class QuestTest : public VillageTest
{
protected:
    void SetUp() override
    {
        VillageTest::SetUp();
        // These are the items and the monster that the quests may refer to. Item 7777 and monster
        // 99 are left out on purpose, because several cases need an id with no definition.
        Item(4210, 30, 1);
        Item(4211, 30, 2);
        Item(5020, 17, 1);
        Item(8075, 1, 0);
        Item(4023, 18, 0);
        Item(40, 3, 0);
        Monster(1, 1);
    }
    c_Chest* Backpack() { return m_Player.GetBackpack(); }
};

TEST_F(QuestTest, ReadinessFollowsEveryConditionOfTheBackpack)
{
    // Quest 900 is completed, 901 exists but is open, and 555 is never created. The three cases of
    // type 1 tell these states apart.
    c_Quest* done = Quest(900);
    done->m_Completed = true;
    Quest(901);
    struct s_Case
    {
        const char* what;
        // The type is the number of the condition: 0 and 6 look at owned items, 1 at a quest and 2
        // at kills. With -1 the slot stays empty, and a quest without conditions is ready.
        int type, value, quantity, progress;
        bool ready;
    } cases[] = {
        {"no condition", -1, 0, 0, 0, true},
        {"three owned, three asked", 0, 4210, 3, 0, true},
        {"three owned, four asked", 0, 4210, 4, 0, false},
        {"crafted item owned", 6, 4210, 3, 0, true},
        {"an undefined item never holds", 0, 7777, 0, 0, false},
        {"completed quest", 1, 900, 0, 0, true},
        {"open quest", 1, 901, 0, 0, false},
        {"missing quest", 1, 555, 0, 0, false},
        {"kills reached", 2, 1, 5, 5, true},
        {"kills short", 2, 1, 5, 4, false},
        {"kills of an undefined monster", 2, 99, 0, 0, false},
        {"out of item", 3, 4210, 0, 0, false},
        {"condition completed", 4, 0, 0, 0, false},
        {"talk to", 5, 0, 0, 0, false},
    };
    // Three pieces are the limit between the cases: asking for 3 holds and asking for 4 does not.
    // The undefined item and the undefined monster ask for 0, so a plain comparison of 0 with 0
    // would wrongly pass them.
    Backpack()->AddItem(4210, 3, -1, -1, false);
    // Items in a chest do not count.
    c_Chest* chest = m_World.CreateNewChest(401, 1, 1, "worldmap", 1, 10);
    chest->AddItem(4210, 50, -1, -1, false);
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c_Quest quest(1);
        quest.AddCondition(c.type, c.value, c.quantity, false, c.progress);
        EXPECT_EQ(c.ready, quest.IsReady());
        // Completion overrides the conditions, so even the cases that were ready a moment ago must
        // now say no.
        quest.m_Completed = true;
        EXPECT_FALSE(quest.IsReady());
    }
    // Every slot must hold, the fifth too; a sixth condition is ignored.
    c_Quest quest(2);
    for (int i = 0; i < 4; ++i)
        quest.AddCondition(0, 4210, 1, false, 0);
    // This fills slot 4, the last one. The backpack has no 4211 yet, so this slot alone keeps the
    // quest from being ready, and the single piece added below is enough to change the answer.
    quest.AddCondition(0, 4211, 1, false, 0);
    quest.AddCondition(0, 4210, 1, false, 0);
    EXPECT_FALSE(quest.IsReady());
    EXPECT_EQ(4211, quest.m_ConditionValue[4]);
    Backpack()->AddItem(4211, 1, -1, -1, false);
    EXPECT_TRUE(quest.IsReady());
}

TEST_F(QuestTest, TheConstructorAndTheRewardRules)
{
    c_Quest quest(7);
    // In these fields -1 means none. Zero would not do, since it is a real condition type.
    EXPECT_EQ(-1, quest.m_Next);
    EXPECT_EQ(-1, quest.m_NPCID);
    EXPECT_EQ(-1, quest.m_Item);
    for (int slot = 0; slot < c_Quest::k_NbConditions; ++slot)
    {
        EXPECT_EQ(-1, quest.m_ConditionType[slot]);
        // Empty slots start as not to be removed, and AddCondition sets the flag for the slots it
        // fills.
        EXPECT_TRUE(quest.m_ConditionDontRemove[slot]);
    }
    // Experience adds up over calls, 10 + 10 = 20, but coins and item exclude each other. Naming
    // an item sets the coins to 0 although 50 were passed, and the second call, with item -1, sets
    // 50 coins and clears the item.
    quest.AddReward(10, 50, 1234, 2);
    EXPECT_EQ(0, quest.m_Coin);
    EXPECT_EQ(1234, quest.m_Item);
    EXPECT_EQ(2, quest.m_Amount);
    quest.AddReward(10, 50, -1, 0);
    EXPECT_EQ(50, quest.m_Coin);
    EXPECT_EQ(20, quest.m_Exp);
    EXPECT_EQ(-1, quest.m_Item);
}

TEST_F(QuestTest, ValidityReportsTheFirstBadField)
{
    // The one quest that a next id can point to. 51 does not exist and must be reported.
    Quest(50);
    struct s_Case
    {
        const char* what;
        // Checks run in the order next quest, condition types, rewards, and stop at the first
        // failure. The last row has a missing next quest, type 7 and -1 coins, yet only
        // WrongQuestNext is sent. Types from -1 to 6 are accepted at the edges tried here, 7 and
        // -2 are not.
        int next, type, exp, coin;
        const char* event;
        const char* value;
    } cases[] = {
        {"coins 0: experience not looked at", -1, -1, -5, 0, nullptr, nullptr},
        {"next quest exists", 50, 6, 3, 4, nullptr, nullptr},
        {"negative coins", -1, -1, 3, -1, "WrongQuestCoin", "-1"},
        {"negative experience with coins", -1, -1, -3, 5, "WrongQuestExp", "-3"},
        {"a type 7 before the rewards", -1, 7, 3, -1, "WrongQuestCondition", "7"},
        {"type -2", -1, -2, 0, 0, "WrongQuestCondition", "-2"},
        {"missing next before all", 51, 7, 3, -1, "WrongQuestNext", "51"},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Called for every case because the reports are counted per case: several failing rows
        // follow each other and each expects a total of exactly one.
        test_support::KeepRequestsLocal();
        c_Quest quest(1);
        quest.m_Next = c.next;
        // The type goes into a middle slot while the others keep -1, so the check has to pass over
        // empty slots to find it.
        quest.m_ConditionType[2] = c.type;
        quest.m_Exp = c.exp;
        quest.m_Coin = c.coin;
        EXPECT_EQ(c.event == nullptr, quest.ValidData());
        int reports = StatCount("WrongQuestNext") + StatCount("WrongQuestCondition") + StatCount("WrongQuestExp") +
                      StatCount("WrongQuestCoin");
        EXPECT_EQ(c.event ? 1 : 0, reports);
        if (c.event)
        {
            EXPECT_TRUE(StatSent(c.event, c.value));
        }
    }
}

TEST_F(QuestTest, RemovingItemsTakesOnlyTheItemConditionsThatMayBeTaken)
{
    c_CountingHud* hud = new c_CountingHud();
    m_Game->m_Interface = hud;
    Backpack()->AddItem(4210, 10, -1, -1, false);
    Backpack()->AddItem(4211, 10, -1, -1, false);
    Backpack()->AddItem(5020, 10, -1, -1, false);
    c_Quest quest(1);
    // Item types 0 and 6 are taken: 10 - 3 = 7 of item 4210 and 10 - 2 = 8 of item 5020. The
    // fourth argument protects 4211, which stays at 10, and the kill condition has nothing to
    // take.
    quest.AddCondition(0, 4210, 3, false, 0);
    quest.AddCondition(0, 4211, 4, true, 0);
    quest.AddCondition(6, 5020, 2, false, 0);
    quest.AddCondition(2, 1, 5, false, 5);
    // An item condition with item -1 removes nothing and ends in the removing_item_negatif report
    // checked below.
    quest.AddCondition(0, -1, 1, false, 0);
    // Filling the backpack may have called the HUD too. Clearing here leaves only the calls made
    // by RemoveItems.
    hud->m_Calls.clear();
    quest.RemoveItems();
    EXPECT_EQ(7, Backpack()->GetItemAmountTotal(4210));
    EXPECT_EQ(10, Backpack()->GetItemAmountTotal(4211));
    EXPECT_EQ(8, Backpack()->GetItemAmountTotal(5020));
    EXPECT_TRUE(StatSent("removing_item_negatif", "16"));
    // The backpack redraws the HUD on each removal; the quest checks the hot bar last.
    ASSERT_GE(hud->m_Calls.size(), 2u);
    EXPECT_EQ("VS", hud->m_Calls.substr(hud->m_Calls.size() - 2));
}

TEST_F(QuestTest, RewardsArePaidOnceAndShownOnTheDialogue)
{
    c_RecordingDialog* dialog = new c_RecordingDialog();
    m_SceneManager.addChild(dialog);
    // The scene manager holds the dialogue from here on. The test gives up its own reference and
    // uses the pointer only while the dialogue is still a child.
    dialog->release();
    m_Player.m_Exp = 5;
    Backpack()->m_Coin = 10;
    struct s_Case
    {
        const char* what;
        // The first three numbers are what the quest offers, the last three what the player must
        // own afterwards. Item 40 is paid into the diamonds of the user and not into the backpack.
        int coin, item, amount;
        int coins, diamonds, items8075;
    } cases[] = {
        {"coins win over an item", 25, 40, 12, 35, 0, 0},
        {"diamonds", 0, 40, 12, 10, 12, 0},
        {"an item", 0, 8075, 2, 10, 0, 2},
        {"an undefined item gives nothing", 0, 7777, 1, 10, 0, 0},
        {"an amount below 1 gives nothing", 0, 8075, 0, 10, 0, 0},
        {"nothing", 0, -1, 0, 10, 0, 0},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Coins, item 8075 and diamonds are set back for each case, so the expected values are
        // absolute. Experience and the counters keep growing and are compared with the values read
        // just before the payment.
        Backpack()->m_Coin = 10;
        Backpack()->RemoveItem(8075, Backpack()->GetItemAmountTotal(8075), -1, false);
        m_User.m_Diamonds = 0;
        int quests = m_Stats.m_NbQuestCompleted;
        int accountQuests = m_Global.m_NbQuestCompleted;
        int exp = m_Player.m_Exp;
        int shown = dialog->m_Shown;
        m_Global.m_Changed = false;
        c_Quest quest(1);
        // The fields are set directly because AddReward would keep only one of coins and item, and
        // the first case needs both to show that coins win.
        quest.m_Exp = 3;
        quest.m_Coin = c.coin;
        quest.m_Item = c.item;
        quest.m_Amount = c.amount;
        quest.GiveRewards();
        EXPECT_EQ(c.coins, Backpack()->m_Coin);
        EXPECT_EQ(c.diamonds, m_User.m_Diamonds);
        EXPECT_EQ(c.items8075, Backpack()->GetItemAmountTotal(8075));
        // Experience is paid and the quest counted in every case, even where the item turns out to
        // give nothing.
        EXPECT_EQ(exp + 3, m_Player.m_Exp);
        EXPECT_EQ(quests + 1, m_Stats.m_NbQuestCompleted);
        EXPECT_EQ(accountQuests + 1, m_Global.m_NbQuestCompleted);
        // Diamonds save the account, which takes the changes with it.
        EXPECT_EQ(c.diamonds == 0, m_Global.m_Changed);
        EXPECT_EQ(shown + 1, dialog->m_Shown);
        // The dialogue receives the reward as written in the quest, not what was really paid: for
        // the undefined item it is still told 7777 and 1.
        EXPECT_EQ((std::vector<int>{3, c.coin, c.item, c.amount}), dialog->m_Last);
    }
    // Only the first case pays coins, so the totals of the whole loop are 25. Diamonds and items
    // do not count as gathered gold.
    EXPECT_EQ(25, m_Stats.m_GoldCoinGathered);
    EXPECT_EQ(25, m_Global.m_GoldCoinGathered);
}

TEST_F(QuestTest, RewardSumsStopAtTheIntLimitAndTheRewardNeedsADialogueToShow)
{
    // Each total starts at a different distance from the limit: 5, 1, 0 and 2 below it. Adding 25
    // coins or 13 diamonds would overflow an int, so each sum must stop at INT_MAX instead of
    // turning negative.
    Backpack()->m_Coin = INT_MAX - 5;
    m_Stats.m_GoldCoinGathered = INT_MAX - 1;
    m_Global.m_GoldCoinGathered = INT_MAX;
    m_User.m_Diamonds = INT_MAX - 2;
    c_Quest coins(1);
    coins.m_Coin = 25;
    coins.GiveRewards();
    EXPECT_EQ(INT_MAX, Backpack()->m_Coin);
    EXPECT_EQ(INT_MAX, m_Stats.m_GoldCoinGathered);
    EXPECT_EQ(INT_MAX, m_Global.m_GoldCoinGathered);
    c_Quest diamonds(2);
    diamonds.AddReward(0, 0, 40, 13);
    diamonds.GiveRewards();
    EXPECT_EQ(INT_MAX, m_User.m_Diamonds);
    // A treasure map goes to the player's list; the top screen is no dialogue.
    c_TreasureWorld* world = new c_TreasureWorld();
    m_Game->m_WorldMap = world;
    c_Quest map(3);
    map.AddReward(0, 0, 4023, 1);
    map.GiveRewards();
    EXPECT_EQ(1u, m_Player.m_TreasureMaps.size());
    // The pointer is cleared before the delete so that the game is not left with a destroyed world
    // when the fixture is torn down.
    m_Game->m_WorldMap = nullptr;
    delete world;
}

TEST_F(QuestTest, TheQuestElementWritesEveryConditionWithItsWord)
{
    c_Quest quest(12);
    quest.Init("quest_1_2", 13, false, true);
    quest.m_GivingQuest = true;
    // Four of the five slots are filled. The empty one leaves no element in the expected text,
    // while the reward is written even though its item is -1.
    quest.AddCondition(3, 4210, 2, false, 1);
    quest.AddCondition(1, 11, 0, false, 0);
    quest.AddCondition(4, 0, 0, false, 0);
    quest.AddCondition(5, 0, 0, false, 0);
    quest.AddReward(7, 8, -1, 0);
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<root>\n"
              "\t<Quest id=\"12\" Text=\"quest_1_2\" Next=\"13\" Repeat=\"false\" GivingQuest=\"true\" "
              "Completed=\"false\" Started=\"false\">\n"
              "\t\t<Condition Type=\"OutOfItem\" Value=\"4210\" Quantity=\"2\" Progress=\"1\"/>\n"
              "\t\t<Condition Type=\"QuestCompleted\" Value=\"11\" Quantity=\"0\" Progress=\"0\"/>\n"
              "\t\t<Condition Type=\"ConditionCompleted\" Value=\"0\" Quantity=\"0\" Progress=\"0\"/>\n"
              "\t\t<Condition Type=\"TalkTo\" Value=\"0\" Quantity=\"0\" Progress=\"0\"/>\n"
              "\t\t<Reward Exp=\"7\" Coin=\"8\" Item=\"-1\" Amount=\"0\"/>\n"
              "\t</Quest>\n</root>\n\n",
              PrintedElement(quest));
    // Only a quest with a name gets the name attribute, and it comes after all the others. The
    // quest above has none.
    c_Quest named(13);
    named.Init("quest_7_0", "quest_name_1", -1, false, false);
    EXPECT_NE(std::string::npos, PrintedElement(named).find("Started=\"false\" name=\"quest_name_1\">"));
}

TEST_F(QuestTest, TheTextIsWrappedOnceFromItsKey)
{
    c_Quest quest(1);
    quest.Init("quest_1_0", -1, false, false);
    const char* first = quest.GetText();
    ASSERT_NE(nullptr, first);
    // The same pointer proves that the wrapped text is kept in the quest and not built again on
    // each call.
    EXPECT_EQ(first, quest.GetText());
    std::string original = g_Localization->GetString("quest_1_0");
    std::string wrapped = first;
    // At most blanks became line breaks.
    std::replace(wrapped.begin(), wrapped.end(), '\n', ' ');
    // Turning the line breaks back into blanks must give the exact original, so wrapping may
    // neither add nor drop a character.
    EXPECT_EQ(original, wrapped);
    // With this language the text comes back exactly as stored, without a single line break.
    m_User.m_Language = 9;
    c_Quest japanese(2);
    japanese.Init("quest_1_0", -1, false, false);
    EXPECT_EQ(original, japanese.GetText());
}
