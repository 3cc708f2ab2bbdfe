// The whole-game save of a game with a full backpack and changed account
// statistics (the account row first, then the world and player rows in one
// transaction; no map blocks), against raw SQLite writing the same three rows'
// bytes in one transaction, in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"

namespace
{
using Clock = std::chrono::steady_clock;
// The name has 31 characters, so it takes 32 bytes with its terminator. The benchmark uses it both
// for m_CurrentGameID and as the argument of SaveGameData, so the two agree.
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void PrepareFolder()
{
    std::string folder = std::filesystem::temp_directory_path().string() + "/hollowmere-records-bench-" +
                         std::to_string(getpid()) + "/";
    // Process ids get reused, so a folder left by an earlier run may bear this name; its contents
    // must not carry over into the new database.
    std::filesystem::remove_all(folder);
    eng::FileUtils::getInstance()->setWritablePath(folder);
    sqlite3* db = nullptr;
    SaveSchema::Open(&db);
    Exec(db, SaveSchema::k_CreateUserData);
    Exec(db, SaveSchema::k_CreateGames);
    Exec(db, SaveSchema::k_CreatePlayers);
    // The primary key makes each later REPLACE overwrite its row, so RawRows stays at three rows
    // however many iterations run.
    Exec(db, "CREATE TABLE RawRows ('Key' TEXT, 'A' BLOB NULL, 'B' BLOB NULL, PRIMARY KEY('Key'));");
    sqlite3_close(db);
}

// A game well into play: every backpack slot used, long statistics lists.
struct s_Game
{
    c_UserData user;
    c_GlobalStats global;
    c_GameData world;
    c_GamePlayerData player;
    c_Stats stats;

    // The globals end up pointing into this object, so it must stay at its address until they are
    // cleared.
    void Fill()
    {
        user.Init();
        world.Init();
        world.SetGameName("Benchmark isle");
        player.Init();
        for (int slot = 0; slot < player.GetBackpack()->m_BagSize; slot++)
            player.GetBackpack()->AddItem(1000 + slot, 20 + slot, 0, slot, true);
        for (int i = 0; i < 12; i++)
            world.CreateNewChest(4010, i, i, "worldmap", 1, 10)->AddItem(2000 + i, 5, 0, 0, true);
        // Steps of three from 0 to 2997 mark 1000 ids, with gaps between them.
        for (int id = 0; id < 3000; id += 3)
            player.m_ObjectsFound[id] = true;
        for (int id = 0; id < 600; id++)
            player.m_RecipesKnown[id] = true;
        for (int id = 0; id < 200; id++)
        {
            stats.m_ObjectsReceived[id] = id * 7;
            stats.m_MonstersKilled[id] = id;
            global.m_MonstersFound.insert("monster_" + std::to_string(id));
        }
        for (int id = 8500; id < 8520; id++)
            global.m_AmuletsFound.insert(id);
        global.m_NbMonsterKilled = 12345;
        g_UserData = &user;
        g_GlobalStats = &global;
        g_GameData = &world;
        g_GamePlayerData = &player;
        g_Stats = &stats;
    }
};

// The same rows' bytes as the records write them, made once.
struct s_RawRows
{
    std::string account, accountStats, world, player, playerStats;
};

// Both buffers come from new[] and belong to this function. The bytes are copied with an explicit
// length, so zero bytes inside the blob survive.
template <typename Record>
std::string RecordBlob(Record& record)
{
    int length = 0;
    char* text = record.GenerateXML(length);
    int blobLength = 0;
    char* blob = BlobPacking::MakeRecord(text, length, blobLength);
    std::string bytes(blob, blobLength);
    delete[] blob;
    delete[] text;
    return bytes;
}

// Needs a filled game. Running once before the loop keeps the cost of generating and packing the
// records out of the raw timing.
s_RawRows MakeRawRows(s_Game& game)
{
    s_RawRows rows;
    rows.account = RecordBlob(game.user);
    rows.accountStats = RecordBlob(game.global);
    rows.world = RecordBlob(game.world);
    rows.player = RecordBlob(game.player);
    rows.playerStats = RecordBlob(game.stats);
    return rows;
}

// SQLITE_STATIC makes SQLite read the caller's memory without copying it, so key, a and b must
// live until the statement is finalized.
void RawReplace(sqlite3* db, const char* key, const std::string& a, const std::string& b)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "REPLACE into RawRows (Key,A,B) values(?,?,?)", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_blob(statement, 2, a.data(), (int)a.size(), SQLITE_STATIC);
    sqlite3_bind_blob(statement, 3, b.data(), (int)b.size(), SQLITE_STATIC);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

// Opening and closing the connection count towards the raw time. The explicit transaction gives
// one commit for three rows; without it each REPLACE would commit by itself.
void RawSave(const s_RawRows& rows)
{
    sqlite3* db = nullptr;
    SaveSchema::Open(&db);
    Exec(db, "BEGIN");
    RawReplace(db, "account", rows.account, rows.accountStats);
    // An empty string still has a non-null data pointer, so B is stored as a zero-length blob, not
    // NULL.
    RawReplace(db, "world", rows.world, std::string());
    RawReplace(db, "player", rows.player, rows.playerStats);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}
}

// The library may call this function several times while it settles the iteration count, so each
// call builds its own folder, shell and game and removes them at the end.
static void BM_WholeGameSave(benchmark::State& state)
{
    PrepareFolder();
    eng::HttpClient::getInstance()->setResponder(
        [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
    Hollowmere shell;
    g_Hollowmere = &shell;
    snprintf(shell.m_CurrentGameID, sizeof(shell.m_CurrentGameID), "%s", k_Game);
    s_Game* game = new s_Game();
    game->Fill();
    s_RawRows rows = MakeRawRows(*game);
    double ours = 0;
    double raw = 0;
    bool saved = true;
    // Raw and game saves alternate, so a slow spell of the disk or machine tends to weigh on both
    // totals.
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        RawSave(rows);
        raw += Seconds(start);

        // Set again before each save, outside the timed span, so every iteration starts with the
        // account statistics marked as changed.
        game->global.m_Changed = true;
        start = Clock::now();
        // The call stands left of &&, so the save still runs after an earlier failure, and one
        // failure keeps saved false.
        saved = game->world.SaveGameData(k_Game, false) && saved;
        double elapsed = Seconds(start);
        ours += elapsed;
        // Only the game's save is reported as the iteration time; the raw save shows up in the
        // counters alone.
        state.SetIterationTime(elapsed);
    }
    if (!saved)
        state.SkipWithError("the whole-game save failed");
    state.counters["raw_sqlite_ms"] = raw * 1e3 / state.iterations();
    // Both totals cover the same iterations, so this equals the ratio of the means: 0.6 s against
    // 0.4 s gives 1.5.
    state.counters["ratio_to_raw"] = ours / raw;
    state.counters["document_kb"] =
        (double)(rows.account.size() + rows.accountStats.size() + rows.world.size() + rows.player.size() +
                 rows.playerStats.size()) /
        1024.0;
    // The globals point into game and shell, so they are cleared before those objects go away.
    g_UserData = nullptr;
    g_GlobalStats = nullptr;
    g_GameData = nullptr;
    g_GamePlayerData = nullptr;
    g_Stats = nullptr;
    delete game;
    g_Hollowmere = nullptr;
    std::filesystem::remove_all(eng::FileUtils::getInstance()->getWritablePath());
}
BENCHMARK(BM_WholeGameSave)->UseManualTime()->Unit(benchmark::kMillisecond);
