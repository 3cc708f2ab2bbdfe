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

// Read hands a document straight to the reader, so the cases with damaged text need no database;
// the other tests go through a save file. The results are then looked up by id in the maps of
// m_Game.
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
    // Asks count first, because operator[] would add a null villager under a missing id and change
    // the size of the map.
    c_NPC* NPC(int id) { return m_Game->m_NPCs.count(id) ? m_Game->m_NPCs[id] : nullptr; }
};

// The villagers stand first in this text, yet villager 3 names quests that come after it. Taken in
// the order of the text, quest 8 would look missing and be dropped from the list, as 44 is in the
// next test.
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
    // The quest's own element names no villager; the 3 comes from the villager whose list holds
    // the quest.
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

// A bad element is dropped, a bad field gets a default, and what stands beside it is kept. Of the
// five quests two stay: the repeated 1, the -4 and the 2000000000 go, and the two bad ids share
// one report.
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
    // There is no quest 66, so the link becomes -1 and the chain ends at quest 2.
    EXPECT_EQ(-1, task->m_Next);
    EXPECT_TRUE(StatSent("NPCsRowMissingNext", "66"));
    // Untyped: one of the conditions that never hold; an unknown word: the one before.
    EXPECT_EQ(3, task->m_ConditionType[0]);
    // CraftItem reads as type 6, and the unknown "Dance" after it ends up as 6 too.
    EXPECT_EQ(6, task->m_ConditionType[1]);
    EXPECT_EQ(6, task->m_ConditionType[2]);
    EXPECT_TRUE(StatSent("NPCsRowBadQuestID", "-4"));
    EXPECT_EQ(1, StatCount("NPCsRowBadQuestID"));
    c_NPC* first = NPC(5);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, first->m_NPCType) << "the first of two villagers of one id stays";
    // "nan" gives 0, and so does 1e300 for villager 6, which is beyond the range of a float. That
    // villager still keeps its position, 12 and 30.
    EXPECT_EQ(0.0f, first->m_Timer);
    EXPECT_EQ((std::list<int32_t>{1}), first->m_QuestIDs);
    EXPECT_TRUE(StatSent("NPCsRowMissingQuest", "44"));
    EXPECT_EQ(1, StatCount("NPCsRowMissingQuest"));
    // One row names item 7777 and the other has a cost of -3; both are refused, with a single
    // report.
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
    // The text breaks off inside quest 9. The two quests read earlier must still be there, so the
    // old data cannot be cleared before the new text has parsed.
    m_Game->ReadNPCs(broken.c_str(), (int)broken.size());
    EXPECT_EQ(2u, m_Game->m_Quests.size());
}

TEST_F(NPCStorageTest, NoRowLeavesTheGameWithoutVillagers)
{
    CreateGameTables();
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, SaveSchema::Open(&db));
    // The table stays and its content goes. The connection is closed before InitNPCs, so the test
    // holds nothing open on the file while it is read.
    sqlite3_exec(db, "DELETE FROM NPCs", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    m_Game->InitNPCs();
    EXPECT_TRUE(m_Game->m_NPCs.empty() && m_Game->m_Quests.empty());
}

namespace
{
// Takes the saved villager first and the loaded one second. The timer is compared without
// tolerance, so the stored text needs enough digits to give back the same float. The shop sizes
// must agree before the loop indexes both lists.
void ExpectSameVillager(c_NPC& a, c_NPC& b)
{
    SCOPED_TRACE(a.m_ID);
    EXPECT_EQ(a.m_ID, b.m_ID);
    EXPECT_EQ(a.m_Sexe, b.m_Sexe);
    EXPECT_EQ(a.m_Body, b.m_Body);
    EXPECT_EQ(a.m_PantsColor, b.m_PantsColor);
    EXPECT_EQ(a.m_ShirtColor, b.m_ShirtColor);
    EXPECT_EQ(a.m_Hair, b.m_Hair);
    EXPECT_EQ(a.m_HairColor, b.m_HairColor);
    EXPECT_EQ(a.m_Direction, b.m_Direction);
    EXPECT_EQ(a.m_NPCType, b.m_NPCType);
    EXPECT_EQ(a.m_Timer, b.m_Timer);
    EXPECT_EQ(a.m_OutsidePosX, b.m_OutsidePosX);
    EXPECT_EQ(a.m_OutsidePosY, b.m_OutsidePosY);
    EXPECT_EQ(a.m_QuestIDs, b.m_QuestIDs);
    ASSERT_EQ(a.m_Shop.size(), b.m_Shop.size());
    for (size_t i = 0; i < a.m_Shop.size(); ++i)
    {
        EXPECT_EQ(a.m_Shop[i].item, b.m_Shop[i].item);
        EXPECT_EQ(a.m_Shop[i].cost, b.m_Shop[i].cost);
        EXPECT_EQ(a.m_Shop[i].amount, b.m_Shop[i].amount);
    }
    // The portrait is drawn again from the look.
    ASSERT_NE(nullptr, b.m_FaceTexture);
    EXPECT_EQ(64, b.m_FaceTexture->getPixelsWide());
}

// A key may be null, and a std::string must not be built from a null pointer. The replacement word
// also lets two null keys compare equal.
std::string Text(const char* text) { return text ? text : "<none>"; }

// Two flags are not compared but expected to be false after loading, whatever the saved quest
// holds: m_Self and, in used slots, m_ConditionDontRemove. The reader does accept both as "true",
// so it is the writer that does not store them as set.
void ExpectSameQuest(c_Quest& a, c_Quest& b)
{
    SCOPED_TRACE(a.m_ID);
    EXPECT_EQ(a.m_ID, b.m_ID);
    EXPECT_EQ(a.m_Next, b.m_Next);
    EXPECT_EQ(Text(a.m_TextKey), Text(b.m_TextKey));
    EXPECT_EQ(Text(a.m_NameKey), Text(b.m_NameKey));
    for (int slot = 0; slot < c_Quest::k_NbConditions; ++slot)
    {
        EXPECT_EQ(a.m_ConditionType[slot], b.m_ConditionType[slot]);
        EXPECT_EQ(a.m_ConditionValue[slot], b.m_ConditionValue[slot]);
        EXPECT_EQ(a.m_ConditionQuantity[slot], b.m_ConditionQuantity[slot]);
        EXPECT_EQ(a.m_ConditionProgress[slot], b.m_ConditionProgress[slot]);
        // Used slots read back as taken at completion.
        if (b.m_ConditionType[slot] != -1)
        {
            EXPECT_FALSE(b.m_ConditionDontRemove[slot]);
        }
    }
    EXPECT_EQ(a.m_Repeat, b.m_Repeat);
    EXPECT_EQ(a.m_Exp, b.m_Exp);
    EXPECT_EQ(a.m_Coin, b.m_Coin);
    EXPECT_EQ(a.m_Item, b.m_Item);
    EXPECT_EQ(a.m_Amount, b.m_Amount);
    EXPECT_EQ(a.m_NPCID, b.m_NPCID);
    EXPECT_FALSE(b.m_Self);
    EXPECT_EQ(a.m_Completed, b.m_Completed);
    EXPECT_EQ(a.m_Started, b.m_Started);
    EXPECT_EQ(a.m_GivingQuest, b.m_GivingQuest);
}
}

// Seeded chains (one accepted, with kill progress), a sold-down row and a
// remembered position go through a real save.db and come back equal.
TEST_F(NPCStorageTest, ARoundTripThroughTheWholeGameSave)
{
    CreateGameTables();
    SmallMap("Zone1", 4, 4, true);
    m_World.SetGameName("Isle");
    m_World.SetNextQuestID(10);
    m_Player.m_Level = 14;
    for (auto& entry : m_Game->m_Objects)
        m_Player.m_ObjectsFound[entry.first] = true;
    // The fixed 2 and the seed keep the drawn quests the same from run to run. The steps below
    // need a kill task, type 2, and the assertion on m_ConditionType stops the test if another
    // kind was drawn.
    DrawsThenSeed({2}, 5150);
    c_NPC* giver = Villager(1, 0);
    giver->m_Sexe = 2;
    giver->m_Body = 4;
    giver->m_Hair = 6;
    giver->m_HairColor = 8;
    giver->m_Direction = 3;
    giver->GenerateNewQuest();
    ASSERT_EQ(4u, giver->m_QuestIDs.size());
    c_Quest* offer = FindQuestByID(giver->m_QuestIDs.front());
    c_Quest* task = FindQuestByID(giver->GetCurrentQuest());
    ASSERT_EQ(2, task->m_ConditionType[0]);
    offer->m_Completed = true;
    task->m_Started = true;
    // Both kills count, the monster asked for and the one whose id is 10000 higher, so the
    // progress goes from 0 to 2.
    m_Game->AddKillForQuest(task->m_ConditionValue[0]);
    m_Game->AddKillForQuest(task->m_ConditionValue[0] + 10000);
    EXPECT_EQ(2, task->m_ConditionProgress[0]);
    EXPECT_TRUE(m_Game->m_NPCsChanged);
    giver->m_OutsidePosX = 40;
    giver->m_OutsidePosY = 52;
    // Set so that the comparison has a true flag to find false again after loading.
    FindQuestByID(giver->m_QuestIDs.back())->m_Self = true;
    Villager(2, 0)->GenerateNewQuest();
    c_NPC* store = Villager(3, 1);
    store->GenerateNewShop();
    ASSERT_GT(store->m_Shop.size(), 2u);
    // The amount is kept from before the sale. The three pieces sold have to show in the file, or
    // a reloaded shop would be full again.
    int sold = store->m_Shop[2].amount;
    store->RemoveShopItem(store->m_Shop[2].item, 3);
    EXPECT_EQ(sold - 3, store->m_Shop[2].amount);
    c_NPC* smith = Villager(4, 2);
    smith->GenerateNewShop();
    smith->m_Timer = 123.456f;
    Villager(5, 5)->m_Timer = -0.75f;

    // The positions, the look and the timers were written straight into the fields, so the flag is
    // set by hand for the save to see the villagers as changed.
    m_Game->m_NPCsChanged = true;
    ASSERT_TRUE(m_World.SaveGameData(k_GameID, false));
    std::string stored = StoredNPCs();
    ASSERT_NE(std::string::npos, stored.find("<root>\n\t<Npcs>\n\t\t<NPC id=\"1\""));

    c_Game* loaded = new c_Game("game");
    g_Game = loaded;
    loaded->InitObjects();
    // Objects and monsters are loaded before the villagers, because shop rows and quest conditions
    // refer to them by id.
    loaded->InitMonsters();
    loaded->InitNPCs();
    // The counts are asserted first, since operator[] below would add a null entry for a missing
    // id, which would then be dereferenced.
    ASSERT_EQ(m_Game->m_NPCs.size(), loaded->m_NPCs.size());
    ASSERT_EQ(m_Game->m_Quests.size(), loaded->m_Quests.size());
    for (auto& entry : m_Game->m_NPCs)
        ExpectSameVillager(*entry.second, *loaded->m_NPCs[entry.first]);
    for (auto& entry : m_Game->m_Quests)
        ExpectSameQuest(*entry.second, *loaded->m_Quests[entry.first]);
    EXPECT_TRUE(loaded->ValidNPCsData());
    // Written again: the same text, byte for byte.
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    // SaveNPCs is called by itself here, so the test opens and ends the transaction around it. The
    // equal text shows that reading and writing again change neither a value nor the order.
    ASSERT_TRUE(loaded->SaveNPCs());
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    EXPECT_EQ(stored, StoredNPCs());
    delete loaded;
    // The loaded game is deleted, so g_Game has to point to the fixture's own game again before
    // the test is torn down.
    g_Game = m_Game;
}
