/*
 * Runs the shell's saving, loading and deleting of games against a real SQLite file in a fresh
 * folder. Writes go through the shell between StartDBTransaction and its end or rollback, which
 * also closes the shell's connection; LoadData reads over a separate one and so sees committed
 * rows only. The tests check the result with plain SQL over a connection of their own. Failures
 * show in two places: the menu requested from the scene manager and the statistics that were sent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/harness.h"
#include "ui/scene_manager.h"

namespace
{
// Two ids of 31 characters each, so that a test can prove that work on one game leaves the other
// alone.
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";
const char k_OtherGame[] = "abcdefghijklmnopqrstuvwxyz01234";

class SaveDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::LogSink::setEcho(false);
        eng::LogSink::clear();
        test_support::KeepRequestsLocal();
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder(name));
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        // The shell reports failed saves through this global, so it points to the fixture's own
        // manager, where the tests can read the request.
        g_SceneManager = &m_SceneManager;
        ASSERT_TRUE(m_Shell.init());
    }
    void TearDown() override
    {
        if (m_Db)
            sqlite3_close(m_Db);
        // The manager is a member and goes with the fixture, so the global must not keep pointing
        // to it.
        g_SceneManager = nullptr;
    }

    // A connection of the test's own, as another screen would hold.
    sqlite3* Db()
    {
        // Opened at first use. A test that needs the path free, such as the one that puts a folder
        // there, just never calls this.
        if (!m_Db)
        {
            EXPECT_EQ(SQLITE_OK, SaveSchema::Open(&m_Db));
        }
        return m_Db;
    }
    bool Exec(const std::string& sql) { return sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Gives the first column of the first row, or -1 when the statement fails or has no row, so a
    // table that isn't there differs from an empty one.
    int Count(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        int count = -1;
        if (sqlite3_prepare_v2(Db(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
        {
            count = sqlite3_column_int(statement, 0);
        }
        // Also right after a failed prepare: finalizing a null statement does nothing.
        sqlite3_finalize(statement);
        return count;
    }
    // Leaves seven tables: Games, Players, Maps, Monsters, Objects, NPCs and Seeds. The shell's
    // call keeps the tables that already exist.
    void CreateAllTables()
    {
        ASSERT_TRUE(Exec(SaveSchema::k_CreateGames));
        ASSERT_TRUE(Exec(SaveSchema::k_CreatePlayers));
        ASSERT_TRUE(m_Shell.CreateDatabaseTables(Db()));
    }
    // One row of every per-game table for the game.
    void FillGame(const char* game)
    {
        std::string id = std::string("'") + game + "'";
        // The test's own inserts come before the shell's transaction, because SQLite lets only one
        // connection write at a time.
        ASSERT_TRUE(Exec("insert into Games (id,name) values(" + id + ",'a game')"));
        ASSERT_TRUE(Exec("insert into Players (GameID,PlayerID) values(" + id + ",'me')"));
        ASSERT_TRUE(m_Shell.StartDBTransaction());
        for (const char* table : {"Maps", "Monsters", "Objects"})
        {
            // The row has to exist before SaveData, which only updates and stores nothing when
            // there is no row.
            m_Shell.CreateRowData(table, game, "worldmap");
            ASSERT_TRUE(m_Shell.SaveData(table, game, "worldmap", "Data", "0123456789", 10));
        }
        for (const char* table : {"NPCs", "Seeds"})
        {
            // These two tables hold one row per game, so the map name is null.
            m_Shell.CreateRowData(table, game, nullptr);
            ASSERT_TRUE(m_Shell.SaveData(table, game, nullptr, "Data", "<Seeds/>", 8));
        }
        m_Shell.EndDBTransaction();
    }
    // Adds up the game's rows over all seven tables: 7 after FillGame, 0 when nothing of the game
    // is left.
    int RowsOf(const char* game)
    {
        int rows = Count(std::string("select count(*) from Games where id='") + game + "'");
        for (const char* table : {"Players", "Maps", "Monsters", "Objects", "NPCs", "Seeds"})
            rows += Count(std::string("select count(*) from ") + table + " where GameID='" + game + "'");
        return rows;
    }

    Hollowmere m_Shell;
    c_SceneManager m_SceneManager;
    // Closed in TearDown; a test that closes it earlier must set it back to null, so that Db opens
    // a new one.
    sqlite3* m_Db = nullptr;
};
}

TEST_F(SaveDatabase, SavedBlobsReadBackByMapRowAndByGame)
{
    CreateAllTables();
    // 6400 bytes that run through 0 to 6. The zero bytes among them show that blobs are kept by
    // length and not cut at the first zero.
    std::string block(40 * 40 * 4, 'x');
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i % 7);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_TRUE(m_Shell.CreateRowData("Maps", k_Game, "worldmap_MainInfo"));
    EXPECT_TRUE(m_Shell.CreateRowData("Maps", k_Game, "worldmap_0_0"));
    EXPECT_TRUE(m_Shell.CreateRowData("NPCs", k_Game, nullptr));
    EXPECT_TRUE(m_Shell.SaveData("Maps", k_Game, "worldmap_0_0", "Data", block.data(), static_cast<int>(block.size())));
    EXPECT_TRUE(m_Shell.SaveData("Maps", k_Game, "worldmap_MainInfo", "Discovered", "ab", 2));
    EXPECT_TRUE(m_Shell.SaveData("NPCs", k_Game, nullptr, "Data", "<NPCs/>", 7));
    int length = -1;
    // Another connection sees nothing before the commit.
    EXPECT_EQ(nullptr, m_Shell.LoadData("NPCs", k_Game, "Data", nullptr, length));
    m_Shell.EndDBTransaction();
    // Ending the transaction also closes the shell's writing connection.
    EXPECT_EQ(nullptr, m_Shell.m_Database);

    char* text = m_Shell.LoadData("Maps", k_Game, "Data", "worldmap_0_0", length);
    ASSERT_NE(nullptr, text);
    // Built with the length, since the block holds zero bytes.
    EXPECT_EQ(block, std::string(text, length));
    // The buffer belongs to the caller, who frees it with delete[].
    delete[] text;
    text = m_Shell.LoadData("Maps", k_Game, "Discovered", "worldmap_MainInfo", length);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(2, length);
    // The text can be read as a C string although its length is 2: a terminator follows the data
    // and is not counted.
    EXPECT_STREQ("ab", text);
    delete[] text;
    text = m_Shell.LoadData("NPCs", k_Game, "Data", nullptr, length);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("<NPCs/>", text);
    delete[] text;
}

// A loading step reads its rows through one handle: a commit made while it is
// open is neither blocked by it nor hidden from it.
TEST_F(SaveDatabase, TheReadingHandleSeesEachCommitAndLetsWritesThrough)
{
    CreateAllTables();
    m_Shell.OpenForReading();
    ASSERT_NE(nullptr, m_Shell.m_ReadDatabase);
    int length = -1;
    // Reading before anything is stored also puts the open handle to use, so the later commits
    // have to get past a handle that has already read.
    EXPECT_EQ(nullptr, m_Shell.LoadData("Maps", k_Game, "Data", "worldmap_0_0", length));
    for (const char* stored : {"first", "second"})
    {
        ASSERT_TRUE(m_Shell.StartDBTransaction());
        // In the second round the row is already there; it stays as it is and SaveData replaces
        // its content.
        m_Shell.CreateRowData("Maps", k_Game, "worldmap_0_0");
        ASSERT_TRUE(m_Shell.SaveData("Maps", k_Game, "worldmap_0_0", "Data", stored, static_cast<int>(strlen(stored))));
        ASSERT_TRUE(m_Shell.EndDBTransaction()) << stored;
        char* text = m_Shell.LoadData("Maps", k_Game, "Data", "worldmap_0_0", length);
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ(stored, text);
        delete[] text;
    }
    m_Shell.CloseForReading();
    EXPECT_EQ(nullptr, m_Shell.m_ReadDatabase);
    // LoadData does not depend on the reading handle: without one it still finds the last
    // committed text.
    char* text = m_Shell.LoadData("Maps", k_Game, "Data", "worldmap_0_0", length);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("second", text);
    delete[] text;
}

TEST_F(SaveDatabase, RowOperationsOnEdgesOfWhatIsStored)
{
    CreateAllTables();
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_TRUE(m_Shell.CreateRowData("Seeds", k_Game, nullptr));
    // Creating a row that exists succeeds and adds nothing, as the count of 1 below shows.
    EXPECT_TRUE(m_Shell.CreateRowData("Seeds", k_Game, nullptr));
    EXPECT_TRUE(m_Shell.SaveData("Objects", k_Game, "Zone1", "Data", "abc", 3)) << "missing row still yields true";
    m_Shell.EndDBTransaction();
    EXPECT_EQ(1, Count("select count(*) from Seeds"));
    EXPECT_EQ(0, Count("select count(*) from Objects"));

    int length = -1;
    char* text = m_Shell.LoadData("Seeds", k_Game, "Data", nullptr, length);
    ASSERT_NE(nullptr, text) << "a created, never saved row is an empty text";
    EXPECT_EQ(0, length);
    EXPECT_STREQ("", text);
    delete[] text;

    // An odd starting value shows that a load without a result leaves length untouched.
    length = 42;
    EXPECT_EQ(nullptr, m_Shell.LoadData("Seeds", k_OtherGame, "Data", nullptr, length));
    EXPECT_EQ(nullptr, m_Shell.LoadData("Objects", k_Game, "Data", "Zone1", length));
    EXPECT_EQ(42, length);
}

TEST_F(SaveDatabase, MissingTableGivesNullAndCreatesNothing)
{
    int length = 9;
    EXPECT_EQ(nullptr, m_Shell.LoadData("Maps", k_Game, "Data", "worldmap_MainInfo", length));
    EXPECT_EQ(9, length);
    // sqlite_master lists everything in the schema, so 0 means that the failed read did not create
    // a table.
    EXPECT_EQ(0, Count("select count(*) from sqlite_master"));
}

TEST_F(SaveDatabase, NamesOutsideTheSchemaAreRefusedAndValuesAreBound)
{
    CreateAllTables();
    const char* oddName = "it's; drop table Maps;--";
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    // Table and column names can't be bound as SQL parameters, so unknown ones are refused before
    // they reach a statement. The map name is a bound value and may hold quotes and semicolons.
    EXPECT_FALSE(m_Shell.CreateRowData("Maps; drop table Seeds", k_Game, "x"));
    EXPECT_FALSE(m_Shell.SaveData("Maps", k_Game, "x", "Data = 1, MapName", "a", 1));
    // Known names are accepted in any case: "maps" here and "data" below reach Maps and Data.
    EXPECT_TRUE(m_Shell.CreateRowData("maps", k_Game, oddName));
    EXPECT_TRUE(m_Shell.SaveData("Maps", k_Game, oddName, "data", "odd", 3));
    m_Shell.EndDBTransaction();
    int length = 0;
    EXPECT_EQ(nullptr, m_Shell.LoadData("sqlite_master", k_Game, "sql", nullptr, length));
    char* text = m_Shell.LoadData("Maps", k_Game, "Data", oddName, length);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("odd", text);
    delete[] text;
    // All seven tables are still there, so no part of the odd names ran as SQL.
    EXPECT_EQ(7, Count("select count(*) from sqlite_master where type='table'"));
}

TEST_F(SaveDatabase, WritesOutsideATransactionAreRefused)
{
    CreateAllTables();
    // StartDBTransaction was not called, so there is no connection to write through.
    EXPECT_FALSE(m_Shell.CreateRowData("NPCs", k_Game, nullptr));
    EXPECT_FALSE(m_Shell.SaveData("NPCs", k_Game, nullptr, "Data", "x", 1));
    EXPECT_EQ(0, Count("select count(*) from NPCs"));
}

TEST_F(SaveDatabase, RollbackDiscardsTheTransaction)
{
    CreateAllTables();
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    m_Shell.CreateRowData("NPCs", k_Game, nullptr);
    // Rolling back closes the connection just as a commit does.
    m_Shell.RollbackDBTransaction();
    EXPECT_EQ(nullptr, m_Shell.m_Database);
    EXPECT_EQ(0, Count("select count(*) from NPCs"));
}

TEST_F(SaveDatabase, DamagedStoredBlobReadsAsNothingWithOneStatistic)
{
    CreateAllTables();
    // Written straight into the table, past SaveData, so the stored bytes are not in the form that
    // LoadData expects.
    ASSERT_TRUE(Exec(std::string("insert into NPCs values('") + k_Game + "', x'0102030405')"));
    ASSERT_TRUE(Exec(std::string("insert into Seeds values('") + k_Game + "', x'ffffff7f0000000000')"));
    int length = 3;
    EXPECT_EQ(nullptr, m_Shell.LoadData("NPCs", k_Game, "Data", nullptr, length));
    EXPECT_EQ(nullptr, m_Shell.LoadData("Seeds", k_Game, "Data", nullptr, length));
    EXPECT_EQ(3, length);
    // Two damaged rows were read, yet only one report is sent.
    EXPECT_EQ(1, test_support::StatsSent("DamagedBlob"));
}

TEST_F(SaveDatabase, FailedOpensReportOnceAndWarnEveryTime)
{
    // A folder in place of the file cannot be opened as a database.
    ASSERT_EQ(0, mkdir(SaveSchema::DatabasePath().c_str(), 0700));
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // Cleared each round, so that the second attempt has to raise its own warning.
        m_SceneManager.m_CreatePending = false;
        EXPECT_FALSE(m_Shell.StartDBTransaction());
        EXPECT_TRUE(m_SceneManager.m_CreatePending) << "attempt " << attempt;
        EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
        EXPECT_EQ(0, m_SceneManager.m_MenuValue);
        EXPECT_TRUE(m_SceneManager.m_MenuFlag);
        EXPECT_FALSE(m_SceneManager.m_KeepPrevious);
        EXPECT_STREQ("", m_SceneManager.m_SubMenuName);
        // After a failed start there is no transaction: the write is refused, and the rollback
        // below has nothing to undo.
        EXPECT_FALSE(m_Shell.SaveData("NPCs", k_Game, nullptr, "Data", "x", 1));
        m_Shell.RollbackDBTransaction();
        EXPECT_EQ(nullptr, m_Shell.m_Database);
    }
    // The player is warned on both attempts, but the statistic is sent once.
    EXPECT_EQ(1, test_support::StatsSent("UnableToOpenDBForData"));
}

TEST_F(SaveDatabase, AGameSavedTwiceKeepsOneRowWithTheLaterDate)
{
    CreateAllTables();
    // REPLACE removes a row with the same key before it inserts, so the count of 1 below depends
    // on the tables' keys. The date goes in without added quotes, which lets both a quoted literal
    // and a call to DateTime fit.
    const char* games = "REPLACE into Games (id,name,data,date,playedtime,MapSize,MapType,Difficulty,Level) "
                        "values('%s','%s',x'00',%s,1.5,1,0,1,2);";
    const char* players = "REPLACE into Players (GameID,PlayerID,data,date,stats,playedtime) "
                          "values('%s','me',x'00',%s,x'00',1.5);";
    for (const char* date : {"'2020-01-01 00:00:00'", "DateTime('now')"})
    {
        char sql[400];
        snprintf(sql, sizeof(sql), games, k_Game, "mine", date);
        ASSERT_TRUE(Exec(sql));
        snprintf(sql, sizeof(sql), players, k_Game, date);
        ASSERT_TRUE(Exec(sql));
    }
    EXPECT_EQ(1, Count("select count(*) from Games"));
    EXPECT_EQ(1, Count("select count(*) from Players"));
    // Dates are compared as text: '2020-01-01 00:00:00' sorts before '2021', so a leftover first
    // row would be counted.
    EXPECT_EQ(0, Count("select count(*) from Games where date < '2021'"));
    EXPECT_EQ(0, Count("select count(*) from Players where date < '2021'"));
}

TEST_F(SaveDatabase, CreateDatabaseTablesMakesTheMissingOnesAllOrNone)
{
    const std::string tables = "select count(*) from sqlite_master where type='table'";
    const int before = Count(tables);
    // A name taken by something else: the table cannot be made, and none is.
    ASSERT_TRUE(Exec("create view Seeds as select 1"));
    EXPECT_FALSE(m_Shell.CreateDatabaseTables(Db()));
    EXPECT_EQ(before, Count(tables));
    // The name has to be free again before the next call can make the table.
    ASSERT_TRUE(Exec("drop view Seeds"));

    EXPECT_TRUE(m_Shell.CreateDatabaseTables(Db()));
    // One call makes all seven tables, Games and Players included.
    EXPECT_EQ(before + 7, Count(tables));
    EXPECT_EQ(1, Count("select count(*) from pragma_table_info('Maps') where name='Discovered'"));
    // This row tells later whether Maps was kept or made anew.
    ASSERT_TRUE(Exec("insert into Maps (GameID, MapName) values ('g', 'm')"));
    ASSERT_TRUE(Exec("drop table Seeds"));
    EXPECT_TRUE(m_Shell.CreateDatabaseTables(Db())) << "the one missing table is made again";
    EXPECT_EQ(before + 7, Count(tables));
    EXPECT_EQ(1, Count("select count(*) from Maps")) << "the others keep their rows";
}

TEST_F(SaveDatabase, DeleteGameRemovesEveryRowOfTheGameAndCompacts)
{
    CreateAllTables();
    FillGame(k_Game);
    FillGame(k_OtherGame);
    // Large enough to fill many pages, so that the file's size clearly changes when they are given
    // back.
    std::string big(200000, 'q');
    ASSERT_TRUE(Exec(std::string("update Players set data = '") + big + "' where GameID='" + k_Game + "'"));
    // Closed before the file is measured, and set to null so that RowsOf opens a new connection
    // instead of using the closed one.
    sqlite3_close(m_Db);
    m_Db = nullptr;
    struct stat before = {};
    ASSERT_EQ(0, stat(SaveSchema::DatabasePath().c_str(), &before));

    m_Shell.DeleteGame(k_Game);
    EXPECT_EQ(nullptr, m_Shell.m_Database);
    EXPECT_FALSE(m_SceneManager.m_CreatePending);
    EXPECT_EQ(0, RowsOf(k_Game));
    EXPECT_EQ(7, RowsOf(k_OtherGame));
    // Deleting rows only moves their pages to SQLite's free list and leaves the file as large as
    // before. An empty list and the smaller size below show that the file was rebuilt.
    EXPECT_EQ(0, Count("pragma freelist_count"));
    struct stat after = {};
    ASSERT_EQ(0, stat(SaveSchema::DatabasePath().c_str(), &after));
    EXPECT_LT(after.st_size, before.st_size);

    // An id that matches no row deletes nothing and is no failure, so no warning is raised.
    m_Shell.DeleteGame("nosuchgame000000000000000000000");
    EXPECT_FALSE(m_SceneManager.m_CreatePending);
    EXPECT_EQ(7, RowsOf(k_OtherGame));
}

TEST_F(SaveDatabase, DeleteGameThatFailsHalfwayKeepsTheWholeGame)
{
    CreateAllTables();
    FillGame(k_Game);
    // The last of the seven deletions fails.
    ASSERT_TRUE(Exec("create trigger keep before delete on Seeds begin select raise(abort, 'kept'); end;"));
    m_Shell.DeleteGame(k_Game);
    EXPECT_EQ(nullptr, m_Shell.m_Database);
    // All seven rows are back, so the deletions share one transaction and are undone together.
    EXPECT_EQ(7, RowsOf(k_Game));
    EXPECT_TRUE(m_SceneManager.m_CreatePending);
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
}

TEST_F(SaveDatabase, DeleteGameOnAFileWithoutGamesStillCompacts)
{
    // Only the user data table exists here, so none of the seven tables is there to delete from;
    // that must not raise the warning.
    ASSERT_TRUE(Exec(SaveSchema::k_CreateUserData));
    m_Shell.DeleteGame(k_Game);
    EXPECT_FALSE(m_SceneManager.m_CreatePending);
    // The one table made above is still the only entry: deleting neither drops it nor creates the
    // game tables.
    EXPECT_EQ(1, Count("select count(*) from sqlite_master"));
}
