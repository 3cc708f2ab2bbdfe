// Islands raised in the ocean strips (step 6), then every coast tidied: sea
// notches closed, land slivers removed and corners rounded.
#include <vector>

#include "generator/change_stamps.h"
#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"
#include "records/game_data.h"

namespace
{
// Attempts in a row that may fail before a side gets no more islands.
const int k_MaxFailures = 500;
// Passes of the until-stable coast clean-ups; each change turns a cell of one
// kind (sea, then plain land) into the other for good.
const int k_MaxCoastPasses = 10000;

struct s_Box
{
    int x0, xr, y0, yr;
};

s_Box IslandBox(int side, bool twoSides, int w, int h)
{
    if (side == 0)
        return {6, w - 12, 6, (twoSides ? h / 3 : 2 * h / 5) - 6};
    if (side == 1)
    {
        int x0 = twoSides ? 2 * w / 3 : 3 * w / 5;
        return {x0, w - x0 - 6, 6, h - 12};
    }
    if (side == 2)
    {
        int y0 = twoSides ? 2 * h / 3 : 3 * h / 5;
        return {6, w - 12, y0, h - y0 - 6};
    }
    return {6, (twoSides ? w / 3 : 2 * w / 5) - 6, 6, h - 12};
}

int IslandsPerSide(int size, int level)
{
    if (size == 0)
        return level + 12;
    if (size == 1)
        return 2 * level + 16;
    return size == 2 ? 4 * level + 20 : 0;
}

class c_Coast
{
public:
    c_Coast(c_MapGenerator& gen, const s_TerrainTiles& tiles) : m_Gen(gen), m_Tiles(tiles) {}

    void Islands(int side, int count, int spread);
    void CloseNotches();
    void RemoveSlivers();
    void Round();

private:
    int& Ground(int x, int y) { return m_Gen.m_Ground[m_Gen.Index(x, y)]; }
    bool Land(int x, int y) { return m_Gen.Inside(x, y) && Ground(x, y) == m_Tiles.ground; }
    bool Sea(int x, int y) { return m_Gen.Inside(x, y) && m_Tiles.IsOcean(Ground(x, y)); }
    bool OpenWater(int x, int y)
    {
        return m_Tiles.IsWater(Ground(x, y)) && !m_Gen.m_Reserved[m_Gen.Index(x, y)];
    }
    bool Fits(int ix, int iy, int width, int height);
    int Raise(int x, int y)
    {
        Ground(x, y) = m_Tiles.ground;
        if (m_Stamps)
            m_Stamps->Changed(x, y);
        return 1;
    }
    int CloseNotch(int x, int y);

    c_MapGenerator& m_Gen;
    const s_TerrainTiles& m_Tiles;
    // Set while a pass that passes over unchanged pieces raises land.
    c_ChangeStamps* m_Stamps = nullptr;
};

// The island and a margin around it lie on open water (the map's outer three
// cells are not looked at).
bool c_Coast::Fits(int ix, int iy, int width, int height)
{
    int w = m_Gen.m_SizeX;
    int h = m_Gen.m_SizeY;
    int rows = (height - 5) + (height / 2) * 2 + 8;
    int top = iy - height / 2 - 1;
    for (int x = ix - 1; x <= ix + width + 1; x++)
    {
        if (x < 3 || x > w - 4)
            continue;
        for (int y = top; y < top + rows; y++)
            if (y >= 3 && y <= h - 4 && !OpenWater(x, y))
                return false;
    }
    return true;
}

void c_Coast::Islands(int side, int count, int spread)
{
    c_MapGenerator& g = m_Gen;
    s_Box box = IslandBox(side, g.m_OceanSideCount == 2, g.m_SizeX, g.m_SizeY);
    if (g.m_OceanSideCount == 4 && (side == 1 || side == 3))
    {
        // The side strips keep to the middle third of the height.
        count /= 2;
        box.y0 = box.yr = g.m_SizeY / 3;
    }
    if (box.xr <= 0 || box.yr <= 0 || spread <= 0)
        return;
    int w = g.m_SizeX;
    int h = g.m_SizeY;
    int failures = 0;
    for (int placed = 0; placed < count && failures < k_MaxFailures;)
    {
        int ix = Draw() % box.xr + box.x0;
        int iy = Draw() % box.yr + box.y0;
        int width = Draw() % spread + 10;
        int height = Draw() % spread + 5;
        if (!Fits(ix, iy, width, height))
        {
            failures++;
            continue;
        }
        for (int x = ix; x <= ix + width - 1; x++)
        {
            int y0 = iy - height / 2 + Draw() % height;
            for (int y = y0; y < y0 + height; y++)
                if (x >= 4 && x < w - 4 && y >= 4 && y < h - 4 && OpenWater(x, y))
                    Raise(x, y);
        }
        placed++;
        failures = 0;
    }
}

// One sea cell closed by land around it: the cells it turns to land.
int c_Coast::CloseNotch(int x, int y)
{
    // Every rule needs land right beside the cell: open sea is passed over.
    bool left = Land(x - 1, y), right = Land(x + 1, y), up = Land(x, y - 1), down = Land(x, y + 1);
    if (!left && !right && !up && !down)
        return 0;
    if ((left && right) || (up && down))
        return Raise(x, y);
    if (left && Sea(x + 1, y) && Land(x + 2, y))
        return Raise(x, y) + Raise(x + 1, y);
    if (up && Sea(x, y + 1) && Land(x, y + 2))
        return Raise(x, y) + Raise(x, y + 1);
    if (left && Sea(x + 1, y) && Sea(x + 2, y) && Land(x + 3, y))
        return Raise(x, y) + Raise(x + 1, y) + Raise(x + 2, y);
    if (up && Sea(x, y + 1) && Sea(x, y + 2) && Land(x, y + 3))
        return Raise(x, y) + Raise(x, y + 1) + Raise(x, y + 2);
    if (left + right + up + down >= 3)
        return Raise(x, y);
    if ((up && right && Land(x - 1, y + 1)) || (left && down && Land(x + 1, y - 1)) ||
        (right && down && Land(x - 1, y - 1)) || (up && left && Land(x + 1, y + 1)))
        return Raise(x, y);
    return 0;
}

// A cell's rules read columns x-1 to x+3 and rows y-1 to y+3 and raise
// land inside them, so a piece of a column whose neighbourhood did not change
// since the last pass is passed over.
void c_Coast::CloseNotches()
{
    c_MapGenerator& g = m_Gen;
    if (g.m_SizeX <= 2)
        return;
    const int chunk = 16;
    int last = g.m_SizeY - 2;
    int chunks = (last - 1 + chunk) / chunk;
    c_ChangeStamps stamps(g.m_SizeX, g.m_SizeY, 1, g.m_SizeX * chunks);
    m_Stamps = &stamps;
    RepeatUntilStable(g, "GenerateIslands notches", k_MaxCoastPasses, [&]() {
        int changes = 0;
        for (int x = 1; x <= g.m_SizeX - 2; x++)
        {
            if (!stamps.VisitColumn(0, x, x - 1, x + 3))
                continue;
            for (int piece = 0; piece < chunks; piece++)
            {
                int y0 = 1 + piece * chunk;
                int y1 = y0 + chunk - 1 < last ? y0 + chunk - 1 : last;
                if (!stamps.Visit(0, x * chunks + piece, x - 1, y0 - 1, x + 3, y1 + 3))
                    continue;
                for (int y = y0; y <= y1; y++)
                    if (m_Tiles.IsOcean(Ground(x, y)))
                        changes += CloseNotch(x, y);
            }
        }
        return changes;
    });
    m_Stamps = nullptr;
}

// Plain land one or two cells thin takes the ground beside it. A cell's rules
// read columns x-1 to x+2 and rows y-1 to y+2 and write inside them, so a
// piece of a column whose neighbourhood did not change since the last pass
// is passed over.
void c_Coast::RemoveSlivers()
{
    c_MapGenerator& g = m_Gen;
    if (g.m_SizeX <= 4)
        return;
    const int chunk = 16;
    int last = g.m_SizeY - 3;
    int chunks = (last - 2 + chunk) / chunk;
    c_ChangeStamps stamps(g.m_SizeX, g.m_SizeY, 1, g.m_SizeX * chunks);
    RepeatUntilStable(g, "GenerateIslands slivers", k_MaxCoastPasses, [&]() {
        int changes = 0;
        auto set = [&](int x, int y, int ground) {
            Ground(x, y) = ground;
            stamps.Changed(x, y);
            changes++;
        };
        for (int x = 2; x <= g.m_SizeX - 3; x++)
        {
            if (!stamps.VisitColumn(0, x, x - 1, x + 2))
                continue;
            for (int piece = 0; piece < chunks; piece++)
            {
                int y0 = 2 + piece * chunk;
                int y1 = y0 + chunk - 1 < last ? y0 + chunk - 1 : last;
                if (!stamps.Visit(0, x * chunks + piece, x - 1, y0 - 1, x + 2, y1 + 2))
                    continue;
                for (int y = y0; y <= y1; y++)
                {
                    if (Ground(x, y) != m_Tiles.ground)
                        continue;
                    bool east = Land(x + 1, y), west = Land(x - 1, y), south = Land(x, y + 1), north = Land(x, y - 1);
                    if (east && !west && !Land(x + 2, y))
                    {
                        int take = Ground(x - 1, y);
                        set(x + 1, y, take);
                        set(x, y, take);
                    }
                    else if (south && !Land(x, y + 2) && !north)
                    {
                        int take = Ground(x, y - 1);
                        set(x, y + 1, take);
                        set(x, y, take);
                    }
                    else if (!east && !west)
                    {
                        set(x, y, Ground(x - 1, y));
                    }
                    else if (!north && !south)
                    {
                        set(x, y, Ground(x, y - 1));
                    }
                }
            }
        }
        return changes;
    });
}

// A land corner cell between two straight coasts is cut off, and the sea
// cell of an inside corner between two straight coasts filled.
void c_Coast::Round()
{
    c_MapGenerator& g = m_Gen;
    if (g.m_SizeX <= 6)
        return;
    auto border = [&](int x, int y, int shape) { return g.IsLinearIslandBorder(x, y, shape); };
    // Rows that hold sea (a row once marked stays marked): every rule needs
    // sea beside its cell, so a cell with none in its three rows is passed over.
    std::vector<uint8_t> sea((size_t)g.m_SizeY, 0);
    for (int y = 0; y < g.m_SizeY; y++)
        for (int x = 0; x < g.m_SizeX && !sea[y]; x++)
            sea[y] = m_Tiles.IsOcean(Ground(x, y));
    auto take = [&](int x, int y, int fromX, int fromY) {
        int ground = Ground(fromX, fromY);
        Ground(x, y) = ground;
        if (m_Tiles.IsOcean(ground))
            sea[y] = 1;
    };
    for (int x = 3; x <= g.m_SizeX - 4; x++)
        for (int y = 3; y <= g.m_SizeY - 4; y++)
        {
            if (!sea[y - 1] && !sea[y] && !sea[y + 1])
                continue;
            // Every rule needs land here with sea beside it.
            bool coast = !m_Tiles.IsOcean(Ground(x, y));
            for (int dx = -1; coast && dx <= 1; dx++)
                for (int dy = -1; dy <= 1; dy++)
                    coast = coast && !m_Tiles.IsOcean(Ground(x + dx, y + dy));
            if (coast || m_Tiles.IsOcean(Ground(x, y)))
                continue;
            // The cell's own shape, read again after each change.
            int here = g.SeaNeighbours(x, y);
            auto own = [&](int shape) { return c_MapGenerator::IsCoastShape(here, shape); };
            auto ownCorner = [&](int shape) { return c_MapGenerator::IsInsideCornerShape(here, shape); };
            auto takeHere = [&](int tx, int ty, int fromX, int fromY) {
                take(tx, ty, fromX, fromY);
                here = g.SeaNeighbours(x, y);
            };
            if (here < 0)
                continue;
            if (own(7) && border(x + 1, y, 0) && border(x, y + 1, 6) && Ground(x - 1, y) == Ground(x, y - 1))
                takeHere(x, y, x - 1, y);
            if (own(3) && border(x - 1, y, 4) && border(x, y - 1, 2) && Ground(x + 1, y) == Ground(x, y + 1))
                takeHere(x, y, x + 1, y);
            if (own(5) && border(x + 1, y, 4) && border(x, y - 1, 6) && Ground(x - 1, y) == Ground(x, y + 1))
                takeHere(x, y, x - 1, y);
            if (own(1) && border(x - 1, y, 0) && border(x, y + 1, 2) && Ground(x + 1, y) == Ground(x, y - 1))
                takeHere(x, y, x + 1, y);
            auto same = [&](int ax, int ay, int bx, int by) {
                return Ground(ax, ay) == Ground(bx, by) && Ground(bx, by) == Ground(x, y);
            };
            if (ownCorner(7) && border(x - 2, y, 0) && border(x, y - 2, 6) && same(x + 1, y, x, y + 1))
                takeHere(x - 1, y - 1, x + 1, y);
            if (ownCorner(3) && border(x + 2, y, 4) && border(x, y + 2, 2) && same(x - 1, y, x, y - 1))
                takeHere(x + 1, y + 1, x - 1, y);
            if (ownCorner(5) && border(x - 2, y, 4) && border(x, y + 2, 6) && same(x + 1, y, x, y - 1))
                takeHere(x - 1, y + 1, x + 1, y);
            if (ownCorner(1) && border(x + 2, y, 0) && border(x, y - 2, 2) && same(x - 1, y, x, y + 1))
                take(x + 1, y - 1, x - 1, y);
        }
}
}

void c_MapGenerator::GenerateIslands()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int size = WorldSize();
    int level = g_GameData ? g_GameData->GetIslandLevel() : 3;
    int spread = size == 0 ? 14 : size == 1 ? 18 : 22;
    if (WorldType() == 1)
        spread += 2;
    c_Coast coast(*this, tiles);
    for (int i = 0; i < m_OceanSideCount && i < 4; i++)
        coast.Islands(m_OceanSides[i], IslandsPerSide(size, level), spread);
    coast.CloseNotches();
    coast.RemoveSlivers();
    coast.Round();
}
