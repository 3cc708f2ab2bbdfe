// The overworld structures against the loading frame they run in: each of
// the steps 2, 6, 8, 9 and 11 must leave room in its 16.7 ms frame. Per world
// size, the structure passes of each step are timed over whole generations
// (seeds 1, 2, 3 …, the world types in turn); the slowest step, by the median
// of its worlds, is reported with its slowest pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "content_pack.h"
#include "generator/map_generator.h"
#include "world_session.h"

namespace
{
using bench_timing::Clock;
using bench_timing::k_LoadingStepSeconds;
using bench_timing::Median;

// The generator with a stopwatch on each structure pass.
class c_TimedStructures : public c_MapGenerator
{
public:
    // The step is noted before the base class runs, because the passes are called from inside it
    // and Time files their seconds under m_Step.
    bool GenerateMap(const char* name, c_Tile* door, int step) override
    {
        m_Step = step;
        return c_MapGenerator::GenerateMap(name, door, step);
    }

// Each override calls the base pass by its qualified name; a plain call would dispatch back to the
// override and never end. The pass name, turned into a string, becomes the key of its time.
#define HM_TIMED(pass, ...)                                                                                            \
    void pass() override { Time(#pass, [&] { c_MapGenerator::pass(); }); }
    HM_TIMED(GenerateFirstMountain)
    HM_TIMED(FeatureFinalCastle)
    HM_TIMED(FeatureCastle)
    HM_TIMED(FeatureArtifactDesertTemple)
    HM_TIMED(FeatureArtifactTower)
    HM_TIMED(FeatureArtifactFishing)
    HM_TIMED(FeatureArtifactTemples)
    HM_TIMED(FeatureCemetary)
    HM_TIMED(FeatureFirstDungeon)
    HM_TIMED(FeatureShip)
    HM_TIMED(FeatureInfernoTower)
    HM_TIMED(FeatureDesertTemple)
    HM_TIMED(FeatureTower)
    HM_TIMED(FeatureTemples)
    HM_TIMED(FeatureDecorationSellerHouse)
    HM_TIMED(FeatureTavern)
    HM_TIMED(FeatureCrypt)
    HM_TIMED(GenerateDungeonEntrance)
#undef HM_TIMED
    void FeatureVillages(bool walled) override
    {
        // The two kinds of village get separate names, so neither overwrites the other's time.
        Time(walled ? "FeatureVillages(true)" : "FeatureVillages(false)",
             [&] { c_MapGenerator::FeatureVillages(walled); });
    }

    // Seconds by step, and by pass.
    std::map<int, double> m_Steps;
    std::map<std::string, double> m_Passes;
    std::map<int, std::string> m_SlowestPass;

private:
    // A step's seconds add up over its passes, while the pass entry holds its latest run. The
    // first pass of a step becomes its slowest, and a later one takes over only when strictly
    // slower: after 2 ms and 5 ms, the step has 7 ms and names the second.
    template <typename F>
    void Time(const char* pass, F run)
    {
        Clock::time_point start = Clock::now();
        run();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        m_Steps[m_Step] += seconds;
        m_Passes[pass] = seconds;
        std::string& slowest = m_SlowestPass[m_Step];
        if (slowest.empty() || m_Passes[slowest] < seconds)
            slowest = pass;
    }

    int m_Step = 0;
};

}

static void BM_StructureSlowestStep(benchmark::State& state)
{
    // Seconds of each step, one entry per generated world, and how often each pass was the slowest
    // of its step.
    std::map<int, std::vector<double>> steps;
    std::map<int, std::map<std::string, int>> slowestPasses;
    int run = 0;
    bool generated = true;
    for (auto _ : state)
    {
        std::string folder = std::filesystem::temp_directory_path().string() + "/hollowmere-structures-bench-" +
                             std::to_string(getpid()) + "-" + std::to_string(run);
        s_WorldOptions options;
        options.size = (int)state.range(0);
        // Six iterations give types 0, 1, 2, 0, 1, 2 with seeds 1 to 6. The count starts again for
        // each world size, so all sizes get the same series.
        options.type = run % 3;
        options.seed = (unsigned int)(run + 1);
        run++;
        double worst = 0;
        {
            // The session and the generator end with this inner block, before their folder is
            // removed.
            c_WorldSession session;
            // The call stands left of && so that it still runs after an earlier failure; one
            // refusal keeps the flag false to the end.
            generated = session.Begin(ContentPack(), folder, options) && generated;
            c_TimedStructures generator;
            for (int step = 0; step <= 20; step++)
                generated = generator.GenerateMap("worldmap", nullptr, step) && generated;
            for (const auto& step : generator.m_Steps)
            {
                steps[step.first].push_back(step.second);
                slowestPasses[step.first][generator.m_SlowestPass[step.first]]++;
                // The iteration time is the slowest step of this world, not the sum of its steps.
                worst = std::max(worst, step.second);
            }
        }
        state.SetIterationTime(worst);
        std::filesystem::remove_all(folder);
    }
    if (!generated)
        state.SkipWithError("a step refused");
    int slowestStep = 0;
    // Starts below zero so that the first step measured is taken whatever its median.
    double slowest = -1;
    for (const auto& step : steps)
    {
        double median = Median(step.second);
        state.counters["step_" + std::to_string(step.first) + "_ms"] = median * 1e3;
        if (median > slowest)
        {
            slowest = median;
            slowestStep = step.first;
        }
    }
    std::string pass;
    int most = 0;
    // The pass that was slowest in the most worlds names the label; on a tie the alphabetically
    // first stays, as the map is sorted and the test is strict.
    for (const auto& entry : slowestPasses[slowestStep])
        if (entry.second > most)
        {
            most = entry.second;
            pass = entry.first;
        }
    state.SetLabel("step " + std::to_string(slowestStep) + ", mostly " + pass);
    state.counters["slowest_step_ms"] = slowest * 1e3;
    // A median of 8.35 ms in a 16.7 ms frame would give 0.5; above 1 the step overruns its frame.
    state.counters["ratio_to_goal"] = slowest / k_LoadingStepSeconds;
}
BENCHMARK(BM_StructureSlowestStep)->Arg(0)->Arg(1)->Arg(2)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
