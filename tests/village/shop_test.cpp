// Shop stock: the first fill and the restocks by villager type, draws scripted;
// then 10,000 seeded fills and restocks over the content pack.
#include <set>

#include "app/localization.h"
#include "engine/clock.h"
#include "game/object_list.h"
#include "village/npc.h"
#include "village_fixture.h"

namespace
{
std::vector<int> Items(const c_NPC& npc)
{
    std::vector<int> items;
    for (const s_ShopItem& row : npc.m_Shop)
        items.push_back(row.item);
    return items;
}
}

class ShopTest : public VillageTest
{
protected:
    void SetUp() override
    {
        VillageTest::SetUp();
        for (int id = 8800; id <= 8819; ++id)
            Item(id, 36, 0);
    }
    // n items of the type from the id on, minimum level 1, worth 1 (price 2).
    void Pool(int first, int n, int type, int minLevel = 1, int diamond = 1)
    {
        for (int id = first; id < first + n; ++id)
            Item(id, type, minLevel, diamond);
    }
};

TEST_F(ShopTest, ANewGeneralStore)
{
    Item(4000, 1, 1, 3);
    Pool(4300, 25, 30);
    c_NPC* shop = Villager(1, 1);
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i)
    {
        draws.push_back(i);
        draws.push_back(i);
    }
    draws.push_back(3);
    Draws(draws);
    shop->GenerateNewShop();
    ASSERT_EQ(12u, shop->m_Shop.size());
    EXPECT_EQ(4000, shop->m_Shop[0].item);
    EXPECT_EQ(3, shop->m_Shop[0].cost);
    EXPECT_EQ(-1, shop->m_Shop[0].amount);
    for (int i = 0; i < 10; ++i)
    {
        const s_ShopItem& row = shop->m_Shop[1 + i];
        EXPECT_EQ(4300 + i, row.item);
        EXPECT_EQ(2, row.cost);
        EXPECT_EQ(10 + i, row.amount);
    }
    EXPECT_EQ(8803, shop->m_Shop[11].item);
    EXPECT_EQ(750, shop->m_Shop[11].cost);
    EXPECT_EQ(1, shop->m_Shop[11].amount);
    EXPECT_EQ(21, DrawsTaken());
}

TEST_F(ShopTest, ThePoolsByType)
{
    m_Player.m_Level = 13;  // T = 3
    struct s_Case
    {
        int type;
        std::function<void()> define;
        std::vector<int> pool;
    } cases[] = {
        {1,
         [this] {
             Item(4300, 30, 2);
             Item(4301, 16, 3);             // m = T, unknown
             Item(4302, 30, 3)->m_Diamond = 6;
             Item(4213, 30, 1);
             Item(4303, 30, 1, 1, 4300);
             Item(4304, 30, 5);
             Item(4305, 17, 1);
             Item(4306, 16, 3);
             m_Player.m_ObjectsFound[4306] = true;
         },
         {4300, 4306}},
        {2,
         [this] {
             Item(101, 22, 2);
             Item(102, 5, 3);
             Item(103, 22, 3);
             Item(104, 27, 1);
             Item(105, 28, 3);
             Item(106, 23, 4);
         },
         {101, 102}},
        {3,
         [this] {
             Item(3202, 1, 1);
             Item(3203, 1, 1);
             Item(5040, 34, 9);
             Item(5049, 2, 1);
         },
         {3202, 5040, 5049}},
        {4,
         [this] {
             Item(500, 9, 1);
             Item(1022, 9, 1);
             Item(1630, 9, 1);
             Item(2606, 9, 1, 0, 3002);
             Item(2608, 1, 1);
             Item(2700, 9, 50);
         },
         {500, 2608, 2700}},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        for (auto& entry : m_Game->m_Objects)
            delete entry.second;
        m_Game->m_Objects.clear();
        c.define();
        c_NPC* shop = Villager(1, c.type);
        // Draw each index in turn; the first fill takes them all.
        std::vector<int> draws;
        for (size_t i = 0; i < 10; ++i)
        {
            draws.push_back((int)i);
            draws.push_back(0);
        }
        Draws(draws);
        shop->GenerateNewShop();
        EXPECT_EQ(c.pool, Items(*shop));
    }
}

TEST_F(ShopTest, ANewSmithWithThreeCandidates)
{
    Pool(110, 3, 22, 1, 2);
    c_NPC* shop = Villager(1, 2);
    Draws({0, 0, 0, 1, 2});
    shop->GenerateNewShop();
    ASSERT_EQ(3u, shop->m_Shop.size());
    for (const s_ShopItem& row : shop->m_Shop)
    {
        EXPECT_EQ(4, row.cost);
        EXPECT_EQ(1, row.amount);
    }
    EXPECT_EQ((std::vector<int>{110, 111, 112}), Items(*shop));
}

TEST_F(ShopTest, TheFixedShopsAndTheAlchemistsFirstRow)
{
    for (int id : {37, 38, 3000, 3003, 3103, 3109})
        Item(id, 1, 1);
    Item(5018, 1, 2, 2);
    Pool(5040, 8, 34, 1, 1);
    c_NPC* tokens = Villager(1, 6);
    c_NPC* seeds = Villager(2, 7);
    c_NPC* alchemist = Villager(3, 3);
    Draws({0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5});
    for (c_NPC* shop : {tokens, seeds, alchemist})
        shop->GenerateNewShop();
    EXPECT_EQ((std::vector<int>{37, 38}), Items(*tokens));
    EXPECT_EQ((std::vector<int>{3000, 3003, 3103, 3109}), Items(*seeds));
    EXPECT_EQ(15, seeds->m_Shop[3].cost);
    EXPECT_EQ(-1, seeds->m_Shop[3].amount);
    ASSERT_EQ(6u, alchemist->m_Shop.size());
    EXPECT_EQ(5018, alchemist->m_Shop[0].item);
    EXPECT_EQ(8, alchemist->m_Shop[0].cost);
    EXPECT_EQ(3, alchemist->m_Shop[1].cost);
    // The token and seed shops keep their first stock for ever.
    tokens->GenerateNewShop();
    seeds->GenerateNewShop();
    EXPECT_EQ(2u, tokens->m_Shop.size());
    EXPECT_EQ(4u, seeds->m_Shop.size());
    // An alchemist restocks every row but the first.
    eng::Random::setSource(nullptr);
    eng::Random::seed(17);
    for (int i = 0; i < 200; ++i)
    {
        alchemist->GenerateNewShop();
        ASSERT_EQ(5018, alchemist->m_Shop[0].item);
        ASSERT_EQ(-1, alchemist->m_Shop[0].amount);
        ASSERT_LE(alchemist->m_Shop.size(), 6u);
    }
    // Without their definitions the first rows are left out.
    delete m_Game->m_Objects[5018];
    m_Game->m_Objects.erase(5018);
    c_NPC* another = Villager(4, 3);
    another->GenerateNewShop();
    EXPECT_EQ(5u, another->m_Shop.size());
}

TEST_F(ShopTest, AGeneralStoreRestock)
{
    Item(4000, 1, 1, 1);
    Pool(4300, 6, 30);
    c_NPC* shop = Villager(1, 1);
    for (int id : {4300, 4301, 4302, 4303})
        shop->AddShop(id, 2, 20);
    shop->m_Shop[0] = s_ShopItem{4000, 1, -1};
    shop->m_Shop[1].amount = 7;
    // Rows a = 1 and b = 2; row 1 sells 7 and is refilled, row 2 sells 5;
    // the new item 4304 at 10 + 6 pieces, an appended 4305, no scroll.
    shop->AddShop(4303, 2, 20);
    shop->m_Shop[4].item = 8805;
    Item(8805, 36, 0);
    Draws({0, 1, 2, 0, 4, 6, 5, 0, 1});
    shop->GenerateNewShop();
    EXPECT_EQ((std::vector<int>{4000, 4304, 4302, 4303, 8805, 4305}), Items(*shop));
    EXPECT_EQ(16, shop->m_Shop[1].amount);
    EXPECT_EQ(15, shop->m_Shop[2].amount);
    EXPECT_EQ(10, shop->m_Shop[5].amount);
    // The collection scroll is never sold down (rows a = 4, b = 1).
    Draws({3, 0, 5, 5});
    shop->GenerateNewShop();
    EXPECT_EQ(8805, shop->m_Shop[4].item);
    EXPECT_EQ(20, shop->m_Shop[4].amount);
    EXPECT_EQ(6, shop->m_Shop[1].amount);
}

TEST_F(ShopTest, ADrawFailsAfter499FruitlessDraws)
{
    Item(4000, 1, 1, 1);
    Pool(4210, 2, 30);
    c_NPC* shop = Villager(1, 1);
    shop->AddShop(4000, 1, -1);
    shop->AddShop(4210, 2, 20);
    std::vector<int> draws(498, 0);
    draws.push_back(1);
    draws.push_back(0);
    Draws(draws);
    shop->GenerateNewShop();
    EXPECT_EQ((std::vector<int>{4000, 4210, 4211}), Items(*shop));
    EXPECT_FALSE(StatSent("ProtectionQuest7", "0"));
    EXPECT_TRUE(StatSent("ProtectionQuest8", "0"));
    EXPECT_EQ(498 + 2 + 499, DrawsTaken());
    // 499 in a row: the first draw already fails.
    shop->m_Shop.pop_back();
    Draws({0});
    shop->GenerateNewShop();
    EXPECT_TRUE(StatSent("ProtectionQuest7", "0"));
    EXPECT_EQ(499, DrawsTaken());
    EXPECT_EQ(2u, shop->m_Shop.size());
}

TEST_F(ShopTest, AFailedReplacementDropsItsRow)
{
    struct s_Case
    {
        int type;
        std::vector<int> stock;
        std::vector<int> draws;
        const char* event;
        std::vector<int> left;
    } cases[] = {
        // The smith replaces row 0 but finds only what it sells already.
        {2, {7002, 101}, {0, 0}, "ProtectionQuest5", {101}},
        {3, {5018, 7002, 5040}, {0, 0}, "ProtectionQuest14", {5018, 5040}},
        {1, {4000, 7001, 7002, 4300, 7003}, {0, 1, 5, 5, 0}, "ProtectionQuest9", {4000, 4300, 7003}},
        // The furniture shop's pool is empty: reported, its row dropped.
        {4, {7001, 7002}, {1}, "ShopPoolEmpty", {7001}},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        for (auto& entry : m_Game->m_Objects)
            delete entry.second;
        m_Game->m_Objects.clear();
        for (int id : {4000, 5018, 7001, 7002, 7003})
            Item(id, 1, 1, 1);
        Item(101, 22, 1, 2);
        Item(5040, 34, 1, 1);
        Item(4300, 30, 1, 1);
        c_NPC* shop = Villager(1, c.type);
        for (int item : c.stock)
            shop->AddShop(item, 2, 3);
        Draws(c.draws);
        shop->GenerateNewShop();
        EXPECT_EQ(c.left, Items(*shop));
        EXPECT_GE(StatCount(c.event), 1);
        EXPECT_TRUE(shop->ValidData());
    }
}

// 10,000 fills and restocks of every type over the content pack, the player's
// level moving: every row is an item of the content, the first rows of the
// general store and the alchemist stay, the stocks keep their sizes and every
// villager stays valid, and every item sold has its name. Seed 424242.
TEST_F(ShopTest, TenThousandFillsAndRestocksStaySound)
{
    // The content's own scrolls in place of the fixture's.
    for (auto& entry : m_Game->m_Objects)
        delete entry.second;
    m_Game->m_Objects.clear();
    UseContentPack();
    eng::Random::setSource(nullptr);
    eng::Random::seed(424242);
    const size_t limits[8] = {0, 12, 5, 6, 10, 0, 2, 4};
    std::vector<c_NPC*> shops;
    std::set<int> sold;
    for (int type = 1; type <= 7; ++type)
        shops.push_back(Villager(type, type));
    for (int call = 0; call < 10000; ++call)
    {
        c_NPC* shop = shops[call % shops.size()];
        if (call % 700 == 0)
            m_Player.m_Level = 1 + (call / 700) * 7 % 99;
        if (call % 350 < 7)
            shop->m_Shop.clear();
        shop->GenerateNewShop();
        int type = shop->m_NPCType;
        for (const s_ShopItem& row : shop->m_Shop)
            ASSERT_NE(nullptr, FindObjectDefinition(row.item)) << "type " << type << " call " << call;
        ASSERT_LE(shop->m_Shop.size(), limits[type]) << "type " << type << " call " << call;
        if (type == 1)
        {
            ASSERT_EQ(4000, shop->m_Shop[0].item);
        }
        if (type == 3)
        {
            ASSERT_EQ(5018, shop->m_Shop[0].item);
        }
        if (type == 1 || type == 3)
        {
            ASSERT_EQ(-1, shop->m_Shop[0].amount);
        }
        ASSERT_TRUE(shop->ValidData()) << "type " << type << " call " << call;
        for (const s_ShopItem& row : shop->m_Shop)
            sold.insert(row.item);
    }
    // A row shows its item's name: each has its text in both languages.
    for (int language : {0, 2})
    {
        c_Localization texts;
        texts.Fill(language);
        for (int item : sold)
            EXPECT_NE(nullptr, texts.GetString(FindObjectDefinition(item)->m_Label, true))
                << "item " << item << " language " << language;
    }
}
