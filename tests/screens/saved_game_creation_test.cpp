/*
 * Checks how CreateSavedGame writes a new game into save.db and what it leaves behind when it
 * fails. Every test starts on an empty writable folder with a booted shell, puts the file into
 * some state, creates a game and then reads the rows back through save_file, which opens its own
 * connection for each query. The shell's current game id ties the two sides together: it names the
 * new rows after a success and must keep its old value after a failure.
 */
#include <string>

#include "engine/clock.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "records/random_id.h"
#include "save_file.h"
#include "screens/new_game_menu.h"
#include "screens_fixture.h"

namespace
{
const char* const k_Tables[] = {"Games", "Players", "Objects", "Monsters", "Maps", "NPCs", "Seeds"};

// Looks for each table by name, so tables of other names don't count and 7 means that all are
// there. A query that fails adds 0, because its "?" is read as the number 0.
int TableCount()
{
    int count = 0;
    for (const char* table : k_Tables)
        count += save_file::Number(std::string("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='") +
                                   table + "'");
    return count;
}

// Draws that spell the id "000…0" first, then "111…1", then "222…2", …
void ScriptedDraws()
{
    static int draw = 0;
    // Starts the sequence over, as the counter is static and would otherwise go on from an earlier
    // call.
    draw = 0;
    // One draw a character: draws 0 to 30 give 0 and fill the first id of 31 characters, draws 31
    // to 61 give 1 and fill the second.
    eng::Random::setSource([] { return (draw++ / 31) % 62; });
}
}

class SavedGameCreationTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Boot(1280, 720);
        m_SceneManager.init();
    }
    void TearDown() override
    {
        eng::Random::setSource(nullptr);
        ScreensTest::TearDown();
    }
};

TEST_F(SavedGameCreationTest, AFreshFileGetsEveryTableAndTheGamesFirstRows)
{
    g_UserData->SaveUserData();
    m_Shell->SetHardcore(1);
    ASSERT_TRUE(CreateSavedGame("Game 1", 0, 2, 1));
    EXPECT_EQ(7, TableCount());
    std::string id = m_Shell->m_CurrentGameID;
    EXPECT_EQ(31u, id.size());
    EXPECT_TRUE(random_id::IsWellFormed(id.c_str(), 31)) << id;
    EXPECT_EQ(1, save_file::Number("SELECT count(*) FROM Games"));
    // The difficulty is stored as 3 although the last argument is 1, because hardcore is set.
    EXPECT_EQ("Game 1|0|2|3|1", save_file::Text("SELECT name||'|'||MapSize||'|'||MapType||'|'||Difficulty||'|'||Level "
                                                "FROM Games WHERE id='" + id + "'"));
    EXPECT_EQ(g_UserData->m_UniqueID, save_file::Text("SELECT PlayerID FROM Players WHERE GameID='" + id + "'"));
    // Creating a game only stores it; the records used for writing must not stay behind as the
    // running game's.
    EXPECT_EQ(nullptr, g_GamePlayerData);
    EXPECT_EQ(nullptr, g_Stats);
}

// A file of an older build holds Games alone, or misses some of the others:
// each missing table is made, the rows already stored are kept.
TEST_F(SavedGameCreationTest, MissingTablesOfAPartialFileAreMadeByName)
{
    const std::string kept = "INSERT INTO Games (id,name) VALUES ('kept','Old');";
    const std::string partial[] = {
        SaveSchema::k_CreateGames + kept,
        SaveSchema::k_CreateGames + kept + SaveSchema::k_CreatePlayers + SaveSchema::k_CreateSeeds,
    };
    for (const std::string& tables : partial)
    {
        ASSERT_TRUE(save_file::Exec(tables)) << tables;
        ASSERT_TRUE(CreateSavedGame("Second", 1, 1, 0)) << tables;
        EXPECT_EQ(7, TableCount());
        std::string id = m_Shell->m_CurrentGameID;
        EXPECT_EQ(1, save_file::Number("SELECT count(*) FROM Players WHERE GameID='" + id + "'"));
        EXPECT_EQ("Old", save_file::Text("SELECT name FROM Games WHERE id='kept'"));
        // The next set of tables needs an empty file, so the fixture is run down and up again. It
        // ends with SetUp, which leaves a live fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SavedGameCreationTest, AnIDAlreadyStoredIsDrawnAgain)
{
    std::string first(31, '0');
    ASSERT_TRUE(save_file::Exec(std::string(SaveSchema::k_CreateGames) + "INSERT INTO Games (id,name) VALUES ('" +
                                first + "','Mine');"));
    ScriptedDraws();
    ASSERT_TRUE(CreateSavedGame("Yours", 1, 2, 0));
    // The all-zero id is taken, so the second one drawn becomes current and the stored game keeps
    // its row.
    EXPECT_EQ(std::string(31, '1'), m_Shell->m_CurrentGameID);
    EXPECT_EQ("Mine", save_file::Text("SELECT name FROM Games WHERE id='" + first + "'"));
    EXPECT_EQ(2, save_file::Number("SELECT count(*) FROM Games"));
}

TEST_F(SavedGameCreationTest, AFailingSaveMakesNothingCurrentAndLeavesNoRow)
{
    // A Players table of another shape: the save's Players row cannot be written.
    ASSERT_TRUE(save_file::Exec("CREATE TABLE 'Players' ('other' TEXT);"));
    // A recognisable old value, so that a changed or emptied id would be noticed.
    snprintf(m_Shell->m_CurrentGameID, sizeof(m_Shell->m_CurrentGameID), "%s", "before");
    EXPECT_FALSE(CreateSavedGame("Game 1", 1, 2, 0));
    EXPECT_STREQ("before", m_Shell->m_CurrentGameID);
    // The Games row must not outlive the failed Players row. The count is also 0 when the table
    // itself is gone, which is just as good here.
    EXPECT_EQ(0, save_file::Number("SELECT count(*) FROM Games"));
    EXPECT_EQ("popupwarningunabletosave", Requested());
    EXPECT_EQ(nullptr, g_GamePlayerData);
}

TEST_F(SavedGameCreationTest, AFileThatCannotBeOpenedIsReportedOnce)
{
    // A folder where the file should be: the library cannot open it.
    std::filesystem::create_directories(m_Writable + "save.db");
    EXPECT_FALSE(CreateSavedGame("Game 1", 1, 2, 0));
    EXPECT_EQ("popupwarningunabletosave", Requested());
    // The second attempt fails in the same way, but the statistic is sent only for the first.
    EXPECT_FALSE(CreateSavedGame("Game 1", 1, 2, 0));
    EXPECT_EQ(1, test_support::StatsSent("UnableToOpenDB"));
    EXPECT_STREQ("", m_Shell->m_CurrentGameID);
}
