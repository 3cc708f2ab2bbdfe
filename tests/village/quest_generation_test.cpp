// Quest chains: their shape, the choice of the task, its quantities and every
// reward constant, with the draws scripted; then a seeded sweep that plays
// every chain through.
#include <cmath>

#include "engine/clock.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village/quest_formulas.h"
#include "village/village_tier.h"
#include "village_fixture.h"
#include "world/map.h"

namespace
{
// The draw that leaves an amount v as it is in the variation (r % m = k).
int Neutral(int v) { return (int)((float)v * 0.15f); }
}

// Fixture for chains made by villager 1. A test defines the candidates, scripts the draws, calls
// GenerateNewQuest and reads the result through Chain(): index 0 is the opening talk, 1 the task,
// 2 the reward and 3 the small talk. Draws are used strictly in order, so a change in how many the
// generator takes shifts the meaning of each later number in a script.
class QuestGenerationTest : public VillageTest
{
protected:
    void SetUp() override
    {
        VillageTest::SetUp();
        CreateGameTables();
        SmallMap("Zone1", 4, 4, true);
        // Fixes the ids of the first chain at 100 to 103.
        m_World.SetNextQuestID(100);
        m_Giver = Villager(1, 0);
    }
    // Defines an item and marks it as found by the player. The pools need both: a plain Item() is
    // defined but not eligible.
    c_ObjectList* Known(int id, int type, int minLevel, int diamond = 1)
    {
        c_ObjectList* object = Item(id, type, minLevel, diamond);
        m_Player.m_ObjectsFound[id] = true;
        return object;
    }
    // The villager's quests in list order.
    std::vector<c_Quest*> Chain()
    {
        // The pointers belong to the game's table. Generating again deletes the old chain, so call
        // this anew after each GenerateNewQuest.
        std::vector<c_Quest*> chain;
        for (int id : m_Giver->m_QuestIDs)
            chain.push_back(FindQuestByID(id));
        return chain;
    }
    c_NPC* m_Giver = nullptr;
};

TEST_F(QuestGenerationTest, AKillChainOfFourConsecutiveQuests)
{
    Monster(13, 1);
    // The first draw picks the kind (0 bring, 1 craft, 2 kill) and the second the opening text,
    // here quest_3_5. The fifth picks the monster and the sixth the quantity, 5 + 7 = 12. Past its
    // end this script goes on giving 0.
    Draws({2, 5, 99, 1, 0, 7, 0});
    m_Giver->GenerateNewQuest();
    std::vector<c_Quest*> chain = Chain();
    ASSERT_EQ(4u, chain.size());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(100 + i, chain[i]->m_ID);
        EXPECT_EQ(1, chain[i]->m_NPCID);
        EXPECT_FALSE(chain[i]->m_Completed || chain[i]->m_Started || chain[i]->m_Self);
    }
    EXPECT_EQ(104, m_World.GetNextQuestID());
    EXPECT_STREQ("quest_3_5", chain[0]->m_TextKey);
    EXPECT_TRUE(chain[0]->m_GivingQuest);
    EXPECT_STREQ("quest_7_0", chain[1]->m_TextKey);
    EXPECT_STREQ("quest_name_3", chain[1]->m_NameKey);
    // The task alone links forward, to the reward quest; the other three keep -1.
    EXPECT_EQ(102, chain[1]->m_Next);
    EXPECT_EQ(2, chain[1]->m_ConditionType[0]);
    EXPECT_EQ(13, chain[1]->m_ConditionValue[0]);
    EXPECT_EQ(12, chain[1]->m_ConditionQuantity[0]);
    EXPECT_FALSE(chain[1]->m_ConditionDontRemove[0]);
    EXPECT_STREQ("quest_6_1", chain[2]->m_TextKey);
    // Condition type 1 waits for another quest: the reward opens once task 101 is completed.
    EXPECT_EQ(1, chain[2]->m_ConditionType[0]);
    EXPECT_EQ(101, chain[2]->m_ConditionValue[0]);
    EXPECT_STREQ("quest_4_0", chain[3]->m_TextKey);
    EXPECT_TRUE(chain[3]->m_Repeat);
    EXPECT_EQ(-1, chain[0]->m_Next);
    EXPECT_EQ(-1, chain[3]->m_Next);
    // x = 12: coins int(6^1.1 x 1.5) = 10, experience int(12^1.7 / 3) = 22, both varied by the zero draws.
    EXPECT_EQ(10 - 1, chain[2]->m_Coin);
    // A variation draw of 0 gives the lowest result, 15 percent less with the fraction dropped: 22
    // x 0.15 = 3.3 takes off 3, and 10 x 0.15 = 1.5 takes off 1.
    EXPECT_EQ(22 - 3, chain[2]->m_Exp);
    EXPECT_EQ(-1, chain[2]->m_Item);
    // The seven scripted draws and three more zeros: two variations, the choice of reward and one
    // last draw.
    EXPECT_EQ(10, DrawsTaken());
}

TEST_F(QuestGenerationTest, KillChainsPreferMonstersKilledInThisGame)
{
    Monster(13, 1);
    Monster(14, 1);
    Monster(15, 1)->m_Boss = true;
    Monster(16, 1)->m_Chicken = true;
    Monster(146, 1);
    Monster(17, 1, -1);
    Monster(10014, 1);
    // Boss 15 and variant 10014 have more kills than 14 and still must not enter the preferred
    // pool.
    m_Stats.m_MonstersKilled[14] = 1;
    m_Stats.m_MonstersKilled[15] = 3;
    m_Stats.m_MonstersKilled[10014] = 3;
    // The last of the pool: 14 is the only one killed.
    Draws({2, 0, 0, 0, 5});
    // The fifth draw is 5, and 5 % 1 = 0 in a pool of one.
    m_Giver->GenerateNewQuest();
    EXPECT_EQ(14, Chain()[1]->m_ConditionValue[0]);
    // Without kills: 13 and 14; a variant (its kills count for its kind), the
    // quest beasts 146..149, bosses, chickens and monsters that never spawn are left out.
    m_Stats.m_MonstersKilled.clear();
    for (int draw : {0, 1, 2, 3})
    {
        // With two candidates the fifth draw counts modulo 2, so 0 and 2 give 13, 1 and 3 give 14.
        Draws({2, 0, 0, 0, draw});
        m_Giver->GenerateNewQuest();
        EXPECT_EQ(draw % 2 == 0 ? 13 : 14, Chain()[1]->m_ConditionValue[0]) << draw;
    }
}

TEST_F(QuestGenerationTest, TheLevelTiers)
{
    // Six levels make a tier: 1 to 6 are tier 1, 7 starts tier 2 and 13 tier 3. Levels above 60
    // count as 60, which is tier 10. The window of accepted levels runs from tier - 3 to tier + 1,
    // so tier 3 takes 0 to 4.
    struct
    {
        int level;
        float tier;
        int low, high;
    } cases[] = {{1, 1, -2, 2}, {6, 1, -2, 2}, {7, 2, -1, 3}, {13, 3, 0, 4}, {60, 10, 7, 11}, {75, 10, 7, 11}};
    for (auto c : cases)
    {
        s_VillageTier tier = VillageTier(c.level);
        EXPECT_EQ(c.tier, tier.m_Tier) << c.level;
        // Both ends of the window are inside it; the next line tries one step beyond each.
        EXPECT_TRUE(tier.InWindow(c.low) && tier.InWindow(c.high)) << c.level;
        EXPECT_FALSE(tier.InWindow(c.low - 1) || tier.InWindow(c.high + 1)) << c.level;
    }
    EXPECT_EQ(60, VillageTier(75).m_Capped);
}

TEST_F(QuestGenerationTest, BringingItemsAndItsReward)
{
    // x = 2 x 10 = 20: coins int(2 x 10^1.1) = 25, experience int(20^1.7 / 3) = 54.
    EXPECT_EQ(25, OwnItemCoins(20));
    EXPECT_EQ(54, ChainExperience(20));
    Known(4210, 30, 2);
    // The fifth draw of 1 asks for a single item and the seventh gives 5 + 5 = 10 of it. Next come
    // the two variations, set to change nothing. The 74 is the last reward draw that still pays
    // coins in a bring chain.
    Draws({0, 3, 0, 0, 1, 0, 5, Neutral(25), Neutral(54), 74, 0});
    m_Giver->GenerateNewQuest();
    std::vector<c_Quest*> chain = Chain();
    ASSERT_EQ(4u, chain.size());
    EXPECT_STREQ("quest_1_3", chain[0]->m_TextKey);
    EXPECT_STREQ("quest_name_1", chain[1]->m_NameKey);
    EXPECT_EQ(0, chain[1]->m_ConditionType[0]);
    EXPECT_EQ(4210, chain[1]->m_ConditionValue[0]);
    EXPECT_EQ(10, chain[1]->m_ConditionQuantity[0]);
    EXPECT_EQ(-1, chain[1]->m_ConditionType[1]);
    EXPECT_EQ(25, chain[2]->m_Coin);
    EXPECT_EQ(54, chain[2]->m_Exp);
    // The diamond price raises x: 2 makes it 24, 3 or more 30.
    struct
    {
        int diamond, x;
    } prices[] = {{2, 24}, {3, 30}, {7, 30}};
    for (auto p : prices)
    {
        SCOPED_TRACE(p.diamond);
        // Defines 4210 again with another diamond price; level and quantity stay, so x changes by
        // the price alone.
        Known(4210, 30, 2, p.diamond);
        int coins = OwnItemCoins(p.x);
        int exp = ChainExperience(p.x);
        Draws({0, 0, 0, 0, 1, 0, 5, Neutral(coins), Neutral(exp), 0, 0});
        m_Giver->GenerateNewQuest();
        EXPECT_EQ(coins, Chain()[2]->m_Coin);
        EXPECT_EQ(exp, Chain()[2]->m_Exp);
    }
}

TEST_F(QuestGenerationTest, ThePoolOfItemsToBring)
{
    // Level 13 is tier 3, window 0 to 4. 4211 and 4212 stand on its two ends. The others each miss
    // one condition: 4213 was not found, 4214 has a m_GiveItem, 4215 is of type 17, and 4216 and
    // 4217 are one level outside.
    m_Player.m_Level = 13;
    Known(4210, 30, 3);
    Known(4211, 16, 0);
    Known(4212, 30, 4);
    Item(4213, 30, 3);
    Known(4214, 30, 3)->m_GiveItem = 4210;
    Known(4215, 17, 3);
    Known(4216, 30, -1);
    Known(4217, 16, 5);
    // Draw the last of the pool: ids ascending, 4210, 4211, 4212.
    Draws({0, 0, 0, 0, 1, 2, 0, 0});
    m_Giver->GenerateNewQuest();
    EXPECT_EQ(4212, Chain()[1]->m_ConditionValue[0]);
    Draws({0, 0, 0, 0, 1, 3, 0, 0});
    m_Giver->GenerateNewQuest();
    EXPECT_EQ(4210, Chain()[1]->m_ConditionValue[0]) << "3 % 3 is the first";
    // With nothing known the player is asked for stones.
    for (int id : {4210, 4211, 4212, 4214, 4216, 4217})
        m_Player.m_ObjectsFound[id] = false;
    // 4215 is still marked as found, but its type keeps it out, so the pool is empty and item 4200
    // is used. The fifth draw of 0 would ask for two items.
    Draws({0});
    m_Giver->GenerateNewQuest();
    EXPECT_EQ(4200, Chain()[1]->m_ConditionValue[0]);
    EXPECT_EQ(-1, Chain()[1]->m_ConditionType[1]) << "a pool of one item never makes two steps";
}

TEST_F(QuestGenerationTest, TwoStepsStackTheirOutcomes)
{
    Known(4210, 30, 1);
    Known(4211, 30, 1);
    // x = 5: coins 4 and experience 5 are varied; second step item 40 x 12.
    int c = OwnItemCoins(5), e = ChainExperience(5);
    // The fifth draw of 0 asks for two items. The first step takes index 0 and its reward draw of
    // 10 pays coins; the second takes index 1 and its 80 pays an item, with 10 + 2 = 12 pieces.
    Draws({0, 0, 0, 0, 0, 0, 0, Neutral(c), Neutral(e), 10, 1, 0, Neutral(c), Neutral(e), 80, 1, 2, 0});
    m_Giver->GenerateNewQuest();
    c_Quest* task = Chain()[1];
    c_Quest* reward = Chain()[2];
    EXPECT_EQ(4210, task->m_ConditionValue[0]);
    EXPECT_EQ(4211, task->m_ConditionValue[1]);
    // Experience adds up over the steps, while coins and item exclude each other: the later
    // outcome wipes the earlier one.
    EXPECT_EQ(2 * e, reward->m_Exp);
    EXPECT_EQ(0, reward->m_Coin);
    EXPECT_EQ(40, reward->m_Item);
    EXPECT_EQ(12, reward->m_Amount);
    // An item first, coins after: the item goes, the second coins stay.
    Draws({0, 0, 0, 0, 0, 1, 0, Neutral(c), Neutral(e), 75, 0, 0, 0, Neutral(c), Neutral(e), 0, 0});
    // Here the first step takes index 1 and draws 75, the lowest value that pays an item; the
    // second draws 0 and pays coins.
    m_Giver->GenerateNewQuest();
    reward = Chain()[2];
    EXPECT_EQ(4211, Chain()[1]->m_ConditionValue[0]);
    EXPECT_EQ(-1, reward->m_Item);
    EXPECT_EQ(c, reward->m_Coin);
    EXPECT_EQ(0, reward->m_Amount);
}

TEST_F(QuestGenerationTest, ASecondItemThatCannotBeFoundEndsTheChainWithoutSmallTalk)
{
    Known(4210, 30, 1);
    Known(4211, 30, 1);
    // Ten draws up to the second step, then 500 duplicates (index 0).
    Draws({0});
    m_Giver->GenerateNewQuest();
    EXPECT_EQ(3u, m_Giver->m_QuestIDs.size());
    EXPECT_TRUE(StatSent("ProtectionQuest1", "0"));
    EXPECT_EQ(10 + 500, DrawsTaken());
    EXPECT_EQ(1, Chain()[1]->m_ConditionValue[0] == 4210 ? 1 : 0);
    // The task keeps its first condition only and can still be completed.
    EXPECT_EQ(-1, Chain()[1]->m_ConditionType[1]);
    EXPECT_TRUE(m_Game->ValidNPCsData());
    // 499 duplicates and then the other item: the chain is whole.
    std::vector<int> draws(10 + 499, 0);
    draws.push_back(1);
    // The draws after the second item come from the seeded generator, because this check does not
    // depend on their values.
    DrawsThenSeed(draws, 7);
    m_Giver->GenerateNewQuest();
    EXPECT_EQ(4u, m_Giver->m_QuestIDs.size());
    EXPECT_EQ(4211, Chain()[1]->m_ConditionValue[1]);
}

TEST_F(QuestGenerationTest, CraftingAnItemOfValue200AtTier3)
{
    m_Player.m_Level = 13;
    // Nothing of Type 17 is known: the fallback 5000, worth 200.
    Item(5000, 1, 2, 100);
    // Guards the numbers below, which hold only for a value of 200.
    ASSERT_EQ(200, m_Game->m_Objects[5000]->GetValue(true));
    int e = CraftExperience(72);
    // 1 picks crafting and 2 the opening text. After the item's draw come the two variations, then
    // a reward draw of 0, which keeps the coins.
    Draws({1, 2, 0, 0, 0, Neutral(24), Neutral(e), 0, 0});
    m_Giver->GenerateNewQuest();
    std::vector<c_Quest*> chain = Chain();
    EXPECT_STREQ("quest_2_2", chain[0]->m_TextKey);
    EXPECT_STREQ("quest_name_2", chain[1]->m_NameKey);
    EXPECT_EQ(6, chain[1]->m_ConditionType[0]);
    EXPECT_EQ(5000, chain[1]->m_ConditionValue[0]);
    EXPECT_EQ(1, chain[1]->m_ConditionQuantity[0]);
    EXPECT_EQ(24, chain[2]->m_Coin);
    // The experience is varied first and doubled afterwards, so the neutral draw is taken for e
    // and not for 2 * e.
    EXPECT_EQ(2 * e, chain[2]->m_Exp);
}

TEST_F(QuestGenerationTest, TheRewardTableOfCraftAndKillChains)
{
    // A craft of value 1: y = 10, coins 3 and experience 4 without variation.
    Known(5020, 17, 1);
    // The rows stand on the edges of the bands of the reward draw. At level 8: 0 to 29 coins, 30
    // to 44 item 40, 45 to 64 item 4023, 65 to 84 item 8075 or 40 by a further draw, 85 to 99 one
    // of 8300 to 8304. At level 7 the bands are 0 to 39 coins, 40 to 59 item 40, 60 to 79 the
    // mixed one and 80 to 99 the last; none gives 4023.
    struct s_Case
    {
        int level;
        std::vector<int> draws;
        int coins, item, amount;
    } cases[] = {
        {8, {0}, 3, -1, 0},        {8, {29}, 3, -1, 0},         {8, {30, 2}, 0, 40, 12},
        {8, {44, 3}, 0, 40, 13},   {8, {45}, 0, 4023, 1},       {8, {64}, 0, 4023, 1},
        {8, {65, 0}, 0, 8075, 1},  {8, {84, 1, 3}, 0, 40, 13},  {8, {70, 2, 0}, 0, 40, 10},
        {8, {85, 4}, 0, 8304, 1},  {8, {99, 0}, 0, 8300, 1},    {7, {39}, 3, -1, 0},
        {7, {40, 4}, 0, 40, 19},   {7, {59, 0}, 0, 40, 15},     {7, {60, 0}, 0, 8075, 1},
        {7, {79, 1, 1}, 0, 40, 11}, {7, {65, 2, 2}, 0, 40, 17}, {7, {80, 1}, 0, 8301, 1},
        {7, {99, 3}, 0, 8303, 1},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " r " << c.draws[0]);
        m_Player.m_Level = c.level;
        // Kind, text, two more draws and the item. The reward draw follows directly, because coins
        // of 3 and experience of 2, later doubled to 4, are too small to take a variation draw.
        std::vector<int> draws = {1, 0, 0, 0, 0};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        draws.push_back(0);
        Draws(draws);
        m_Giver->GenerateNewQuest();
        c_Quest* reward = Chain()[2];
        EXPECT_EQ(10, Chain()[1]->m_ConditionQuantity[0]);
        EXPECT_EQ(4, reward->m_Exp);
        EXPECT_EQ(c.coins, reward->m_Coin);
        EXPECT_EQ(c.item, reward->m_Item);
        EXPECT_EQ(c.amount, reward->m_Amount);
        // An exact count shows that each reward takes just the draws listed for it, plus the
        // closing one.
        EXPECT_EQ((int)draws.size(), DrawsTaken());
    }
}

TEST_F(QuestGenerationTest, TheExponentsAreSinglePrecisionRaisedInDouble)
{
    // 1.7 as a float is slightly larger than as a double, enough to lift this result over a whole
    // number. Changing the type of the exponent would alter rewards.
    EXPECT_EQ(6638, ChainExperience(338));
    EXPECT_EQ(6637, (int)(std::pow(338.0, 1.7) / 3.0));
    // x is halved as an integer: 11 / 2 = 5 and 2 x 5^1.1 is about 11.7, so 11. Halving to 5.5
    // would give 13.
    EXPECT_EQ(11, OwnItemCoins(11));
    EXPECT_EQ(10, KillCoins(12));
    EXPECT_EQ(73, CraftExperience(72));
}

TEST_F(QuestGenerationTest, RewardsOfLevelZeroOrWorthlessTasksStillCompleteTheChain)
{
    // Each would give no experience, and the dialogue pays only experience of 1 or more.
    Known(4224, 30, 0);
    Draws({0, 0, 0, 0, 1, 0, 0, 0, 0});
    m_Giver->GenerateNewQuest();
    // Experience is raised to at least 1; coins have no such floor and stay 0.
    EXPECT_EQ(1, Chain()[2]->m_Exp);
    EXPECT_EQ(0, Chain()[2]->m_Coin);
    // A craft worth nothing is asked ten times instead of dividing by zero.
    Known(5031, 17, 1, 0);
    ASSERT_EQ(0, m_Game->m_Objects[5031]->GetValue(true));
    Draws({1, 0, 0, 0, 0, 0, 0});
    m_Giver->GenerateNewQuest();
    EXPECT_EQ(10, Chain()[1]->m_ConditionQuantity[0]);
    EXPECT_EQ(1, Chain()[2]->m_Exp);
    // A monster of level 0.
    Monster(13, 0);
    Draws({2, 0, 0, 0, 0, 0, 0, 0});
    m_Giver->GenerateNewQuest();
    EXPECT_EQ(13, Chain()[1]->m_ConditionValue[0]);
    EXPECT_EQ(1, Chain()[2]->m_Exp);
}

TEST_F(QuestGenerationTest, NoMonsterInTheTierMakesABringChain)
{
    // Level 9 fits the window from tier 8 on only, so the pool of monsters is empty here.
    Monster(13, 9);
    Known(4210, 30, 1);
    // The 2 asks for a kill chain. The kind changes to bringing without a new draw, so the 3 is
    // read as the opening text.
    Draws({2, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    m_Giver->GenerateNewQuest();
    std::vector<c_Quest*> chain = Chain();
    ASSERT_EQ(4u, chain.size());
    EXPECT_STREQ("quest_1_3", chain[0]->m_TextKey) << "no draw was spent on the monsters";
    EXPECT_STREQ("quest_name_1", chain[1]->m_NameKey);
    EXPECT_EQ(4210, chain[1]->m_ConditionValue[0]);
    EXPECT_TRUE(StatSent("QuestNoMonsterInTier", "1"));
}

// Every chain, over levels 1 to 99 and pools of none, one and many, is sound
// and pays exactly its reward once when played through. Seed 20240611.
class QuestChainSweep : public QuestGenerationTest
{
protected:
    // Definitions with one candidate of each kind in the tier, or none at all.
    void Definitions(int pools, int level)
    {
        // The table owns its definitions, so each is deleted before the map is cleared. Quests
        // hold ids, not pointers, and are not affected.
        for (auto& entry : m_Game->m_Objects)
            delete entry.second;
        m_Game->m_Objects.clear();
        for (auto& entry : m_Game->m_Monsters)
            delete entry.second;
        m_Game->m_Monsters.clear();
        if (pools == 2)
        {
            UseContentPack();
            for (auto& entry : m_Game->m_Objects)
                m_Player.m_ObjectsFound[entry.first] = true;
            return;
        }
        // The two fallback items, 4200 and 5000, and the items a reward can name. They are defined
        // but not marked as found here, so none of them joins a pool.
        for (int id : {4200, 5000, 40, 4023, 8075, 8300, 8301, 8302, 8303, 8304})
            Item(id, 1, 1, 1);
        if (pools == 0)
            return;
        int tier = (int)VillageTier(level).m_Tier;
        // An item whose level equals the tier lies inside the window at each tier, since that runs
        // from tier - 3 to tier + 1.
        Known(4210, 30, tier);
        Known(5020, 17, tier);
        Monster(13, tier);
    }
};

TEST_F(QuestChainSweep, EveryChainIsSoundAndPaysOnce)
{
    c_TreasureWorld* world = new c_TreasureWorld();
    m_Game->m_WorldMap = world;
    // Removes any scripted source so that the seed decides the draws and a failing round can be
    // repeated.
    eng::Random::setSource(nullptr);
    eng::Random::seed(20240611);
    int kinds[3][3] = {};
    for (int pools = 0; pools < 3; ++pools)
    {
        for (int level = 1; level <= 99; ++level)
        {
            SCOPED_TRACE(testing::Message() << "pools " << pools << " level " << level);
            m_Player.m_Level = level;
            // Back to zero, so the experience held after the reward can be compared with the
            // reward itself.
            m_Player.m_Exp = 0;
            Definitions(pools, level);
            int before = m_World.GetNextQuestID();
            // Read before generating, because the new chain is itself entered in the table. The
            // last key is the highest id.
            int highest = m_Game->m_Quests.empty() ? -1 : m_Game->m_Quests.rbegin()->first;
            m_Giver->GenerateNewQuest();
            std::vector<c_Quest*> chain = Chain();
            // Three is allowed as well as four: a chain whose second item was not found has no
            // small talk. The assertion also guards the indexing below.
            ASSERT_GE(chain.size(), 3u);
            for (size_t i = 0; i < chain.size(); ++i)
            {
                EXPECT_EQ(before + (int)i, chain[i]->m_ID);
                EXPECT_GT(chain[i]->m_ID, highest);
            }
            c_Quest* task = chain[1];
            c_Quest* reward = chain[2];
            EXPECT_EQ(reward->m_ID, task->m_Next);
            EXPECT_EQ(1, reward->m_ConditionType[0]);
            EXPECT_EQ(task->m_ID, reward->m_ConditionValue[0]);
            int kind = task->m_ConditionType[0] == 0 ? 0 : task->m_ConditionType[0] == 6 ? 1 : 2;
            kinds[pools][kind]++;
            // Conditions fill the five slots from the front, and the first -1 ends them.
            for (int slot = 0; slot < 5 && task->m_ConditionType[slot] != -1; ++slot)
            {
                int value = task->m_ConditionValue[slot];
                bool defined = kind == 2 ? m_Game->m_Monsters.count(value) == 1 : FindObjectDefinition(value) != nullptr;
                EXPECT_TRUE(defined) << value;
                EXPECT_GE(task->m_ConditionQuantity[slot], 1);
                EXPECT_LE(task->m_ConditionQuantity[slot], 12);
            }
            EXPECT_GE(reward->m_Exp, 1);
            EXPECT_TRUE(reward->m_Item == -1 || FindObjectDefinition(reward->m_Item));
            EXPECT_TRUE(m_Game->ValidNPCsData());

            // Accept, meet the task, complete it, then read the follow-up.
            chain[0]->m_Completed = true;
            task->m_Started = true;
            c_Chest* backpack = m_Player.GetBackpack();
            for (int slot = 0; slot < 5 && task->m_ConditionType[slot] != -1; ++slot)
            {
                // Kills are reported one by one through the game, while items to bring or craft
                // are simply put into the backpack.
                if (kind == 2)
                    for (int k = 0; k < task->m_ConditionQuantity[slot]; ++k)
                        m_Game->AddKillForQuest(task->m_ConditionValue[slot]);
                else
                    backpack->AddItem(task->m_ConditionValue[slot], task->m_ConditionQuantity[slot], -1, -1, false);
            }
            // Meeting the conditions is not enough to move on: the villager offers the task until
            // it is marked completed, then the reward.
            EXPECT_EQ(task->m_ID, m_Giver->GetQuest());
            task->m_Completed = true;
            ASSERT_EQ(reward->m_ID, m_Giver->GetQuest());
            int coins = backpack->m_Coin;
            int diamonds = m_User.m_Diamonds;
            int maps = (int)m_Player.m_TreasureMaps.size();
            // The item may be -1, which must not be looked up in the backpack.
            int items = reward->m_Item > 0 ? backpack->GetItemAmountTotal(reward->m_Item) : 0;
            int quests = m_Stats.m_NbQuestCompleted;
            int startLevel = m_Player.m_Level;
            // The balances above are taken before this call, and the task's items are removed only
            // after the reward has been paid.
            reward->GiveRewards();
            task->RemoveItems();
            reward->m_Completed = true;
            EXPECT_EQ(quests + 1, m_Stats.m_NbQuestCompleted);
            EXPECT_EQ(coins + reward->m_Coin, backpack->m_Coin);
            // Item 40 is paid as diamonds to the user and 4023 as a treasure map, so neither is
            // looked for in the backpack.
            EXPECT_EQ(diamonds + (reward->m_Item == 40 ? reward->m_Amount : 0), m_User.m_Diamonds);
            EXPECT_EQ(maps + (reward->m_Item == 4023 ? 1 : 0), (int)m_Player.m_TreasureMaps.size());
            if (reward->m_Item > 0 && reward->m_Item != 40 && reward->m_Item != 4023)
            {
                EXPECT_EQ(items + reward->m_Amount, backpack->GetItemAmountTotal(reward->m_Item));
            }
            // The plain comparison holds only if the reward caused no level-up; level 99 is left
            // out too.
            if (startLevel == m_Player.m_Level && startLevel < 99)
            {
                EXPECT_EQ(reward->m_Exp, m_Player.m_Exp);
            }
            for (int slot = 0; kind != 2 && slot < 5 && task->m_ConditionType[slot] != -1; ++slot)
                EXPECT_EQ(0, backpack->GetItemAmountTotal(task->m_ConditionValue[slot]));
            // Only the small talk is left to offer.
            EXPECT_EQ(chain.size() == 4 ? chain[3]->m_ID : -1, m_Giver->GetQuest());
            // Empties the backpack so that the next round starts from zero and the check for
            // removed items stays exact.
            for (size_t i = 0; i < backpack->m_ItemID.size(); ++i)
                backpack->m_ItemID[i] = -1, backpack->m_Nb[i] = 0;
        }
    }
    // Without pools no monster is defined, so kill chains must not occur at all; with pools each
    // kind must have come up at least once.
    for (int pools = 0; pools < 3; ++pools)
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(pools > 0 || kind < 2, kinds[pools][kind] > 0) << pools << " " << kind;
    // Clears the game's pointer first, so it is not left pointing at the deleted world.
    m_Game->m_WorldMap = nullptr;
    delete world;
}
