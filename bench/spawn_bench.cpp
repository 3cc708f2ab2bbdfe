// Spawning on the largest world, 360 x 360 tiles: 2,000 random-position object
// points spawned at once (as the loading step does), on the whole map and
// inside rectangles as the generator writes them; and one frame's spawn work
// (the respawn timers of some hundred maps in use and one bucket pass). Each
// against the 16.7 ms frame budget (ratio_to_goal).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "bench_world.h"
#include "content_pack.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_list.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_FrameBudget = 0.0167;
const int k_Side = 360;
const int k_Points = 2000;
const int k_MapsInUse = 300;
const int k_Branch = 3000;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct s_Spawning
{
    s_Spawning()
    {
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        g_Hollowmere = &m_Shell;
        g_TileSize = 64;
        g_GlobalScalingGame = 1;
        m_Game = g_Game = new c_Game("game");
        g_Game->InitObjects();
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        m_GameData = g_GameData = new c_GameData();
        g_GameData->Init();
        m_PlayerData = g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_GamePlayerData->m_Level = 10;
        g_Game->m_Clock = 40000.0f;
        m_World = MakeBenchWorld(k_Side);
        g_Game->m_WorldMap = g_Game->m_CurrentMap = m_World;
    }

    ~s_Spawning()
    {
        g_Game->UnloadSpawns(0);
        delete m_Game;
        g_Game = nullptr;
        delete m_GameData;
        g_GameData = nullptr;
        delete m_PlayerData;
        g_GamePlayerData = nullptr;
        g_Hollowmere = nullptr;
    }

    // 2,000 random points, each in a rectangle of that side (0: the whole map).
    void AddPoints(int side)
    {
        eng::Random::seed(13);
        for (int i = 0; i < k_Points; ++i)
        {
            c_SpawnList* point = new c_SpawnList(c_SpawnTable::k_FirstWorldID + i);
            point->Init(0, k_Branch, -1, -1, 60, true, false);
            if (side > 0)
            {
                int x = eng::Random::next() % (k_Side - side);
                int y = eng::Random::next() % (k_Side - side);
                point->InitCorner(x, y, x + side - 1, y + side - 1);
            }
            g_Game->m_SpawnData.m_World[i] = s_SpawnState{1, 0, 0, 0, 0, 0, 0.0f};
            g_Game->AddNewObjectSpawn(point);
        }
    }

    // Objects off the cells, records free, points gone.
    void Clear()
    {
        for (c_Tile* tile : m_World->m_Tiles)
        {
            delete tile->m_Object;
            tile->m_Object = nullptr;
        }
        g_Game->UnloadSpawns(0);
        for (s_SpawnState& record : g_Game->m_SpawnData.m_World)
            record = s_SpawnState{};
    }

    Hollowmere m_Shell;
    c_Map* m_World = nullptr;
    c_Game* m_Game = nullptr;
    c_GameData* m_GameData = nullptr;
    c_GamePlayerData* m_PlayerData = nullptr;
};

s_Spawning& Spawning()
{
    return bench_fixture::Shared<s_Spawning>();
}
}

// range(0): the side of each point's rectangle, 0 for the whole map.
static void BM_SpawnRandomObjects(benchmark::State& state)
{
    s_Spawning& spawning = Spawning();
    int side = static_cast<int>(state.range(0));
    double total = 0;
    size_t placed = 0;
    for (auto _ : state)
    {
        spawning.AddPoints(side);
        Clock::time_point start = Clock::now();
        g_Game->SpawnObjects(false);
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
        placed = 0;
        for (const s_SpawnState& record : g_Game->m_SpawnData.m_World)
            placed += record.m_Spawned;
        spawning.Clear();
    }
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
    state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_SpawnRandomObjects)->Arg(0)->Arg(20)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame's spawn work: the respawn timers of every map in use (300 maps
// of 200 records and 20,000 world records, all counting) and one of twenty
// buckets of the 2,000 points, every object standing.
static void BM_FrameSpawnWork(benchmark::State& state)
{
    s_Spawning& spawning = Spawning();
    spawning.AddPoints(20);
    g_Game->SpawnObjects(false);
    for (int slot = 1; slot <= k_MapsInUse; ++slot)
        for (s_SpawnState& record : g_Game->m_SpawnData.m_Maps[slot])
            record = s_SpawnState{1, 0, 0, 0, 0, 0, 1.0e9f};
    for (int i = k_Points; i < c_SpawnTable::k_NbWorldRecords; ++i)
        g_Game->m_SpawnData.m_World[i] = s_SpawnState{1, 0, 0, 0, 0, 0, 1.0e9f};
    static_cast<c_SpawnTable&>(g_Game->m_SpawnMonsterData) = g_Game->m_SpawnData;
    g_Game->m_SpawnData.m_LastUsedID = g_Game->m_SpawnMonsterData.m_LastUsedID = c_SpawnTable::k_NbWorldRecords - 1;
    g_Game->m_LastUsedMapSpawnID = k_MapsInUse;
    double total = 0;
    int frame = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        g_Game->UpdateSpawnTimers(1.0f / 60.0f);
        g_Game->UpdateObjectBucket(frame++);
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
    spawning.Clear();
}
BENCHMARK(BM_FrameSpawnWork)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
