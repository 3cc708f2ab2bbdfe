// The largest world, 360 x 360 tiles in 81 blocks: each staged loading step
// against the 16.7 ms of a frame, the memory the loaded map holds, and a save
// with all 81 blocks marked, in one transaction, against raw LZ4 and SQLite
// writing the same printed block documents in the same run.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "bench_fixture.h"
#include "content_pack.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "world/map.h"
#include "world/map_storage.h"
#include "world/tile.h"

namespace
{
using Clock = std::chrono::steady_clock;
// The key has 31 characters, and RawSave binds it with the literal length 31, so a longer or
// shorter key needs that number changed too.
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";
const char k_Map[] = "worldmap";
const int k_Side = 360;
const double k_FrameSeconds = 0.0167;
// The last loading step, inclusive: the steps run from 0 to 12, thirteen in all.
const int k_LastStep = 12;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Bytes the heap hands out at the moment.
double HeapBytes()
{
    // The allocator counts large blocks it maps directly in hblkhd and not in uordblks, so the two
    // are added. Without hblkhd a big tile array could be missing from the result.
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// A world of grass, sand and sea with walls, decorations and tree tops.
c_Map* MakeWorld()
{
    // The caller owns the map. Nothing is stored here: the tiles live in memory only until the map
    // is saved.
    c_Map* map = new c_Map(k_Map);
    map->m_TemplateID = 0;
    map->m_SpawnID = 0;
    map->m_SizeX = k_Side;
    map->m_SizeY = k_Side;
    // Both layers are indexed by x + y * k_Side. Each slot of the lower layer gets a tile below,
    // while the upper layer stays null wherever no tree top is placed.
    map->m_Tiles.assign(k_Side * k_Side, nullptr);
    map->m_Tiles2.assign(k_Side * k_Side, nullptr);
    for (int y = 0; y < k_Side; ++y)
    {
        for (int x = 0; x < k_Side; ++x)
        {
            // Ground 5 comes in patches 24 tiles wide and 17 high and is tested first, so it wins
            // over 10. At (0, 11) the first sum is 0, which gives 5 although 33 is a multiple of
            // 11. At (24, 10) the sum is 1, and 168 + 30 = 198 = 18 * 11 gives 10.
            int ground = (x / 24 + y / 17) % 5 == 0 ? 5 : ((x * 7 + y * 3) % 11 == 0 ? 10 : 0);
            c_Tile* tile = new c_Tile(ground);
            tile->m_Map = map;
            tile->m_PosX = static_cast<int16_t>(x);
            tile->m_PosY = static_cast<int16_t>(y);
            if ((x + y) % 13 == 0)
                tile->m_Childs.m_DecorationID = 100000100;
            // Walls form groups 3 wide and 6 high, repeated every 29 columns and 31 rows. The test
            // is independent of the decoration's, so a tile such as (0, 0) carries both.
            if (x % 29 < 3 && y % 31 < 6)
                tile->m_Childs.m_WallID = 201;
            map->m_Tiles[x + y * k_Side] = tile;
            if ((x * 5 + y) % 41 == 0)
            {
                c_Tile* top = new c_Tile(100000201);
                top->m_PosX = tile->m_PosX;
                top->m_PosY = tile->m_PosY;
                top->m_IsLayer2 = true;
                map->m_Tiles2[x + y * k_Side] = top;
            }
        }
    }
    return map;
}

void MarkBlocks(c_Map* map)
{
    // SetMapDirty takes tile coordinates, so one corner tile per block is enough to mark the whole
    // block.
    for (int x = 0; x < k_Side; x += MapStorage::k_BlockSide)
        for (int y = 0; y < k_Side; y += MapStorage::k_BlockSide)
            map->SetMapDirty(x, y);
}

// The save database with the world's rows, written once by the map itself.
struct s_World
{
    s_World()
    {
        // The process id keeps two runs at the same time out of each other's folder. A folder left
        // over under the same id is removed before anything is written.
        m_Folder = std::filesystem::temp_directory_path().string() + "/hollowmere-map-bench-" +
                   std::to_string(getpid()) + "/";
        std::filesystem::remove_all(m_Folder);
        eng::FileUtils::getInstance()->setWritablePath(m_Folder);
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        g_Hollowmere = &m_Shell;
        // The shell's current game must be the game the rows are created for further down, so both
        // take k_Game.
        snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_Game);
        g_TileSize = 64;
        g_GlobalScalingGame = 1;
        g_Game = new c_Game("game");
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_GlobalDrawTile = new c_DrawTiles();
        sqlite3* db = nullptr;
        SaveSchema::Open(&db);
        m_Shell.CreateDatabaseTables(db);
        // The baseline writes to a table of its own, so it never overwrites the rows that the map
        // loads and saves. The primary key lets RawSave replace its rows on each round instead of
        // adding more.
        sqlite3_exec(db,
                     "CREATE TABLE RawMaps ('GameID' TEXT, 'MapName' TEXT, 'Data' BLOB NULL, PRIMARY "
                     "KEY('GameID','MapName'));",
                     nullptr, nullptr, nullptr);
        // This handle only prepares the tables. It is closed before the shell starts its own
        // transaction.
        sqlite3_close(db);
        m_Written = MakeWorld();
        m_Written->m_MainInfoDirty = true;
        MarkBlocks(m_Written);
        m_Shell.StartDBTransaction();
        char row[MapStorage::k_RowNameSize];
        MapStorage::MainInfoRowName(row, k_Map);
        // The rows for the main info and for each possible block are created first, in the same
        // transaction as the save that follows.
        m_Shell.CreateRowData("Maps", k_Game, row);
        for (int block = 0; block < MapStorage::k_MaxBlocks; ++block)
        {
            MapStorage::BlockRowName(row, k_Map, block);
            m_Shell.CreateRowData("Maps", k_Game, row);
        }
        // SaveMap is skipped when SaveDiscovered fails, and the benchmarks refuse to run on a
        // world that was not stored.
        m_Stored = m_Written->SaveDiscovered() && m_Written->SaveMap();
        // EndDBTransaction stands on the left so that it is called even after a failed save. With
        // the operands swapped, a failure would leave the transaction open.
        m_Stored = m_Shell.EndDBTransaction() && m_Stored;
    }

    ~s_World()
    {
        // The map goes first, while the game and its records still exist. m_Shell is a member and
        // so is destroyed only after this body has run.
        delete m_Written;
        delete g_GlobalDrawTile;
        g_GlobalDrawTile = nullptr;
        delete g_Game;
        g_Game = nullptr;
        delete g_GameData;
        g_GameData = nullptr;
        delete g_GamePlayerData;
        g_GamePlayerData = nullptr;
        g_Hollowmere = nullptr;
        std::filesystem::remove_all(m_Folder);
    }

    Hollowmere m_Shell;
    std::string m_Folder;
    c_Map* m_Written = nullptr;
    bool m_Stored = false;
};

s_World& World()
{
    return bench_fixture::Shared<s_World>();
}

// The 81 block documents SaveMap prints, made once: the bytes of the baseline.
std::vector<std::pair<std::string, std::string>> PrintedBlocks(c_Map* map)
{
    std::vector<std::pair<std::string, std::string>> rows;
    char row[MapStorage::k_RowNameSize];
    for (int bx = 0; bx < 9; ++bx)
    {
        for (int by = 0; by < 9; ++by)
        {
            std::string text(map->PrintBlock(bx, by));
            // The block number runs along x first: bx 2 and by 3 give 2 + 3 * 9 = 29. The 9 is the
            // number of blocks on a side of this world and has to follow k_Side.
            MapStorage::BlockRowName(row, k_Map, bx + by * 9);
            rows.emplace_back(row, text);
        }
    }
    return rows;
}

// Opening the database, preparing the statement, compressing, committing and closing all happen in
// here, so the caller's clock counts them all as the baseline's cost.
void RawSave(const std::vector<std::pair<std::string, std::string>>& rows)
{
    sqlite3* db = nullptr;
    SaveSchema::Open(&db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "REPLACE into RawMaps (GameID,MapName,Data) values(?,?,?)", -1, &statement, nullptr);
    std::vector<char> packed;
    for (const auto& row : rows)
    {
        // The buffer is sized for LZ4's worst case, so the compression cannot run out of room even
        // when a document does not shrink.
        packed.resize(LZ4_compressBound(static_cast<int>(row.second.size())));
        int size = LZ4_compress_default(row.second.data(), packed.data(), static_cast<int>(row.second.size()),
                                        static_cast<int>(packed.size()));
        sqlite3_bind_text(statement, 1, k_Game, 31, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, row.first.c_str(), -1, SQLITE_STATIC);
        // SQLite keeps only the pointer, which is enough because the step runs before packed
        // changes. The next round may move the buffer, but it binds again before it steps.
        sqlite3_bind_blob(statement, 3, packed.data(), size, SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    // The statement has to be finalized before the close, since sqlite3_close refuses a connection
    // that still has one.
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
}

// The game runs a step a frame, and the minimap's step of a large world over
// several frames: each part is timed as the game's loading calls it, and the
// slowest is what must fit in a frame. The frame's end (the pool's drain)
// comes between parts, off the clock.
static void BM_MapLoadingStep(benchmark::State& state)
{
    s_World& world = World();
    if (!world.m_Stored)
    {
        state.SkipWithError("the world could not be stored");
        return;
    }
    int step = static_cast<int>(state.range(0));
    double slowestTotal = 0;
    double wholeTotal = 0;
    int parts = 0;
    double memory = 0;
    for (auto _ : state)
    {
        // Taken before the map is constructed, so the difference later includes the map object
        // itself.
        double before = HeapBytes();
        c_Map* map = new c_Map(k_Map);
        g_Game->m_CurrentMap = g_Game->m_WorldMap = map;
        // The earlier steps run whole and off the clock, because the step under test builds on
        // their results.
        for (int earlier = 0; earlier < step; ++earlier)
            map->init(earlier);
        double slowest = 0;
        double whole = 0;
        parts = 0;
        // The count goes up after each part, the last one included, so a step that finishes in its
        // first call reports 1.
        for (bool done = false; !done; ++parts)
        {
            Clock::time_point start = Clock::now();
            done = map->initPart(step);
            double elapsed = Seconds(start);
            slowest = std::max(slowest, elapsed);
            whole += elapsed;
            // Read before the pool is drained, so objects still waiting in it count as well. The
            // counter shows the last iteration's value.
            if (done && step == k_LastStep)
                memory = HeapBytes() - before;
            eng::AutoreleasePool::drain();
        }
        slowestTotal += slowest;
        wholeTotal += whole;
        // Only the slowest part is reported as the iteration's time; the sum of the parts goes to
        // whole_step_ms.
        state.SetIterationTime(slowest);
        // The game's pointers are cleared before the delete, so nothing reached through g_Game is
        // left pointing at a dead map.
        g_Game->m_CurrentMap = g_Game->m_WorldMap = nullptr;
        delete map;
    }
    // A mean slowest part of 8.35 ms gives 0.5; above 1 the step does not fit in a frame.
    state.counters["ratio_to_goal"] = slowestTotal / state.iterations() / k_FrameSeconds;
    state.counters["whole_step_ms"] = wholeTotal * 1e3 / state.iterations();
    state.counters["parts"] = parts;
    if (step == k_LastStep)
    {
        state.counters["loaded_map_mb"] = memory / (1024.0 * 1024.0);
        state.counters["cell_bytes"] = static_cast<double>(sizeof(c_Tile));
    }
}
BENCHMARK(BM_MapLoadingStep)->DenseRange(0, k_LastStep)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_MapSaveAllBlocks(benchmark::State& state)
{
    s_World& world = World();
    if (!world.m_Stored)
    {
        state.SkipWithError("the world could not be stored");
        return;
    }
    // A map as the game holds it: loaded from its rows.
    c_Map* map = new c_Map(k_Map);
    g_Game->m_CurrentMap = g_Game->m_WorldMap = map;
    for (int step = 0; step <= k_LastStep; ++step)
        map->init(step);
    // Printed once, off the clock, so the baseline pays for compression and storage only, while
    // SaveMap also prints its documents within the measured time.
    std::vector<std::pair<std::string, std::string>> rows = PrintedBlocks(map);
    double ours = 0;
    double raw = 0;
    bool saved = true;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        RawSave(rows);
        raw += Seconds(start);

        // Every save must find all the blocks marked, so they are marked again each round, before
        // the clock starts.
        MarkBlocks(map);
        start = Clock::now();
        world.m_Shell.StartDBTransaction();
        // The call comes before the && so that an earlier failure does not skip the work being
        // timed.
        saved = map->SaveMap() && saved;
        saved = world.m_Shell.EndDBTransaction() && saved;
        double elapsed = Seconds(start);
        ours += elapsed;
        state.SetIterationTime(elapsed);
    }
    if (!saved)
        state.SkipWithError("the map save failed");
    size_t bytes = 0;
    for (const auto& row : rows)
        bytes += row.second.size();
    state.counters["raw_lz4_sqlite_ms"] = raw * 1e3 / state.iterations();
    state.counters["ratio_to_lz4"] = ours / raw;
    // The goal is at most 1.5 times the baseline: a ratio of 1.2 gives 0.8, and anything above 1
    // misses it.
    state.counters["ratio_to_goal"] = ours / raw / 1.5;
    state.counters["documents_mb"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    g_Game->m_CurrentMap = g_Game->m_WorldMap = nullptr;
    delete map;
}
BENCHMARK(BM_MapSaveAllBlocks)->UseManualTime()->Unit(benchmark::kMillisecond);
