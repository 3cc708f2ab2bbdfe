// The avatar's frame on the largest world, 360 x 360 tiles, loaded from its
// rows with its tiles drawn around the avatar: an idle update (the baseline),
// a frame walking by keys within a tile and a frame that steps onto the next
// tile, and the layered picture changing while walking. Each against the
// 1.7 ms a game frame allows (ratio_to_goal), and against the idle frame of
// the same run (ratio_to_idle); and a held action frame that starts mining.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "content_pack.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/map_template.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "render/draw_tiles.h"
#include "support/avatar_on_map.h"
#include "support/fixture_map.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using Clock = std::chrono::steady_clock;
const char k_Game[] = "0123456789ABCDEFGHIJKLMNOPQRSTU";
const int k_Side = 360;
const int k_Start = 180;
// The walk turns round every so many tiles, so that it stays on open grass.
const int k_Leg = 12;
const double k_GoalSeconds = 0.0017;
const float k_Frame = 1.0f / 60.0f;
// More frames than one tile takes at walking speed.
const int k_FramesPerTile = 40;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

struct s_Walk
{
    s_Walk()
    {
        m_Folder = std::filesystem::temp_directory_path().string() + "/hollowmere-player-bench/";
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        eng::FileUtils::getInstance()->setWritablePath(m_Folder);
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create("bench", eng::Size(1280, 720)));
        g_Hollowmere = &m_Shell;
        snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_Game);
        g_TileSize = 64;
        g_GlobalScalingGame = 1;
        for (const char* sheet : {"kvol_res/player0.plist", "kvol_res/tiles.plist", "kvol_res/items.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        g_Game = new c_Game("game");
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        g_Game->InitObjects();
        g_Game->InitMonsters();
        g_Game->m_Clock = 40000.0f;
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_Stats = new c_Stats();
        g_GlobalDrawTile = new c_DrawTiles();
        g_Player = new c_Player();
        Load();
    }

    ~s_Walk()
    {
        delete g_Game;  // its maps and the avatar
        g_Game = nullptr;
        delete g_GlobalDrawTile;
        g_GlobalDrawTile = nullptr;
        delete g_Stats;
        g_Stats = nullptr;
        delete g_GameData;
        g_GameData = nullptr;
        delete g_GamePlayerData;
        g_GamePlayerData = nullptr;
        g_Hollowmere = nullptr;
        eng::AutoreleasePool::drain();
        std::filesystem::remove_all(m_Folder);
    }

    // Grass with walls and decorations away from the avatar's row, stored and
    // loaded as the game loads a map, with the avatar on it.
    void Load()
    {
        test_support::c_FixtureMap world("worldmap", k_Side, k_Side, 0);
        for (int y = 0; y < k_Side; ++y)
        {
            for (int x = 0; x < k_Side; ++x)
            {
                if (y == k_Start)
                    continue;
                if (x % 29 < 3 && y % 31 < 6)
                    world.Cell(x, y).wall = 201;
                else if ((x + y) % 13 == 0)
                    world.Cell(x, y).deco = 100000100;
            }
        }
        world.Store(m_Folder, k_Game);
        g_GamePlayerData->m_PlayerPosX = k_Start;
        g_GamePlayerData->m_PlayerPosY = k_Start;
        m_Map = new c_Map("worldmap");
        g_Game->m_CurrentMap = g_Game->m_WorldMap = m_Map;
        for (int step = 0; step <= 12; ++step)
            m_Map->init(step);
        test_support::HangAvatarOnMap(*m_Map, k_Start, k_Start);
    }

    // Holds the key of the current leg; turns round at each leg's end.
    void HoldKey()
    {
        if (g_Player->m_PosX >= k_Start + k_Leg)
            m_KeyX = -1.0f;
        else if (g_Player->m_PosX <= k_Start - k_Leg)
            m_KeyX = 1.0f;
        g_Player->m_KeyMoving = true;
        g_Player->m_KeyMoveX = m_KeyX;
        g_Player->m_KeyMoveY = 0.0f;
    }

    Hollowmere m_Shell;
    std::string m_Folder;
    c_Map* m_Map = nullptr;
    float m_KeyX = 1.0f;
    double m_IdleSeconds = 0.0;
};

s_Walk& Walk()
{
    return bench_fixture::Shared<s_Walk>();
}

void Report(benchmark::State& state, double total, int frames)
{
    double mean = frames > 0 ? total / frames : 0.0;
    state.counters["ratio_to_goal"] = mean / k_GoalSeconds;
    if (Walk().m_IdleSeconds > 0.0)
        state.counters["ratio_to_idle"] = mean / Walk().m_IdleSeconds;
}
}

// The baseline: the avatar stands, nothing steers it.
static void BM_PlayerIdleUpdate(benchmark::State& state)
{
    Walk();
    g_Player->m_KeyMoving = false;
    g_Player->update(k_Frame);
    double total = 0;
    int frames = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        g_Player->update(k_Frame);
        double elapsed = Seconds(start);
        total += elapsed;
        ++frames;
        state.SetIterationTime(elapsed);
    }
    Walk().m_IdleSeconds = total / frames;
    Report(state, total, frames);
}
BENCHMARK(BM_PlayerIdleUpdate)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// range(0): 0 times the frames that stay on their tile, 1 those that step
// onto the next one (fog, pick-up, beep, the tiles streamed in).
static void BM_PlayerWalkUpdate(benchmark::State& state)
{
    s_Walk& walk = Walk();
    bool wantStep = state.range(0) == 1;
    double total = 0;
    int frames = 0;
    for (auto _ : state)
    {
        double elapsed = 0;
        for (int tries = 0; tries < k_FramesPerTile; ++tries)
        {
            walk.HoldKey();
            int walked = g_Stats->m_NbWalkedTile;
            Clock::time_point start = Clock::now();
            g_Player->update(k_Frame);
            elapsed = Seconds(start);
            if ((g_Stats->m_NbWalkedTile != walked) == wantStep)
                break;
        }
        total += elapsed;
        ++frames;
        state.SetIterationTime(elapsed);
    }
    g_Player->m_KeyMoving = false;
    Report(state, total, frames);
    state.counters["tiles_walked"] = g_Stats->m_NbWalkedTile;
    state.counters["map_side"] = walk.m_Map->m_SizeX;
}
BENCHMARK(BM_PlayerWalkUpdate)->Arg(0)->Arg(1)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The picture turning left and right: every layer dressed again.
static void BM_PlayerSetAllImage(benchmark::State& state)
{
    Walk();
    double total = 0;
    int frames = 0;
    for (auto _ : state)
    {
        const char* name = frames % 2 == 0 ? "Marche_Gauche" : "Marche_Droit";
        Clock::time_point start = Clock::now();
        g_Player->SetAllImage(name, false, false);
        double elapsed = Seconds(start);
        total += elapsed;
        ++frames;
        state.SetIterationTime(elapsed);
    }
    Report(state, total, frames);
}
BENCHMARK(BM_PlayerSetAllImage)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A held action frame that starts mining in a cave: the 5 x 5 search for an
// entrance around the rock and the start of the timed work. The world map
// stands in for the cave for this run only.
static void BM_PlayerHeldActionMining(benchmark::State& state)
{
    s_Walk& walk = Walk();
    c_Map& map = *walk.m_Map;
    int templateID = map.m_TemplateID;
    map.m_TemplateID = 1;
    map.m_Dungeon = true;
    int rock = CurrentMapTemplate() ? CurrentMapTemplate()->m_TileEmpty : -1;
    c_Tile* below = map.GetTile(g_Player->m_PosX, g_Player->m_PosY + 1);
    int wall = below->m_Childs.m_WallID;
    below->m_Childs.m_WallID = rock;
    g_Player->m_Direction = 2;
    g_Player->m_ActionTimer = 0.0f;
    g_GamePlayerData->m_CurrentItem = 2811;
    g_GamePlayerData->GetBackpack()->AddItem(2811, 1, -1, -1, true);
    double total = 0;
    int frames = 0;
    for (auto _ : state)
    {
        g_Player->m_WorkingTimer = 0.0f;
        Clock::time_point start = Clock::now();
        g_Player->Action(false, k_Frame);
        double elapsed = Seconds(start);
        if (g_Player->m_WorkingTimer <= 0.0f)
            state.SkipWithError("no mining started");
        total += elapsed;
        ++frames;
        state.SetIterationTime(elapsed);
    }
    g_Player->m_WorkingTimer = 0.0f;
    below->m_Childs.m_WallID = wall;
    map.m_TemplateID = templateID;
    map.m_Dungeon = false;
    Report(state, total, frames);
}
BENCHMARK(BM_PlayerHeldActionMining)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);
