#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "content_pack.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "village/buy_quantity.h"
#include "village/menu_creation.h"
#include "village/recipe_rank_sort.h"

// The recipe list over 2,000 recipes, all shown under their category headers
// (the list built, its slots made or kept and drawn; rebuilt, and built as
// the screen opens), and the diamond price of a token
// purchase of 10^6 and 9,999,999 units with no tokens and no bonus: each
// against the 16.7 ms frame (ratio_to_goal). Baselines measured in the same
// run (ratio_to_raw): as many plain buttons made and removed, and a std::sort
// of the recipes' ranks.
namespace
{
const double k_FrameBudget = 0.0167;
const int k_NbRecipes = 2000;
const int k_FirstResult = 1000;
const int k_Ingredients[] = {5000, 5001};
// A Type of each category of the list.
const int k_Types[] = {17, 13, 14, 8, 20, 22, 35, 10, 9, 9, 7};

struct s_Kitchen
{
    s_Kitchen()
    {
        // It resets the engine a shared fixture was made on: that one goes first.
        bench_fixture::ReleaseShared();
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        eng::Director* director = eng::Director::getInstance();
        if (!director->getOpenGLView())
            director->setOpenGLView(eng::GLView::create("bench", eng::Size(1280, 720)));
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/village0.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/main_gameplay0.plist");
        g_Hollowmere = &shell;
        shell.init();
        user.Init();
        user.m_TutorialsRead[42] = true;
        world.Init();
        player.Init();
        player.m_CraftShowAll = true;
        player.m_CraftFilter = true;
        g_UserData = &user;
        g_GlobalStats = &global;
        g_GameData = &world;
        g_GamePlayerData = &player;
        g_Stats = &stats;
        game = new c_Game("game");
        g_Game = game;
        Define();
    }
    ~s_Kitchen()
    {
        delete game;
        g_Game = nullptr;
        g_UserData = nullptr;
        g_GlobalStats = nullptr;
        g_GameData = nullptr;
        g_GamePlayerData = nullptr;
        g_Stats = nullptr;
        g_Hollowmere = nullptr;
        eng::AutoreleasePool::drain();
    }

    // 2,000 recipes of two known ingredients, their results spread over the
    // categories with ranks from srand(31).
    void Define()
    {
        for (int id : k_Ingredients)
        {
            c_ObjectList* object = new c_ObjectList(id);
            object->m_Type = 1;
            object->m_Diamond = 2;
            game->m_Objects[id] = object;
            player.m_ObjectsFound[id] = true;
        }
        eng::Random::seed(31);
        for (int i = 0; i < k_NbRecipes; ++i)
        {
            c_ObjectList* result = new c_ObjectList(k_FirstResult + i);
            result->m_Type = k_Types[i % 11];
            result->m_SubType = i % 11 == 9 ? 1 : 0;
            result->m_Rank = eng::Random::next() % 500;
            result->m_Max = -1;
            game->m_Objects[result->m_ID] = result;
            c_RecipeList* recipe = new c_RecipeList(i);
            recipe->Init("plan", result->m_ID, 1);
            for (int id : k_Ingredients)
            {
                recipe->m_Ingredients.push_back(id);
                recipe->m_Nb.push_back(1 + i % 3);
            }
            game->m_Recipes[i] = recipe;
        }
    }

    Hollowmere shell;
    c_UserData user;
    c_GlobalStats global;
    c_GameData world;
    c_GamePlayerData player;
    c_Stats stats;
    c_Game* game = nullptr;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The plain counterpart: as many buttons made in a window of an empty screen, and removed.
double PlainButtons(c_Interface& screen, int count)
{
    Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i)
        screen.CreateButton(nullptr, ("plain_" + std::to_string(i)).c_str(), nullptr, "item_transparent", 0, 0, 2, 2,
                            0, 0, nullptr, nullptr, 0, false, false, false, true);
    screen.removeAllChildrenWithCleanup(true);
    for (c_InterfaceTouch* button : screen.m_ButtonList)
        delete button;
    screen.m_ButtonList.clear();
    screen.m_ButtonsByName.clear();
    return Seconds(start);
}
}

// Arg 0: the list rebuilt (a toggle, a craft), which keeps the slots of the
// last build; arg 1: its first build as the screen opens, every slot made.
static void BM_RecipeListOf2000Recipes(benchmark::State& state)
{
    s_Kitchen kitchen;
    bool firstBuild = state.range(0) == 1;
    c_Interface plain("plain");
    double total = 0;
    double raw = 0;
    c_MenuCreation* list = nullptr;
    for (auto _ : state)
    {
        if (!list || firstBuild)
        {
            state.PauseTiming();
            if (list)
                list->release();
            eng::AutoreleasePool::drain();
            // Opened on no recipes, so that the timed build makes every slot.
            std::map<int, c_RecipeList*> recipes;
            recipes.swap(kitchen.game->m_Recipes);
            list = CreateMenu<c_MenuCreation>("menucreation", -1, true);
            list->retain();
            recipes.swap(kitchen.game->m_Recipes);
            if (!firstBuild)
            {
                list->GenerateList();
                list->CreateEmptySlots();
            }
            state.ResumeTiming();
        }
        Clock::time_point start = Clock::now();
        list->GenerateList();
        list->CreateEmptySlots();
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
        raw += PlainButtons(plain, list->m_SlotCount * 5);
    }
    state.counters["shown"] = (double)list->m_RecipeList.size();
    state.counters["rows"] = (double)list->m_Rows;
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
    state.counters["ratio_to_raw"] = total / raw;
    list->release();
}
BENCHMARK(BM_RecipeListOf2000Recipes)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_RankSortOf2000Recipes(benchmark::State& state)
{
    s_Kitchen kitchen;
    std::vector<unsigned int> recipes;
    for (int i = 0; i < k_NbRecipes; ++i)
        recipes.push_back(static_cast<unsigned int>(i));
    double total = 0;
    double raw = 0;
    for (auto _ : state)
    {
        std::vector<unsigned int> sorted = recipes;
        Clock::time_point start = Clock::now();
        recipe_rank_sort::quickSort(sorted, 0, k_NbRecipes - 1);
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
        std::vector<int> ranks;
        for (unsigned int id : recipes)
            ranks.push_back(kitchen.game->m_Objects[k_FirstResult + static_cast<int>(id)]->m_Rank);
        start = Clock::now();
        std::sort(ranks.begin(), ranks.end());
        raw += Seconds(start);
        benchmark::DoNotOptimize(ranks.data());
    }
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
    state.counters["ratio_to_raw"] = total / raw;
}
BENCHMARK(BM_RankSortOf2000Recipes)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_TokenDiamondCost(benchmark::State& state)
{
    s_Kitchen kitchen;
    kitchen.player.m_InfernoToken = 0;
    kitchen.player.m_TowerExtraBonusDefense = 0;
    c_BuyQuantity* popup = CreateMenu<c_BuyQuantity>("buyquantitytoken", -10000038000100L, true);
    popup->retain();
    popup->m_Quantity = static_cast<int>(state.range(0));
    double total = 0;
    int diamonds = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        diamonds = popup->GetDiamondCost();
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["diamonds"] = diamonds;
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
    popup->release();
}
BENCHMARK(BM_TokenDiamondCost)->Arg(1000000)->Arg(9999999)->UseManualTime()->Unit(benchmark::kMillisecond);
