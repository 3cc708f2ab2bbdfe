// The population of a 360 x 360 world against the 16.7 ms loading frame each
// of its steps runs in: the Decoration rules' steps 13 to 16 and the spawn
// steps 17 and 18, each on the canvas the terrain and structures left at step
// 12 (put back before every run); and one loot chest filled over the whole
// object table. The baseline, measured in the same run, is one plain pass over
// the canvas's layers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "content_pack.h"
#include "game/game.h"
#include "generator/map_generator.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "world_session.h"

namespace
{
using bench_timing::Clock;
using bench_timing::k_LoadingStepSeconds;
using bench_timing::Seconds;
using bench_timing::Median;

// The canvas and records as step 12 left them.
struct s_Canvas
{
    std::vector<int32_t> ground, wall, deco, ids, ids2, layer2;
    std::vector<uint8_t> reserved, noMonster, noObject;
    std::vector<s_GenerateObject> objects;
    int32_t nextOnMap = 0;
    int32_t nextObject = 0;
    int32_t nextMonster = 0;

    template <class T>
    static void Copy(std::vector<T>& into, const T* from, size_t cells)
    {
        into.assign(from, from + cells);
    }
    template <class T>
    static void Put(T* into, const std::vector<T>& from)
    {
        std::copy(from.begin(), from.end(), into);
    }

    void Take(const c_MapGenerator& gen)
    {
        size_t cells = (size_t)gen.m_SizeX * (size_t)gen.m_SizeY;
        Copy(ground, gen.m_Ground, cells);
        Copy(wall, gen.m_Wall, cells);
        Copy(deco, gen.m_Deco, cells);
        Copy(ids, gen.m_ObjectOnMapID, cells);
        Copy(ids2, gen.m_ObjectOnMapIDLayer2, cells);
        Copy(layer2, gen.m_Layer2, cells);
        Copy(reserved, gen.m_Reserved, cells);
        Copy(noMonster, gen.m_NoMonster, cells);
        Copy(noObject, gen.m_NoObject, cells);
        objects = gen.m_Objects;
        nextOnMap = gen.m_NextObjectOnMapID;
        nextObject = gen.m_NextObjectSpawnID;
        nextMonster = gen.m_NextMonsterSpawnID;
    }

    void Restore(c_MapGenerator& gen) const
    {
        Put(gen.m_Ground, ground);
        Put(gen.m_Wall, wall);
        Put(gen.m_Deco, deco);
        Put(gen.m_ObjectOnMapID, ids);
        Put(gen.m_ObjectOnMapIDLayer2, ids2);
        Put(gen.m_Layer2, layer2);
        Put(gen.m_Reserved, reserved);
        Put(gen.m_NoMonster, noMonster);
        Put(gen.m_NoObject, noObject);
        gen.m_Objects = objects;
        gen.m_Monsters.clear();
        gen.m_NextObjectOnMapID = nextOnMap;
        gen.m_NextObjectSpawnID = nextObject;
        gen.m_NextMonsterSpawnID = nextMonster;
    }
};

// One plain pass: every cell's ground, wall, deco, second layer and flags read once.
double PlainPass(const c_MapGenerator& gen)
{
    Clock::time_point start = Clock::now();
    long long sum = 0;
    size_t cells = (size_t)gen.m_SizeX * (size_t)gen.m_SizeY;
    for (size_t i = 0; i < cells; i++)
        sum += gen.m_Ground[i] + gen.m_Wall[i] + gen.m_Deco[i] + gen.m_Layer2[i] + gen.m_NoObject[i] +
               gen.m_NoMonster[i];
    benchmark::DoNotOptimize(sum);
    return Seconds(start);
}

class c_PopulationWorld
{
public:
    c_PopulationWorld()
    {
        m_Folder = std::filesystem::temp_directory_path().string() + "/hollowmere-population-bench-" +
                   std::to_string(getpid());
        std::filesystem::remove_all(m_Folder);
        s_WorldOptions options;
        options.size = 2;
        options.type = 2;
        options.seed = 1;
        m_Ready = m_Session.Begin(ContentPack(), m_Folder, options);
        for (int step = 0; step <= 12 && m_Ready; step++)
            m_Ready = m_Generator.GenerateMap("worldmap", nullptr, step);
        if (m_Ready)
            m_Canvas.Take(m_Generator);
    }
    ~c_PopulationWorld() { std::filesystem::remove_all(m_Folder); }

    bool m_Ready = false;
    c_WorldSession m_Session;
    c_MapGenerator m_Generator;
    s_Canvas m_Canvas;
    std::string m_Folder;
};
}

// Steps first … last (13 … 16: the Decoration rules; 17 … 18: the spawns),
// each run in turn on the canvas of step 12; the slowest of them against the
// loading frame and against one plain pass over the layers.
static void BM_PopulationSteps(benchmark::State& state)
{
    int first = (int)state.range(0);
    int last = (int)state.range(1);
    c_PopulationWorld world;
    if (!world.m_Ready)
    {
        state.SkipWithError("no world");
        return;
    }
    std::vector<double> slowest;
    std::vector<double> passes;
    bool done = true;
    for (auto _ : state)
    {
        world.m_Canvas.Restore(world.m_Generator);
        double worst = 0;
        for (int step = 13; step <= 18; step++)
        {
            Clock::time_point start = Clock::now();
            done = world.m_Generator.GenerateMap("worldmap", nullptr, step) && done;
            double seconds = Seconds(start);
            if (step >= first && step <= last)
                worst = std::max(worst, seconds);
        }
        passes.push_back(PlainPass(world.m_Generator));
        slowest.push_back(worst);
        state.SetIterationTime(worst);
    }
    if (!done)
        state.SkipWithError("a step refused");
    state.counters["slowest_step_ms"] = Median(slowest) * 1e3;
    state.counters["ratio_to_goal"] = Median(slowest) / k_LoadingStepSeconds;
    state.counters["ratio_to_raw"] = Median(slowest) / std::max(Median(passes), 1e-9);
}
BENCHMARK(BM_PopulationSteps)
    ->Args({13, 16})
    ->Args({17, 18})
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One large chest of level 5 filled from the whole object table.
static void BM_ChestFill(benchmark::State& state)
{
    c_PopulationWorld world;
    if (!world.m_Ready)
    {
        state.SkipWithError("no world");
        return;
    }
    c_MapGenerator& gen = world.m_Generator;
    std::vector<double> fills;
    double pass = PlainPass(gen);
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        gen.SpawnOneChest(10, 10, 4017, 5, false);
        double seconds = Seconds(start);
        fills.push_back(seconds);
        state.SetIterationTime(seconds);
        std::vector<c_Chest*>& chests = g_GameData->GetChestList();
        delete chests.back();
        chests.pop_back();
        gen.m_Deco[gen.Index(10, 10)] = -1;
    }
    state.counters["objects"] = (double)g_Game->m_Objects.size();
    state.counters["ratio_to_goal"] = Median(fills) / k_LoadingStepSeconds;
    state.counters["ratio_to_raw"] = Median(fills) / std::max(pass, 1e-9);
}
BENCHMARK(BM_ChestFill)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
