// The built host saves the fixture game over and over and is killed with
// SIGKILL in the middle: 100 kills in 10 rounds of 10, each round on a save
// folder of its own, the instants drawn from std::mt19937 seeded with 2113 plus
// the round. After every kill the file must be whole, every cell must read, the
// game must be the one its saves wrote (world, player and statistics of one
// save, the account beside them), and the next run must open it again.
#include <gtest/gtest.h>

#include <string>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "reliability_fixture.h"
#include "support/harness.h"
#include "support/host_run.h"

namespace
{
using test_support::c_HostRun;
using reliability::s_SaveContents;

const int k_Rounds = 10;
const int k_KillsARound = 10;
const int k_SavesARun = 300;
const double k_StartSeconds = 120;

std::vector<std::string> Script(const std::string& folder, int saves)
{
    return reliability::ScriptArguments(folder, reliability::SavingScript(saves));
}

// The values of one save that sit in more than one row must agree.
void ExpectOneSave(const s_SaveContents& save)
{
    EXPECT_EQ("ok", save.m_Integrity);
    EXPECT_TRUE(save.m_Unreadable.empty()) << save.m_Unreadable.front();
    EXPECT_EQ(1, save.m_Games);
    EXPECT_EQ(1, save.m_Players);
    EXPECT_EQ(save.m_Columns.at("Games.playedtime"), save.m_Columns.at("Players.playedtime"));
}

// The account commits apart and follows the clock (its energy refill): it is
// the same account when everything but that time is.
std::string WithoutClock(std::string account)
{
    size_t at = account.find("LastEnergyGen=\"");
    size_t end = at == std::string::npos ? at : account.find('"', at + 15);
    return end == std::string::npos ? account : account.erase(at, end - at);
}

void ExpectSameGame(const s_SaveContents& expected, const s_SaveContents& found)
{
    for (const auto& cell : expected.m_Texts)
    {
        auto same = found.m_Texts.find(cell.first);
        bool account = cell.first == "UserData.data";
        EXPECT_TRUE(same != found.m_Texts.end() &&
                    (account ? WithoutClock(cell.second) == WithoutClock(same->second) : cell.second == same->second))
            << cell.first << " differs";
    }
    EXPECT_EQ(expected.m_Texts.size(), found.m_Texts.size()) << "cells came or went";
    EXPECT_EQ(expected.m_Columns, found.m_Columns);
}

// The game's clock runs between opening a game and saving it, so each run
// saves the last run's game played on a little: a kill leaves either the last
// whole save, or this run's whole save, later than it (rows agreeing, as
// ExpectOneSave checks).
void ExpectLastOrNextSave(const s_SaveContents& last, const s_SaveContents& found)
{
    if (found.m_Columns == last.m_Columns)
    {
        ExpectSameGame(last, found);
        return;
    }
    EXPECT_GT(std::stod(found.m_Columns.at("Games.playedtime")), std::stod(last.m_Columns.at("Games.playedtime")));
    EXPECT_EQ(last.m_Texts.size(), found.m_Texts.size()) << "cells came or went";
    for (const char* column : {"Games.name", "Games.MapSize", "Games.MapType", "Games.Difficulty", "Players.PlayerID"})
        EXPECT_EQ(last.m_Columns.at(column), found.m_Columns.at(column)) << column;
}

class KillDuringSave : public ::testing::TestWithParam<int>
{
};

TEST_P(KillDuringSave, EveryKillLeavesTheLastSaveWholeAndTheNextRunGoesOn)
{
    int round = GetParam();
    std::mt19937 draw(2113 + round);
    std::string folder = reliability::MakeSaveWithGame("kill-" + std::to_string(round));
    ASSERT_FALSE(folder.empty());
    // What a save of the loaded game writes, and how long a run of saves lasts.
    double saving = 0;
    {
        c_HostRun run(folder, Script(folder, k_SavesARun), folder + "host.log");
        ASSERT_TRUE(run.WaitFor("saved game", k_StartSeconds));
        double first = run.At("saved game");
        ASSERT_EQ(0, run.Finish(k_StartSeconds));
        saving = run.At("saved game") - first;
    }
    s_SaveContents written = reliability::ReadSave(folder);
    ExpectOneSave(written);
    int inTransaction = 0;
    for (int kill = 0; kill < k_KillsARound; ++kill)
    {
        SCOPED_TRACE("round " + std::to_string(round) + " kill " + std::to_string(kill));
        double at = std::uniform_real_distribution<double>(0.05, 0.95)(draw) * saving;
        // Twice as many saves as measured: the run is still saving when it is killed.
        c_HostRun run(folder, Script(folder, 2 * k_SavesARun), folder + "host.log");
        // Every run opens the game the last one left and saves it again.
        ASSERT_TRUE(run.WaitFor("saved game", k_StartSeconds)) << "the game did not open and save";
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        ASSERT_FALSE(run.WaitFor("summary:", 0)) << "the run ended before its kill";
        run.Kill();
        inTransaction += std::filesystem::exists(folder + "save.db-journal") ? 1 : 0;
        s_SaveContents found = reliability::ReadSave(folder);
        ExpectOneSave(found);
        ExpectLastOrNextSave(written, found);
        written = found;
    }
    // The last kill's file opens as well.
    c_HostRun last(folder, Script(folder, 1), folder + "host.log");
    EXPECT_EQ(0, last.Finish(k_StartSeconds));
    s_SaveContents reopened = reliability::ReadSave(folder);
    ExpectOneSave(reopened);
    ExpectLastOrNextSave(written, reopened);
    printf("round %d: %d kills over %.2f s of saves, %d in the middle of a transaction\n", round, k_KillsARound,
           saving, inTransaction);
    // A kill that leaves the rollback journal behind fell inside a save: the
    // kills reach the saves themselves, not only the time between them.
    EXPECT_GT(inTransaction, 0);
}

// The saves keep SQLite's durability: a rollback journal on disk, full syncs.
TEST(SaveDurability, ConnectionsKeepTheJournalAndFullSync)
{
    eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder("durability"));
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, SaveSchema::Open(&db));
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "PRAGMA synchronous", -1, &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    EXPECT_EQ(2, sqlite3_column_int(statement, 0)) << "FULL";
    sqlite3_finalize(statement);
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    EXPECT_STREQ("delete", reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(Rounds, KillDuringSave, ::testing::Range(0, k_Rounds));
}
