/*
 * Checks how a player record grows and what each change sets off: experience and level-ups,
 * health, lessons, combat totals, light timers, tower scores, map pins and treasure maps. The
 * fixture puts its own user and player records behind the globals, so side effects of a setter
 * land in objects the test can read back. Tests that look for a saved row call WithWorld first,
 * and those that work with g_Game or item definitions create a c_GameFixture. Many checks build on
 * the state left by the lines before them, so their order matters.
 */
#include <string>

#include "engine/java_bridge.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "records_fixture.h"
#include "player/player.h"
#include "support/game_fixture.h"
#include "world/map.h"

namespace
{
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";

// A world map that finds its treasure place where the test says.
class c_TreasureWorld : public c_Map
{
public:
    c_TreasureWorld() : c_Map("worldmap") {}
    // Hands back the preset position and keeps the requested size, so a test can check both what
    // was asked and how the answer was used. The last argument is ignored.
    void GetTreasureMapLocation(int zoneSize, int& x, int& y, int) override
    {
        m_AskedSize = zoneSize;
        x = m_X;
        y = m_Y;
    }
    int m_AskedSize = 0;
    int m_X = 0;
    int m_Y = 0;
};

class Progression : public RecordsTest
{
protected:
    // The base runs first because it prepares the folder and the shell. g_GameData is left for
    // WithWorld to set.
    void SetUp() override
    {
        RecordsTest::SetUp();
        snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_Game);
        m_User.Init();
        m_Player.Init();
        g_UserData = &m_User;
        g_GamePlayerData = &m_Player;
    }
    // The globals point at members of this fixture, so they are cleared before the object goes
    // away.
    void TearDown() override
    {
        g_UserData = nullptr;
        g_GamePlayerData = nullptr;
        g_GameData = nullptr;
        RecordsTest::TearDown();
    }
    // Saves go to a real game row from here on.
    void WithWorld()
    {
        CreateGameTables();
        m_World.Init();
        g_GameData = &m_World;
    }
    // Writes the slot directly, without a setter's side effects; -1 empties it.
    void Equip(int slot, int id) { m_Player.GetEquipments()->m_ItemID[slot] = id; }

    c_UserData m_User;
    c_GamePlayerData m_Player;
    c_GameData m_World;
};

TEST_F(Progression, ExperienceCurve)
{
    struct
    {
        int level;
        // The rows cover both sides of the step from 59 to 60 (7750 to 9889) and end at 98, the
        // last level that can still rise.
        int required;
    } cases[] = {{1, 60},  {2, 90},   {3, 130}, {4, 180}, {5, 240},  {6, 300},
                 {7, 360}, {10, 580}, {12, 750}, {59, 7750}, {60, 9889}, {98, 500929}};
    for (auto& c : cases)
    {
        m_Player.m_Level = c.level;
        EXPECT_EQ(c.required, m_Player.GetExpRequiredForNextLevel()) << c.level;
    }
}

TEST_F(Progression, LevelUps)
{
    WithWorld();
    m_Player.m_Level = 59;
    // The requirement must be exceeded, not just met: 7750 leaves level 59 alone, while 7751
    // raises it and keeps 7751 - 7750 = 1.
    m_Player.SetExp(7750);
    EXPECT_EQ(59, m_Player.m_Level);
    m_Player.SetExp(7751);
    EXPECT_EQ(60, m_Player.m_Level);
    EXPECT_EQ(1, m_Player.m_Exp);
    EXPECT_EQ(25, m_User.m_Diamonds);
    EXPECT_STREQ("levelup", m_SceneManager.m_MenuName);
    // The level-up itself saved the player; nothing else here asks for a save.
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Players"));

    // One level a call: the surplus waits.
    m_Player.m_Level = 1;
    // 200 - 60 leaves 140, which is more than the 90 that level 2 needs, yet the level rises only
    // once.
    m_Player.SetExp(200);
    EXPECT_EQ(2, m_Player.m_Level);
    EXPECT_EQ(140, m_Player.m_Exp);

    // Tutorial 22 is tied to the level reached: going from 5 to 6 leaves it unread, and going from
    // 6 to 7 marks it.
    m_User.m_TutorialsRead[22] = false;
    m_Player.m_Level = 5;
    m_Player.SetExp(241);
    EXPECT_FALSE(m_User.m_TutorialsRead[22]);
    m_Player.SetExp(301);
    EXPECT_TRUE(m_User.m_TutorialsRead[22]);

    m_Player.m_Level = 60;
    // Health starts low so that the refill to the maximum on level-up shows.
    m_Player.m_Hp = 10;
    m_Player.SetExp(9890);
    EXPECT_EQ(61, m_Player.m_Level);
    // Diamonds went from 25 to 30 over the four level-ups since the last check (to 2, 6, 7 and
    // 61).
    EXPECT_EQ(30, m_User.m_Diamonds);
    EXPECT_EQ(m_Player.m_MaxHP, m_Player.m_Hp);
    EXPECT_EQ(2, m_Player.m_ExtraBonusAttack);
    EXPECT_EQ(2, m_Player.m_ExtraBonusDefense);

    m_Player.m_Level = 98;
    // Reaching 99 drops the surplus: 600000 - 500929 would leave 99071, but the result is 0. At 99
    // later experience is discarded too.
    m_Player.SetExp(600000);
    EXPECT_EQ(99, m_Player.m_Level);
    EXPECT_EQ(0, m_Player.m_Exp);
    m_Player.SetExp(5);
    EXPECT_EQ(0, m_Player.m_Exp);
}

TEST_F(Progression, LevelMilestoneEvents)
{
    // The event has two Java overloads, told apart only by signature, so both are registered. The
    // stubs return an empty value; the bridge's call record is what gets checked.
    eng::JavaBridge::registerStaticMethod("org/tessaly/cpp/FirebaseEvent/FirebaseEvent", "SendCustomEvent",
                                          "(Ljava/lang/String;I)V", [](const eng::JavaArgs&) { return eng::JavaValue(); });
    eng::JavaBridge::registerStaticMethod("org/tessaly/cpp/FirebaseEvent/FirebaseEvent", "SendCustomEvent",
                                          "(Ljava/lang/String;Ljava/lang/String;)V",
                                          [](const eng::JavaArgs&) { return eng::JavaValue(); });
    struct
    {
        int from;
        int texts;
        // Level 2 and level 60 send a text event and a named milestone, level 65 sends the text
        // event alone, and level 63 sends neither.
        const char* milestone;
    } cases[] = {{1, 1, "Level2"}, {59, 1, "Level60"}, {64, 1, nullptr}, {62, 0, nullptr}};
    for (auto& c : cases)
    {
        // Calls pile up in the bridge, so each case starts from an empty record.
        eng::JavaBridge::clearCalls();
        m_Player.m_Level = c.from;
        // One point above the requirement is the smallest amount that raises the level.
        m_Player.SetExp(m_Player.GetExpRequiredForNextLevel() + 1);
        int texts = 0;
        int milestones = 0;
        std::string name;
        for (const eng::JavaCall& call : eng::JavaBridge::calls())
        {
            if (call.what != "call" || call.methodName != "SendCustomEvent")
                continue;
            if (call.signature == "(Ljava/lang/String;I)V")
            {
                milestones++;
                name = call.args[0].text;
            }
            else
            {
                texts++;
            }
        }
        EXPECT_EQ(c.texts, texts) << c.from;
        EXPECT_EQ(c.milestone ? 1 : 0, milestones) << c.from;
        if (c.milestone)
        {
            EXPECT_EQ(c.milestone, name);
        }
    }
}

TEST_F(Progression, HealthHungerAndHearts)
{
    // Health is capped at the maximum but has no floor, so -5 is kept, whereas hunger is held
    // between 0 and 240.
    m_Player.SetHp(1000);
    EXPECT_EQ(240, m_Player.m_Hp);
    m_Player.SetHp(-5);
    EXPECT_EQ(-5, m_Player.m_Hp);
    m_Player.SetHunger(-3);
    EXPECT_EQ(0, m_Player.m_Hunger);
    m_Player.SetHunger(300);
    EXPECT_EQ(240, m_Player.m_Hunger);
    // Seven hearts lift the maximum from 240 to 270 and also refill health, which stood at -5.
    m_Player.SetBonusHeart(7);
    EXPECT_EQ(7, m_Player.m_BonusHeart);
    EXPECT_EQ(270, m_Player.m_MaxHP);
    EXPECT_EQ(270, m_Player.m_Hp);
}

TEST_F(Progression, LessonsStopAtTheirCapsAndStillSave)
{
    WithWorld();
    for (int i = 0; i < 7; i++)
        m_Player.AddLessonPlantSpeed();
    m_Player.AddLessonAttack();
    m_Player.AddLessonAttack();
    EXPECT_EQ(5, m_Player.m_LessonPlantSpeed);
    EXPECT_EQ(2, m_Player.m_LessonAttack);
    // Removing the row proves the next call writes one, even though the lesson is already at its
    // cap of 5.
    ASSERT_TRUE(Exec("DELETE FROM Players"));
    m_Player.AddLessonPlantSpeed();
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Players"));
    m_Player.m_LessonHunger = 10;
    m_Player.AddLessonHunger();
    EXPECT_EQ(10, m_Player.m_LessonHunger);
}

TEST_F(Progression, CombatValues)
{
    test_support::c_GameFixture game;
    game.AddItem(500, 1, 0)->m_DamRed = 12;
    game.AddItem(501, 1, 0)->m_DamRed = 8;
    game.AddItem(502, 1, 0)->m_Damage = 60;
    game.AddItem(503, 1, 0)->m_SpeedIncrease = 10;
    c_ObjectList* potion = game.AddItem(504, 1, 0);
    potion->m_DamRed = 50;
    potion->m_SpeedIncrease = 5;
    potion->m_AttackSpeedIncrease = 7;

    // Passing false brings in more than the weapon: 60 becomes 75, a factor of 1.25, and the bare
    // 35 gives 43.75, which fits the expected 44.
    EXPECT_EQ(35, m_Player.GetDamage(true));
    EXPECT_EQ(44, m_Player.GetDamage(false));
    // An item without a definition counts as an empty slot.
    Equip(0, 9999);
    EXPECT_EQ(35, m_Player.GetDamage(true));
    Equip(0, 502);
    EXPECT_EQ(60, m_Player.GetDamage(true));
    EXPECT_EQ(75, m_Player.GetDamage(false));
    Equip(0, -1);

    c_Map map("Zone1");
    // The current map finds its template by this id, so it must match the key used below.
    map.m_TemplateID = 40;
    c_MapTemplate* tower = new c_MapTemplate(40, 1, false);
    tower->m_Type = 19;
    g_Game->m_MapTemplates[40] = tower;
    g_Game->m_CurrentMap = &map;
    m_Player.m_TowerExtraBonusAttack = 50;
    // The tower bonus of 50 turns 44 into 66 on a template of type 19. With type 2 the same bonus
    // has no effect.
    EXPECT_EQ(66, m_Player.GetDamage(false));
    tower->m_Type = 2;
    EXPECT_EQ(44, m_Player.GetDamage(false));
    // The map is destroyed before the game fixture, so the pointer must not outlive it.
    g_Game->m_CurrentMap = nullptr;

    Equip(1, 500);
    Equip(13, 501);
    m_Player.m_BonusDefense = 1;
    // Equipment alone gives 12 + 8 = 20. Passing false first adds the other bonuses, and the
    // second flag accounts for the difference between 38 and 34.
    EXPECT_EQ(20, m_Player.GetDamageReduction(true, true));
    EXPECT_EQ(38, m_Player.GetDamageReduction(false, true));
    EXPECT_EQ(34, m_Player.GetDamageReduction(false, false));
    m_Player.m_ActivePotion = 504;
    // A potion with 50 raises the total by half: 34 + 17 = 51.
    EXPECT_EQ(51, m_Player.GetDamageReduction(false, false));

    Equip(8, 503);
    // Potion 504 is still active here, so both speed totals are taken with it in force.
    EXPECT_EQ(40, m_Player.GetSpeedIncrease());
    m_Player.m_LessonAttackSpeed = 3;
    EXPECT_EQ(28, m_Player.GetAttackSpeedIncrease());
}

TEST_F(Progression, LightTimers)
{
    Equip(10, 4001);
    EXPECT_EQ(180, m_Player.GetCandleLife());
    // With -1 the equipped item picks the timer: 4001 in slot 10 writes the torch time, and an
    // empty slot writes the candle time.
    m_Player.SetCandleTimeLeft(50, -1);
    EXPECT_DOUBLE_EQ(50, m_Player.m_TorchTimeLeft);
    EXPECT_FLOAT_EQ(50, m_Player.GetCandleTimeLeft());
    Equip(10, -1);
    EXPECT_EQ(480, m_Player.GetCandleLife());
    m_Player.SetCandleTimeLeft(20, -1);
    EXPECT_DOUBLE_EQ(20, m_Player.m_CandleTimeLeft);
    // An explicit id picks the timer whatever is equipped, so 4005 sets the oil time. The unknown
    // id 1234 leaves that at 30.
    m_Player.SetCandleTimeLeft(30, 4005);
    m_Player.SetCandleTimeLeft(99, 1234);
    EXPECT_DOUBLE_EQ(30, m_Player.m_OilTimeLeft);
    Equip(10, 4005);
    EXPECT_FLOAT_EQ(30, m_Player.GetCandleTimeLeft());
}

TEST_F(Progression, TowerScores)
{
    m_Player.SetInfernoLevelScore(0, 100, 10);
    m_Player.SetInfernoLevelScore(1, 200, 20);
    // The total exceeds the plain sum of 300 by 25, and the later sum of 600 by 75. Both fit an
    // extra 25 times the level index: 0 + 25, then 0 + 25 + 50.
    EXPECT_EQ(325, m_Player.GetInfernoScore());
    // Skipping ahead to index 4 grows scores and times together and fills the gap with zeros.
    m_Player.SetInfernoLevelScore(4, 50, 40);
    ASSERT_EQ(5u, m_Player.m_InfernoScores.size());
    ASSERT_EQ(5u, m_Player.m_InfernoBestTimes.size());
    EXPECT_EQ(0, m_Player.m_InfernoScores[2]);
    EXPECT_EQ(0, m_Player.m_InfernoScores[3]);
    m_Player.m_InfernoScores.assign({100, 200, 300});
    m_Player.m_InfernoBestTimes.assign(3, 0);
    EXPECT_EQ(675, m_Player.GetInfernoScore());
    // A negative index is ignored and the lists keep their size.
    m_Player.SetInfernoLevelScore(-1, 5, 5);
    EXPECT_EQ(3u, m_Player.m_InfernoScores.size());
}

TEST_F(Progression, TowerScoreResetsTheConnectionState)
{
    test_support::c_GameFixture game;
    // Storing a score must clear connection flags and the reconnect timer, so they start out set.
    g_Game->m_LoginConnecting = g_Game->m_GameServerLoginSent = true;
    g_Game->m_ReconnectTimer = 40;
    m_Player.SetInfernoLevelScore(1, 80, 30);
    EXPECT_FALSE(g_Game->m_LoginConnecting || g_Game->m_GameServerConnecting || g_Game->m_LoginSent ||
                 g_Game->m_GameServerLoginSent);
    EXPECT_EQ(0, g_Game->m_ReconnectTimer);
}

TEST_F(Progression, HeldItemChangeEndsFishing)
{
    c_Player player;
    g_Player = &player;
    player.m_FishingTimer = 2.5f;
    player.m_FishCaught = true;
    m_Player.SetCurrentItem(2813);
    EXPECT_EQ(2813, m_Player.m_CurrentItem);
    EXPECT_EQ(0, player.m_FishingTimer);
    EXPECT_FALSE(player.m_FishCaught);
    g_Player = nullptr;
}

TEST_F(Progression, MapPinsAndTreasureMaps)
{
    m_Player.AddMiniMapPin(1, 10, 10, "first");
    // A second pin on the same spot replaces colour and text instead of adding an entry.
    m_Player.AddMiniMapPin(3, 10, 10, "second");
    ASSERT_EQ(1u, m_Player.m_MiniMapPins.size());
    EXPECT_EQ(3, m_Player.m_MiniMapPins[0]->Color);
    EXPECT_EQ("second", m_Player.m_MiniMapPins[0]->Text);
    m_Player.DestroyMiniMapPin(1, 1);
    m_Player.DestroyMiniMapPin(10, 10);
    EXPECT_TRUE(m_Player.m_MiniMapPins.empty());

    test_support::c_GameFixture game;
    c_TreasureWorld world;
    g_Game->m_WorldMap = &world;
    m_Player.m_Level = 20;
    // The location is still 0, 0, which counts as no place found: no map is added and no notice is
    // raised. The size asked for at level 20 is 4.
    m_Player.AddTreasureMap();
    EXPECT_EQ(4, world.m_AskedSize);
    EXPECT_TRUE(m_Player.m_TreasureMaps.empty());
    EXPECT_FALSE(g_Game->m_HasNewTreasureMap);

    world.m_X = 50;
    world.m_Y = 60;
    m_Player.m_Level = 99;
    m_Player.AddTreasureMap();
    ASSERT_EQ(1u, m_Player.m_TreasureMaps.size());
    EXPECT_EQ(8, m_Player.m_TreasureMaps[0]->Level);
    // The number of parts is checked as a range, 3 to 5, not as one value.
    EXPECT_GE(m_Player.m_TreasureMaps[0]->NbPart, 3);
    EXPECT_LE(m_Player.m_TreasureMaps[0]->NbPart, 5);
    EXPECT_TRUE(g_Game->m_HasNewTreasureMap);
    EXPECT_TRUE(m_Player.HasTreasureChest(50, 60));
    m_Player.DestroyTreasureMap(50, 60);
    EXPECT_FALSE(m_Player.HasTreasureChest(50, 60));
    g_Game->m_WorldMap = nullptr;
}

TEST_F(Progression, KnownItemsStayInRange)
{
    // The ids 10000 and -1 must be turned away before any array access; only 50 is recorded, and
    // it marks tutorial 24 as read.
    m_Player.SetKnowInventory(10000, true);
    m_Player.SetKnowInventory(-1, true);
    m_Player.SetKnowInventory(50, true);
    EXPECT_TRUE(m_Player.m_ObjectsFound[50]);
    EXPECT_TRUE(m_User.m_TutorialsRead[24]);
    m_Player.SetHotBarItem(8, 5);
    m_Player.SetHotBarItem(7, 5);
    EXPECT_EQ(5, m_Player.m_HotBarItems[7]);

    test_support::c_GameFixture game;
    // A definition of type 18 is not enough; the item must also be flagged as found.
    game.AddItem(4023, 1, 0)->m_Type = 18;
    EXPECT_FALSE(m_Player.HasTreasureMap());
    m_Player.m_ObjectsFound[4023] = true;
    EXPECT_TRUE(m_Player.HasTreasureMap());
}
}
