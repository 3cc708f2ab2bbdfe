// The overworld's storing step (19) taken apart, per world size: the structure
// check, the three writers inside the open transaction, and its COMMIT. The
// baseline, in the same run, is raw SQLite storing the very blobs the writers
// stored (one prepared insert, one transaction) into a fresh file beside it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "content_pack.h"
#include "generator/map_generator.h"
#include "world_session.h"

namespace
{
using bench_timing::Clock;
using bench_timing::k_LoadingStepSeconds;
using bench_timing::Seconds;
using bench_timing::Median;

// One row as read back from the save. The game id is left out because RawStore binds the session's
// constant for every row.
struct s_StoredRow
{
    std::string table;
    std::string key;
    // A string used as a byte buffer: its length comes from SQLite, so zero bytes inside the blob
    // are kept.
    std::string blob;
};

struct s_StoreTimes
{
    // All times are in seconds. The first three add up to the step; raw is measured separately,
    // after the session has ended.
    double check = 0;
    double writers = 0;
    double commit = 0;
    double raw = 0;
    bool stored = false;
};

// Every row of the three tables the writers fill, as stored.
std::vector<s_StoredRow> ReadRows(const std::string& path)
{
    std::vector<s_StoredRow> rows;
    sqlite3* db = nullptr;
    // If the file does not open, the result is empty. The close below still runs, because
    // sqlite3_open can hand back a handle even when it fails.
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
        for (const char* table : {"Maps", "Monsters", "Objects"})
        {
            // A table name cannot be a bound parameter, so it is joined into the text from the
            // fixed list above.
            std::string sql = std::string("select MapName, Data from ") + table;
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
            // A failed prepare leaves the statement null, which skips the table; finalizing null
            // does nothing.
            while (statement && sqlite3_step(statement) == SQLITE_ROW)
            {
                const char* key = (const char*)sqlite3_column_text(statement, 0);
                const char* blob = (const char*)sqlite3_column_blob(statement, 1);
                // SQLite returns a null pointer for NULL and for an empty blob, and both become an
                // empty string. The bytes are copied here because the next step invalidates the
                // pointers.
                rows.push_back({table, key ? key : "", std::string(blob ? blob : "", sqlite3_column_bytes(statement, 1))});
            }
            sqlite3_finalize(statement);
        }
    sqlite3_close(db);
    return rows;
}

// The same rows stored by plain SQLite in one transaction, COMMIT included.
double RawStore(const std::string& path, const std::vector<s_StoredRow>& rows)
{
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // The tables come from the save schema's own statements, so the baseline fills the same layout
    // as the writers.
    for (const char* create : {SaveSchema::k_CreateMaps, SaveSchema::k_CreateMonsters, SaveSchema::k_CreateObjects})
        sqlite3_exec(db, create, nullptr, nullptr, nullptr);
    sqlite3_stmt* inserts[3] = {};
    // The order here fixes the index chosen for each row below: 0, 1 and 2 in both places.
    const char* tables[3] = {"Maps", "Monsters", "Objects"};
    for (int i = 0; i < 3; i++)
    {
        std::string sql = std::string("insert into ") + tables[i] + " (GameID,MapName,Data) values(?,?,?)";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &inserts[i], nullptr);
    }
    // The clock starts after the tables and statements are ready, so the baseline is only the
    // inserts and their transaction.
    Clock::time_point start = Clock::now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const s_StoredRow& row : rows)
    {
        sqlite3_stmt* insert = inserts[row.table == "Maps" ? 0 : row.table == "Monsters" ? 1 : 2];
        // The bound pointers need no copy, since the constant and the rows outlive each step.
        sqlite3_bind_text(insert, 1, c_WorldSession::k_GameID, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, row.key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_blob(insert, 3, row.blob.data(), (int)row.blob.size(), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Read before the statements are finalized and the file closed, which keeps the cleanup out of
    // the result.
    double seconds = Seconds(start);
    for (sqlite3_stmt* insert : inserts)
        sqlite3_finalize(insert);
    sqlite3_close(db);
    return seconds;
}

// A new world of the size through step 18, then step 19's parts in its order.
s_StoreTimes StoreWorld(int size, int run)
{
    s_StoreTimes times;
    std::string folder = std::filesystem::temp_directory_path().string() + "/hollowmere-writer-bench-" +
                         std::to_string(getpid()) + "-" + std::to_string(run);
    s_WorldOptions options;
    options.size = size;
    // The type cycles through 0, 1 and 2 while the seed keeps rising: run 4 gives type 1 and seed
    // 5.
    options.type = run % 3;
    options.seed = (unsigned int)(run + 1);
    {
        // The inner block destroys the generator and the session before save.db is read and the
        // folder is removed.
        c_WorldSession session;
        bool ready = session.Begin(ContentPack(), folder, options);
        c_MapGenerator generator;
        // The first step that refuses ends the loop, and ready then keeps the transaction below
        // from starting.
        for (int step = 0; step <= 18 && ready; step++)
            ready = generator.GenerateMap("worldmap", nullptr, step);
        Clock::time_point start = Clock::now();
        generator.ValidMap();
        times.check = Seconds(start);
        start = Clock::now();
        // The chain stops at the first failure, so later writers do not run on a transaction that
        // will be given up.
        bool stored = ready && g_Hollowmere->StartDBTransaction() && generator.SaveMap("worldmap") &&
                      generator.SaveMonster("worldmap") && generator.SaveObject("worldmap");
        times.writers = Seconds(start);
        start = Clock::now();
        // The commit is tried only when every writer succeeded. A failed writer or a failed commit
        // both lead to the rollback.
        times.stored = stored && g_Hollowmere->EndDBTransaction();
        times.commit = Seconds(start);
        if (!times.stored)
            g_Hollowmere->RollbackDBTransaction();
    }
    // The raw file lies in the same folder as the save, so both are written to the same file
    // system.
    times.raw = RawStore(folder + "/raw.db", ReadRows(folder + "/save.db"));
    std::filesystem::remove_all(folder);
    return times;
}
}

static void BM_WorldStoreStep(benchmark::State& state)
{
    std::vector<double> step, check, writers, commit, raw;
    int run = 0;
    bool stored = true;
    for (auto _ : state)
    {
        // The run number goes up with each iteration, so the five iterations of a size use seeds 1
        // to 5.
        s_StoreTimes times = StoreWorld((int)state.range(0), run++);
        stored = stored && times.stored;
        // Generating the world through step 18 and storing the raw copy are left out of the
        // reported time.
        double whole = times.check + times.writers + times.commit;
        step.push_back(whole);
        check.push_back(times.check);
        writers.push_back(times.writers);
        commit.push_back(times.commit);
        raw.push_back(times.raw);
        state.SetIterationTime(whole);
    }
    if (!stored)
        state.SkipWithError("the world was not stored");
    // Each median is taken on its own, so the three parts need not add up to the median of the
    // whole step.
    state.counters["check_ms"] = Median(check) * 1e3;
    state.counters["writers_ms"] = Median(writers) * 1e3;
    state.counters["commit_ms"] = Median(commit) * 1e3;
    state.counters["raw_sqlite_ms"] = Median(raw) * 1e3;
    // Above 1 the step takes longer than plain SQLite does for the same blobs; the step's time
    // also includes the structure check.
    state.counters["ratio_to_raw"] = Median(step) / Median(raw);
    state.counters["ratio_to_goal"] = Median(step) / k_LoadingStepSeconds;
}
BENCHMARK(BM_WorldStoreStep)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
