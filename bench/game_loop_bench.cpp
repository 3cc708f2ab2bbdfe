// The game scene's frame on the largest world, 360 x 360 tiles, with more
// spawn work than a new world has: 2,000 object and 1,000 monster points, 300
// map slots in use and the player walking, against the same frame with no
// points or slots; and the worst respawn walk (2,000 slots in use) against a
// bare decrement over the same records. Goal: the frame under a tenth of the
// 16.7 ms frame. (The program's own frame and loading: real_game_bench.cpp.)
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "bench_world.h"
#include "content_pack.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_list.h"
#include "game/spawn_monster.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "ui/sprite.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_UpdateGoal = 0.00167;
const int k_Side = 360;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A running game scene (active, loaded) on the bench world, the avatar at its
// centre; the world's cells without the renderer's sprites.
struct s_Running
{
    s_Running()
    {
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        g_Hollowmere = &m_Shell;
        g_TileSize = 64;
        g_GlobalScalingGame = 1;
        m_Game = g_Game = new c_Game("game");
        g_Game->InitObjects();
        g_Game->InitMonsters();
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        m_GameData = g_GameData = new c_GameData();
        g_GameData->Init();
        m_PlayerData = g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        m_Player = g_Player = new c_Player();
        m_World = MakeBenchWorld(k_Side);
        m_World->m_Lit = true;
        m_World->m_TileNode = new c_Sprite();
        g_Game->m_WorldMap = g_Game->m_CurrentMap = m_World;
        g_Game->addChild(m_World);
        m_World->SetActive(true);
        g_Game->SetActive(true);
        m_DrawTiles = g_GlobalDrawTile = new c_DrawTiles();
    }

    ~s_Running()
    {
        RemovePoints();
        delete m_Game;
        delete m_GameData;
        delete m_PlayerData;
        delete m_DrawTiles;
        // Before the shell goes, whose end reads them.
        g_Game = nullptr;
        g_GameData = nullptr;
        g_GamePlayerData = nullptr;
        g_Player = nullptr;
        g_GlobalDrawTile = nullptr;
        g_Hollowmere = nullptr;
    }

    void AddPoints()
    {
        for (int i = 0; i < 2000; ++i)
        {
            c_SpawnList* point = new c_SpawnList(c_SpawnTable::k_FirstWorldID + i);
            point->Init(0, 3000, (i * 7) % k_Side, (i * 13) % k_Side, 60, false, false);
            g_Game->m_SpawnData.m_World[i] = s_SpawnState{1, 1, 0, 0, 0, 0, 0.0f};
            g_Game->AddNewObjectSpawn(point);
        }
        for (int i = 0; i < 1000; ++i)
        {
            c_SpawnMonster* point = new c_SpawnMonster(c_SpawnTable::k_FirstWorldID + i);
            point->Init(0, 1, (i * 11) % k_Side, (i * 5) % k_Side, 60, false, true, false, false, false);
            g_Game->m_SpawnMonsterData.m_World[i] = s_SpawnState{1, 1, 0, 0, 0, 0, 0.0f};
            g_Game->m_MonsterSpawnBuckets[c_Game::SpawnBucket(point->m_SpawnID)].push_back(point);
        }
        for (int slot = 1; slot <= 300; ++slot)
            for (s_SpawnState& record : g_Game->m_SpawnData.m_Maps[slot])
                record = s_SpawnState{1, 0, 0, 0, 0, 0, 1.0e9f};
        g_Game->m_LastUsedMapSpawnID = 300;
        g_Game->m_SpawnData.m_LastUsedID = 1999;
        g_Game->m_SpawnMonsterData.m_LastUsedID = 999;
    }

    void RemovePoints()
    {
        g_Game->UnloadSpawns(0);
        for (s_SpawnState& record : g_Game->m_SpawnData.m_World)
            record = s_SpawnState{};
        for (s_SpawnState& record : g_Game->m_SpawnMonsterData.m_World)
            record = s_SpawnState{};
        for (auto& slot : g_Game->m_SpawnData.m_Maps)
            for (s_SpawnState& record : slot)
                record = s_SpawnState{};
        g_Game->m_LastUsedMapSpawnID = 0;
        g_Game->m_SpawnData.m_LastUsedID = 0;
        g_Game->m_SpawnMonsterData.m_LastUsedID = 0;
    }

    // One frame with the avatar walking right along the middle row; the
    // clock held in one hour (no hourly save).
    double Frame()
    {
        g_Player->m_KeyMoving = true;
        g_Player->m_KeyMoveX = 1.0f;
        if (g_Player->m_PosX >= k_Side - 2)
        {
            g_Player->SetPlayerPosX(k_Side / 2);
            g_Player->SetPlayerPosY(k_Side / 2);
        }
        g_Game->m_Clock = 40000.0f;
        Clock::time_point start = Clock::now();
        g_Game->update(1.0f / 60.0f);
        return Seconds(start);
    }

    Hollowmere m_Shell;
    c_Map* m_World = nullptr;
    c_Game* m_Game = nullptr;
    c_GameData* m_GameData = nullptr;
    c_GamePlayerData* m_PlayerData = nullptr;
    c_Player* m_Player = nullptr;
    c_DrawTiles* m_DrawTiles = nullptr;
};

s_Running& Running() { return bench_fixture::Shared<s_Running>(); }
}

static void BM_GameUpdateFrameFullSpawns(benchmark::State& state)
{
    s_Running& running = Running();
    g_Player->SetPlayerPosX(k_Side / 2);
    g_Player->SetPlayerPosY(k_Side / 2);
    double bare = 0;
    for (int i = 0; i < 200; ++i)
        bare += running.Frame();
    running.AddPoints();
    double total = 0;
    for (auto _ : state)
    {
        double elapsed = running.Frame();
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    running.RemovePoints();
    double mean = total / state.iterations();
    state.counters["ratio_to_raw"] = mean / (bare / 200);
    state.counters["ratio_to_goal"] = mean / k_UpdateGoal;
}
BENCHMARK(BM_GameUpdateFrameFullSpawns)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every map slot in use, every record counting: the walk of both tables
// against a bare decrement over the same records.
static void BM_WorstRespawnWalk(benchmark::State& state)
{
    Running();
    for (c_SpawnTable* table : {static_cast<c_SpawnTable*>(&g_Game->m_SpawnData),
                                static_cast<c_SpawnTable*>(&g_Game->m_SpawnMonsterData)})
    {
        for (s_SpawnState& record : table->m_World)
            record = s_SpawnState{1, 0, 0, 0, 0, 0, 1.0e9f};
        for (auto& slot : table->m_Maps)
            for (s_SpawnState& record : slot)
                record = s_SpawnState{1, 0, 0, 0, 0, 0, 1.0e9f};
        table->m_LastUsedID = c_SpawnTable::k_NbWorldRecords - 1;
    }
    g_Game->m_LastUsedMapSpawnID = 1999;
    double ours = 0;
    double bare = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        for (c_SpawnTable* table : {static_cast<c_SpawnTable*>(&g_Game->m_SpawnData),
                                    static_cast<c_SpawnTable*>(&g_Game->m_SpawnMonsterData)})
        {
            for (s_SpawnState& record : table->m_World)
                record.m_Timer -= 0.001f;
            for (auto& slot : table->m_Maps)
                for (s_SpawnState& record : slot)
                    record.m_Timer -= 0.001f;
        }
        bare += Seconds(start);
        start = Clock::now();
        g_Game->UpdateSpawnTimers(1.0f / 60.0f);
        double elapsed = Seconds(start);
        ours += elapsed;
        state.SetIterationTime(elapsed);
    }
    Running().RemovePoints();
    state.counters["ratio_to_raw"] = ours / bare;
    state.counters["ratio_to_goal"] = ours / state.iterations() / k_UpdateGoal;
}
BENCHMARK(BM_WorstRespawnWalk)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);
