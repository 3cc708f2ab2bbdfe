// The world generator against the frame it runs in. Overworld: each step runs
// inside one 16.7 ms loading frame, so per world size the slowest step of a
// whole generation (the median over seeds 1, 2, 3 …) is compared with it, and
// the slowest of the terrain's steps on its own.
// Interiors: one whole interior per map-template Type, generated and stored.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content_pack.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "world/map.h"
#include "world/tile.h"
#include "world_session.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_LoadingStepSeconds = 1.0 / 60.0;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

std::string Folder(const std::string& kind, int run)
{
    return std::filesystem::temp_directory_path().string() + "/hollowmere-generator-bench-" +
           std::to_string(getpid()) + "-" + kind + "-" + std::to_string(run);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}

namespace
{
// The terrain's own steps; the others are the structures', population and the
// writers'. Step 19 holds the check of stamped structures before the writers:
// it is timed on its own, as "step 19".
const int k_TerrainSteps[] = {0, 1, 3, 4, 5, 6, 7, 8, 10, 12, 18};

// One new world of the size: every step's time, and the structure check's.
struct s_WorldTimes
{
    std::vector<double> steps;
    double validMap = 0;
    bool generated = true;
};

s_WorldTimes GenerateWorld(int size, int run)
{
    s_WorldTimes times;
    std::string folder = Folder("world", run);
    s_WorldOptions options;
    options.size = size;
    options.type = run % 3;
    options.seed = (unsigned int)(run + 1);
    {
        c_WorldSession session;
        times.generated = session.Begin(ContentPack(), folder, options);
        c_MapGenerator generator;
        for (int step = 0; step <= 20; step++)
        {
            if (step == 19)
            {
                Clock::time_point start = Clock::now();
                generator.ValidMap();
                times.validMap = Seconds(start);
            }
            Clock::time_point start = Clock::now();
            times.generated = generator.GenerateMap("worldmap", nullptr, step) && times.generated;
            times.steps.push_back(Seconds(start));
        }
    }
    std::filesystem::remove_all(folder);
    return times;
}
}

static void BM_OverworldSlowestStep(benchmark::State& state)
{
    std::vector<double> slowest;
    std::vector<double> stores;
    int run = 0;
    bool generated = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        s_WorldTimes times = GenerateWorld((int)state.range(0), run++);
        generated = generated && times.generated;
        double worst = *std::max_element(times.steps.begin(), times.steps.end());
        slowest.push_back(worst);
        stores.push_back(times.steps[19]);
        state.SetIterationTime(worst);
        state.ResumeTiming();
    }
    if (!generated)
        state.SkipWithError("a step refused");
    state.counters["slowest_step_ms"] = Median(slowest) * 1e3;
    state.counters["store_step_ms"] = Median(stores) * 1e3;
    state.counters["ratio_to_goal"] = Median(slowest) / k_LoadingStepSeconds;
}
BENCHMARK(BM_OverworldSlowestStep)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The terrain's slowest step per world size (median over the seeds), named in
// the label, against the loading frame.
static void BM_TerrainSlowestStep(benchmark::State& state)
{
    std::vector<double> slowest;
    std::map<int, std::vector<double>> byStep;
    int run = 0;
    bool generated = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        s_WorldTimes times = GenerateWorld((int)state.range(0), run++);
        generated = generated && times.generated;
        double worst = times.validMap;
        byStep[19].push_back(times.validMap);
        for (int step : k_TerrainSteps)
        {
            byStep[step].push_back(times.steps[step]);
            worst = std::max(worst, times.steps[step]);
        }
        slowest.push_back(worst);
        state.SetIterationTime(worst);
        state.ResumeTiming();
    }
    if (!generated)
        state.SkipWithError("a step refused");
    int named = 0;
    double namedTime = -1;
    for (const auto& step : byStep)
        if (Median(step.second) > namedTime)
        {
            named = step.first;
            namedTime = Median(step.second);
        }
    state.SetLabel("slowest terrain step " + std::to_string(named));
    state.counters["slowest_terrain_step"] = named;
    state.counters["terrain_step_ms"] = Median(slowest) * 1e3;
    state.counters["ratio_to_goal"] = Median(slowest) / k_LoadingStepSeconds;
}
BENCHMARK(BM_TerrainSlowestStep)->Arg(0)->Arg(1)->Arg(2)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// One interior per map-template Type, entered from the world map, at the
// size its doors give it and at the largest side a stored door carries,
// 200 x 200 (the map model refuses to save a larger transition; the entry kept):
// the whole GenerateMap (layout, decorations, population and the stored
// rows) for seeds 1 to 5 (srand), the median and the worst against the frame.
struct s_InteriorCase
{
    int templateID;
    int sizeX;
    int sizeY;
    int entryX;
    int entryY;
};

const int k_LargestDoorSide = 200;

const s_InteriorCase k_InteriorCases[] = {
    {1, 60, 60, 30, 50},      // Cave
    {10, 30, 30, 15, 20},     // Tipi
    {11, 30, 30, 15, 24},     // House
    {12, 40, 30, 20, 26},     // MerchantHouse
    {7, 60, 60, 30, 50},      // Temple
    {6, 60, 60, 30, 50},      // Crypt
    {5, 60, 60, 30, 50},      // LavaCave
    {13, 37, 95, 18, 89},     // Desert tower
    {14, 60, 60, 30, 50},     // Basement
    {15, 19, 24, 9, 21},      // Tower
    {16, 45, 62, 22, 8},      // Desert Labyrinth
    {17, 30, 30, 15, 26},     // Predefined
    {18, 18, 71, 3, 65},      // Castle Basement
    {19, 80, 80, 40, 74},     // Final Labyrinth
    {20, 37, 95, 18, 89},     // Final Desert
    {21, 18, 71, 3, 65},      // Final Basement
    {22, 19, 24, 9, 20},      // Final boss room
    {23, 60, 30, 30, 26},     // Castle
    {300001, 30, 30, 15, 26}, // InfernalTower
};

static void BM_Interior(benchmark::State& state)
{
    const s_InteriorCase& c = k_InteriorCases[state.range(0)];
    bool largest = state.range(1) != 0;
    int sizeX = largest ? k_LargestDoorSide : c.sizeX;
    int sizeY = largest ? k_LargestDoorSide : c.sizeY;
    std::string folder = Folder("interior", c.templateID);
    c_WorldSession session;
    if (!session.Begin(ContentPack(), folder, s_WorldOptions()) || !g_Game->GetMapTemplate(c.templateID))
    {
        state.SkipWithError("no game or no such template");
        return;
    }
    g_GameData->SetMapSpawnIDUsed(0, true);
    c_Map* world = new c_Map("worldmap");
    world->m_TemplateID = 0;
    world->m_SizeX = world->m_SizeY = 10;
    for (int i = 0; i < 100; i++)
        world->m_Tiles.push_back(new c_Tile(0));
    g_Game->m_CurrentMap = world;
    c_Tile* door = world->m_Tiles[55];
    door->SetTransition("Zone1", c.entryX, c.entryY, true, false, sizeX, sizeY, c.templateID, 2, -1, false);
    c_MapGenerator generator;
    bool stored = true;
    std::vector<double> seconds;
    for (auto _ : state)
    {
        for (unsigned int seed = 1; seed <= 5; seed++)
        {
            srand(seed);
            Clock::time_point start = Clock::now();
            stored = generator.GenerateMap("Zone1", door, 0) && stored;
            seconds.push_back(Seconds(start));
            g_GameData->SetMapSpawnIDUsed(1, false);
        }
        state.SetIterationTime(Median(seconds));
    }
    if (!stored)
        state.SkipWithError("the interior was not stored");
    double worst = *std::max_element(seconds.begin(), seconds.end());
    state.counters["median_ms"] = Median(seconds) * 1000;
    state.counters["worst_ms"] = worst * 1000;
    state.counters["worst_frames"] = worst / k_LoadingStepSeconds;
    state.SetLabel("type " + std::to_string(g_Game->GetMapTemplate(c.templateID)->m_Type) + " " +
                   std::to_string(sizeX) + "x" + std::to_string(sizeY));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Interior)
    ->ArgsProduct({benchmark::CreateDenseRange(0, (int)(sizeof(k_InteriorCases) / sizeof(k_InteriorCases[0])) - 1, 1),
                   {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
