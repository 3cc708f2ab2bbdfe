// The small drawing operations every pass shares: region level, water tests,
// stamping objects, circle points, coast shapes and the floor clean-up.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/change_stamps.h"
#include "generator/ground_kinds.h"
#include "generator/map_generator.h"
#include "generator/region_level.h"
#include "generator/terrain_tiles.h"

namespace
{
// Neighbour bits of the coast tests.
enum Neighbour
{
    N = 1,
    NE = 2,
    E = 4,
    SE = 8,
    S = 16,
    SW = 32,
    W = 64,
    NW = 128,
};

const int k_CoastShapes[8] = {
    NW | N | NE,          NW | N | NE | E | SE, NE | E | SE,          NE | E | SE | S | SW,
    SE | S | SW,          SE | S | SW | W | NW, SW | W | NW,          SW | W | NW | N | NE,
};

const int k_Biomes[] = {10, 41, 52};

struct s_Point
{
    int x;
    int y;
};

// Full passes of the floor clean-up; every pass that changes something turns
// at least one cell into the ground, so real maps settle long before this.
const int k_MaxCleanupPasses = 10000;

bool IsBiome(int tile)
{
    for (int biome : k_Biomes)
        if (tile == biome)
            return true;
    return false;
}

int WaterTile(int kind) { return g_Game ? g_Game->m_WaterTileID[kind] : -1; }
}

int c_MapGenerator::CalculateRegionLevel(int x, int y) const { return RegionLevel(m_SizeX, x, y); }

int c_MapGenerator::CalculateRegionLevelUnclamped(int x, int y) const { return RegionLevelUnclamped(m_SizeX, x, y); }

bool c_MapGenerator::IsWater(int tile) const { return tile != -1 && (tile == WaterTile(0) || IsOcean(tile)); }

bool c_MapGenerator::IsOcean(int tile) const
{
    return tile != -1 && (tile == WaterTile(1) || tile == WaterTile(2) || tile == WaterTile(3));
}

namespace
{
// One tile of an object's grid: nothing for an Empty tile or one without a
// template, so irregular objects keep what lies under their corners.
bool Stamp(int32_t* layer, int32_t* ids, size_t cell, int tile, bool withId, int id)
{
    c_TileTemplate* templ = g_Game->GetTileTemplate(tile);
    if (!templ || templ->m_Type == TileType_Empty)
        return false;
    layer[cell] = tile;
    if (withId)
        ids[cell] = id;
    return true;
}

bool IsDoor(int tile)
{
    c_TileTemplate* templ = g_Game->GetTileTemplate(tile);
    return templ && templ->m_Extra && templ->m_Extra->m_Entrance;
}
}

void c_MapGenerator::DrawOneDeco(int x, int y, int object, bool noId)
{
    c_ObjectList* def = FindObjectDefinition(object);
    if (!def || !HasLayers())
        return;
    // The id is used up even when none was written.
    StampDeco(x, y, *def, def->m_CanPlace && !noId, def->m_CanPlace);
}

void c_MapGenerator::StampDeco(int x, int y, const c_ObjectList& def, bool writeIds, bool takeId)
{
    int grid = def.m_SizeX * def.m_SizeY;
    for (int k = 0; k < def.m_SizeY; k++)
        for (int i = 0; i < def.m_SizeX; i++)
        {
            if (!Inside(x + i, y - k))
                continue;
            size_t cell = Index(x + i, y - k);
            int tile = def.m_Tiles + k * def.m_SizeX + i;
            Stamp(m_Deco, m_ObjectOnMapID, cell, tile, writeIds, m_NextObjectOnMapID);
            Stamp(m_Layer2, m_ObjectOnMapIDLayer2, cell, tile + grid, writeIds, m_NextObjectOnMapID);
        }
    if (takeId)
        m_NextObjectOnMapID++;
}

void c_MapGenerator::DrawOneWall(int x, int y, int object)
{
    c_ObjectList* def = FindObjectDefinition(object);
    if (!def || !HasLayers())
        return;
    int grid = def->m_SizeX * def->m_SizeY;
    for (int k = 0; k < def->m_SizeY; k++)
        for (int i = 0; i < def->m_SizeX; i++)
        {
            int cx = x + i;
            int cy = y - k;
            if (!Inside(cx, cy))
                continue;
            size_t cell = Index(cx, cy);
            int tile = def->m_Tiles + k * def->m_SizeX + i;
            Stamp(m_Wall, m_ObjectOnMapID, cell, tile, def->m_CanPlace, m_NextObjectOnMapID);
            Stamp(m_Layer2, m_ObjectOnMapIDLayer2, cell, tile + grid, def->m_CanPlace, m_NextObjectOnMapID);
            if (!IsDoor(tile))
                continue;
            // No monster waits at a door: not on it, not beside the cell in
            // front of it and not two rows out; the cell in front stays free.
            const s_Point guarded[4] = {{cx, cy}, {cx - 1, cy + 1}, {cx + 1, cy + 1}, {cx, cy + 2}};
            for (const s_Point& point : guarded)
                SetFlag(m_NoMonster, point.x, point.y);
        }
    if (def->m_CanPlace)
        m_NextObjectOnMapID++;
}

void c_MapGenerator::DrawCircle(int32_t* layer, int cx, int cy, int dx, int dy, int tile, bool skipWater,
                                bool randomSkip, bool ignoreReserved)
{
    if (!layer || !HasLayers())
        return;
    const s_Point points[8] = {{cx + dx, cy + dy}, {cx - dx, cy + dy}, {cx + dx, cy - dy}, {cx - dx, cy - dy},
                                 {cx + dy, cy + dx}, {cx - dy, cy + dx}, {cx + dy, cy - dx}, {cx - dy, cy - dx}};
    c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    int edge = 0;
    if (tile != -1 && tile == WaterTile(0))
        edge = 2;
    if (map && tile == map->m_TileWall)
        edge = 3;
    for (const s_Point& point : points)
    {
        // The draw comes first, for every point, so a rim is ragged the same
        // way wherever it lies.
        if (randomSkip && eng::Random::next() % 2 == 0)
            continue;
        if (!Inside(point.x, point.y))
            continue;
        size_t cell = Index(point.x, point.y);
        if (skipWater && IsWater(m_Ground[cell]))
            continue;
        if (!ignoreReserved && m_Reserved[cell])
            continue;
        if (point.x < edge || point.y < edge || point.x >= m_SizeX - edge || point.y >= m_SizeY - edge)
            continue;
        layer[cell] = tile;
        m_Reserved[cell] = 1;
    }
}

void c_MapGenerator::DrawRing(int32_t* layer, int cx, int cy, int r, int tile, bool skipWater, bool ignoreReserved,
                              bool skipFirst, int skipFromY)
{
    DrawCircle(layer, cx, cy, 0, r, tile, skipWater, skipFirst, ignoreReserved);
    int d = 3 - 2 * r;
    int y = r;
    for (int x = 0; x <= y;)
    {
        x++;
        if (d <= 0)
        {
            d += 4 * x + 6;
        }
        else
        {
            y--;
            d += 4 * (x - y) + 10;
        }
        DrawCircle(layer, cx, cy, x, y, tile, skipWater, y >= skipFromY, ignoreReserved);
    }
}

// Bits of the sea neighbours; -1 when the cell is sea or its neighbours are
// not all on the map.
int c_MapGenerator::SeaNeighbours(int x, int y) const
{
    if (!HasLayers() || x < 1 || y < 1 || x > m_SizeX - 2 || y > m_SizeY - 2)
        return -1;
    // Without the game no tile is ocean.
    if (!g_Game)
        return 0;
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    const int32_t* at = &m_Ground[Index(x, y)];
    if (grounds.IsOcean(*at))
        return -1;
    const int32_t* above = at - m_SizeX;
    const int32_t* below = at + m_SizeX;
    auto bit = [&](int32_t ground, int neighbour) { return grounds.IsOcean(ground) ? neighbour : 0; };
    return bit(above[0], N) | bit(above[1], NE) | bit(at[1], E) | bit(below[1], SE) | bit(below[0], S) |
           bit(below[-1], SW) | bit(at[-1], W) | bit(above[-1], NW);
}

bool c_MapGenerator::IsCoastShape(int sea, int shape)
{
    return shape >= 0 && shape <= 7 && sea >= 0 && sea == k_CoastShapes[shape];
}

bool c_MapGenerator::IsInsideCornerShape(int sea, int shape)
{
    int corner = shape == 1 ? NE : shape == 3 ? SE : shape == 5 ? SW : shape == 7 ? NW : 0;
    return corner != 0 && sea == corner;
}

bool c_MapGenerator::IsLinearIslandBorder(int x, int y, int shape) const
{
    return shape >= 0 && shape <= 7 && IsCoastShape(SeaNeighbours(x, y), shape);
}

bool c_MapGenerator::IsLinearIsInsideCorner(int x, int y, int shape) const
{
    return IsInsideCornerShape(shape == 1 || shape == 3 || shape == 5 || shape == 7 ? SeaNeighbours(x, y) : -1, shape);
}

namespace
{
// Where the floor clean-up can still close a gap, by tiles of 8 x 8 cells:
// tiles holding the ground (fills and edge copies add it; a tile once marked
// stays marked) and tiles changed in the last pass or so far in this one. A
// gap test at (j, i) needs the ground in (j, i), (j-1, i), (j+1, i-1) or
// (j+1, i-2) and reads only columns j-1 to j+3 of rows i-2 to i+2; where
// neither the ground lies near nor anything changed since the last pass it
// gives what it gave then, nothing. Passing over such cells changes no result.
struct s_FloorTiles
{
    static const int k_Side = 8;
    int across = 0;
    int down = 0;
    int passes = 0;
    // Tiles holding the ground, and tiles changed in the last pass and in this one.
    std::vector<uint8_t> holds;
    std::vector<uint8_t> before;
    std::vector<uint8_t> now;
    // The cells of a tile are worth a look: the ground lies in the tile or in
    // those beside it and above, and something changed in the tile or around it.
    std::vector<uint8_t> nearGround;
    std::vector<uint8_t> nearChange;
    // Tiles worth a look (both of the above), and rows of tiles with one.
    std::vector<uint8_t> open;
    std::vector<uint8_t> openRow;
    // Tiles that differ from the last clean-up's snapshot or changed since.
    std::vector<uint8_t> touched;

    s_FloorTiles(int w, int h)
        : across((w + k_Side - 1) / k_Side), down((h + k_Side - 1) / k_Side), holds(Size(), 0), before(Size(), 1),
          now(Size(), 0), nearGround(Size(), 0), nearChange(Size(), 0), open(Size(), 0), openRow((size_t)down, 0),
          touched(Size(), 0)
    {
    }
    size_t Size() const { return (size_t)across * (size_t)down; }
    size_t Tile(int x, int y) const { return (size_t)(y / k_Side) * across + (size_t)(x / k_Side); }
    // Sets the flag on the tiles tx-1 … tx+1 of rows ty0 … ty1.
    void Spread(std::vector<uint8_t>& flags, int tx, int ty0, int ty1)
    {
        for (int ty = ty0 < 0 ? 0 : ty0; ty <= ty1 && ty < down; ty++)
            for (int t = tx - 1; t <= tx + 1; t++)
                if (t >= 0 && t < across)
                {
                    size_t tile = (size_t)ty * across + t;
                    flags[tile] = 1;
                    if (nearGround[tile] && nearChange[tile])
                        open[tile] = openRow[ty] = 1;
                }
    }
    void Mark(int x, int y, bool ground)
    {
        int tx = x / k_Side;
        int ty = y / k_Side;
        now[(size_t)ty * across + tx] = 1;
        touched[(size_t)ty * across + tx] = 1;
        Spread(nearChange, tx, ty - 1, ty + 1);
        if (ground)
        {
            holds[(size_t)ty * across + tx] = 1;
            Spread(nearGround, tx, ty, ty + 1);
        }
    }
    // At the start of a pass, from what the last one left.
    void BeginPass()
    {
        if (passes++ > 0)
        {
            before.swap(now);
            std::fill(now.begin(), now.end(), 0);
        }
        // Without passing over, every tile is looked at.
        uint8_t all = c_ChangeStamps::s_PassOverUnchanged ? 0 : 1;
        std::fill(nearGround.begin(), nearGround.end(), 0);
        std::fill(nearChange.begin(), nearChange.end(), 0);
        std::fill(open.begin(), open.end(), all);
        std::fill(openRow.begin(), openRow.end(), all);
        for (int ty = 0; ty < down; ty++)
            for (int tx = 0; tx < across; tx++)
            {
                size_t t = (size_t)ty * across + tx;
                if (holds[t])
                    Spread(nearGround, tx, ty, ty + 1);
                if (before[t])
                    Spread(nearChange, tx, ty - 1, ty + 1);
            }
    }
};

// The two outer rows and columns of the overworld take the biome ground just
// inside them.
int CopyBiomesToEdges(c_MapGenerator& gen, int ground, s_FloorTiles& tiles)
{
    int w = gen.m_SizeX;
    int h = gen.m_SizeY;
    if (w < 3 || h < 3)
        return 0;
    int changes = 0;
    auto copy = [&](int fromX, int fromY, int x, int y) {
        int biome = gen.m_Ground[gen.Index(fromX, fromY)];
        int32_t& cell = gen.m_Ground[gen.Index(x, y)];
        if (!IsBiome(biome) || !gen.IsOcean(cell))
            return;
        cell = biome;
        tiles.Mark(x, y, biome == ground);
        changes++;
    };
    for (int j = 0; j < w; j++)
    {
        copy(j, 2, j, 0);
        copy(j, 2, j, 1);
        copy(j, h - 3, j, h - 1);
        copy(j, h - 3, j, h - 2);
    }
    for (int i = 0; i < h; i++)
    {
        copy(2, i, 0, i);
        copy(2, i, 1, i);
        copy(w - 3, i, w - 1, i);
        copy(w - 3, i, w - 2, i);
    }
    return changes;
}

int CloseFloorGaps(c_MapGenerator& gen, int ground, bool markReserved, s_FloorTiles& tiles)
{
    int w = gen.m_SizeX;
    int h = gen.m_SizeY;
    if (h < 5 || w <= 4)
        return 0;
    int changes = 0;
    int inland = WaterTile(0);
    int32_t* layer = gen.m_Ground;
    auto is = [&](int x, int y) { return layer[gen.Index(x, y)] == ground; };
    auto fill = [&](int x, int y) {
        size_t cell = gen.Index(x, y);
        if (inland != -1 && layer[cell] == inland)
            return;
        layer[cell] = ground;
        if (markReserved)
            gen.m_Reserved[cell] = 1;
        tiles.Mark(x, y, true);
        changes++;
    };
    const int side = s_FloorTiles::k_Side;
    int tilesAcross = (w - 4) / side + 1;
    for (int i = 2; i <= h - 3; i++)
    {
        if (!tiles.openRow[i / side])
            continue;
        // Fills open tiles as they go: the flags are read as they stand.
        const uint8_t* open = &tiles.open[(size_t)(i / side) * tiles.across];
        for (int tile = 0; tile < tilesAcross; tile++)
        {
            if (!open[tile])
                continue;
            int j0 = tile == 0 ? 1 : tile * side;
            int j1 = tile * side + side - 1 < w - 4 ? tile * side + side - 1 : w - 4;
            for (int j = j0; j <= j1; j++)
            {
                int c = j + 1;
                // Every test needs the ground in one of these four cells.
                if (!is(j, i) && !is(j - 1, i) && !is(c, i - 1) && !is(c, i - 2))
                    continue;
                if (is(j, i) && !is(j + 1, i) && is(j + 2, i))
                    fill(j + 1, i);
                if (is(j - 1, i) && !is(j, i) && !is(j + 1, i) && is(j + 2, i))
                {
                    fill(j, i);
                    fill(j + 1, i);
                }
                if (is(j - 1, i) && !is(j, i) && !is(j + 1, i) && !is(j + 2, i) && is(j + 3, i))
                {
                    fill(j, i);
                    fill(j + 2, i);
                    fill(j + 1, i);
                }
                if (is(c, i - 1) && !is(c, i) && is(c, i + 1))
                    fill(c, i);
                if (is(c, i - 2) && !is(c, i - 1) && !is(c, i) && is(c, i + 1))
                {
                    fill(c, i - 1);
                    fill(c, i);
                }
                if (is(c, i - 2) && !is(c, i - 1) && !is(c, i) && !is(c, i + 1) && is(c, i + 2))
                {
                    fill(c, i - 1);
                    fill(c, i + 1);
                    fill(c, i);
                }
            }
        }
    }
    return changes;
}
}

namespace
{
const size_t k_FloorSnapshots = 4;

// Every tile that holds the ground; the first pass looks at all of them.
void ScanGround(const c_MapGenerator& gen, int ground, s_FloorTiles& tiles)
{
    const int side = s_FloorTiles::k_Side;
    for (int y = 0; y < gen.m_SizeY; y++)
    {
        const int32_t* row = gen.m_Ground + gen.Index(0, y);
        uint8_t* holds = &tiles.holds[(size_t)(y / side) * tiles.across];
        int x0 = 0;
        for (; x0 + side <= gen.m_SizeX; x0 += side)
        {
            int any = 0;
            for (int k = 0; k < side; k++)
                any |= row[x0 + k] == ground;
            holds[x0 / side] |= (uint8_t)any;
        }
        for (int x = x0; x < gen.m_SizeX; x++)
            holds[x / side] |= (uint8_t)(row[x] == ground);
    }
}

s_FloorSnapshot* FindSnapshot(c_MapGenerator& gen, int ground)
{
    size_t cells = (size_t)gen.m_SizeX * (size_t)gen.m_SizeY;
    for (s_FloorSnapshot& snapshot : gen.m_FloorSnapshots)
        if (snapshot.ground == ground && snapshot.cells.size() == cells)
            return &snapshot;
    return nullptr;
}

// Where the last clean-up of the ground left nothing to close and no cell has
// changed since, no gap test can find anything: the first pass starts from
// the tiles whose cells differ from its snapshot.
void StartFromSnapshot(const c_MapGenerator& gen, int ground, const s_FloorSnapshot& snapshot, s_FloorTiles& tiles)
{
    const int side = s_FloorTiles::k_Side;
    int w = gen.m_SizeX;
    tiles.holds = snapshot.holds;
    std::fill(tiles.before.begin(), tiles.before.end(), 0);
    for (int y = 0; y < gen.m_SizeY; y++)
    {
        const int32_t* row = gen.m_Ground + gen.Index(0, y);
        const int32_t* old = snapshot.cells.data() + gen.Index(0, y);
        if (memcmp(row, old, sizeof(int32_t) * (size_t)w) == 0)
            continue;
        for (int x0 = 0; x0 < w; x0 += side)
        {
            int n = x0 + side <= w ? side : w - x0;
            if (memcmp(row + x0, old + x0, sizeof(int32_t) * (size_t)n) == 0)
                continue;
            size_t tile = tiles.Tile(x0, y);
            tiles.before[tile] = tiles.touched[tile] = 1;
            for (int x = x0; x < x0 + n; x++)
                tiles.holds[tile] |= (uint8_t)(row[x] == ground);
        }
    }
}

// The layer as this clean-up left it, when it left nothing to close.
void KeepSnapshot(c_MapGenerator& gen, int ground, bool settled, s_FloorSnapshot* last, const s_FloorTiles& tiles)
{
    std::vector<s_FloorSnapshot>& snapshots = gen.m_FloorSnapshots;
    if (!settled)
    {
        if (last)
            snapshots.erase(snapshots.begin() + (last - snapshots.data()));
        return;
    }
    size_t cells = (size_t)gen.m_SizeX * (size_t)gen.m_SizeY;
    if (!last)
    {
        if (snapshots.size() >= k_FloorSnapshots)
            snapshots.erase(snapshots.begin());
        snapshots.push_back(s_FloorSnapshot());
        last = &snapshots.back();
        last->ground = ground;
        last->cells.assign(gen.m_Ground, gen.m_Ground + cells);
        last->holds = tiles.holds;
        return;
    }
    const int side = s_FloorTiles::k_Side;
    for (int ty = 0; ty < tiles.down; ty++)
        for (int tx = 0; tx < tiles.across; tx++)
        {
            if (!tiles.touched[(size_t)ty * tiles.across + tx])
                continue;
            int x0 = tx * side;
            int n = x0 + side <= gen.m_SizeX ? side : gen.m_SizeX - x0;
            for (int y = ty * side; y < ty * side + side && y < gen.m_SizeY; y++)
                memcpy(last->cells.data() + gen.Index(x0, y), gen.m_Ground + gen.Index(x0, y), sizeof(int32_t) * (size_t)n);
        }
    last->holds = tiles.holds;
}
}

void c_MapGenerator::CleanupFloor(int ground, bool markReserved)
{
    if (!HasLayers())
        return;
    s_FloorTiles tiles(m_SizeX, m_SizeY);
    s_FloorSnapshot* last = c_ChangeStamps::s_PassOverUnchanged ? FindSnapshot(*this, ground) : nullptr;
    if (last)
        StartFromSnapshot(*this, ground, *last, tiles);
    else
        ScanGround(*this, ground, tiles);
    bool settled = RepeatUntilStable(*this, "CleanupFloor", k_MaxCleanupPasses, [&]() {
        tiles.BeginPass();
        int changes = m_TemplateID == 0 ? CopyBiomesToEdges(*this, ground, tiles) : 0;
        return changes + CloseFloorGaps(*this, ground, markReserved, tiles);
    });
    if (c_ChangeStamps::s_PassOverUnchanged)
        KeepSnapshot(*this, ground, settled, last, tiles);
}
