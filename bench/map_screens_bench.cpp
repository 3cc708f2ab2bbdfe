// The world overview of the largest world (360 x 360 tiles, unexplored) at
// 1280 x 720: the treasure locator (32,757 fog sprites, a tile a pixel) and the
// portal map (8,277), each from init to the screen read back from its render
// texture. Goal: 100 ms (ratio_to_goal); clear_ms is a plain clear of the same
// render texture in the same run, the least any picture of the screen costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "content_pack.h"
#include "engine/audio_engine.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/render_texture.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "render/locate_treasure.h"
#include "render/map_overview.h"
#include "render/portal.h"
#include "support/harness.h"
#include "ui/menu_factory.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using Clock = std::chrono::steady_clock;
const int k_Side = 360;
const int k_Width = 1280;
const int k_Height = 720;
const double k_GoalSeconds = 0.100;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Sea around land, a portal every 40 tiles; nothing explored.
c_Map* MakeWorld()
{
    c_Map* map = new c_Map("worldmap");
    map->m_TemplateID = 0;
    map->m_SizeX = map->m_SizeY = k_Side;
    map->m_Tiles.assign(k_Side * k_Side, nullptr);
    map->m_Tiles2.assign(k_Side * k_Side, nullptr);
    map->m_TileNode = new c_Sprite();
    for (int y = 0; y < k_Side; ++y)
        for (int x = 0; x < k_Side; ++x)
        {
            bool sea = x < 30 || y < 30 || x >= k_Side - 30 || y >= k_Side - 30;
            c_Tile* tile = new c_Tile(sea ? 5 : 0);
            tile->m_Map = map;
            tile->m_PosX = static_cast<int16_t>(x);
            tile->m_PosY = static_cast<int16_t>(y);
            if (!sea && x % 40 == 0 && y % 40 == 0)
                tile->m_Childs.m_DecorationID = c_Portal::k_PortalDecoration;
            map->m_Tiles[x + y * k_Side] = tile;
        }
    return map;
}

// The shell with its records and a game whose world map has its minimap.
struct s_Overview
{
    s_Overview()
    {
        eng::LogSink::setEcho(false);
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        // The engine's own statics are made first, so that they outlive this one.
        eng::AudioEngine::reset();
        eng::SpriteFrameCache::getInstance();
        m_Shell = test_support::StartShell("bench", k_Width, k_Height);
        m_Shell->m_IsConnectedToInternet = false;
        g_TileSize = 64;
        g_GlobalScalingGame = 1;
        g_GlobalScalingInterface = 1;
        for (const char* sheet : {"kvol_res/main_gameplay0.plist", "kvol_res/front0.plist", "kvol_res/map0.plist",
                                  "kvol_res/tiles.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        g_Game = new c_Game("game");
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GameData->SetWorldSize(2);
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_GamePlayerData->m_TreasureMaps.push_back(new s_TreasureMap{5, 200, 150, 4, 2});
        g_Player = new c_Player();
        g_Player->m_PosX = g_Player->m_PosY = 180;
        g_GlobalDrawTile = new c_DrawTiles();
        c_Map* world = MakeWorld();
        g_Game->m_WorldMap = g_Game->m_CurrentMap = world;
        world->GenerateMiniMap();
    }

    ~s_Overview()
    {
        delete g_GlobalDrawTile;
        g_GlobalDrawTile = nullptr;
        delete g_Game;
        g_Game = nullptr;
        delete g_GameData;
        g_GameData = nullptr;
        delete g_GamePlayerData;
        g_GamePlayerData = nullptr;
        test_support::ReleaseShell();
    }

    Hollowmere* m_Shell = nullptr;
};

s_Overview& Overview()
{
    return bench_fixture::Shared<s_Overview>();
}

// Opens the screen, draws it into a render texture of the screen and reads the
// picture back; the screen goes again afterwards (not timed).
template <class Screen>
void OpenAndDraw(benchmark::State& state, const char* name)
{
    Overview();
    if (!g_Game->m_WorldMap->m_MinimapTexture)
    {
        state.SkipWithError("the world has no minimap");
        return;
    }
    eng::RenderTexture* target = eng::RenderTexture::create(k_Width, k_Height);
    target->retain();
    double total = 0.0;
    size_t fog = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        Screen* screen = CreateMenu<Screen>(name, 0, true);
        screen->retain();
        target->beginWithClear(0, 0, 0, 1);
        screen->visit();
        target->end();
        eng::Image* image = target->newImage();
        benchmark::DoNotOptimize(image->getData());
        total += Seconds(start);
        image->release();
        fog = screen->m_OverlaySprites.size() - 4;
        screen->release();
        eng::AutoreleasePool::drain();
    }
    Clock::time_point clearStart = Clock::now();
    const int clears = 20;
    for (int i = 0; i < clears; ++i)
    {
        target->clear(0, 0, 0, 1);
        benchmark::DoNotOptimize(target->getImage().getData());
    }
    double clear = Seconds(clearStart) / clears;
    target->release();
    double each = state.iterations() ? total / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ratio_to_goal"] = each / k_GoalSeconds;
    state.counters["clear_ms"] = clear * 1000.0;
    state.counters["ratio_to_clear"] = clear > 0 ? each / clear : 0.0;
    state.counters["fog_sprites"] = static_cast<double>(fog);
}
}

static void BM_LocatorOverview360(benchmark::State& state) { OpenAndDraw<c_LocateTreasure>(state, "locatetreasure"); }
BENCHMARK(BM_LocatorOverview360)->Unit(benchmark::kMillisecond);

static void BM_PortalOverview360(benchmark::State& state) { OpenAndDraw<c_Portal>(state, "portal"); }
BENCHMARK(BM_PortalOverview360)->Unit(benchmark::kMillisecond);
