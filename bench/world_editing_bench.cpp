// The two loading-step pieces of world editing on the largest world, 360 x
// 360 tiles, against the 16.7 ms of a loading frame: the inferno tower's
// search on a world with no valid place (the worst case, repeated at every
// load) against reading each tested cell once, and the minimap (its slowest
// frame's part against the frame, the whole against as many plain 4 x 4
// sprites drawn into a 720 x 720 texture), both baselines measured in the
// same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/display_scale.h"
#include "bench_fixture.h"
#include "bench_timing.h"
#include "app/hollowmere.h"
#include "content_pack.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/render_texture.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "records/game_data.h"
#include "render/draw_tiles.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using bench_timing::Clock;
using bench_timing::Median;
using bench_timing::Seconds;
const int k_Side = 360;
const int k_Rubble = 25;  // no tower stands on it
const double k_FrameSeconds = 0.0167;

struct s_Definitions
{
    s_Definitions()
    {
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        g_Hollowmere = &m_Shell;
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/tiles.plist");
        g_TileSize = 64;
        g_GlobalScalingGame = 1;
        g_Game = new c_Game("game");
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        g_Game->InitObjects();
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GameData->m_GameSize = 2;
        g_GlobalDrawTile = new c_DrawTiles();
    }

    ~s_Definitions()
    {
        delete g_GlobalDrawTile;
        g_GlobalDrawTile = nullptr;
        delete g_Game;
        g_Game = nullptr;
        delete g_GameData;
        g_GameData = nullptr;
        g_Hollowmere = nullptr;
    }

    Hollowmere m_Shell;
};

s_Definitions& Definitions()
{
    return bench_fixture::Shared<s_Definitions>();
}

// An overworld of one ground (grass, or rubble where no tower may stand),
// with a wall here and there and tree tops on the second layer.
c_Map* MakeWorld(int ground)
{
    c_Map* map = new c_Map("worldmap");
    map->m_TemplateID = 0;
    map->SizeGrid(k_Side, k_Side);
    for (int y = 0; y < k_Side; ++y)
    {
        for (int x = 0; x < k_Side; ++x)
        {
            // Seas on grass; deep water would let the tower stand on rubble.
            int id = ground != k_Rubble && (x / 24 + y / 17) % 5 == 0 ? 5 : ground;
            c_Tile* tile = new c_Tile(id);
            tile->m_Map = map;
            tile->m_PosX = static_cast<int16_t>(x);
            tile->m_PosY = static_cast<int16_t>(y);
            if (x % 29 < 3 && y % 31 < 6)
                tile->m_Childs.m_WallID = 201;
            map->m_Tiles[x + y * k_Side] = tile;
            if ((x * 5 + y) % 41 != 0)
                continue;
            c_Tile* top = map->CreateTileLayer2(x, y, 100000201);
            if (top)
                top->m_Childs.m_WallID = 100000201;
        }
    }
    return map;
}

// Whether the pack's tower is whole and the search can stand it somewhere: a
// tower the data files leave incomplete is given up before any search, and a
// world without a place would then time nothing.
bool TowerStandsOnGrass()
{
    c_Map* grass = MakeWorld(0);
    g_GameData->m_InfernoTowerPlaced = false;
    grass->GenerateInfernoTower();
    bool placed = g_GameData->m_InfernoTowerPlaced;
    g_GameData->m_InfernoTowerPlaced = false;
    delete grass;
    return placed;
}
}

static void BM_InfernoTowerSearchWithoutPlace(benchmark::State& state)
{
    Definitions();
    c_Map* map = MakeWorld(k_Rubble);
    g_Game->m_CurrentMap = nullptr;
    double total = 0;
    for (auto _ : state)
    {
        g_GameData->m_InfernoTowerPlaced = false;
        Clock::time_point start = Clock::now();
        map->GenerateInfernoTower();
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    if (g_GameData->m_InfernoTowerPlaced)
        state.SkipWithError("a tower found a place");
    if (!TowerStandsOnGrass())
        state.SkipWithError("no inferno tower in the content pack that stands on grass");
    // The baseline: every cell the search may test, read once.
    Clock::time_point start = Clock::now();
    long sum = 0;
    for (int x = 3; x < k_Side - 3; ++x)
        for (int y = 4; y < k_Side - 4; ++y)
            sum += map->m_Tiles[x + y * k_Side]->m_TileID + map->m_Tiles[x + y * k_Side]->m_Childs.m_WallID;
    benchmark::DoNotOptimize(sum);
    double baseline = Seconds(start);
    double mean = total / static_cast<double>(state.iterations());
    state.counters["ratio_to_raw"] = baseline > 0 ? mean / baseline : 0;
    state.counters["ratio_to_goal"] = mean / k_FrameSeconds;
    delete map;
}
BENCHMARK(BM_InfernoTowerSearchWithoutPlace)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_MiniMap360(benchmark::State& state)
{
    Definitions();
    // Without the tile art (a content pack not where the bench was built)
    // nothing is painted, and the figure would mean nothing.
    c_Sprite probe;
    probe.SetImage("0", false, false);
    if (!probe.getTexture())
    {
        state.SkipWithError("no tile art in the content pack");
        return;
    }
    c_Map* map = MakeWorld(0);
    map->m_TileNode = new c_Sprite();
    g_Game->m_WorldMap = map;
    g_Game->m_CurrentMap = nullptr;
    // The game draws the world's minimap only over loading frames, a part a
    // frame: the slowest part is what must fit in one, the whole is told too.
    std::vector<double> slowests;
    std::vector<double> times;
    for (auto _ : state)
    {
        double slowest = 0;
        double whole = 0;
        for (bool done = false; !done;)
        {
            Clock::time_point start = Clock::now();
            done = map->GenerateMiniMapPart();
            double elapsed = Seconds(start);
            slowest = std::max(slowest, elapsed);
            whole += elapsed;
            // The end of the loading frame (the render texture goes after the last).
            eng::AutoreleasePool::drain();
        }
        slowests.push_back(slowest);
        times.push_back(whole);
        state.SetIterationTime(slowest);
    }
    if (!map->m_MinimapImage || map->m_MinimapImage->getWidth() != 720)
        state.SkipWithError("no 720 x 720 minimap");
    // The baseline: as many plain sprites of 4 x 4 pixels into a texture of that size.
    int drawn = (k_Side / 2) * (k_Side / 2);
    std::vector<c_Sprite*> sprites;
    for (int i = 0; i < drawn; ++i)
    {
        c_Sprite* sprite = new c_Sprite();
        sprite->SetImage("0", false, false);
        sprite->setScale(1.0f / 8.0f);
        sprite->setPosition(eng::Vec2(static_cast<float>(4 * (i % 180) + 2), static_cast<float>(4 * (i / 180) + 2)));
        sprites.push_back(sprite);
    }
    std::vector<double> baselines;
    for (int round = 0; round < 3; ++round)
    {
        Clock::time_point start = Clock::now();
        eng::RenderTexture* target = eng::RenderTexture::create(720, 720);
        target->retain();
        target->begin();
        for (c_Sprite* sprite : sprites)
            sprite->visit();
        target->end();
        eng::Image* image = target->newImage();
        baselines.push_back(Seconds(start));
        image->release();
        target->release();
        eng::AutoreleasePool::drain();
    }
    for (c_Sprite* sprite : sprites)
        delete sprite;
    // Medians: on a shared machine one run in a few is slowed from outside.
    double median = Median(times);
    double baseline = Median(baselines);
    state.counters["median_ms"] = median * 1e3;
    state.counters["ratio_to_raw"] = baseline > 0 ? median / baseline : 0;
    state.counters["slowest_part_ms"] = Median(slowests) * 1e3;
    state.counters["ratio_to_goal"] = Median(slowests) / k_FrameSeconds;
    g_Game->m_WorldMap = nullptr;
    delete map;
}
BENCHMARK(BM_MiniMap360)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
