// The temple-family interiors made whole on first entry (layout, decorations,
// population, the rows and the whole-game save in one transaction) against
// the 16.7 ms loading frame, at the content's largest size of each Type and
// at 360 x 360, median and worst over seeds. The baseline, measured in the
// same run, is the save of the same map rows alone (inside a transaction that
// is rolled back).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content_pack.h"
#include "game/game.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "support/generator_canvas.h"
#include "world_session.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_LoadingStepSeconds = 1.0 / 60.0;
const int k_Seeds = 9;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A generator that also times the writers on the finished canvas, before
// the real save, and puts back the records they empty.
class c_TimedInterior : public c_MapGenerator
{
public:
    void GenerateMonsters() override
    {
        c_MapGenerator::GenerateMonsters();
        std::vector<s_Entrances> entrances = m_Entrances;
        std::vector<s_GenerateMonster> monsters = m_Monsters;
        std::vector<s_GenerateObject> objects = m_Objects;
        std::vector<s_GenerateLever> levers = m_Levers;
        std::vector<s_GenerateMonstersCondition> conditions = m_MonstersConditions;
        if (!g_Hollowmere->StartDBTransaction())
            return;
        Clock::time_point start = Clock::now();
        m_Saved = SaveMap(m_MapName) && SaveMonster(m_MapName) && SaveObject(m_MapName);
        m_SaveSeconds = Seconds(start);
        g_Hollowmere->RollbackDBTransaction();
        m_Entrances = entrances;
        m_Monsters = monsters;
        m_Objects = objects;
        m_Levers = levers;
        m_MonstersConditions = conditions;
    }

    bool m_Saved = false;
    double m_SaveSeconds = 0;
};

struct s_Case
{
    int templateID;
    int sizeX;
    int sizeY;
    int leadX;
    int leadY;
    bool fromWorld;
};

// The content's largest door of each Type: the second temple kind, a crypt,
// a lava cave down stairs, a house's basement, the final castle.
const s_Case k_Cases[] = {
    {4015, 80, 80, 20, 74, true},  {5003, 60, 70, 30, 64, true},   {3050, 65, 65, 32, 40, false},
    {14, 35, 65, 17, 40, false},   {150000, 80, 80, 20, 74, true},
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}
}

// range(0): the case; range(1): 1 for 360 x 360 instead of the content's size.
static void BM_GenerateTempleInterior(benchmark::State& state)
{
    s_Case c = k_Cases[state.range(0)];
    if (state.range(1))
    {
        c.sizeX = c.sizeY = c_MapGenerator::k_MaxMapSide;
        c.leadX = c.sizeX / 4;
        c.leadY = c.fromWorld ? c.sizeY - 6 : c.sizeY / 2 + 20;
    }
    std::string folder = std::filesystem::temp_directory_path().string() + "/hollowmere-interior-bench-" +
                         std::to_string(getpid());
    std::filesystem::remove_all(folder);
    c_WorldSession session;
    s_WorldOptions options;
    if (!session.Begin(ContentPack(), folder, options))
    {
        state.SkipWithError("no session");
        return;
    }
    std::vector<double> generated;
    std::vector<double> saves;
    bool done = true;
    int storedCount = 0;
    int zone = 0;
    for (auto _ : state)
    {
        for (int seed = 1; seed <= k_Seeds; seed++)
        {
            test_support::MakeCurrentMap(c.fromWorld ? "worldmap" : "Zone0", c.fromWorld ? 0 : 4015,
                                         c.fromWorld ? 0 : 1);
            test_support::s_DoorFields door;
            door.templateID = c.templateID;
            door.sizeX = c.sizeX;
            door.sizeY = c.sizeY;
            door.leadToX = c.leadX;
            door.leadToY = c.leadY;
            door.mapLevel = 5;
            char name[40];
            snprintf(name, sizeof(name), "Zone%i", 1000 + zone++);
            // Seed `seed` (srand) for every case.
            srand((unsigned)seed);
            c_TimedInterior gen;
            Clock::time_point start = Clock::now();
            bool stored = gen.GenerateMap(name, test_support::MakeDoor(5, 5, door), 0);
            storedCount += stored;
            done = gen.m_Saved && done;
            double seconds = Seconds(start);
            generated.push_back(seconds);
            saves.push_back(gen.m_SaveSeconds);
            // Keep the spawn slots free for the next run.
            for (int slot = 1; slot < 2000; slot++)
                g_GameData->SetMapSpawnIDUsed(slot, false);
        }
        state.SetIterationTime(*std::max_element(generated.end() - k_Seeds, generated.end()));
    }
    std::filesystem::remove_all(folder);
    if (!done)
        state.SkipWithError("the rows of an interior were not written");
    double median = Median(generated);
    double worst = *std::max_element(generated.begin(), generated.end());
    state.counters["median_ms"] = median * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["ratio_to_goal"] = median / k_LoadingStepSeconds;
    state.counters["worst_ratio_to_goal"] = worst / k_LoadingStepSeconds;
    state.counters["ratio_to_raw"] = median / std::max(Median(saves), 1e-9);
    // The whole-game save refuses a door larger than 200 cells a side, so a
    // 360 x 360 interior is made and written but not committed.
    state.counters["stored"] = (double)storedCount / (double)generated.size();
}
BENCHMARK(BM_GenerateTempleInterior)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
