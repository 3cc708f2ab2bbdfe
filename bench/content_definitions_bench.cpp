#include <benchmark/benchmark.h>

#include <memory>

#include "app/hollowmere.h"
#include "content_pack.h"
#include "engine/file_utils.h"
#include "game/game.h"
#include <string>

// Reading every content definition of the content pack, as a game scene does
// when it starts; the counters report the time per definition read.
namespace
{
struct s_ContentReading
{
    s_ContentReading()
    {
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        g_Hollowmere = &m_Shell;
    }
    ~s_ContentReading() { g_Hollowmere = nullptr; }

    Hollowmere m_Shell;
};

size_t ReadAll(c_Game& game)
{
    game.InitObjects();
    game.InitMonsters();
    game.InitTilesTemplate();
    game.InitMapsTemplate();
    return game.m_Objects.size() + game.m_Recipes.size() + game.m_Monsters.size() + game.m_TileTemplates.size() +
           game.m_MapTemplates.size();
}
}

static void BM_ReadAllContentDefinitions(benchmark::State& state)
{
    s_ContentReading reading;
    size_t definitions = 0;
    for (auto _ : state)
    {
        // The scene holds about 10 MB by value: on the heap.
        std::unique_ptr<c_Game> game(new c_Game("game"));
        g_Game = game.get();
        definitions = ReadAll(*game);
        g_Game = nullptr;
    }
    state.counters["definitions"] = (double)definitions;
    state.counters["per_definition"] = benchmark::Counter((double)definitions * (double)state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadAllContentDefinitions)->Unit(benchmark::kMillisecond);

// The scene alone (its spawn tables zeroed), the baseline of the reading above.
static void BM_GameSceneWithoutDefinitions(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::unique_ptr<c_Game> game(new c_Game("game"));
        benchmark::DoNotOptimize(game.get());
    }
}
BENCHMARK(BM_GameSceneWithoutDefinitions)->Unit(benchmark::kMillisecond);
