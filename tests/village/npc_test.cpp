// The villager record: its timer, lists, stock, validity and XML element.
#include <cstring>

#include "records/record_xml.h"
#include "support/harness.h"
#include "ui/menu.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village_fixture.h"
#include "world/map.h"

// Puts hand-built villagers through update, the quest and stock lists, the validity check and the
// XML printer, then compares the fields left behind. SetUp starts the quest counter at 100, so the
// low quest ids written in the tests cannot meet a generated one. A villager lists quests by id
// only, while the quests themselves sit in the game's table, so several tests check both sides
// after one call. Time passes only through the seconds handed to an update call, which lets a test
// place a timer just before or on its expiry.
class NPCTest : public VillageTest
{
protected:
    void SetUp() override
    {
        VillageTest::SetUp();
        UseContentPack();
        CreateGameTables();
        SmallMap("Zone1", 4, 4, true);
        m_World.SetNextQuestID(100);
    }

    // A menu of that scene name on top of the screens.
    void OpenOnTop(const char* name)
    {
        c_Menu* menu = new c_Menu(name);
        m_SceneManager.addChild(menu);
        // Gives up the creator's reference, so the scene manager alone holds the menu and
        // removeAllChildren can end it.
        menu->release();
    }
};

TEST_F(NPCTest, ADialogueOrAShopHoldsEveryTimer)
{
    for (const char* menu : {"dialog", "menunpcshop"})
    {
        SCOPED_TRACE(menu);
        OpenOnTop(menu);
        c_NPC* giver = Villager(1, 0);
        c_NPC* shop = Villager(2, 2);
        giver->m_Timer = 0.05f;
        shop->m_Timer = 3.0f;
        // Ten seconds of frames, well past both timers (0.05 s and 3 s), so a timer that ran at
        // all would have expired.
        for (int frame = 0; frame < 600; ++frame)
            m_Game->UpdateNPCs(1.0f / 60.0f);
        EXPECT_EQ(0.05f, giver->m_Timer);
        EXPECT_EQ(3.0f, shop->m_Timer);
        EXPECT_TRUE(giver->m_QuestIDs.empty() && shop->m_Shop.empty());
        m_SceneManager.removeAllChildren();
    }
    // Another menu does not hold them.
    OpenOnTop("backpack");
    c_NPC* shop = Villager(2, 2);
    // A new villager's timer is 0.1 s, so one second is enough to expire it and restock at once.
    EXPECT_TRUE(shop->update(1.0f));
    EXPECT_EQ(360.0f, shop->m_Timer);
}

TEST_F(NPCTest, AGiverWithNothingLeftToOfferGetsOneFillerAndSavesAtOnce)
{
    c_NPC* giver = Villager(1, 0);
    c_Quest* done = Quest(10);
    // Quest 10 is completed and quest 11 is a repeat, so neither counts as something left to
    // offer.
    done->m_Completed = true;
    c_Quest* talk = Quest(11);
    talk->m_Repeat = true;
    giver->AddQuest(10);
    giver->AddQuest(11);
    giver->m_Timer = 50.0f;
    // The 50 s timer is far from expiry: running out of quests is what brings the filler. The call
    // still returns false, although the list has changed.
    EXPECT_FALSE(giver->update(0.5f));
    ASSERT_EQ(1u, giver->m_QuestIDs.size());
    c_Quest* filler = FindQuestByID(giver->m_QuestIDs.front());
    ASSERT_NE(nullptr, filler);
    EXPECT_EQ(100, filler->m_ID);
    // Compares the eight characters of the prefix only, since the rest of the key is not fixed by
    // this test.
    EXPECT_EQ(0, strncmp("quest_5_", filler->m_TextKey, 8));
    EXPECT_TRUE(filler->m_Repeat);
    EXPECT_EQ(1, filler->m_NPCID);
    EXPECT_EQ(180.0f, giver->m_Timer);
    // The old quests are gone and the save ran at once.
    EXPECT_EQ(1u, m_Game->m_Quests.size());
    EXPECT_NE(std::string::npos, StoredNPCs().find("quest_5_"));
    // The next frame changes nothing.
    EXPECT_FALSE(giver->update(0.5f));
    EXPECT_EQ(1u, m_Game->m_Quests.size());
    // The timer counts down from the 180 s set with the filler: 180 - 0.5 = 179.5.
    EXPECT_EQ(179.5f, giver->m_Timer);
}

TEST_F(NPCTest, ExpiredTimersRenewQuestsOrStockByType)
{
    // The story quest in progress stays.
    c_NPC* giver = Villager(1, 0);
    c_Quest* story = Quest(10);
    story->Init("quest_7_0", "quest_name_1", -1, false, false);
    story->m_Started = true;
    giver->AddQuest(10);
    giver->m_Timer = 0.1f;
    // The timer expires here (0.1 - 0.2 is below zero), yet a started quest blocks a new chain:
    // the list stays, the timer gets 120 s and the result is false.
    EXPECT_FALSE(giver->update(0.2f));
    EXPECT_EQ(120.0f, giver->m_Timer);
    EXPECT_EQ(1u, giver->m_QuestIDs.size());
    // Shops restock every 240 s, type 2 every 360 s.
    struct
    {
        int type;
        float seconds;
    } cases[] = {{1, 240}, {2, 360}, {3, 240}, {4, 240}, {5, 240}, {6, 240}, {7, 240}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.type);
        c_NPC* shop = Villager(10 + c.type, c.type);
        EXPECT_EQ(0.1f, shop->m_Timer);
        // Two steps of 0.05 s use up the 0.1 s exactly. The first leaves 0.05 and does nothing,
        // the second lands on zero, which already counts as expired.
        EXPECT_FALSE(shop->update(0.05f));
        EXPECT_TRUE(shop->update(0.05f));
        EXPECT_EQ(c.seconds, shop->m_Timer);
        // Type 5 renews its timer like the others but gets no stock.
        EXPECT_EQ(c.type != 5, !shop->m_Shop.empty());
    }
    // A new giver gets its chain within its first 0.1 s.
    c_NPC* fresh = Villager(30, 0);
    // Returns true because a chain was made, unlike the giver above that kept its quest.
    EXPECT_TRUE(fresh->update(0.1f));
    EXPECT_EQ(300.0f, fresh->m_Timer);
    EXPECT_EQ(4u, fresh->m_QuestIDs.size());
}

TEST_F(NPCTest, SellingFromTheStock)
{
    c_NPC* shop = Villager(1, 1);
    shop->AddShop(4210, 4, 3);
    shop->AddShop(4211, 4, 3);
    shop->AddShop(4000, 1, -1);
    // The steps run on one shop and add up. 4211 goes from 3 to 1, then amounts of 0 and -4 change
    // nothing. Selling all 3 of 4210 drops its row, and an item not in stock is ignored. Asking
    // for 5 of 4211 with 1 left drops the row instead of going negative.
    struct
    {
        int item, n;
        std::vector<int> amounts;
    } steps[] = {
        {4211, 2, {3, 1, -1}}, {4211, 0, {3, 1, -1}}, {4211, -4, {3, 1, -1}},
        {4210, 3, {1, -1}},    {9999, 1, {1, -1}},    {4211, 5, {-1}},
    };
    for (auto& step : steps)
    {
        shop->RemoveShopItem(step.item, step.n);
        std::vector<int> amounts;
        for (const s_ShopItem& row : shop->m_Shop)
            amounts.push_back(row.amount);
        EXPECT_EQ(step.amounts, amounts) << step.item << " " << step.n;
    }
}

TEST_F(NPCTest, StockRowsFromOutsideAreChecked)
{
    c_NPC* shop = Villager(1, 1);
    // The first three rows each break one field: the item, the cost, the amount. The fourth sits
    // on the lowest accepted values, cost 0 and amount -1, and is the one that stays.
    shop->AddShop(7777, 5, 1);
    shop->AddShop(4210, -1, 1);
    shop->AddShop(4210, 3, -2);
    shop->AddShop(4210, 0, -1);
    ASSERT_EQ(1u, shop->m_Shop.size());
    EXPECT_EQ(-1, shop->m_Shop[0].amount);
    EXPECT_EQ(1, StatCount("NPCShopRowRefused")) << "reported once a run";
}

TEST_F(NPCTest, ValidityReportsEachBadFieldWithItsValue)
{
    // Quest 10 must exist for the valid case that lists it; 11 is left out of the table so that
    // listing it is an error.
    Quest(10);
    // The bad values lie just outside their ranges, and the last two rows put fields on the
    // limits, which are valid: a timer of 10000 or -1 passes. Timers are reported without their
    // fraction, so -1.5 is sent as -1. The bad stock row is pushed straight into the list because
    // AddShop would refuse it.
    struct s_Case
    {
        const char* event;
        const char* value;
        std::function<void(c_NPC&)> spoil;
    } cases[] = {
        {"WrongNPCSexe", "3", [](c_NPC& n) { n.m_Sexe = 3; }},
        {"WrongNPCBody", "5", [](c_NPC& n) { n.m_Body = 5; }},
        {"WrongNPCPantsColor", "6", [](c_NPC& n) { n.m_PantsColor = 6; }},
        {"WrongNPCShirtColor", "-1", [](c_NPC& n) { n.m_ShirtColor = -1; }},
        {"WrongNPCHair", "8", [](c_NPC& n) { n.m_Hair = 8; }},
        {"WrongNPCHairColor", "10", [](c_NPC& n) { n.m_HairColor = 10; }},
        {"WrongNPCDirection", "4", [](c_NPC& n) { n.m_Direction = 4; }},
        {"WrongNPCType", "8", [](c_NPC& n) { n.m_NPCType = 8; }},
        {"WrongNPCTimer", "10000", [](c_NPC& n) { n.m_Timer = 10000.01f; }},
        {"WrongNPCTimer", "-1", [](c_NPC& n) { n.m_Timer = -1.5f; }},
        {"WrongQuest", "11", [](c_NPC& n) { n.m_QuestIDs.push_back(11); }},
        {"WrongShopItem", "7777", [](c_NPC& n) { n.m_Shop.push_back(s_ShopItem{7777, 1, 1}); }},
        {nullptr, nullptr, [](c_NPC& n) { n.m_Timer = 10000.0f; n.m_QuestIDs.push_back(10); n.AddShop(4210, 1, 1); }},
        {nullptr, nullptr, [](c_NPC& n) { n.m_Timer = -1.0f; n.m_Sexe = 2; n.m_Direction = 3; n.m_NPCType = 7; }},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.event ? c.event : "valid");
        test_support::KeepRequestsLocal();
        // A new record for each case, so one spoiled field cannot cause the report of the next.
        c_NPC npc(1);
        c.spoil(npc);
        EXPECT_EQ(c.event == nullptr, npc.ValidData());
        if (c.event)
        {
            EXPECT_TRUE(StatSent(c.event, c.value));
        }
    }
}

TEST_F(NPCTest, TheNPCElement)
{
    c_NPC npc(4);
    npc.m_Sexe = 2;
    npc.m_Body = 3;
    npc.m_PantsColor = 5;
    npc.m_ShirtColor = 4;
    npc.m_Hair = 7;
    npc.m_HairColor = 9;
    npc.m_Direction = 1;
    npc.m_NPCType = 3;
    npc.m_Timer = 12.5f;
    Quest(20);
    Quest(21);
    // Added as 21, then 20, to show that the element keeps list order and does not sort by id.
    npc.AddQuest(21);
    npc.AddQuest(20);
    npc.AddShop(5018, 8, -1);
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<root>\n"
              "\t<NPC id=\"4\" Sexe=\"2\" Body=\"3\" PantsColor=\"5\" ShirtColor=\"4\" Hair=\"7\" HairColor=\"9\" "
              "Direction=\"1\" NPCType=\"3\" Timer=\"12.500000\">\n"
              "\t\t<Quest id=\"21\"/>\n\t\t<Quest id=\"20\"/>\n"
              "\t\t<Shop item=\"5018\" cost=\"8\" amount=\"-1\"/>\n"
              "\t</NPC>\n</root>\n\n",
              PrintedElement(npc));
    // The position attributes appear once a position is set, and 0 counts as a position.
    npc.m_OutsidePosX = 0;
    npc.m_OutsidePosY = 17;
    EXPECT_NE(std::string::npos, PrintedElement(npc).find("Timer=\"12.500000\" OutsidePosX=\"0\" OutsidePosY=\"17\">"));
}

TEST_F(NPCTest, QuestListsAndTheGameTable)
{
    c_NPC* npc = Villager(3, 0);
    c_Quest* open = Quest(10);
    // Quests 10 and 11 carry a condition and 12 has none, so GetQuest passes over the first two
    // and offers 12.
    open->AddCondition(3, 0, 0, false, 0);
    c_Quest* named = Quest(11);
    named->Init("quest_7_0", "quest_name_2", -1, false, false);
    named->AddCondition(3, 0, 0, false, 0);
    Quest(12);
    for (int id : {10, 11, 12, 11})
        npc->AddQuest(id);
    // AddQuest also writes the villager's id into the quest in the table.
    EXPECT_EQ(3, m_Game->m_Quests[12]->m_NPCID);
    EXPECT_EQ(12, npc->GetQuest());
    EXPECT_EQ(11, npc->GetCurrentQuest());
    // 11 was listed twice and only its first entry goes, which is why ContainQuest still finds it.
    npc->RemoveQuest(11);
    EXPECT_EQ((std::list<int32_t>{10, 12, 11}), npc->m_QuestIDs);
    EXPECT_TRUE(npc->ContainQuest(11));
    m_Game->RemoveQuest(99);
    // Takes the quest out of the table but leaves its id in the villager's list; lookups have to
    // cope with that.
    m_Game->RemoveQuest(12);
    EXPECT_EQ(0u, m_Game->m_Quests.count(12));
    EXPECT_EQ(-1, npc->GetQuest()) << "a listed quest missing from the table is skipped";
    // The clean-up keeps exactly the listed quests.
    Quest(13);
    m_Game->CleanupQuests();
    EXPECT_EQ(2u, m_Game->m_Quests.size());
    EXPECT_EQ(1u, m_Game->m_Quests.count(10));
    EXPECT_EQ(0u, m_Game->m_Quests.count(13));
}

TEST_F(NPCTest, NewQuestIdsStayAboveEveryQuestOfTheGame)
{
    Quest(120);
    // The counter lags behind quest 120, so the next id is 120 + 1 and the counter moves on to
    // 122.
    m_World.SetNextQuestID(115);
    EXPECT_EQ(121, TakeNewQuestID());
    EXPECT_EQ(122, m_World.GetNextQuestID());
    EXPECT_TRUE(StatSent("NextQuestIDBehind", "115"));
    EXPECT_EQ(122, TakeNewQuestID());
    m_World.SetNextQuestID(-7);
    // 121 again: ids 121 and 122 were taken but no quest was made with them, so the highest in the
    // table is still 120.
    EXPECT_EQ(121, TakeNewQuestID());
}

TEST_F(NPCTest, ANewChainKeepsTheQuestsAnotherVillagerLists)
{
    c_NPC* first = Villager(1, 0);
    c_NPC* second = Villager(2, 0);
    Quest(10);
    Quest(11);
    first->AddQuest(10);
    first->AddQuest(11);
    second->AddQuest(11);
    Draws({0});
    first->GenerateNewQuest();
    // Only the first villager listed 10, so it is deleted; 11 survives because the second still
    // lists it.
    EXPECT_EQ(0u, m_Game->m_Quests.count(10));
    EXPECT_EQ(1u, m_Game->m_Quests.count(11));
    // The new chain replaces the old list instead of being added to it.
    EXPECT_EQ(4u, first->m_QuestIDs.size());
    EXPECT_TRUE(m_Game->ValidNPCsData());
}
