// The overworld's woods (step 10): three passes of forests, one per band of
// region levels, each a rounded patch of forest ground with trees and the
// spawns of what lies under them; then a handful of burned forests.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "game/object_list.h"
#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"
#include "records/game_data.h"

namespace
{
const int k_MaxAttempts = 500;
const int k_BurnedGround = 51;
const int k_Stone = 4200;
const int k_InnerPickup = 4206;
const int k_OuterPickup = 4220;

const int k_InnerTrees[] = {6006, 6007, 6008, 6026, 6093, 6094, 6095};
const int k_MiddleTrees[] = {6006, 6007, 6008, 6026, 6093, 6094, 6095, 6009, 6010, 6011, 6012, 6089, 6090, 6091, 6092};
const int k_OuterTrees[] = {6009, 6010, 6011, 6012, 6089};

struct s_Kind
{
    int ground;
    const int* trees;
    int treeCount;
};

s_Kind KindAt(int level)
{
    if (level <= 3)
        return {15, k_InnerTrees, (int)(sizeof(k_InnerTrees) / sizeof(int))};
    if (level <= 6)
        return {16, k_MiddleTrees, (int)(sizeof(k_MiddleTrees) / sizeof(int))};
    return {17, k_OuterTrees, (int)(sizeof(k_OuterTrees) / sizeof(int))};
}

bool IsForestGround(int ground) { return ground == 15 || ground == 16 || ground == 17; }

// A square of side s from (x0, y0) that comes near the start.
bool NearCentre(const c_MapGenerator& gen, int x0, int y0, int s)
{
    int cx = gen.m_SizeX / 2;
    int cy = gen.m_SizeY / 2;
    return x0 + s > cx - 5 && x0 - 5 < cx && y0 + s > cy - 8 && y0 - 5 < cy;
}

// A position drawn until its square keeps off the start.
void DrawSite(c_MapGenerator& gen, const char* loop, int left, int xRange, int top, int yRange, int s, int& x0,
              int& y0)
{
    for (int i = 0; i < k_RedrawCap; i++)
    {
        x0 = left + Draw() % xRange;
        y0 = top + Draw() % yRange;
        if (!NearCentre(gen, x0, y0, s))
            return;
    }
    gen.BoundHit(loop);
}

class c_Forests
{
public:
    c_Forests(c_MapGenerator& gen, const s_TerrainTiles& tiles) : m_Gen(gen), m_Tiles(tiles) {}

    // False when no site was found (the pass ends).
    bool Forest(int pass, int f);
    void Plant(int x0, int y0, int side);
    // False when no site was found (the burned forests end).
    bool BurnedForest(int b);

private:
    bool Site(int pass, int f, int& x0, int& y0, int& side);
    bool OpenSquare(int x0, int y0, int side) const;
    void Paint(int x0, int y0, int side, int ground, bool overDeco);
    void Trees(const s_Kind& kind, int x0, int y0, int side);
    bool TreeFits(const c_ObjectList& tree, int x, int y, int ground) const;
    bool BurnedSite(int s, int x0, int y0) const;

    c_MapGenerator& m_Gen;
    const s_TerrainTiles& m_Tiles;
};

// No reserved cell on the map under the square (which may reach five cells
// past the right and bottom edges) and no forest in its middle.
bool c_Forests::OpenSquare(int x0, int y0, int side) const
{
    const c_MapGenerator& g = m_Gen;
    if (x0 + side > g.m_SizeX + 5 || y0 + side > g.m_SizeY + 5)
        return false;
    for (int x = x0; x < x0 + side; x++)
        for (int y = y0; y < y0 + side; y++)
            if (g.Inside(x, y) && g.m_Reserved[g.Index(x, y)])
                return false;
    for (int x = x0 + side / 4; x <= x0 + 3 * side / 4 - 1; x++)
        for (int y = y0 + side / 4; y <= y0 + 3 * side / 4 - 1; y++)
            if (g.Inside(x, y) && IsForestGround(g.m_Ground[g.Index(x, y)]))
                return false;
    return true;
}

// One attempt at a forest site: the region level drawn for the pass, a
// smaller forest on the sea, room for it.
bool c_Forests::Site(int pass, int f, int& x0, int& y0, int& side)
{
    c_MapGenerator& g = m_Gen;
    DrawSite(g, "forest site", 6, g.m_SizeX - 12, 10, g.m_SizeY - 18, f, x0, y0);
    int target = pass == 0 ? 1 + Draw() % 3 : pass == 1 ? 4 + Draw() % 2 : 6 + Draw() % 3;
    int cx = x0 + f / 2;
    int cy = y0 + f / 2;
    if (g.CalculateRegionLevel(cx, cy) != target)
        return false;
    side = f;
    if (g.Inside(cx, cy) && m_Tiles.IsOcean(g.m_Ground[g.Index(cx, cy)]))
        side = 2 * f / 3 + Draw() % (f / 4);
    return OpenSquare(x0, y0, side);
}

// The rounded patch: columns shorter towards the sides, each with its own
// ragged ends; inland water (and, for forests, decorations) stay.
void c_Forests::Paint(int x0, int y0, int side, int ground, bool overDeco)
{
    c_MapGenerator& g = m_Gen;
    int h = side / 2;
    for (int i = 0; i < side; i++)
    {
        int a = std::abs(i - h);
        int r1 = Draw() % 4;
        int r2 = Draw() % 4;
        int height = side - r1 - r2 - 2 * (a / 2);
        int x = x0 + i;
        for (int y = y0 + r1 + a / 2; y < y0 + r1 + a / 2 + height; y++)
        {
            if (x < 2 || x >= g.m_SizeX - 2 || y < 2 || y >= g.m_SizeY - 2)
                continue;
            size_t cell = g.Index(x, y);
            if (g.m_Ground[cell] != m_Tiles.water[0] && (overDeco || g.m_Deco[cell] == -1))
                g.m_Ground[cell] = ground;
        }
    }
    g.CleanupFloor(ground, false);
}

// The lowest SizeY - 1 rows of the footprint are free dry land with some
// forest ground, and the columns beside them dry.
bool c_Forests::TreeFits(const c_ObjectList& tree, int x, int y, int ground) const
{
    const c_MapGenerator& g = m_Gen;
    bool forest = false;
    for (int row = y - tree.m_SizeY + 2; row <= y; row++)
    {
        for (int col = x; col < x + tree.m_SizeX; col++)
        {
            if (!g.Inside(col, row))
                return false;
            size_t cell = g.Index(col, row);
            if (g.m_Wall[cell] != -1 || g.m_Deco[cell] != -1 || g.m_Layer2[cell] != -1 ||
                m_Tiles.IsWater(g.m_Ground[cell]))
                return false;
            forest = forest || g.m_Ground[cell] == ground;
        }
        for (int col : {x - 1, x + tree.m_SizeX})
            if (!g.Inside(col, row) || m_Tiles.IsWater(g.m_Ground[g.Index(col, row)]))
                return false;
    }
    return forest;
}

void c_Forests::Trees(const s_Kind& kind, int x0, int y0, int side)
{
    c_MapGenerator& g = m_Gen;
    int trees = side * side / 35;
    for (int t = 0; t < trees; t++)
    {
        int id = kind.trees[Draw() % kind.treeCount];
        const c_ObjectList* tree = g.KnownObject(id);
        if (!tree || tree->m_SizeX <= 0 || tree->m_SizeY <= 0)
            continue;
        bool placed = false;
        for (int attempt = 0; attempt < k_MaxAttempts && !placed; attempt++)
        {
            int x = x0 - tree->m_SizeX / 2 + Draw() % side;
            int y = y0 + tree->m_SizeY / 2 + Draw() % side;
            if (!TreeFits(*tree, x, y, kind.ground))
                continue;
            g.DrawOneDeco(x, y, id, false);
            placed = true;
        }
        if (!placed)
            return;
    }
}

bool c_Forests::Forest(int pass, int f)
{
    int x0 = 0, y0 = 0, side = 0;
    bool found = false;
    for (int attempt = 1; attempt <= k_MaxAttempts && !found; attempt++)
    {
        bool site = Site(pass, f, x0, y0, side);
        // The last attempt ends the pass whatever it finds.
        if (attempt == k_MaxAttempts)
            return false;
        found = site;
    }
    Plant(x0, y0, side);
    return true;
}

void c_Forests::Plant(int x0, int y0, int side)
{
    c_MapGenerator& g = m_Gen;
    s_Kind kind = KindAt(g.CalculateRegionLevelUnclamped(x0 + side / 2, y0 + side / 2));
    Paint(x0, y0, side, kind.ground, false);
    if (side * side >= 35)
        Trees(kind, x0, y0, side);
    if (side < 2)
        return;
    int right = std::min(x0 + side + 2, g.m_SizeX - 2);
    int bottom = std::min(y0 + side + 2, g.m_SizeY - 2);
    for (int i = 0; i < side / 2; i++)
    {
        int pickup = kind.ground == 15 ? k_InnerPickup : kind.ground == 17 ? k_OuterPickup
                     : Draw() % 2 == 0 ? k_InnerPickup : k_OuterPickup;
        g.AddObjectSpawn(pickup, x0 - 2, y0 - 2, right, bottom, false);
    }
    right = std::min(x0 + side + 1, g.m_SizeX - 2);
    bottom = std::min(y0 + side + 1, g.m_SizeY - 2);
    for (int i = 0; i < side / 2; i++)
        g.AddObjectSpawn(k_Stone, x0 - 1, y0 - 1, right, bottom, true);
}

// In region levels 4 and 5, on open land inside the map's outer rings, with no
// burned forest within a square's width.
bool c_Forests::BurnedSite(int s, int x0, int y0) const
{
    const c_MapGenerator& g = m_Gen;
    int level = g.CalculateRegionLevel(x0 + s / 2, y0 + s / 2);
    if (level != 4 && level != 5)
        return false;
    for (int x = x0; x < x0 + s; x++)
        for (int y = y0; y < y0 + s; y++)
        {
            if (x < 2 || x >= g.m_SizeX - 2 || y < 2 || y >= g.m_SizeY - 2)
                return false;
            size_t cell = g.Index(x, y);
            if (g.m_Reserved[cell] || g.m_Deco[cell] != -1)
                return false;
        }
    for (int x = x0 - s; x < x0 + 2 * s; x++)
        for (int y = y0 - s; y < y0 + 2 * s; y++)
            if (g.Inside(x, y) && g.m_Ground[g.Index(x, y)] == k_BurnedGround)
                return false;
    return true;
}

bool c_Forests::BurnedForest(int b)
{
    c_MapGenerator& g = m_Gen;
    int s = b + Draw() % (b / 4);
    for (int attempt = 1; attempt <= k_MaxAttempts; attempt++)
    {
        int x0 = 0, y0 = 0;
        DrawSite(g, "burned forest site", 10, g.m_SizeX - 20, 15, g.m_SizeY - 25, s, x0, y0);
        bool site = BurnedSite(s, x0, y0);
        if (attempt == k_MaxAttempts)
            return false;
        if (site)
        {
            Paint(x0, y0, s, k_BurnedGround, true);
            return true;
        }
    }
    return false;
}
}

void c_MapGenerator::PlantForest(int x0, int y0, int side)
{
    s_TerrainTiles tiles;
    if (ReadTerrainTiles(*this, tiles) && side > 0)
        c_Forests(*this, tiles).Plant(x0, y0, side);
}

void c_MapGenerator::FeatureForest()
{
    s_TerrainTiles tiles;
    int size = WorldSize();
    if (!ReadTerrainTiles(*this, tiles) || size < 0 || size > 2 || m_SizeX <= 12 || m_SizeY <= 18)
        return;
    int level = g_GameData ? g_GameData->GetForestLevel() : 3;
    c_Forests forests(*this, tiles);
    for (int pass = 0; pass < 3; pass++)
    {
        int f = size == 0 ? 25 + Draw() % 3 : size == 1 ? 28 + Draw() % 5 : 30 + Draw() % 7;
        int count = size == 0 ? level / 2 + 1 : size == 1 ? level + 2 : level + 4;
        for (int i = 0; i < count; i++)
            if (!forests.Forest(pass, f))
                break;
    }
}

void c_MapGenerator::FeatureBurnedForest()
{
    s_TerrainTiles tiles;
    int size = WorldSize();
    if (!ReadTerrainTiles(*this, tiles) || size < 0 || size > 2 || m_SizeX <= 20 || m_SizeY <= 25)
        return;
    // The count is drawn before the base size.
    int count = size == 0 ? 4 + Draw() % 2 : size == 1 ? 6 + Draw() % 2 : 9 + Draw() % 4;
    int b = size == 0 ? 10 : size == 1 ? 12 + Draw() % 3 : 13 + Draw() % 3;
    c_Forests forests(*this, tiles);
    for (int i = 0; i < count; i++)
        if (!forests.BurnedForest(b))
            return;
}
