// The tutorial text of 1,999 bytes wrapped for its box (CreateString), and the
// bestiary's list of one page over 1,000 monster definitions (one cell per
// picture, by level): each against the 16.7 ms frame (ratio_to_goal).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/display_scale.h"
#include "app/tutorial_list.h"
#include "content_pack.h"
#include "engine/file_utils.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "records/user_data.h"
#include "screens/menu_monster.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_FrameBudget = 0.0167;
const int k_NbMonsters = 1000;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Words of varied length up to 1,999 bytes, as a long tutorial reads.
std::string LongText()
{
    const char* words[] = {"the ", "lantern ", "burns ", "until ", "morning ", "unless ", "it ", "rains ", "hard. "};
    std::string text;
    for (int i = 0; text.size() < 1999; i++)
        text += words[(i * 7) % 9];
    return text.substr(0, 1999);
}
}

static void BM_TutorialCreateString(benchmark::State& state)
{
    eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
    g_GlobalScalingInterface = 2;
    c_UserData user;
    user.m_Language = 0;
    g_UserData = &user;
    std::string text = LongText();
    c_TutorialList tutorial;
    double total = 0.0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        tutorial.CreateString(text.c_str());
        double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
        benchmark::DoNotOptimize(tutorial.m_Text);
    }
    g_UserData = nullptr;
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
}
BENCHMARK(BM_TutorialCreateString)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// 1,000 normal monsters of levels 1 to 69, every fourth sharing a picture.
static void BM_BestiaryList(benchmark::State& state)
{
    c_Game* game = new c_Game("game");
    g_Game = game;
    for (int id = 1; id <= k_NbMonsters; id++)
    {
        c_MonsterList* monster = new c_MonsterList(id);
        snprintf(monster->m_Resource, sizeof(monster->m_Resource), "monster_%d", id % 4 == 0 ? id - 1 : id);
        monster->m_MinLevel = 1 + (id * 13) % 11;
        game->m_Monsters[id] = monster;
    }
    double total = 0.0;
    size_t cells = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        cells = c_MenuMonster::ListMonsters(0).size();
        double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    delete game;
    g_Game = nullptr;
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_BestiaryList)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
