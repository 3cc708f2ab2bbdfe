/*
 * Checks the player record: its XML document, how it reads damaged text, its validator, the
 * growing backpack and its loading from the database. The first group works in memory, writing one
 * record and parsing the text into another. The loading group builds on the same fixture, adds the
 * tables and the account records, saves a player and reads it back, so that the stored position is
 * judged against the map's main information. Several globals point at objects inside a test or its
 * fixture, so they have to be set before use and cleared before those objects end.
 */
#include <cstring>
#include <string>

#include "engine/log.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "records_fixture.h"

namespace
{
// A game ID of 31 characters, used as the key of every row these tests store.
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";

class PlayerRecord : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        m_Player.Init();
    }

    // The record is a parameter, so a second record can be written as well as the fixture's. The
    // buffer from GenerateXML belongs to the caller and is freed here.
    static std::string Generate(c_GamePlayerData& player)
    {
        int length = 0;
        char* text = player.GenerateXML(length);
        std::string document(text, length);
        delete[] text;
        return document;
    }
    static void Parse(c_GamePlayerData& player, std::string text) { player.ParseXML(&text[0], (int)text.size()); }

    c_GamePlayerData m_Player;
};

TEST_F(PlayerRecord, FreshRecordDocument)
{
    std::string doc = Generate(m_Player);
    struct
    {
        const char* name;
        const char* value;
    } main[] = {{"PlayerPosX", "84"},       {"CurrentMap", "worldmap"},  {"Hp", "240"},
                {"MaxHP", "240"},           {"CandleTimeLeft", "479.000000"}, {"TorchTimeLeft", "179.000000"},
                {"BatteryTimeLeft", "1799.000000"}, {"ActivePotion", "-1"}, {"Level", "1"},
                {"Pet", "-1"},              {"BonusHeart", "1"},         {"RespawnPositionX", "60"},
                {"RespawnOutsidePositionY", "60"}, {"Hunger", "240.000000"}, {"NetorkPlayerID", "0"},
                {"ReceivedFacebookBonus", "false"}, {"RespawnMap", "worldmap"}, {"RespawnInfernoTowerMap", ""}};
    for (auto& attribute : main)
        EXPECT_EQ(attribute.value, AttributeOf(doc, "MainData", attribute.name)) << attribute.name;
    EXPECT_NE(std::string::npos, doc.find("<InfernoScore Lvl=\"0\" Score=\"0\" BestTime=\"0\"/>"));
    // Item 400 counts as found from the start, which fits the bag of that ID in the backpack and
    // in equipment slot 9.
    EXPECT_NE(std::string::npos, doc.find("<ObjectsFound>\n\t\t<ObjectFound Index=\"400\"/>\n\t</ObjectsFound>"));
    for (const char* list : {"TreasureMaps", "MiniMapPins", "SpecialConditions", "RecipesKnown", "HotBarItems"})
        EXPECT_NE(std::string::npos, doc.find(std::string("<") + list + "/>")) << list;
    EXPECT_NE(std::string::npos,
              doc.find("<Backpack BagItemID=\"400\" BagSize=\"50\" Coin=\"0\" PosX=\"0\" PosY=\"0\" Map=\"\" Type=\"0\">"));
    EXPECT_NE(std::string::npos, doc.find("<Equipment BagItemID=\"0\" BagSize=\"14\""));
    EXPECT_EQ(400, m_Player.GetEquipments()->m_ItemID[9]);
    EXPECT_EQ(1, m_Player.GetEquipments()->m_Nb[9]);
    EXPECT_TRUE(m_Player.ValidGameData(&m_Player));
}

TEST_F(PlayerRecord, DocumentRoundTrips)
{
    c_GamePlayerData& p = m_Player;
    p.SetMap("Zone12");
    p.SetPos(33, 44);
    p.m_Hp = 17;
    p.m_Level = 42;
    p.m_Exp = 999;
    p.m_HotBarItems[3] = 2808;
    // 0 is a real value on the hot bar and must not be confused with the -1 of an empty place.
    p.m_HotBarItems[7] = 0;
    // First and last indexes of the flag lists, where an off-by-one error would show.
    p.m_RecipesKnown[1999] = p.m_SpecialConditions[0] = p.m_ObjectsFound[9999] = true;
    // Too large for 32 bits, so a narrower conversion on either way would change it.
    p.m_NetworkPlayerID = 1234567890123ULL;
    p.m_InfernoToken = 77;
    p.m_OilTimeLeft = 12.5;
    p.m_CraftShowAll = p.m_IsInBalloon = true;
    p.m_TowerExtraBonusAttack = 50;
    snprintf(p.m_RespawnInfernoTowerMap, sizeof(p.m_RespawnInfernoTowerMap), "%s", "Zone3");
    p.m_TreasureMaps.push_back(new s_TreasureMap{5, 100, 120, 4, 2});
    std::string pin = "Camp \"Zoë\" & <friends>, l'été";
    p.m_MiniMapPins.push_back(new s_MiniMapPin{7, 8, 3, pin});
    // 400 one-byte letters are too many: 299 of them come back.
    p.m_MiniMapPins.push_back(new s_MiniMapPin{1, 2, 0, std::string(400, 'p')});
    // The limit counts letters: two-byte ones are never cut in half.
    std::string accents;
    for (int i = 0; i < 300; i++)
        accents += "\xC3\xA9";
    // 300 letters take 600 bytes. The cut to 299 letters leaves 598 bytes, so the last one is
    // dropped whole.
    p.m_MiniMapPins.push_back(new s_MiniMapPin{3, 4, 1, accents});
    // 400 bytes are only 200 letters. A limit that counted bytes would cut this text, a limit of
    // 299 letters does not.
    p.m_MiniMapPins.push_back(new s_MiniMapPin{5, 6, 1, accents.substr(0, 400)});
    // Writing level 2 into an empty list has to fill up the levels below it, so three entries are
    // read back.
    p.SetInfernoLevelScore(2, 300, 61);
    p.GetBackpack()->m_Coin = 250;
    p.GetBackpack()->AddItem(100, 5, 7, 0, true);
    p.GetBackpack()->SetItemHP(0, 7);
    // The rank and the tower floor are set but do not travel in the document; the record read back
    // shows 0 for both.
    p.m_CurrentRank = 9;
    p.m_CurrentTowerFloor = 4;

    c_GamePlayerData back;
    back.Init();
    Parse(back, Generate(p));
    EXPECT_STREQ("Zone12", back.m_CurrentMap);
    EXPECT_EQ(33, back.m_PlayerPosX);
    EXPECT_EQ(44, back.m_PlayerPosY);
    EXPECT_EQ(17, back.m_Hp);
    EXPECT_EQ(42, back.m_Level);
    EXPECT_EQ(999, back.m_Exp);
    EXPECT_EQ(2808, back.m_HotBarItems[3]);
    EXPECT_EQ(0, back.m_HotBarItems[7]);
    EXPECT_EQ(-1, back.m_HotBarItems[0]);
    EXPECT_TRUE(back.m_RecipesKnown[1999] && back.m_SpecialConditions[0] && back.m_ObjectsFound[9999]);
    EXPECT_EQ(1234567890123ULL, back.m_NetworkPlayerID);
    EXPECT_EQ(77u, back.m_InfernoToken);
    EXPECT_DOUBLE_EQ(12.5, back.m_OilTimeLeft);
    EXPECT_TRUE(back.m_CraftShowAll && back.m_IsInBalloon && !back.m_CraftFilter);
    EXPECT_EQ(50, back.m_TowerExtraBonusAttack);
    EXPECT_STREQ("Zone3", back.m_RespawnInfernoTowerMap);
    ASSERT_EQ(1u, back.m_TreasureMaps.size());
    EXPECT_EQ(5, back.m_TreasureMaps[0]->Level);
    EXPECT_EQ(120, back.m_TreasureMaps[0]->PosY);
    EXPECT_EQ(2, back.m_TreasureMaps[0]->CurrentPart);
    ASSERT_EQ(4u, back.m_MiniMapPins.size());
    EXPECT_EQ(pin, back.m_MiniMapPins[0]->Text);
    EXPECT_EQ(3, back.m_MiniMapPins[0]->Color);
    EXPECT_EQ(299u, back.m_MiniMapPins[1]->Text.size());
    EXPECT_EQ(accents.substr(0, 598), back.m_MiniMapPins[2]->Text) << "299 letters";
    EXPECT_EQ(accents.substr(0, 400), back.m_MiniMapPins[3]->Text) << "the dialog's 200 letters whole";
    ASSERT_EQ(3u, back.m_InfernoScores.size());
    EXPECT_EQ(300, back.m_InfernoScores[2]);
    EXPECT_EQ(61, back.m_InfernoBestTimes[2]);
    EXPECT_EQ(250, back.GetBackpack()->m_Coin);
    EXPECT_EQ(100, back.GetBackpack()->m_ItemID[0]);
    EXPECT_EQ(7, back.GetBackpack()->m_HP[0]);
    EXPECT_EQ(0u, back.m_CurrentRank);
    EXPECT_EQ(0, back.m_CurrentTowerFloor);
}

TEST_F(PlayerRecord, ReadingRules)
{
    c_GamePlayerData p;
    p.Init();
    // Level 5 stretches both inferno lists to six entries with zeros between, while -1 and two
    // thousand million are refused and not used as a size. The hot bar has places 0..7, so 8 and
    // -1 fall outside.
    Parse(p, "<root><MainData Level=\"3\" CraftFilter=\"TRUE\" ReceivedFacebookBonus=\"1\"/>"
             "<InfernoScores><InfernoScore Lvl=\"5\" Score=\"9\"/><InfernoScore Lvl=\"-1\" Score=\"4\"/>"
             "<InfernoScore Lvl=\"2000000000\" Score=\"4\"/></InfernoScores>"
             "<HotBarItems><HotBarItem Index=\"8\" Value=\"5\"/><HotBarItem Index=\"-1\" Value=\"5\"/></HotBarItems>"
             "<ObjectsFound><ObjectFound Index=\"10000\"/><ObjectFound Index=\"-3\"/></ObjectsFound>"
             "<TreasureMaps><TreasureMap Level=\"260\"/></TreasureMaps></root>");
    EXPECT_DOUBLE_EQ(179.0, p.m_TorchTimeLeft);  // absent: kept
    EXPECT_DOUBLE_EQ(0.0, p.m_CandleTimeLeft);   // absent: 0
    EXPECT_EQ(-1, p.m_ActivePotion);
    // Neither "TRUE" nor "1" is accepted as true.
    EXPECT_FALSE(p.m_CraftFilter);
    EXPECT_FALSE(p.m_ReceivedFacebookBonus);
    ASSERT_EQ(6u, p.m_InfernoScores.size());
    ASSERT_EQ(6u, p.m_InfernoBestTimes.size());
    EXPECT_EQ(9, p.m_InfernoScores[5]);
    EXPECT_EQ(0, p.m_InfernoScores[3]);
    for (int item : p.m_HotBarItems)
        EXPECT_EQ(-1, item);
    int found = 0;
    for (bool flag : p.m_ObjectsFound)
        found += flag;
    // The one flag is item 400 from Init. The indexes 10000 and -3 set nothing, and the missing
    // entry for 400 does not clear it.
    EXPECT_EQ(1, found);
    // 260 is 256 + 4, so 4 remains.
    EXPECT_EQ(4, p.m_TreasureMaps[0]->Level);  // the low 8 bits
    // A malformed text and one without "root" change nothing.
    Parse(p, "<root><MainData Level=\"9\"");
    Parse(p, "<MainData Level=\"9\"/>");
    // Still the 3 from the first document, although both later texts carry a 9.
    EXPECT_EQ(3, p.m_Level);
}

TEST_F(PlayerRecord, ValidatorBoundaries)
{
    struct s_Case
    {
        // A pointer to a member lets one table pick a different int field of the record for each
        // row.
        int c_GamePlayerData::*field;
        int value;
        const char* stat;  // null: passes
    } cases[] = {
        {&c_GamePlayerData::m_PlayerPosX, 360, nullptr},
        {&c_GamePlayerData::m_PlayerPosX, 361, "WrongPlayerPosX"},
        {&c_GamePlayerData::m_PlayerPosY, -1, "WrongPlayerPosY"},
        {&c_GamePlayerData::m_FoodItem, 10001, "WrongFoodItem"},
        {&c_GamePlayerData::m_CurrentItem, -2, "WrongCurrentItem"},
        {&c_GamePlayerData::m_Level, -1, "WrongLevel"},
        {&c_GamePlayerData::m_BonusHeart, 21, "WrongBonusHeart"},
        {&c_GamePlayerData::m_HeartTaken, 12, "WrongBonusHeartTaken"},
        {&c_GamePlayerData::m_BonusDefense, 20, nullptr},
        {&c_GamePlayerData::m_ExtraBonusAttack, -1, "WrongExtraBonusAttack"},
        {&c_GamePlayerData::m_TowerExtraBonusDefense, -1, "WrongTowerExtraBonusDefense"},
        {&c_GamePlayerData::m_LessonPlantSpeed, -1, "WrongLessonPlantSpeed"},
        {&c_GamePlayerData::m_RespawnPositionX, 0, "WrongRespawnPositionX"},
        {&c_GamePlayerData::m_RespawnPositionX, 480, "WrongRespawnPositionX"},
        {&c_GamePlayerData::m_RespawnPositionX, 1, nullptr},
        {&c_GamePlayerData::m_RespawnPositionY, 479, nullptr},
        {&c_GamePlayerData::m_RespawnOutsidePositionY, 480, "WrongRespawnOutsidePositionY"},
    };
    for (const s_Case& c : cases)
    {
        ClearStats();
        c_GamePlayerData p;
        p.Init();
        // Each case starts from a fresh valid record and changes one field, so a refusal can only
        // come from that field. The rows stand on both sides of a limit: position 360 passes and
        // 361 fails, a respawn coordinate passes from 1 to 479 and fails at 0 and 480.
        p.*c.field = c.value;
        EXPECT_EQ(c.stat == nullptr, p.ValidGameData(&p)) << c.value;
        if (c.stat)
        {
            EXPECT_TRUE(StatSent(c.stat, std::to_string(c.value))) << c.stat;
            // The common beginning "Wrong" catches the reports of all fields, so 1 means that no
            // second field complained.
            EXPECT_EQ(1, StatCount("Wrong")) << c.stat;
        }
    }
    c_GamePlayerData p;
    p.Init();
    p.m_HotBarItems[4] = 10001;
    // Two faults at once show the order: the hot bar is checked before the level, and checking
    // ends at the first fault, so the level is not reported.
    p.m_Level = -5;
    EXPECT_FALSE(p.ValidGameData(&p));
    EXPECT_TRUE(StatSent("WrongHotBarItem", "10001"));
    EXPECT_EQ(0, StatCount("WrongLevel"));
    // Both faults are taken back, so that only the one-letter map name is left to be refused.
    p.m_HotBarItems[4] = -1;
    p.m_Level = 1;
    p.SetMap("w");
    EXPECT_FALSE(p.ValidGameData(&p));
    EXPECT_TRUE(StatSent("WrongCurrentMap", "w"));
}

TEST_F(PlayerRecord, BackpackGrowsAndLikeRewardStacks)
{
    c_GameData world;
    world.Init();
    g_GameData = &world;
    // Growing the backpack saves the player at once, so the save needs a current game ID, the
    // tables and the global records in place first.
    snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_Game);
    CreateGameTables();
    g_GamePlayerData = &m_Player;
    m_Player.IncreaseCurrentBackpack(32, 401);
    // The backpack gets twice the given number: 32 becomes 64.
    EXPECT_EQ(64, m_Player.GetBackpack()->m_BagSize);
    EXPECT_EQ(401, m_Player.GetBackpack()->m_BagItemID);
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Players"));
    // A smaller bag loses no slot.
    m_Player.IncreaseCurrentBackpack(10, 402);
    EXPECT_EQ(64, m_Player.GetBackpack()->m_BagSize);

    m_Player.LikeFacebook();
    // The second call must not pay again: HP and maximum go from 240 to 360 once, and the flag
    // marks the bonus as received.
    m_Player.LikeFacebook();
    EXPECT_EQ(360, m_Player.m_Hp);
    EXPECT_EQ(360, m_Player.m_MaxHP);
    EXPECT_TRUE(m_Player.m_ReceivedFacebookBonus);
    // The globals point at this test's local world and at the fixture's player, so they are
    // cleared before either is destroyed.
    g_GamePlayerData = nullptr;
    g_GameData = nullptr;
}

// Loading: the stored position is checked against the map's main information.
class PlayerLoad : public PlayerRecord
{
protected:
    void SetUp() override
    {
        PlayerRecord::SetUp();
        CreateGameTables();
        m_User.Init();
        g_UserData = &m_User;
        g_GlobalStats = &m_Global;
        g_Stats = &m_Stats;
    }
    // Runs in the reverse order of the set-up: the globals let go of the fixture's members before
    // the base class cleans up.
    void TearDown() override
    {
        g_UserData = nullptr;
        g_GlobalStats = nullptr;
        g_Stats = nullptr;
        PlayerRecord::TearDown();
    }

    // Stores a map's main information without the map itself, under the map's name with
    // "_MainInfo" added. The row has to be created before its data can be saved, and both happen
    // inside one transaction.
    void StoreMainInfo(const std::string& map, const std::string& text)
    {
        ASSERT_TRUE(m_Shell.StartDBTransaction());
        std::string row = map + "_MainInfo";
        m_Shell.CreateRowData("Maps", k_Game, row.c_str());
        ASSERT_TRUE(m_Shell.SaveData("Maps", k_Game, row.c_str(), "Data", text.c_str(), (int)text.size()));
        m_Shell.EndDBTransaction();
    }
    // Saves a player standing at (x, y) on the map and loads it into a fresh record.
    void SaveAndLoad(const char* map, int x, int y, c_GamePlayerData& loaded)
    {
        c_GamePlayerData saved;
        saved.Init();
        saved.SetMap(map);
        saved.SetPos(x, y);
        // Gives the record a tower respawn map, which only the "Tower" case makes use of.
        snprintf(saved.m_RespawnInfernoTowerMap, sizeof(saved.m_RespawnInfernoTowerMap), "%s", "Zone4");
        ASSERT_TRUE(m_Shell.StartDBTransaction());
        ASSERT_TRUE(saved.SaveGameData(k_Game));
        m_Shell.EndDBTransaction();
        // Defaults first, because loading leaves them in place when it finds no row.
        loaded.Init();
        loaded.LoadGameData(k_Game);
    }
    static std::string MainInfo(int respawnX, int respawnY, const char* respawnMap, int sizeX, int sizeY)
    {
        char text[300];
        // Longer text would be cut at 299 characters without a warning; the short map names used
        // here fit.
        snprintf(text, sizeof(text),
                 "<root><MapInfo RespawnX=\"%i\" RespawnY=\"%i\" RespawnMap=\"%s\"/><tiles sizeX=\"%i\" sizeY=\"%i\"/></root>",
                 respawnX, respawnY, respawnMap, sizeX, sizeY);
        return text;
    }

    c_UserData m_User;
    c_GlobalStats m_Global;
    c_Stats m_Stats;
};

TEST_F(PlayerLoad, PositionCases)
{
    StoreMainInfo("Zone5", MainInfo(7, 9, "worldmap", 40, 40));
    StoreMainInfo("worldmap", MainInfo(60, 60, "worldmap", 168, 168));
    // This map names itself as its respawn map, unlike the other two places where a player could
    // be sent back from a zone to the world map.
    StoreMainInfo("Tower", MainInfo(15, 26, "Tower", 30, 30));
    struct s_Case
    {
        // Map and position as saved, then as expected after loading. On the 40-tile map x 0 and x
        // 40 both count as outside, so the player goes to its respawn point (7, 9) on "worldmap".
        // "Zone9" has no main information and falls back to the start at (84, 84). From "Tower"
        // the player goes to the saved "Zone4" at (15, 15), although (20, 20) lies inside the map.
        const char* map;
        int x, y;
        const char* map2;
        int x2, y2;
        const char* stat;
    } cases[] = {
        {"Zone5", 12, 13, "Zone5", 12, 13, nullptr},
        {"Zone5", 0, 13, "worldmap", 7, 9, "DidResetPosition"},
        {"Zone5", 40, 13, "worldmap", 7, 9, "DidResetPosition"},
        {"Zone9", 3, 3, "worldmap", 84, 84, "RestoredMap"},
        {"Tower", 20, 20, "Zone4", 15, 15, nullptr},
    };
    for (const s_Case& c : cases)
    {
        ClearStats();
        c_GamePlayerData loaded;
        SaveAndLoad(c.map, c.x, c.y, loaded);
        EXPECT_STREQ(c.map2, loaded.m_CurrentMap) << c.map;
        EXPECT_EQ(c.x2, loaded.m_PlayerPosX) << c.map;
        EXPECT_EQ(c.y2, loaded.m_PlayerPosY) << c.map;
        if (c.stat)
        {
            EXPECT_EQ(1, StatCount(c.stat)) << c.map;
        }
    }
}

TEST_F(PlayerLoad, MainInfoWithoutRootIsReported)
{
    StoreMainInfo("Zone5", "not a document");
    c_GamePlayerData loaded;
    // Position (0, 0) would be reset on a readable map. That the player stays in "Zone5" shows
    // that an unreadable text is reported and the position check is skipped.
    SaveAndLoad("Zone5", 0, 0, loaded);
    EXPECT_TRUE(StatSent("WrongMap", "0"));
    EXPECT_STREQ("Zone5", loaded.m_CurrentMap);
}

TEST_F(PlayerLoad, NoRowKeepsTheDefaultsAndWritesNothingOutsideATransaction)
{
    c_GamePlayerData loaded;
    loaded.Init();
    // There is no open transaction here, so loading must not try to store the defaults; the empty
    // table below confirms it.
    loaded.LoadGameData(k_Game);
    EXPECT_STREQ("worldmap", loaded.m_CurrentMap);
    EXPECT_EQ(84, loaded.m_PlayerPosX);
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Players"));
}

TEST_F(PlayerLoad, AccountStepsAfterLoading)
{
    // Account and player state are both prepared before the save, because the steps under test run
    // at the end of loading and compare the two.
    m_Global.m_NbHardcoreCompleted = 1;
    c_GamePlayerData saved;
    saved.Init();
    saved.m_ObjectsFound[2000] = true;
    // Replaces the 400 that a fresh record has in this slot.
    saved.GetEquipments()->m_ItemID[9] = 401;
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    ASSERT_TRUE(saved.SaveGameData(k_Game));
    m_Shell.EndDBTransaction();

    c_GamePlayerData loaded;
    loaded.Init();
    loaded.LoadGameData(k_Game);
    // The flags appear in the account record, not in the player that was loaded.
    EXPECT_TRUE(m_User.m_TutorialsRead[61]);
    EXPECT_TRUE(m_User.m_TutorialsRead[62]);
    EXPECT_EQ(1, loaded.GetBackpack()->GetItemAmountTotal(1659));
    // The changed account is also written to the database during the load, not just kept in
    // memory.
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM UserData"));
}
}
