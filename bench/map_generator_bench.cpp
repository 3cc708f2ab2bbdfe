// The world generator against the frame it runs in. Overworld: each step runs
// inside one 16.7 ms loading frame, so per world size the slowest step of a
// whole generation (the median over seeds 1, 2, 3 …) is compared with it, and
// the slowest of the terrain's steps on its own. The interiors have their
// own benchmark (interior_generator_bench.cpp).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "content_pack.h"
#include "game/game.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "world_session.h"

namespace
{
using bench_timing::Clock;
using bench_timing::k_LoadingStepSeconds;
using bench_timing::Seconds;
using bench_timing::Median;

std::string Folder(const std::string& kind, int run)
{
    return std::filesystem::temp_directory_path().string() + "/hollowmere-generator-bench-" +
           std::to_string(getpid()) + "-" + kind + "-" + std::to_string(run);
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
    // The generation's own steps, without the store (19) and the hand-over
    // (20), whose COMMITs wait on the disk.
    std::vector<double> generating;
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
        generating.push_back(*std::max_element(times.steps.begin(), times.steps.begin() + 19));
        state.SetIterationTime(worst);
        state.ResumeTiming();
    }
    if (!generated)
        state.SkipWithError("a step refused");
    state.counters["slowest_step_ms"] = Median(slowest) * 1e3;
    state.counters["store_step_ms"] = Median(stores) * 1e3;
    state.counters["generation_step_ms"] = Median(generating) * 1e3;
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
