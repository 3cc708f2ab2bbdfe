/*
 * Saves a running game from its records in memory and checks the rows with separate SQL.
 * SaveGameData is the way in: it validates the world and the player, stores the account first when
 * its statistics have changed, and writes one Games row and one Players row in a single
 * transaction. It finds the other records through globals, so the fixture publishes them before a
 * test saves. Its second argument tells whether the caller already has a transaction open, in
 * which case committing is left to that caller. Database failures bring a popup, while records
 * that fail validation end the program.
 */
#include <functional>
#include <string>

#include "engine/director.h"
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
// 31 characters, the length the stored ID is checked against.
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";

// The per-game records of a running game, as the scene manager makes them.
class WholeGameSave : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // The director is shared by the whole process and remembers that it was told to end, so a
        // test must not inherit that from the one before.
        eng::Director::getInstance()->reset();
        snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_Game);
        m_User.Init();
        m_World.Init();
        m_World.SetGameName("Isle");
        m_Player.Init();
        // The Players row keeps this as its played time; cast to an integer there, 321.5 becomes
        // 321.
        m_Stats.m_TimePlayed = 321.5;
        g_UserData = &m_User;
        g_GlobalStats = &m_Global;
        g_GameData = &m_World;
        g_GamePlayerData = &m_Player;
        g_Stats = &m_Stats;
    }
    void TearDown() override
    {
        g_UserData = nullptr;
        g_GlobalStats = nullptr;
        g_GameData = nullptr;
        g_GamePlayerData = nullptr;
        g_Stats = nullptr;
        eng::Director::getInstance()->reset();
        RecordsTest::TearDown();
    }

    c_UserData m_User;
    c_GlobalStats m_Global;
    c_GameData m_World;
    c_GamePlayerData m_Player;
    c_Stats m_Stats;
};

TEST_F(WholeGameSave, CommitsTheGameAndPlayerRows)
{
    // Saving does not create these tables; without them it fails, as a later test shows.
    CreateGameTables();
    m_World.SetDifficulty(1);
    m_World.SetHardcore(1);
    m_Player.m_Level = 12;
    m_Stats.m_NbWalkedTile = 5;
    ASSERT_TRUE(m_World.SaveGameData(k_Game, false));
    // A null handle means that the transaction is closed, so the queries below see committed rows.
    EXPECT_EQ(nullptr, m_Shell.m_Database);
    // The column folds both settings into one number: difficulty 1 with hardcore on is stored as
    // 3. The document keeps them apart, as 1 and true.
    EXPECT_EQ(3, QueryInt("SELECT Difficulty FROM Games"));
    EXPECT_EQ(12, QueryInt("SELECT Level FROM Games"));
    EXPECT_EQ(321, QueryInt("SELECT CAST(playedtime AS INTEGER) FROM Players"));
    EXPECT_EQ(31, QueryInt("SELECT length(id) FROM Games"));

    // An independent reading of the stored blobs gives back the documents.
    std::string world = ReadRecordBlob("SELECT data FROM Games");
    EXPECT_EQ(0u, world.find("<?xml version=\"1.0\"?>\n<root>\n\t<MainData "));
    EXPECT_EQ("1", AttributeOf(world, "MainData", "Difficulty"));
    EXPECT_EQ("true", AttributeOf(world, "MainData", "Hardcore"));
    std::string player = ReadRecordBlob("SELECT data FROM Players");
    EXPECT_EQ("12", AttributeOf(player, "MainData", "Level"));
    // The Players row is keyed by the account's UniqueID and not by the ID of the game.
    EXPECT_EQ(1, QueryInt(std::string("SELECT COUNT(*) FROM Players WHERE PlayerID = '") + m_User.m_UniqueID + "'"));
    EXPECT_EQ("5", AttributeOf(ReadRecordBlob("SELECT stats FROM Players"), "MainStats", "NbWalkedTile"));

    // Loading the row again gives the same world; the name column wins.
    ASSERT_TRUE(Exec("UPDATE Games SET name = 'Renamed'"));
    // A fresh record, so what it holds after the load comes from the row and not from the world
    // that was saved.
    c_GameData loaded;
    loaded.Init();
    loaded.LoadGameData(k_Game);
    EXPECT_STREQ("Renamed", loaded.GetGameName());
    EXPECT_EQ(1, loaded.GetDifficulty());
    // The row was found, so no save is left pending. The last test covers the case where it is
    // missing.
    EXPECT_FALSE(loaded.m_SaveWhenPlayerLoaded);
    // A second save keeps one row of each.
    ASSERT_TRUE(m_World.SaveGameData(k_Game, false));
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Games"));
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Players"));
}

TEST_F(WholeGameSave, SavesTheAccountFirstWhenItsStatisticsChanged)
{
    CreateGameTables();
    m_Global.m_NbMonsterKilled = 3;
    m_Global.m_Changed = true;
    ASSERT_TRUE(m_World.SaveGameData(k_Game, false));
    // The flag goes down as part of the save, so the next game save need not store the account
    // again.
    EXPECT_FALSE(m_Global.m_Changed);
    EXPECT_EQ("3", AttributeOf(ReadRecordBlob("SELECT stats FROM UserData"), "MainStats", "NbMonsterKilled"));
}

TEST_F(WholeGameSave, DatabaseFailureRollsBackWithThePopup)
{
    CreateGameTables();
    // ABORT undoes just the failing statement and leaves the transaction open, so removing the
    // Games row is up to the save's own rollback.
    ASSERT_TRUE(Exec("CREATE TRIGGER refuse BEFORE INSERT ON Players BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_FALSE(m_World.SaveGameData(k_Game, false));
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
    EXPECT_EQ(nullptr, m_Shell.m_Database);
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Games"));
    // A database failure is not a reason to stop: the player gets the popup and the game goes on.
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
}

TEST_F(WholeGameSave, ARefusedCommitIsAFailedSave)
{
    CreateGameTables();
    // A reader in the middle of a transaction keeps the writer from committing.
    ASSERT_TRUE(Exec("BEGIN; SELECT COUNT(*) FROM Games;"));
    ASSERT_EQ(0, QueryInt("SELECT COUNT(*) FROM Games"));
    // The reader's lock still lets the writer prepare its changes, so the refusal comes at the
    // very last step. A save that ignored the result of the commit would report success here.
    EXPECT_FALSE(m_World.SaveGameData(k_Game, false));
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
    EXPECT_EQ(nullptr, m_Shell.m_Database);
    // The reader leaves its transaction before counting, since inside it the old state of the file
    // would be seen whatever the save had done.
    ASSERT_TRUE(Exec("COMMIT;"));
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Games"));
}

TEST_F(WholeGameSave, MissingTablesFailTheSave)
{
    EXPECT_FALSE(m_World.SaveGameData(k_Game, false));
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
    EXPECT_EQ(nullptr, m_Shell.m_Database);
}

TEST_F(WholeGameSave, FailedValidationWritesNothingAndEndsTheProgram)
{
    struct s_Case
    {
        // The value reported with SavingBadFile tells which record was at fault: 0 for the world,
        // 1 for the player.
        const char* value;
        std::function<void()> spoil;
    } cases[] = {
        {"0", [this] { m_World.m_GameSize = 7; }},
        {"1", [this] { m_Player.m_PlayerPosX = 400; }},
    };
    CreateGameTables();
    for (const s_Case& c : cases)
    {
        ClearStats();
        eng::Director::getInstance()->reset();
        // Undoes what the case before spoiled. A world still at size 7 would make the second case
        // report 0 and not 1.
        m_World.Init();
        m_Player.m_PlayerPosX = 10;
        c.spoil();
        EXPECT_FALSE(m_World.SaveGameData(k_Game, false));
        EXPECT_TRUE(StatSent("SavingBadFile", c.value));
        EXPECT_TRUE(eng::Director::getInstance()->isEnded());
        // Nothing written, and no transaction left open while the program ends.
        EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Games"));
        EXPECT_EQ(nullptr, m_Shell.m_Database);
        // No popup in this case: the failure shows in the report and in the program's end.
        EXPECT_STREQ("", m_SceneManager.m_MenuName);
    }
}

TEST_F(WholeGameSave, NestedSaveLeavesTheTransactionToItsCaller)
{
    CreateGameTables();
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    // With true, the save joins the open transaction and must neither commit nor close it. The
    // rollback below can remove the row only because of that.
    ASSERT_TRUE(m_World.SaveGameData(k_Game, true));
    EXPECT_NE(nullptr, m_Shell.m_Database);
    m_Shell.RollbackDBTransaction();
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Games"));
}

TEST_F(WholeGameSave, WithoutAPlayerRecordLevelIsZeroAndNoPlayerRow)
{
    CreateGameTables();
    // Without a player the save still succeeds; the level falls back to 0 and the Players row is
    // left out.
    g_GamePlayerData = nullptr;
    ASSERT_TRUE(m_World.SaveGameData(k_Game, false));
    EXPECT_EQ(0, QueryInt("SELECT Level FROM Games"));
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Players"));
}

TEST_F(WholeGameSave, EnteringAGameWithoutItsRowSavesItOnceThePlayerHasLoaded)
{
    CreateGameTables();
    // As the scene manager enters a game: zero-filled records, then the loads.
    c_GameData world;
    c_GamePlayerData player;
    g_GameData = &world;
    g_GamePlayerData = &player;
    world.Init();
    world.LoadGameData(k_Game);
    // The missing row is not written at once, because the player is still zero-filled and would be
    // saved, or refused, in that state.
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Games"));
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    player.Init();
    // Loading the player completes the pending save: both rows appear without a call to
    // SaveGameData from here.
    player.LoadGameData(k_Game);
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Games"));
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Players"));
    EXPECT_EQ(nullptr, m_Shell.m_Database);
}
}
