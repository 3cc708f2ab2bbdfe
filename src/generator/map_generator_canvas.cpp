// The small drawing operations every pass shares: region level, water tests,
// stamping objects, circle points, coast shapes and the floor clean-up.
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"
#include "generator/region_level.h"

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
    int grid = def->m_SizeX * def->m_SizeY;
    bool withId = def->m_CanPlace && !noId;
    for (int k = 0; k < def->m_SizeY; k++)
        for (int i = 0; i < def->m_SizeX; i++)
        {
            if (!Inside(x + i, y - k))
                continue;
            size_t cell = Index(x + i, y - k);
            int tile = def->m_Tiles + k * def->m_SizeX + i;
            Stamp(m_Deco, m_ObjectOnMapID, cell, tile, withId, m_NextObjectOnMapID);
            Stamp(m_Layer2, m_ObjectOnMapIDLayer2, cell, tile + grid, withId, m_NextObjectOnMapID);
        }
    // The id is used up even when none was written.
    if (def->m_CanPlace)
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

// Bits of the sea neighbours; -1 when the cell is sea or its neighbours are
// not all on the map.
int c_MapGenerator::SeaNeighbours(int x, int y) const
{
    if (!HasLayers() || x < 1 || y < 1 || x > m_SizeX - 2 || y > m_SizeY - 2 || IsOcean(m_Ground[Index(x, y)]))
        return -1;
    const int around[8][3] = {{0, -1, N}, {1, -1, NE}, {1, 0, E},  {1, 1, SE},
                              {0, 1, S},  {-1, 1, SW}, {-1, 0, W}, {-1, -1, NW}};
    int sea = 0;
    for (const auto& n : around)
        if (IsOcean(m_Ground[Index(x + n[0], y + n[1])]))
            sea |= n[2];
    return sea;
}

bool c_MapGenerator::IsLinearIslandBorder(int x, int y, int shape) const
{
    if (shape < 0 || shape > 7)
        return false;
    int sea = SeaNeighbours(x, y);
    return sea >= 0 && sea == k_CoastShapes[shape];
}

bool c_MapGenerator::IsLinearIsInsideCorner(int x, int y, int shape) const
{
    int corner = shape == 1 ? NE : shape == 3 ? SE : shape == 5 ? SW : shape == 7 ? NW : 0;
    if (corner == 0)
        return false;
    return SeaNeighbours(x, y) == corner;
}

void c_MapGenerator::CleanupFloor(int ground, bool markReserved)
{
    if (!HasLayers())
        return;
    for (int pass = 0; pass < k_MaxCleanupPasses; pass++)
    {
        int changes = m_TemplateID == 0 ? CopyBiomesToEdges() : 0;
        changes += CloseFloorGaps(ground, markReserved);
        if (changes == 0)
            return;
    }
    BoundHit("CleanupFloor");
}

// The two outer rows and columns of the overworld take the biome ground just
// inside them.
int c_MapGenerator::CopyBiomesToEdges()
{
    if (m_SizeX < 3 || m_SizeY < 3)
        return 0;
    int changes = 0;
    auto copy = [&](int fromX, int fromY, int x, int y) {
        int biome = m_Ground[Index(fromX, fromY)];
        int32_t& cell = m_Ground[Index(x, y)];
        if (!IsBiome(biome) || !IsOcean(cell))
            return;
        cell = biome;
        changes++;
    };
    for (int j = 0; j < m_SizeX; j++)
    {
        copy(j, 2, j, 0);
        copy(j, 2, j, 1);
        copy(j, m_SizeY - 3, j, m_SizeY - 1);
        copy(j, m_SizeY - 3, j, m_SizeY - 2);
    }
    for (int i = 0; i < m_SizeY; i++)
    {
        copy(2, i, 0, i);
        copy(2, i, 1, i);
        copy(m_SizeX - 3, i, m_SizeX - 1, i);
        copy(m_SizeX - 3, i, m_SizeX - 2, i);
    }
    return changes;
}

int c_MapGenerator::CloseFloorGaps(int ground, bool markReserved)
{
    if (m_SizeY < 5 || m_SizeX <= 4)
        return 0;
    int changes = 0;
    int inland = WaterTile(0);
    auto is = [&](int x, int y) { return m_Ground[Index(x, y)] == ground; };
    auto fill = [&](int x, int y) {
        size_t cell = Index(x, y);
        if (inland != -1 && m_Ground[cell] == inland)
            return;
        m_Ground[cell] = ground;
        if (markReserved)
            m_Reserved[cell] = 1;
        changes++;
    };
    for (int i = 2; i <= m_SizeY - 3; i++)
        for (int j = 1; j <= m_SizeX - 4; j++)
        {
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
            int c = j + 1;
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
    return changes;
}
