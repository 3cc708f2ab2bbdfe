// The NPCs row: the reader of its document, the writer, and a round trip
// through a real save.db by the whole-game save.
#include <sqlite3.h>

#include <cmath>

#include "app/save_schema.h"
#include "engine/texture2d.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village_fixture.h"
#include "world/map.h"

namespace
{
std::string Document(const std::string& body) { return "<?xml version=\"1.0\"?>\n<root>\n" + body + "</root>\n"; }
}

class NPCStorageTest : public VillageTest
{
protected:
    void SetUp() override
    {
        VillageTest::SetUp();
        UseContentPack();
    }
    void Read(const std::string& body)
    {
        std::string text = Document(body);
        m_Game->ReadNPCs(text.c_str(), (int)text.size());
    }
    c_NPC* NPC(int id) { return m_Game->m_NPCs.count(id) ? m_Game->m_NPCs[id] : nullptr; }
};

TEST_F(NPCStorageTest, QuestsAreBuiltBeforeVillagersWhereverTheyStand)
{
    Read("<Npcs><NPC id=\"3\" Sexe=\"2\" Body=\"4\" PantsColor=\"5\" ShirtColor=\"1\" Hair=\"6\" HairColor=\"9\" "
         "Direction=\"3\" NPCType=\"0\" Timer=\"12.250000\">"
         "<Quest id=\"8\"/><Quest id=\"7\"/><Quest id=\"9\"/><Shop item=\"4210\" cost=\"4\" amount=\"12\"/>"
         "<Shop item=\"4000\" cost=\"1\" amount=\"-1\"/></NPC></Npcs>"
         "<Quests>"
         "<Quest id=\"7\" Text=\"quest_1_0\" Next=\"-1\" Repeat=\"false\" GivingQuest=\"true\" Completed=\"true\" "
         "Started=\"TRUE\"/>"
         "<Quest id=\"8\" Text=\"quest_7_0\" Next=\"9\" Repeat=\"false\" GivingQuest=\"false\" Completed=\"false\" "
         "Started=\"true\" Self=\"true\" name=\"quest_name_3\">"
         "<Condition Type=\"MonsterKilled\" Value=\"13\" Quantity=\"6\" Progress=\"2\" DontRemove=\"true\"/>"
         "<Reward Exp=\"3\" Coin=\"4\"/><Reward Exp=\"100\" Coin=\"100\" Item=\"40\" Amount=\"9\"/></Quest>"
         "<Quest id=\"9\" Text=\"quest_6_1\" Next=\"-1\" Repeat=\"true\"><Reward Exp=\"40\" Item=\"8075\" "
         "Amount=\"1\"/></Quest>"
         "</Quests>");
    c_NPC* npc = NPC(3);
    ASSERT_NE(nullptr, npc);
    EXPECT_EQ((std::list<int32_t>{8, 7, 9}), npc->m_QuestIDs);
    ASSERT_EQ(2u, npc->m_Shop.size());
    EXPECT_EQ(12, npc->m_Shop[0].amount);
    EXPECT_EQ(-1, npc->m_Shop[1].amount);
    EXPECT_EQ(2, npc->m_Sexe);
    EXPECT_EQ(9, npc->m_HairColor);
    EXPECT_EQ(3, npc->m_Direction);
    EXPECT_EQ(12.25f, npc->m_Timer);
    EXPECT_EQ(-1, npc->m_OutsidePosX);
    EXPECT_EQ(-1, npc->m_OutsidePosY);
    EXPECT_NE(nullptr, npc->m_FaceTexture);
    EXPECT_EQ(8, npc->GetCurrentQuest());
    c_Quest* offer = m_Game->m_Quests[7];
    EXPECT_TRUE(offer->m_Completed && offer->m_GivingQuest);
    EXPECT_FALSE(offer->m_Started) << "only \"true\" sets a flag";
    c_Quest* task = m_Game->m_Quests[8];
    EXPECT_EQ(3, task->m_NPCID);
    EXPECT_TRUE(task->m_Self);
    EXPECT_STREQ("quest_name_3", task->m_NameKey);
    EXPECT_EQ(2, task->m_ConditionType[0]);
    EXPECT_EQ(2, task->m_ConditionProgress[0]);
    EXPECT_TRUE(task->m_ConditionDontRemove[0]);
    // Only the first reward counts; a reward without an item has none.
    EXPECT_EQ(3, task->m_Exp);
    EXPECT_EQ(4, task->m_Coin);
    EXPECT_EQ(-1, task->m_Item);
    EXPECT_EQ(0, task->m_Amount);
    c_Quest* reward = m_Game->m_Quests[9];
    EXPECT_TRUE(reward->m_Repeat);
    EXPECT_EQ(8075, reward->m_Item);
    EXPECT_EQ(0, reward->m_Coin);
    EXPECT_TRUE(m_Game->ValidNPCsData());
}

TEST_F(NPCStorageTest, DamagedPartsAreSkippedOrMendedAndReportedOnce)
{
    Read("<Quests>"
         "<Quest id=\"1\" Text=\"quest_1_0\" Next=\"2\"/>"
         "<Quest id=\"1\" Text=\"second of the same id\" Next=\"-1\"/>"
         "<Quest id=\"2\" Text=\"quest_7_0\" Next=\"66\">"
         "<Condition Value=\"4\" Quantity=\"1\"/><Condition Type=\"CraftItem\" Value=\"5020\" Quantity=\"2\"/>"
         "<Condition Type=\"Dance\" Value=\"5\" Quantity=\"1\"/></Quest>"
         "<Quest id=\"-4\" Text=\"quest_1_1\"/><Quest id=\"2000000000\" Text=\"quest_1_1\"/>"
         "</Quests><Npcs>"
         "<NPC id=\"5\" Timer=\"nan\"><Quest id=\"1\"/><Quest id=\"44\"/><Quest id=\"45\"/>"
         "<Shop item=\"7777\" cost=\"3\" amount=\"1\"/><Shop item=\"4210\" cost=\"-3\" amount=\"1\"/></NPC>"
         "<NPC id=\"5\" NPCType=\"3\"/>"
         "<NPC id=\"6\" Timer=\"1e300\" OutsidePosX=\"12\" OutsidePosY=\"30\"/>"
         "<NPC id=\"7\"/>"
         "</Npcs>");
    EXPECT_EQ(2u, m_Game->m_Quests.size());
    EXPECT_STREQ("quest_1_0", m_Game->m_Quests[1]->m_TextKey);
    c_Quest* task = m_Game->m_Quests[2];
    EXPECT_EQ(-1, task->m_Next);
    EXPECT_TRUE(StatSent("NPCsRowMissingNext", "66"));
    // Untyped: one of the conditions that never hold; an unknown word: the one before.
    EXPECT_EQ(3, task->m_ConditionType[0]);
    EXPECT_EQ(6, task->m_ConditionType[1]);
    EXPECT_EQ(6, task->m_ConditionType[2]);
    EXPECT_TRUE(StatSent("NPCsRowBadQuestID", "-4"));
    EXPECT_EQ(1, StatCount("NPCsRowBadQuestID"));
    c_NPC* first = NPC(5);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, first->m_NPCType) << "the first of two villagers of one id stays";
    EXPECT_EQ(0.0f, first->m_Timer);
    EXPECT_EQ((std::list<int32_t>{1}), first->m_QuestIDs);
    EXPECT_TRUE(StatSent("NPCsRowMissingQuest", "44"));
    EXPECT_EQ(1, StatCount("NPCsRowMissingQuest"));
    EXPECT_TRUE(first->m_Shop.empty());
    EXPECT_EQ(1, StatCount("NPCShopRowRefused"));
    EXPECT_EQ(0.0f, NPC(6)->m_Timer);
    EXPECT_EQ(12, NPC(6)->m_OutsidePosX);
    EXPECT_EQ(30, NPC(6)->m_OutsidePosY);
    c_NPC* bare = NPC(7);
    EXPECT_EQ(0, bare->m_NPCType);
    EXPECT_EQ(0, bare->m_Sexe);
    EXPECT_EQ(0.0f, bare->m_Timer);
    EXPECT_TRUE(m_Game->ValidNPCsData());
    // Text that does not parse changes nothing.
    std::string broken = "<root><Quests><Quest id=\"9\"";
    m_Game->ReadNPCs(broken.c_str(), (int)broken.size());
    EXPECT_EQ(2u, m_Game->m_Quests.size());
}

TEST_F(NPCStorageTest, NoRowLeavesTheGameWithoutVillagers)
{
    CreateGameTables();
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, SaveSchema::Open(&db));
    sqlite3_exec(db, "DELETE FROM NPCs", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    m_Game->InitNPCs();
    EXPECT_TRUE(m_Game->m_NPCs.empty() && m_Game->m_Quests.empty());
}
