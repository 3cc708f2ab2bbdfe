// The inventory windows against the 16.7 ms frame budget: the smart transfer
// of a full 120-slot backpack into a 120-slot storage chest that already holds
// every kind of it (moves, merges and the whole-game save included), and the
// build of a 120-slot grid followed by one frame of the grid being dragged.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "content_pack.h"
#include "app/input.h"
#include "app/save_schema.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "game/game.h"
#include "inventory/backpack.h"
#include "inventory/chest.h"
#include "inventory/personal_chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
using Clock = std::chrono::steady_clock;
// One sixtieth of a second, about 16.7 ms. It is both the divisor of ratio_to_goal and the time
// step handed to the backpack's update in the drag benchmark.
const double k_FrameBudget = 1.0 / 60.0;
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";
const int k_Slots = 120;
// Stackable goods of the content pack (MaxStack 99 or 50).
const int k_Goods[] = {4200, 3000, 3002, 4201, 5000, 5016, 5100, 5101, 503, 500};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// A running game with the content's definitions, an open storage chest
// window and the backpack window beside it, and a save database.
struct s_Windows
{
    // Order matters here: the writable path and the game id are set before the save database is
    // opened, the object definitions are loaded before the records are filled, and the global
    // pointers are set before the windows are created.
    s_Windows()
    {
        // It resets the engine a shared fixture was made on: that one goes first.
        bench_fixture::ReleaseShared();
        // The process id keeps two runs at the same time out of each other's folder; the removal
        // below clears what an earlier process with the same id may have left.
        std::string folder = std::filesystem::temp_directory_path().string() + "/hollowmere-inventory-bench-" +
                             std::to_string(getpid()) + "/";
        std::filesystem::remove_all(folder);
        eng::FileUtils::getInstance()->setWritablePath(folder);
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        // Every request is answered here with false, with neither status nor body filled in, so
        // network time stays out of the figures.
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create("bench", eng::Size(1280, 720)));
        g_Hollowmere = &m_Shell;
        snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_Game);
        // This connection serves only to create the three tables and is closed before the game and
        // its records are set up.
        sqlite3* db = nullptr;
        SaveSchema::Open(&db);
        sqlite3_exec(db, SaveSchema::k_CreateUserData, nullptr, nullptr, nullptr);
        sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr);
        sqlite3_exec(db, SaveSchema::k_CreatePlayers, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        g_Input = new c_Input();
        m_Game = new c_Game("game");
        g_Game = m_Game;
        m_Game->InitObjects();
        m_User.Init();
        m_World.Init();
        m_Player.Init();
        // The argument is the difference, not the total: a bag starting at 30 slots would ask for
        // 90 more to reach 120.
        m_Player.GetBackpack()->AddSlots(k_Slots - m_Player.GetBackpack()->m_BagSize);
        g_UserData = &m_User;
        g_GlobalStats = &m_Global;
        g_GameData = &m_World;
        g_GamePlayerData = &m_Player;
        g_Stats = &m_Stats;
        m_Chest = m_World.CreateNewChest(4100, 3, 3, "worldmap", 1, k_Slots / 2);
        m_Manager = new c_SceneManager();
        m_Manager->init();
        g_SceneManager = m_Manager;
        m_Storage = CreateMenu<c_PersonalChest>("personalchest", 0, true);
        // The extra reference keeps m_Storage valid for the destructor, which releases it after
        // the manager has removed its menus. The backpack window is held the same way.
        m_Storage->retain();
        m_Manager->OpenMenu(m_Storage);
        m_Backpack = CreateMenu<c_Backpack>("backpack", 0, true);
        m_Backpack->retain();
        m_Manager->OpenMenu(m_Backpack);
    }

    // The windows go first, while the records and the manager are still reachable through the
    // globals. The pool is drained before the director is reset, and the save folder is removed
    // last.
    ~s_Windows()
    {
        m_Manager->RemoveAllMenus();
        m_Manager->update(0);
        m_Storage->release();
        m_Backpack->release();
        // The records are this object's own, not the scene manager's to delete.
        g_UserData = nullptr;
        g_GlobalStats = nullptr;
        g_GameData = nullptr;
        g_GamePlayerData = nullptr;
        g_Stats = nullptr;
        g_SceneManager = nullptr;
        delete m_Manager;
        delete m_Game;
        delete g_Input;
        g_Hollowmere = nullptr;
        eng::AutoreleasePool::drain();
        eng::Director::getInstance()->reset();
        std::filesystem::remove_all(eng::FileUtils::getInstance()->getWritablePath());
    }

    // Every backpack slot a partial stack of goods the chest holds one of each.
    void FillForTransfer()
    {
        c_Chest& backpack = *m_Player.GetBackpack();
        // Ten goods over 120 slots give each good 12 stacks of equal size, since slot % 10 also
        // fixes slot % 5. Slot 13 gets 10 pieces of 4201; good 4 has 12 stacks of 11, 132 pieces,
        // which is more than one stack of 99 can take.
        for (int slot = 0; slot < backpack.m_BagSize; slot++)
            backpack.AddItem(k_Goods[slot % 10], 7 + slot % 5, -1, slot, true);
        // Each slot is emptied by its own id and full count, so what the previous iteration
        // transferred does not pile up in the chest.
        for (int slot = 0; slot < m_Chest->m_BagSize; slot++)
            m_Chest->RemoveItem(m_Chest->m_ItemID[slot], m_Chest->m_Nb[slot], slot, false);
        // One piece of each good in slots 0 to 9 gives every backpack stack a matching kind to
        // merge with.
        for (int i = 0; i < 10; i++)
            m_Chest->AddItem(k_Goods[i], 1, -1, i, true);
    }

    // Members are destroyed in reverse order after the destructor's body, so the shell outlives
    // the records declared below it, although g_Hollowmere is already null by then.
    Hollowmere m_Shell;
    c_Game* m_Game = nullptr;
    c_UserData m_User;
    c_GlobalStats m_Global;
    c_GameData m_World;
    c_GamePlayerData m_Player;
    c_Stats m_Stats;
    // Created through m_World and not deleted by this struct.
    c_Chest* m_Chest = nullptr;
    c_SceneManager* m_Manager = nullptr;
    c_PersonalChest* m_Storage = nullptr;
    c_Backpack* m_Backpack = nullptr;
};
}

static void BM_SmartTransferOfAFullBackpack(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; each
    // call builds its own windows, outside the timed part.
    s_Windows windows;
    double total = 0;
    for (auto _ : state)
    {
        // Refilling comes before the clock starts, so each iteration times only the transfer, from
        // a full backpack.
        windows.FillForTransfer();
        Clock::time_point start = Clock::now();
        windows.m_Backpack->SmartTransfer();
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    // A backpack still holding 120 stacks means the last transfer moved nothing, and its time
    // would be meaningless.
    if (windows.m_Player.GetBackpack()->GetNumberOfItem() >= k_Slots)
        state.SkipWithError("nothing was transferred");
    // Mean seconds per transfer over the budget: a mean of 5 ms gives 0.3, and 1 is a whole frame.
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
}
BENCHMARK(BM_SmartTransferOfAFullBackpack)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_GridBuildAndOneDragFrame(benchmark::State& state)
{
    s_Windows windows;
    windows.FillForTransfer();
    double total = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        windows.m_Backpack->CreateEmptySlots(0, k_Slots, 6);
        // The drag is written straight into the input state at index 0, so the update that follows
        // sees a move of -12 without any real touch event.
        g_Input->m_Dragging[0] = true;
        g_Input->m_DeltaY[0] = -12;
        windows.m_Backpack->update(k_FrameBudget);
        double elapsed = Seconds(start);
        // Cleared after the time is taken, so that the next grid is built with no drag in
        // progress.
        g_Input->m_Dragging[0] = false;
        g_Input->m_DeltaY[0] = 0;
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    // The upward drag must leave a negative offset; zero or more means the update did not take the
    // scrolling path that was to be timed.
    if (windows.m_Backpack->m_ScrollOffset >= 0)
        state.SkipWithError("the grid did not scroll");
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
}
BENCHMARK(BM_GridBuildAndOneDragFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
