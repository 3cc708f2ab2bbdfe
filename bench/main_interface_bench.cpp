// The HUD's cost against the 16.7 ms frame budget: one update frame of a game
// well into play (a 120-slot backpack, eight hot-bar items, 200 villagers with
// quests, a potion and a lamp on an unlit map), and opening the seed selector
// with all 10,000 known-item flags set. Goal for both: at most 0.05 of the
// budget (ratio_to_frame); ratio_to_goal is the time over that allowance.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "content_pack.h"
#include "app/sound.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "support/harness.h"
#include "ui/resources.h"
#include "village/npc.h"
#include "village/quest.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_FrameBudget = 1.0 / 60.0;
// A share of the frame, not a time: 0.05 of 16.7 ms allows about 0.83 ms.
const double k_Goal = 0.05;

// The shell, a running game and its HUD, made once for a benchmark.
struct s_PlayingGame
{
    // Requests are kept local before the shell starts, and the sprite sheets are loaded before
    // MakeGame builds the HUD. Log echo is turned off so that printing does not add to the
    // timings.
    s_PlayingGame()
    {
        // It resets the engine a shared fixture was made on: that one goes first.
        bench_fixture::ReleaseShared();
        eng::LogSink::setEcho(false);
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        test_support::KeepRequestsLocal();
        m_Shell = test_support::StartShell("bench", 1280, 720);
        m_Shell->m_IsConnectedToInternet = false;
        for (const char* sheet : {"kvol_res/main0.plist", "kvol_res/hud0.plist", "kvol_res/front0.plist",
                                  "kvol_res/items.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        MakeGame();
    }

    // Teardown runs against the order of construction: the game, then the per-game records, then
    // the shell they were made under.
    ~s_PlayingGame()
    {
        delete g_Game;
        DeletePerGameRecords();
        test_support::ReleaseShell();
    }

    // The definitions come first because FillRecords walks g_Game->m_Objects, and the records must
    // exist before it writes to them. The HUD is initialised last, on a game that already has its
    // map, player, items and villagers.
    void MakeGame()
    {
        c_Game* game = new c_Game("game");
        g_Game = game;
        game->InitObjects();
        game->InitMonsters();
        game->InitTilesTemplate();
        game->InitMapsTemplate();
        c_Map* map = new c_Map("Zone1");
        map->m_TemplateID = 1;
        map->m_SizeX = map->m_SizeY = 40;
        // The tile list has to match the sides set above: 40 x 40 makes 1,600 tiles. The player is
        // then put at 20, 20, the middle, away from the edges.
        for (int i = 0; i < 40 * 40; ++i)
            map->m_Tiles.push_back(new c_Tile(0));
        game->m_CurrentMap = map;
        g_Player = new c_Player();
        g_Player->m_PosX = g_Player->m_PosY = 20;
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_Stats = new c_Stats();
        FillRecords();
        MakeVillagers();
        m_Hud = new c_MainInterface();
        game->m_Interface = m_Hud;
        m_Hud->init(0, false);
        m_Hud->m_Active = true;
        // Past the first frame's server-time request.
        m_Hud->m_FrameCounter = 1;
    }

    void FillRecords()
    {
        c_GamePlayerData& player = *g_GamePlayerData;
        c_Chest* backpack = player.GetBackpack();
        backpack->AddSlots(120 - backpack->m_BagSize);
        // Takes one of each object in the container's order, one per slot, and stops at 120; a
        // content pack with fewer objects would leave the last slots empty.
        int slot = 0;
        for (auto& entry : g_Game->m_Objects)
        {
            if (slot == 120)
                break;
            backpack->AddItem(entry.first, 1, -1, slot++, true);
        }
        // The hot bar repeats ids the backpack holds, from slots 10 to 17. The current item, from
        // slot 12, is therefore also the hot bar's entry 2.
        for (int i = 0; i < 8; ++i)
            player.m_HotBarItems[i] = backpack->m_ItemID[10 + i];
        player.m_CurrentItem = backpack->m_ItemID[12];
        player.m_FoodItem = 3020;
        backpack->AddItem(3020, 5, -1, 119, true);
        player.m_ActivePotion = 6000;
        // Far more than the frames of a run add up to at 1/60 each, so the potion stays active
        // throughout; the oil time below is set high for the same reason.
        player.m_ActivePotionTimer = 1e6;
        c_Chest* equipment = player.GetEquipments();
        equipment->AddItem(4005, 1, -1, 10, true);
        equipment->AddItem(5012, 20, -1, 13, true);
        player.m_OilTimeLeft = 1e6;
        player.m_Hp = 200;
    }

    // 200 villagers of four quests each, the last of which is a named story quest.
    void MakeVillagers()
    {
        // The counter runs on across villagers, so quest ids are unique: villager 3 gets 12 to 15,
        // and the 200 villagers together get 800.
        int quest = 0;
        for (int id = 0; id < 200; ++id)
        {
            c_NPC* villager = new c_NPC(id);
            for (int k = 0; k < 4; ++k, ++quest)
            {
                c_Quest* entry = new c_Quest(quest);
                // The first two of the four are completed and the last two open, which gives 400
                // of each; only the fourth goes through Init.
                entry->m_Completed = k < 2;
                if (k == 3)
                    entry->Init("quest_1_1", "quest_name_1", -1, false, false);
                // The game's table holds the quest itself, while the villager keeps just the id to
                // look it up by.
                g_Game->m_Quests[quest] = entry;
                villager->m_QuestIDs.push_back(quest);
            }
            g_Game->m_NPCs[id] = villager;
        }
    }

    Hollowmere* m_Shell = nullptr;
    // The same object as the game's m_Interface, kept here for the benchmarks to call; the
    // destructor does not delete it through this pointer.
    c_MainInterface* m_Hud = nullptr;
};

// Takes the summed seconds of all iterations. For example, 0.05 s over 100 iterations is 0.5 ms a
// run, a ratio_to_frame of 0.03 and a ratio_to_goal of 0.6; above 1 the allowance is exceeded.
void Report(benchmark::State& state, double seconds)
{
    double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["ms"] = perRun * 1e3;
    state.counters["ratio_to_frame"] = perRun / k_FrameBudget;
    state.counters["ratio_to_goal"] = perRun / (k_Goal * k_FrameBudget);
}
}

static void BM_HudFrame(benchmark::State& state)
{
    s_PlayingGame game;
    double total = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        // One HUD is updated over and over without a reset, so the mean describes frames in
        // continued play and leaves out the building of the HUD.
        game.m_Hud->update(1.0f / 60.0f);
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    Report(state, total);
}
BENCHMARK(BM_HudFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_HudOpenSeedSelector(benchmark::State& state)
{
    s_PlayingGame game;
    // Set once before the loop, since every opening is to meet the same full set of flags.
    for (int id = 0; id < c_GamePlayerData::k_NbObjects; ++id)
        g_GamePlayerData->m_ObjectsFound[id] = true;
    double total = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        game.m_Hud->ShowSeedSelector();
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        total += elapsed;
        state.SetIterationTime(elapsed);
        // Closing comes after the time is recorded, so only the opening counts, and the next
        // iteration starts with the selector closed again.
        game.m_Hud->CloseSeedSelector();
    }
    Report(state, total);
}
BENCHMARK(BM_HudOpenSeedSelector)->UseManualTime()->Unit(benchmark::kMicrosecond);
