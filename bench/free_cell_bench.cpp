// The free-cell search on the largest world, 360 x 360 tiles, where only
// the corner cell (0, 0) is free: the stuck player's reset from the centre
// and a removed house's respawn point (the same search from the centre of
// world size 3, (180, 180)), each against the 1.7 ms a game frame allows
// (ratio_to_goal) and against a plain walk over every cell of the same run
// (ratio_to_walk), the baseline.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_fixture.h"
#include "bench_world.h"
#include "player/player.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using Clock = std::chrono::steady_clock;
const int k_Side = 360;
const double k_GoalSeconds = 0.0017;

struct s_BlockedWorld
{
    s_BlockedWorld()
    {
        m_World = MakeBenchWorld(k_Side);
        for (c_Tile* cell : m_World->m_Tiles)
            cell->m_Blocking = true;
        m_World->m_Tiles[0]->m_Blocking = false;
    }
    ~s_BlockedWorld() { delete m_World; }

    c_Map* m_World = nullptr;
    double m_WalkSeconds = 0.0;
};

s_BlockedWorld& World()
{
    return bench_fixture::Shared<s_BlockedWorld>();
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void Report(benchmark::State& state, double total, int runs)
{
    double mean = runs > 0 ? total / runs : 0.0;
    state.counters["ratio_to_goal"] = mean / k_GoalSeconds;
    if (World().m_WalkSeconds > 0.0)
        state.counters["ratio_to_walk"] = mean / World().m_WalkSeconds;
}
}

// The baseline: every cell read once, row by row.
static void BM_FreeCellRawWalk(benchmark::State& state)
{
    c_Map& map = *World().m_World;
    double total = 0;
    int runs = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        int free = 0;
        for (int y = 0; y < map.m_SizeY; ++y)
            for (int x = 0; x < map.m_SizeX; ++x)
                free += map.CellAt(map.m_Tiles, x, y)->m_Blocking ? 0 : 1;
        benchmark::DoNotOptimize(free);
        double elapsed = Seconds(start);
        total += elapsed;
        ++runs;
        state.SetIterationTime(elapsed);
    }
    World().m_WalkSeconds = total / runs;
    Report(state, total, runs);
}
BENCHMARK(BM_FreeCellRawWalk)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// range(0) 0: the reset (the map's centre); 1: a removed house's respawn
// (the centre of the world size's side).
static void BM_FreeCellFromCentre(benchmark::State& state)
{
    c_Map& map = *World().m_World;
    int centre = state.range(0) == 0 ? map.m_SizeX / 2 : 180;
    double total = 0;
    int runs = 0;
    for (auto _ : state)
    {
        int x = -1;
        int y = -1;
        Clock::time_point start = Clock::now();
        bool found = player_rules::FirstFreeCell(map, centre, centre, x, y);
        double elapsed = Seconds(start);
        benchmark::DoNotOptimize(found);
        if (!found || x != 0 || y != 0)
            state.SkipWithError("the corner was not found");
        total += elapsed;
        ++runs;
        state.SetIterationTime(elapsed);
    }
    Report(state, total, runs);
}
BENCHMARK(BM_FreeCellFromCentre)->Arg(0)->Arg(1)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);
