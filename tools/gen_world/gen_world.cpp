// gen_world: generates the overworld of a new game headless, step by step, and
// shows what it made; or one interior behind a door, or many of them.
//
//   gen_world [--data DIR] [--out DIR] [--size 0|1|2] [--type 0|1|2] [--seed N]
//             [--river N] [--island N] [--mountain N] [--forest N] [--monsters N]
//             [--force-desert 0|1] [--force-snow 0|1] [--force-dino 0|1]
//             [--last-step N] [--scale N]
//   gen_world --sweep SEEDS [--data DIR] [--out DIR] [--size S] [--type T]
//   gen_world --door TEMPLATE [door fields] [--seed N] [--out DIR] [--scale N]
//   gen_world --sweep-interiors SEEDS [--door-type T] [--out DIR]
//
// The out folder (default gen_world_out) must not hold a save.db; the world is
// written into a new one there. Prints each step's time and the loops stopped
// by their bounds; writes layers.png (the canvas, --scale pixels a cell, the
// doors in red, before the writers store the records at step 19), spawns.png
// (where the spawns of step 17 and 18 may come) and rows.png (the map as
// stored, from step 19 on).
// With --sweep, every seed 1 … SEEDS for every world size, type, level
// setting (0, 3, 6) and with and without the forced biomes and hardcore, each
// world checked, its structures and population too, and the content's
// interiors behind a door of it; prints the faults, bound hits, largest pass
// counts and the structures' give-ups by feature.
// With --door, the interior behind one door (interior_run.h); with
// --sweep-interiors, many doors of every interior Type (interior_sweep.h).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "records/record_xml.h"
#include "gen_world_arguments.h"
#include "interior_run.h"
#include "interior_sweep.h"
#include "world_pictures.h"
#include "world_session.h"
#include "world_sweep.h"

namespace
{
// Where the spawns may come: each record spreads one over its rectangle (or
// stands on its cell); objects show blue, monsters red, over a grey ground.
bool WriteSpawns(const c_MapGenerator& gen, const std::string& path, int scale)
{
    c_Picture picture(gen.m_SizeX, gen.m_SizeY, scale);
    if (!picture.Ready())
        return false;
    size_t cells = (size_t)gen.m_SizeX * (size_t)gen.m_SizeY;
    std::vector<float> objects(cells, 0.0f);
    std::vector<float> monsters(cells, 0.0f);
    auto spread = [&gen](std::vector<float>& heat, const s_GenerateSpawn& s, bool fixed) {
        int left = fixed ? s.posX : s.topleftX;
        int top = fixed ? s.posY : s.topleftY;
        int right = fixed ? s.posX : s.bottomrightX;
        int bottom = fixed ? s.posY : s.bottomrightY;
        float share = 1.0f / (float)((right - left + 1) * (bottom - top + 1));
        for (int x = left; x <= right; x++)
            for (int y = top; y <= bottom; y++)
                if (gen.Inside(x, y))
                    heat[gen.Index(x, y)] += share;
    };
    for (const s_GenerateObject& o : gen.m_Objects)
        spread(objects, o, false);
    for (const s_GenerateMonster& m : gen.m_Monsters)
        spread(monsters, m, m.posRandom == 0);
    for (int y = 0; y < gen.m_SizeY; y++)
        for (int x = 0; x < gen.m_SizeX; x++)
        {
            size_t cell = gen.Index(x, y);
            bool wall = gen.m_Wall[cell] != -1 || gen.IsWater(gen.m_Ground[cell]);
            int base = wall ? 40 : 90;
            auto channel = [base](float heat) { return (uint8_t)std::min(255.0f, base + heat * 4000.0f); };
            picture.Cell(x, y, {channel(monsters[cell]), (uint8_t)base, channel(objects[cell]), 255});
        }
    return picture.Save(path);
}

bool WriteLayers(const c_MapGenerator& gen, const std::string& path, int scale)
{
    c_Picture picture(gen.m_SizeX, gen.m_SizeY, scale);
    if (!picture.Ready())
        return false;
    for (int y = 0; y < gen.m_SizeY; y++)
        for (int x = 0; x < gen.m_SizeX; x++)
        {
            size_t cell = gen.Index(x, y);
            picture.Cell(x, y, CellColour(gen.m_Ground[cell], gen.m_Wall[cell], gen.m_Deco[cell], gen.m_Layer2[cell]));
        }
    // The doors of the map, while the records stand.
    for (const s_Entrances& door : gen.m_Entrances)
        if (gen.Inside(door.x, door.y))
            picture.Cell(door.x, door.y, {230, 30, 30, 255});
    return picture.Save(path);
}

// Reads one stored block row into the picture; false when it is missing or
// does not parse. Cells are checked against the picture before they are drawn.
bool DrawStoredBlock(const char* map, int block, c_Picture& picture)
{
    char key[100];
    snprintf(key, sizeof(key), "%s_%i", map, block);
    int length = 0;
    char* text = g_Hollowmere->LoadData("Maps", c_WorldSession::k_GameID, "Data", key, length);
    if (!text)
        return false;
    RecordXml::c_Reader reader(text, length);
    delete[] text;
    RecordXml::Node* tiles = RecordXml::Child(reader.Root(), "tiles");
    if (!tiles)
        return false;
    for (RecordXml::Node* tile = tiles->first_node(); tile; tile = tile->next_sibling())
    {
        int x = RecordXml::ReadInt(tile, "x", -1);
        int y = RecordXml::ReadInt(tile, "y", -1);
        if (!picture.Holds(x, y))
            continue;
        picture.Cell(x, y,
                     CellColour(RecordXml::ReadInt(tile, "id", -1), RecordXml::ReadInt(tile, "wall", -1),
                                RecordXml::ReadInt(tile, "deco", -1), -1));
    }
    return true;
}

bool WriteStoredRows(int side, const std::string& path, int scale, int& blocks)
{
    c_Picture picture(side, side, scale);
    if (!picture.Ready())
        return false;
    int across = (side + c_MapGenerator::k_BlockSide - 1) / c_MapGenerator::k_BlockSide;
    blocks = 0;
    for (int block = 0; block < across * across; block++)
        blocks += DrawStoredBlock("worldmap", block, picture);
    return picture.Save(path);
}
}

int main(int argc, char** argv)
{
    s_Arguments arguments;
    std::string error;
    if (!ReadArguments(argc, argv, arguments, error))
    {
        fprintf(stderr, "gen_world: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (!arguments.help.empty())
    {
        fputs(arguments.help.c_str(), stdout);
        return 0;
    }
    if (arguments.door.templateID >= 0)
        return RunOneInterior(arguments);
    if (arguments.interiorSweep > 0)
    {
        s_InteriorSweepOptions sweep;
        sweep.data = arguments.data;
        sweep.out = arguments.out;
        sweep.seeds = arguments.interiorSweep;
        if (arguments.doorType >= 0)
            sweep.types = {arguments.doorType};
        return RunInteriorSweep(sweep);
    }
    if (arguments.sweep > 0)
    {
        s_SweepOptions sweep;
        sweep.data = arguments.data;
        sweep.out = arguments.out;
        sweep.seeds = arguments.sweep;
        if (arguments.sizeGiven)
            sweep.sizes = {arguments.world.size};
        if (arguments.typeGiven)
            sweep.types = {arguments.world.type};
        return RunSweep(sweep);
    }
    c_WorldSession session;
    if (!session.Begin(arguments.data, arguments.out, arguments.world))
    {
        fprintf(stderr, "gen_world: %s holds a save.db already, or it cannot be made\n", arguments.out.c_str());
        return 1;
    }
    c_MapGenerator generator;
    double slowest = 0;
    int slowestStep = 0;
    for (int step = 0; step <= arguments.lastStep; step++)
    {
        if (step == 19 && generator.HasLayers())
            WriteLayers(generator, "layers.png", arguments.scale);
        auto start = std::chrono::steady_clock::now();
        bool done = generator.GenerateMap("worldmap", nullptr, step);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        printf("step %2d: %8.3f ms%s\n", step, ms, done ? "" : "  refused");
        if (ms > slowest)
        {
            slowest = ms;
            slowestStep = step;
        }
        if (!done)
            return 1;
        if (step == 18)
        {
            printf("population: %zu object spawns, %zu monster spawns\n", generator.m_Objects.size(),
                   generator.m_Monsters.size());
            WriteSpawns(generator, "spawns.png", arguments.scale);
        }
    }
    if (generator.HasLayers())
        WriteLayers(generator, "layers.png", arguments.scale);
    printf("slowest: step %d, %.3f ms (a loading frame allows 16.7 ms)\n", slowestStep, slowest);
    for (const auto& hit : generator.m_BoundHits)
        printf("bound hit: %s x%d\n", hit.first.c_str(), hit.second);
    if (generator.m_BoundHits.empty())
        printf("bound hits: none\n");
    for (const auto& loop : generator.m_LargestPasses)
        printf("passes: %s %d at most\n", loop.first.c_str(), loop.second);
    for (const auto& stat : generator.m_StatsSent)
        printf("statistics event: %s x%d\n", stat.first.c_str(), stat.second);
    printf("layers: %slayers.png\n", eng::FileUtils::getInstance()->getWritablePath().c_str());
    if (arguments.lastStep >= 19)
    {
        int blocks = 0;
        if (!WriteStoredRows(generator.m_SizeX, "rows.png", arguments.scale, blocks))
            return 1;
        printf("stored rows: %d blocks in %srows.png\n", blocks, eng::FileUtils::getInstance()->getWritablePath().c_str());
    }
    return 0;
}
