// Each interior Type made whole on first entry (layout, decorations,
// population, the rows and the whole-game save in one transaction) against
// the 16.7 ms loading frame, at the content's largest door of the Type and at
// 360 x 360, median and worst over seeds. The frame is the goal at the
// content's sizes (ratio_to_goal); no door of the content comes near 360 a
// side, so there the same figure is reported as ratio_to_frame, to show how
// the generators scale. The baseline, measured in the same
// run on the same canvas, is the save of the same map rows alone: the writers
// into rows inside a transaction that is rolled back.
//
// The writers timed for the baseline run inside the generation; their time,
// and that of putting back what they empty, is taken out of the figure, which
// the game would not spend.
//
// The whole-game save refuses a door larger than 200 cells a side (the map
// model's transition check), so at 360 x 360 the door on the map left behind
// is made 200 x 200 once the interior is laid out: the writers still store
// the 360 x 360 rows, and the save that follows is one the game accepts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "content_pack.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "interior_cases.h"
#include "records/game_data.h"
#include "support/generator_canvas.h"
#include "world/tile.h"
#include "world_session.h"

namespace
{
using bench_timing::Clock;
using bench_timing::k_LoadingStepSeconds;
using bench_timing::Seconds;
using bench_timing::Median;
const int k_Seeds = 9;
const int k_SavedSide = 200;

// A generator that also times the writers on the finished canvas, before
// the real save, and puts back the records they empty.
class c_TimedInterior : public c_MapGenerator
{
public:
    void GenerateMonsters() override
    {
        c_MapGenerator::GenerateMonsters();
        Clock::time_point aside = Clock::now();
        TimeWriters();
        m_AsideSeconds = Seconds(aside);
    }

    void TimeWriters()
    {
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
        m_EntranceTile->m_TransitionSizeX = (int16_t)std::min((int)m_EntranceTile->m_TransitionSizeX, k_SavedSide);
        m_EntranceTile->m_TransitionSizeY = (int16_t)std::min((int)m_EntranceTile->m_TransitionSizeY, k_SavedSide);
    }

    bool m_Saved = false;
    double m_SaveSeconds = 0;
    double m_AsideSeconds = 0;
};

test_support::s_DoorFields DoorOf(const s_InteriorCase& c, bool largest)
{
    test_support::s_DoorFields door;
    door.templateID = c.templateID;
    door.sizeX = largest ? c_MapGenerator::k_MaxMapSide : c.sizeX;
    door.sizeY = largest ? c_MapGenerator::k_MaxMapSide : c.sizeY;
    door.leadToX = c.entryX;
    door.leadToY = c.entryY;
    if (largest)
        ArrivalAt(c, door.sizeX, door.sizeY, door.leadToX, door.leadToY);
    const c_MapTemplate* templ = g_Game->GetMapTemplate(c.templateID);
    door.mapLevel = templ ? templ->m_Level : 1;
    return door;
}
}

// range(0): the Type (1 … 19, its content door in interior_cases.cpp);
// range(1): 1 for 360 x 360 instead of the content's size.
static void BM_InteriorGenerateMap(benchmark::State& state)
{
    const s_InteriorCase* c = InteriorCaseOf((int)state.range(0));
    bool largest = state.range(1) != 0;
    std::string folder = std::filesystem::temp_directory_path().string() + "/hollowmere-interior-bench-" +
                         std::to_string(getpid());
    std::filesystem::remove_all(folder);
    c_WorldSession session;
    if (!c || !session.Begin(ContentPack(), folder, s_WorldOptions()) || !g_Game->GetMapTemplate(c->templateID))
    {
        state.SkipWithError("no session or no such template");
        return;
    }
    std::vector<double> generated;
    std::vector<double> saves;
    bool written = true;
    int stored = 0;
    int zone = 0;
    for (auto _ : state)
    {
        for (int seed = 1; seed <= k_Seeds; seed++)
        {
            test_support::MakeCurrentMap(c->fromWorld ? "worldmap" : "FloorAbove", c->fromWorld ? 0 : c->templateID,
                                         c->fromWorld ? 0 : 1);
            test_support::s_DoorFields door = DoorOf(*c, largest);
            char name[40];
            snprintf(name, sizeof(name), "Zone%i", 1000 + zone++);
            door.name = name;
            // Seed `seed` (srand) for every Type.
            eng::Random::seed((unsigned)seed);
            c_TimedInterior gen;
            int slot = g_GameData->GetAvailableMapSpawnID();
            Clock::time_point start = Clock::now();
            stored += gen.GenerateMap(name, test_support::MakeDoor(5, 5, door), 0);
            generated.push_back(Seconds(start) - gen.m_AsideSeconds);
            written = gen.m_Saved && written;
            saves.push_back(gen.m_SaveSeconds);
            // The next seed finds the same slot free.
            g_GameData->SetMapSpawnIDUsed(slot, false);
        }
        state.SetIterationTime(*std::max_element(generated.end() - k_Seeds, generated.end()));
    }
    std::filesystem::remove_all(folder);
    if (!written)
        state.SkipWithError("the rows of an interior were not written");
    double median = Median(generated);
    double worst = *std::max_element(generated.begin(), generated.end());
    state.counters["median_ms"] = median * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    const std::string ratio = largest ? "ratio_to_frame" : "ratio_to_goal";
    state.counters[ratio] = median / k_LoadingStepSeconds;
    state.counters["worst_" + ratio] = worst / k_LoadingStepSeconds;
    state.counters["save_ms"] = Median(saves) * 1e3;
    state.counters["ratio_to_raw"] = median / std::max(Median(saves), 1e-9);
    state.counters["stored"] = (double)stored / (double)generated.size();
    const int side = largest ? c_MapGenerator::k_MaxMapSide : 0;
    state.SetLabel("type " + std::to_string(c->type) + " template " + std::to_string(c->templateID) + " " +
                   std::to_string(side ? side : c->sizeX) + "x" + std::to_string(side ? side : c->sizeY));
}
BENCHMARK(BM_InteriorGenerateMap)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 19, 1), {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
