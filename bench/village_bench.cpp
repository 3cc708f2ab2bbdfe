/*
 * Builds a complete small game in memory and times two pieces of village work on it. A fixture
 * owns the shell, the records and the game, points the program's globals at them and fills the
 * game with objects, monsters and 50 villagers; its destructor takes all of it down again. Because
 * those globals are shared, only one fixture may live at a time, so each benchmark makes its own
 * on the stack. Both report manual time, which keeps the preparation of every pass out of the
 * result, and divide their mean by the frame budget.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "app/hollowmere.h"
#include "content_pack.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "village/npc.h"
#include "village/quest.h"

// The villagers' work of one frame in which 50 of them are due at once (quest
// chains and restocks over 2,000 object definitions), and the wrap of a 1,999-
// byte quest text, each against the 16.7 ms frame budget (ratio_to_goal).
namespace
{
const double k_FrameBudget = 0.0167;

struct s_Village
{
    s_Village()
    {
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        // The globals point into this object, so they hold only as long as it lives; they are set
        // before the game is made and the villagers are added.
        g_Hollowmere = &shell;
        shell.init();
        user.Init();
        world.Init();
        player.Init();
        player.m_Level = 30;
        g_UserData = &user;
        g_GlobalStats = &global;
        g_GameData = &world;
        g_GamePlayerData = &player;
        g_Stats = &stats;
        game = new c_Game("game");
        g_Game = game;
        Define();
        for (int id = 1; id <= 50; ++id)
        {
            c_NPC* npc = new c_NPC(id);
            // Even ids get type 0. For odd ids id % 4 is 1 or 3, giving type 2 or 4: id 5 gets 2
            // and id 7 gets 4. That makes 25, 13 and 12 villagers.
            npc->m_NPCType = id % 2 == 0 ? 0 : 1 + id % 4;
            game->m_NPCs[id] = npc;
        }
    }
    ~s_Village()
    {
        // The game goes first, while the records behind the other globals can still be reached.
        delete game;
        g_Game = nullptr;
        g_UserData = nullptr;
        g_GlobalStats = nullptr;
        g_GameData = nullptr;
        g_GamePlayerData = nullptr;
        g_Stats = nullptr;
        g_Hollowmere = nullptr;
    }

    // 2,000 definitions of every kind the pools walk, over all tiers.
    void Define()
    {
        const int types[] = {30, 16, 17, 22, 23, 24, 25, 26, 27, 5, 34, 9, 1, 14};
        for (int i = 0; i < 2000; ++i)
        {
            // The cycles of 14 types, 11 levels and 5 prices share no factor, so every combination
            // comes up once in 770 definitions and at least twice in the 2,000.
            int id = 10000 + i;
            c_ObjectList* object = new c_ObjectList(id);
            object->m_Type = types[i % 14];
            object->m_MinLevel = 1 + i % 11;
            object->m_Diamond = 1 + i % 5;
            game->m_Objects[id] = object;
            // The remainder keeps ids from 10000 upwards inside the found table.
            player.m_ObjectsFound[id % c_GamePlayerData::k_NbObjects] = true;
        }
        // These ids lie outside both the 10000 to 11999 range above and the 8800 to 8819 range
        // below, so no definition replaces another in the map.
        for (int id : {4000, 5018, 4200, 5000, 40, 4023, 8075, 8300, 8301, 8302, 8303, 8304})
        {
            c_ObjectList* object = new c_ObjectList(id);
            object->m_Type = 1;
            object->m_Diamond = 1;
            object->m_MinLevel = 1;
            game->m_Objects[id] = object;
        }
        for (int id = 8800; id <= 8819; ++id)
        {
            c_ObjectList* object = new c_ObjectList(id);
            object->m_Type = 36;
            game->m_Objects[id] = object;
        }
        for (int id = 1; id <= 60; ++id)
        {
            c_MonsterList* monster = new c_MonsterList(id);
            monster->m_MinLevel = 1 + id % 11;
            monster->m_SpawnTimer = 60;
            game->m_Monsters[id] = monster;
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
}

static void BM_FiftyVillagersDueInOneFrame(benchmark::State& state)
{
    s_Village village;
    eng::Random::seed(11);
    double total = 0;
    for (auto _ : state)
    {
        // Setting the timers to zero makes all 50 due again; it happens before the clock starts.
        // The village itself is kept, so what one frame leaves behind is there in the next.
        for (auto& entry : village.game->m_NPCs)
            entry.second->m_Timer = 0.0f;
        Clock::time_point start = Clock::now();
        for (auto& entry : village.game->m_NPCs)
            benchmark::DoNotOptimize(entry.second->update(0.0167f));
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["quests"] = (double)village.game->m_Quests.size();
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
}
BENCHMARK(BM_FiftyVillagersDueInOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_WrapA1999ByteQuestText(benchmark::State& state)
{
    s_Village village;
    std::string text;
    // The sentence has 60 bytes, so the loop stops at 34 copies, 2,040 bytes, and the resize cuts
    // the text to 1,999.
    while (text.size() < 1999)
        text += "The miller asks for sacks of wheat before the winter comes. ";
    text.resize(1999);
    size_t wrapped = 0;
    double total = 0;
    for (auto _ : state)
    {
        // A new quest for each pass, made outside the timed span, so no wrap starts from an
        // earlier result.
        c_Quest quest(1);
        Clock::time_point start = Clock::now();
        quest.CreateString(text.c_str());
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        total += elapsed;
        state.SetIterationTime(elapsed);
        wrapped = strlen(quest.m_WrappedText);
    }
    state.counters["bytes"] = (double)wrapped;
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
}
BENCHMARK(BM_WrapA1999ByteQuestText)->UseManualTime()->Unit(benchmark::kMillisecond);
