// Saving the 81 block rows of a 360-tile world (9 x 9 blocks of 40 x 40 tiles)
// in one transaction, against raw SQLite inserts of the same bytes in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "map_blob.h"

namespace
{
using Clock = std::chrono::steady_clock;
const int k_Blocks = 81;
// Exactly 31 characters, the length RawInserts passes when it binds this id.
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::string BlockName(int block)
{
    // Column first, then row: block 10 becomes worldmap_1_1 and the last one, 80, worldmap_8_8.
    char name[40];
    snprintf(name, sizeof(name), "worldmap_%d_%d", block % 9, block / 9);
    return name;
}

void PrepareFolder()
{
    // The process id keeps runs side by side out of each other's folder. The path has to be set
    // before SaveSchema::Open, which is handed none.
    std::string folder = std::filesystem::temp_directory_path().string() + "/hollowmere-bench-" +
                         std::to_string(getpid()) + "/";
    std::filesystem::remove_all(folder);
    eng::FileUtils::getInstance()->setWritablePath(folder);
    sqlite3* db = nullptr;
    SaveSchema::Open(&db);
    sqlite3_exec(db, SaveSchema::k_CreateMaps, nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE RawMaps ('GameID' TEXT, 'MapName' TEXT, 'Data' BLOB NULL, PRIMARY "
                 "KEY('GameID','MapName'));",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void RawInserts(const std::string& block)
{
    sqlite3* db = nullptr;
    SaveSchema::Open(&db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    // The table's key is game and map name, so the first pass inserts 81 rows and later passes
    // replace them instead of failing on duplicates.
    sqlite3_prepare_v2(db, "REPLACE into RawMaps (GameID,MapName,Data) values(?,?,?)", -1, &statement, nullptr);
    for (int i = 0; i < k_Blocks; ++i)
    {
        std::string name = BlockName(i);
        sqlite3_bind_text(statement, 1, k_Game, 31, SQLITE_STATIC);
        // The name lives for one turn of the loop, so SQLite takes its own copy; the game id and
        // the block outlive the statement and are bound by pointer.
        sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(statement, 3, block.data(), static_cast<int>(block.size()), SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    // A statement still open would make sqlite3_close refuse, so it is finalized first.
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void ShellSave(Hollowmere& shell, const std::string& block)
{
    shell.StartDBTransaction();
    for (int i = 0; i < k_Blocks; ++i)
    {
        std::string name = BlockName(i);
        // The row is created before SaveData fills its Data column.
        shell.CreateRowData("Maps", k_Game, name.c_str());
        shell.SaveData("Maps", k_Game, name.c_str(), "Data", block.data(), static_cast<int>(block.size()));
    }
    shell.EndDBTransaction();
}
}

static void BM_SaveData81Blocks(benchmark::State& state)
{
    PrepareFolder();
    // 25,600 bytes a block, so each pass writes 2,073,600 bytes on either side.
    const std::string block = MapLikeBytes(40 * 40 * 16);
    Hollowmere shell;
    double ours = 0;
    double raw = 0;
    for (auto _ : state)
    {
        // Raw and shell saves alternate within a pass, so both meet the same disk conditions; only
        // the shell's time is reported as the iteration.
        Clock::time_point start = Clock::now();
        RawInserts(block);
        raw += Seconds(start);

        start = Clock::now();
        ShellSave(shell, block);
        double elapsed = Seconds(start);
        ours += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["raw_sqlite_ms"] = raw * 1e3 / state.iterations();
    // Both sums cover the same passes, so their quotient equals the ratio of the means.
    state.counters["ratio_to_raw"] = ours / raw;
    std::filesystem::remove_all(eng::FileUtils::getInstance()->getWritablePath());
}
BENCHMARK(BM_SaveData81Blocks)->UseManualTime()->Unit(benchmark::kMillisecond);
