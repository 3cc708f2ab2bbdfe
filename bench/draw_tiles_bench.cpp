// The tile renderer against the sprites it makes. A 128 x 128 window of a
// generated 360-tile world (seed 20) is drawn cell by cell with DrawTile, as
// the streaming draws a cell that comes into view; the baseline, in the same
// run, creates as many plain sprites as the drawing left in the window, gives
// each a frame of the tile sheet and hangs it under its cell's base sprite.
// Goal: DrawTile at most 3 times the baseline (ratio_to_raw).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "bench_timing.h"
#include "content_pack.h"
#include "engine/sprite_frame_cache.h"
#include "generator/map_generator.h"
#include "render/draw_tiles.h"
#include "stored_world.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"
#include "world_session.h"

namespace
{
using bench_timing::Clock;
using bench_timing::Seconds;
using bench_timing::Median;
const int k_Window = 128;
const double k_GoalRatio = 3.0;

bool GenerateWorld(const std::string& folder)
{
    s_WorldOptions options;
    options.size = 2;
    options.seed = 20;
    c_WorldSession session;
    if (!session.Begin(ContentPack(), folder, options))
        return false;
    c_MapGenerator generator;
    for (int step = 0; step <= 20; ++step)
        if (!generator.GenerateMap("worldmap", nullptr, step))
            return false;
    return true;
}

// The window's cells, each with its base sprite.
std::vector<c_Tile*> WindowCells(c_Map* map)
{
    std::vector<c_Tile*> cells;
    int x0 = (map->m_SizeX - k_Window) / 2;
    int y0 = (map->m_SizeY - k_Window) / 2;
    for (int y = y0; y < y0 + k_Window; ++y)
    {
        for (int x = x0; x < x0 + k_Window; ++x)
        {
            c_Tile* tile = map->m_Tiles[static_cast<size_t>(x + y * map->m_SizeX)];
            tile->CreateBaseSprite(map->m_TileNode);
            cells.push_back(tile);
        }
    }
    return cells;
}

// Takes every piece the renderer hung on the cell off it again.
size_t ClearPieces(c_Tile* tile)
{
    size_t pieces = 0;
    for (int slot = 0; slot < ListOfChilds::k_NbSlots; ++slot)
    {
        c_Sprite** sprite = tile->m_Childs.Slot(slot);
        pieces += *sprite != nullptr;
        delete *sprite;
        *sprite = nullptr;
    }
    return pieces;
}

// The world is generated and loaded once for every repetition: made again for
// each, the sprites of one repetition came from blocks scattered further by
// every earlier world, and the figures drifted from repetition to repetition.
struct s_Window
{
    s_Window()
    {
        m_Folder = std::filesystem::temp_directory_path().string() + "/hollowmere-draw-tiles-bench-" +
                   std::to_string(getpid()) + "/";
        std::filesystem::remove_all(m_Folder);
        m_Generated = GenerateWorld(m_Folder);
        if (!m_Generated)
            return;
        m_World.reset(new c_StoredWorld());
        m_Map = m_World->Open(ContentPack(), m_Folder) ? m_World->Load("worldmap") : nullptr;
        if (m_Map)
            m_Cells = WindowCells(m_Map);
    }
    ~s_Window()
    {
        m_World.reset();
        std::filesystem::remove_all(m_Folder);
    }
    s_Window(const s_Window&) = delete;
    s_Window& operator=(const s_Window&) = delete;

    std::string m_Folder;
    bool m_Generated = false;
    std::unique_ptr<c_StoredWorld> m_World;
    c_Map* m_Map = nullptr;
    std::vector<c_Tile*> m_Cells;
};

// One drawing of the window and one making of its baseline; the pieces drawn
// (with a base sprite a cell) in sprites.
void DrawAndBaseline(s_Window& window, eng::SpriteFrame* frame, double& draw, double& raw, size_t& sprites)
{
    std::vector<c_Tile*>& cells = window.m_Cells;
    Clock::time_point start = Clock::now();
    for (c_Tile* tile : cells)
        window.m_World->m_Draw->DrawTile(window.m_Map, tile->m_PosX, tile->m_PosY, &tile->m_Childs);
    draw = Seconds(start);
    // The base sprites' pictures count too: one plain sprite a cell.
    sprites = cells.size();
    for (c_Tile* tile : cells)
        sprites += ClearPieces(tile);

    std::vector<c_Sprite*> plain(sprites, nullptr);
    start = Clock::now();
    for (size_t i = 0; i < sprites; ++i)
    {
        plain[i] = new c_Sprite();
        plain[i]->setSpriteFrame(frame);
        cells[i % cells.size()]->m_Sprite->addChild(plain[i]);
    }
    raw = Seconds(start);
    for (c_Sprite* sprite : plain)
        delete sprite;
}
}

static void BM_DrawTileWindow(benchmark::State& state)
{
    s_Window& window = bench_fixture::Shared<s_Window>();
    if (!window.m_Generated)
    {
        state.SkipWithError("the world was not generated");
        return;
    }
    if (!window.m_Map)
    {
        state.SkipWithError("the world was not loaded");
        return;
    }
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("0.png");
    std::vector<double> draws;
    std::vector<double> raws;
    size_t sprites = 0;
    double draw = 0;
    double raw = 0;
    // The first round of each repetition finds the caches and the pool's
    // lists as an earlier benchmark left them: it is not counted.
    DrawAndBaseline(window, frame, draw, raw, sprites);
    for (auto _ : state)
    {
        DrawAndBaseline(window, frame, draw, raw, sprites);
        draws.push_back(draw);
        raws.push_back(raw);
        state.SetIterationTime(draw);
    }
    state.counters["cells"] = static_cast<double>(k_Window * k_Window);
    state.counters["sprites"] = static_cast<double>(sprites);
    state.counters["draw_ms"] = Median(draws) * 1e3;
    state.counters["raw_ms"] = Median(raws) * 1e3;
    double ratio = Median(raws) > 0 ? Median(draws) / Median(raws) : 0;
    state.counters["ratio_to_raw"] = ratio;
    state.counters["ratio_to_goal"] = ratio / k_GoalRatio;
}
BENCHMARK(BM_DrawTileWindow)->Iterations(31)->UseManualTime()->Unit(benchmark::kMillisecond);
