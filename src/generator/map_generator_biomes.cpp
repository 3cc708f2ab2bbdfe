// The three biome areas of step 1: a desert on the lower border (with an
// oasis at times), snow on the upper border and dinosaur land in the middle
// rings. Each is a ragged disc of its ground, mostly fenced by a band of
// cliffs; snow and dinosaur land are filled with mountain blocks.
#include <algorithm>
#include <vector>

#include "generator/cell_sum.h"
#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"
#include "records/game_data.h"

namespace
{
const int k_Desert = 10;
const int k_Snow = 52;
const int k_Dino = 41;
const int k_OasisGrass = 2;
const int k_OasisObject = 3002;
const int k_OasisSpawns = 7;
// Block passes in a row that raise no new cliff before the blocks give up.
const int k_MaxFruitlessBlockPasses = 10000;

struct s_BiomeSizes
{
    int desertBase, desertSpread, snowBase, snowSpread, dinoBase, dinoSpread, chance;
};
const s_BiomeSizes k_BiomeSizes[3] = {
    {28, 6, 27, 5, 16, 3, 35},
    {30, 10, 30, 10, 19, 4, 50},
    {40, 20, 40, 20, 20, 5, 75},
};

struct s_Cell
{
    int x, y;
};

bool HasSide(const c_MapGenerator& gen, int side)
{
    for (int i = 0; i < gen.m_OceanSideCount && i < 4; i++)
        if (gen.m_OceanSides[i] == side)
            return true;
    return false;
}

// Border cells, in order, that hold no inland water.
void AddBorderCell(const c_MapGenerator& gen, const s_TerrainTiles& tiles, int x, int y, std::vector<s_Cell>& cells)
{
    if (gen.m_Ground[gen.Index(x, y)] != tiles.water[0])
        cells.push_back({x, y});
}

// The biome of one area: its centre, radius and ground.
class c_Biome
{
public:
    c_Biome(c_MapGenerator& gen, const s_TerrainTiles& tiles, int x, int y, int radius, int ground)
        : m_Gen(gen), m_Tiles(tiles), m_X(x), m_Y(y), m_R(radius), m_G(ground)
    {
    }

    // The ground in circles 1 to R-1, ragged at the rim, gaps closed and kept.
    void Disc(bool skipWater)
    {
        for (int k = 1; k <= m_R - 1; k++)
            m_Gen.DrawRing(m_Gen.m_Ground, m_X, m_Y, k, m_G, skipWater, false, true, m_R - 3);
        m_Gen.CleanupFloor(m_G, true);
    }

    // Cliffs on circles R-4 to R+3 (DrawCircle keeps them off the edges).
    void Band()
    {
        for (int k = m_R - 4; k <= m_R + 3; k++)
            m_Gen.DrawRing(m_Gen.m_Wall, m_X, m_Y, k, m_Tiles.wall, true, true, true, m_R - 3);
    }

    void MountainBlocks(int divisor, bool dino);

private:
    bool Raise(int x, int y, bool dino);
    void Patches(int count, bool dino);
    void Blocks(bool dino);

    c_MapGenerator& m_Gen;
    const s_TerrainTiles& m_Tiles;
    int m_X, m_Y, m_R, m_G;
    int m_X0 = 0, m_X1 = 0, m_Y0 = 0, m_Y1 = 0;
};

// A cliff cell of a patch or block, off the edges and the water (and, in
// dinosaur land, off the sea's shore); true when a new cliff stands.
bool c_Biome::Raise(int x, int y, bool dino)
{
    c_MapGenerator& g = m_Gen;
    if (x < 0 || x >= g.m_SizeX - 3 || y < 3 || y >= g.m_SizeY - 3)
        return false;
    if (m_Tiles.IsWater(g.m_Ground[g.Index(x, y)]))
        return false;
    if (dino && m_Tiles.IsOcean(g.m_Ground[g.Index(x, y + 1)]))
        return false;
    int32_t& wall = g.m_Wall[g.Index(x, y)];
    bool raised = wall != m_Tiles.wall;
    wall = m_Tiles.wall;
    return raised;
}

void c_Biome::MountainBlocks(int divisor, bool dino)
{
    c_MapGenerator& g = m_Gen;
    size_t cells = (size_t)g.m_SizeX * (size_t)g.m_SizeY;
    int count = 0;
    for (size_t i = 0; i < cells; i++)
        count += g.m_Ground[i] == m_G && g.m_Wall[i] == -1;
    // The overworld is square: the window's far ends are bounded by the other side.
    m_X0 = m_X - m_R < -5 ? 0 : m_X - m_R + 6;
    m_X1 = std::min(m_X + m_R - 6, g.m_SizeY);
    m_Y0 = m_Y - m_R < -5 ? 0 : m_Y - m_R + 6;
    m_Y1 = std::min(m_Y + m_R - 6, g.m_SizeX);
    if (count >= divisor)
        Patches(count / divisor, dino);
    Blocks(dino);
}

void c_Biome::Patches(int count, bool dino)
{
    // An empty window leaves no room to draw in.
    if (m_X1 <= m_X0 || m_Y1 <= m_Y0)
        return;
    for (int p = 0; p < count; p++)
    {
        int px = Draw();
        int py = Draw();
        Draw(); // the half-width, 2 whatever it draws
        int hy = Draw();
        px = px % (m_X1 - m_X0) + m_X0;
        py = py % (m_Y1 - m_Y0) + m_Y0;
        int rows = hy % 2 + 5;
        for (int x = px - 2; x <= px + 2; x++)
        {
            Draw();
            for (int y = py - rows / 2; y < py - rows / 2 + rows; y++)
                Raise(x, y, dino);
        }
    }
}

// Floor division, for the block's columns left of its centre.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Blocks until no test area of the drawn size fits in the window. The test
// areas draw nothing, so each pass answers them from a table of sums of the
// cells that bar a block (a wall or water) over the window.
void c_Biome::Blocks(bool dino)
{
    c_MapGenerator& g = m_Gen;
    int w = g.m_SizeX;
    int h = g.m_SizeY;
    int fruitless = 0;
    std::vector<s_Cell> candidates;
    // The table spans every test area of the window that lies on the map; it
    // is built once and read again where a block raised its cliffs.
    int left = std::max(m_X0 - 2, 0);
    int right = std::min(m_X1 + 6, w - 1);
    int top = std::max(m_Y0 - 2, 0);
    int bottom = std::min(m_Y1 + 7, h - 1);
    bool window = left <= right && top <= bottom;
    auto barring = [&](int x, int y) {
        size_t cell = g.Index(x, y);
        return g.m_Wall[cell] != -1 || m_Tiles.IsWater(g.m_Ground[cell]);
    };
    c_CellSum bars;
    if (window && m_X1 >= m_X0)
        bars.Build(w, h, left, top, right, bottom, barring);
    for (;;)
    {
        int a = Draw() % 3;
        int b = Draw() % 3;
        if (m_X1 < m_X0)
            return;
        candidates.clear();
        if (window)
            for (int x = m_X0; x <= m_X1; x++)
                for (int y = m_Y0; y <= m_Y1; y++)
                {
                    if (x - 2 < 0 || x + a + 4 >= w || y - 2 < 0 || y + b + 5 >= h)
                        continue;
                    if (bars.Count(x - 2, y - 2, x + a + 4, y + b + 5) == 0)
                        candidates.push_back({x, y});
                }
        if (candidates.empty())
            return;
        int bx = candidates[Draw() % (int)candidates.size()].x;
        int by = candidates[Draw() % (int)candidates.size()].y;
        bool raised = false;
        for (int x = bx + FloorHalf(-2 - a); x <= bx + FloorHalf(a + 3); x++)
            for (int y = by; y <= by + b + 3; y++)
                raised = Raise(x, y, dino) || raised;
        if (raised)
            bars.Update(bx + FloorHalf(-2 - a), by, bx + FloorHalf(a + 3), by + b + 3, barring);
        fruitless = raised ? 0 : fruitless + 1;
        if (fruitless >= k_MaxFruitlessBlockPasses)
        {
            g.BoundHit("mountain blocks");
            return;
        }
    }
}

// A pond of inland water in the middle of the sand, ringed by grass, where
// planks wash up.
void Oasis(c_MapGenerator& gen, const s_TerrainTiles& tiles)
{
    int w = gen.m_SizeX;
    int h = gen.m_SizeY;
    if (w < 21 || h < 21)
        return;
    auto sand = [&](int x, int y) { return gen.m_Ground[gen.Index(x, y)] == k_Desert; };
    std::vector<s_Cell> centres;
    for (int k = 10; k < w - 10; k++)
        for (int l = 10; l < h - 10; l++)
            if (sand(k, l) && sand(k - 5, l) && sand(k + 5, l) && sand(k, l - 5) && sand(k, l + 5))
                centres.push_back({k, l});
    if (centres.empty())
        return;
    s_Cell centre = centres[Draw() % (int)centres.size()];
    int ox = centre.x;
    int oy = centre.y;
    int n = (Draw() % 3 + 5) / 2;
    int t = Draw() % 3 + 2;
    for (int x = ox - n; x <= ox + n - 1; x++)
    {
        int y0 = oy - t / 2 + Draw() % t;
        for (int y = y0; y <= y0 + t - 1; y++)
            if (gen.Inside(x, y))
                gen.m_Ground[gen.Index(x, y)] = tiles.water[0];
    }
    gen.CleanupFloor(k_OasisGrass, false);
    for (int k = ox - 10; k <= ox + 9; k++)
        for (int c = oy - 10; c <= oy + 9; c++)
        {
            if (!gen.Inside(k, c) || gen.m_Ground[gen.Index(k, c)] != tiles.water[0])
                continue;
            for (int x = k - 2; x <= k + 2; x++)
                for (int y = c - 2; y <= c + 2; y++)
                    if (gen.Inside(x, y) && gen.m_Ground[gen.Index(x, y)] != tiles.water[0])
                        gen.m_Ground[gen.Index(x, y)] = k_OasisGrass;
        }
    for (int i = 0; i < k_OasisSpawns; i++)
        gen.AddObjectSpawn(k_OasisObject, ox - n - 1, oy - t / 2 - 1, ox + n + 1, oy + t / 2 + 1, false);
}

const s_BiomeSizes* Sizes()
{
    int size = WorldSize();
    return size >= 0 && size <= 2 ? &k_BiomeSizes[size] : nullptr;
}

bool ForceDesert() { return g_GameData && g_GameData->GetForceDesert(); }
bool ForceSnow() { return g_GameData && g_GameData->GetForceSnow(); }
bool ForceDino() { return g_GameData && g_GameData->GetForceDino(); }
}

void c_MapGenerator::DrawBiomeDisc(int x, int y, int radius, int ground, bool skipWater)
{
    s_TerrainTiles tiles;
    if (ReadTerrainTiles(*this, tiles))
        c_Biome(*this, tiles, x, y, radius, ground).Disc(skipWater);
}

void c_MapGenerator::DrawMountainBand(int x, int y, int radius)
{
    s_TerrainTiles tiles;
    if (ReadTerrainTiles(*this, tiles))
        c_Biome(*this, tiles, x, y, radius, -1).Band();
}

void c_MapGenerator::RaiseMountainBlocks(int x, int y, int radius, int ground, int divisor, bool dinosaurs)
{
    s_TerrainTiles tiles;
    if (ReadTerrainTiles(*this, tiles) && divisor > 0)
        c_Biome(*this, tiles, x, y, radius, ground).MountainBlocks(divisor, dinosaurs);
}

void c_MapGenerator::FeatureDesert()
{
    s_TerrainTiles tiles;
    const s_BiomeSizes* sizes = Sizes();
    if (!sizes || !ReadTerrainTiles(*this, tiles))
        return;
    m_DesertRadius = sizes->desertBase + Draw() % sizes->desertSpread;
    if (Draw() % 100 >= sizes->chance && !ForceDesert())
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    std::vector<s_Cell> centres;
    for (int x = 0; x < w; x++)
        AddBorderCell(*this, tiles, x, h - 1, centres);
    for (int y = h / 2; y < h; y++)
    {
        AddBorderCell(*this, tiles, 0, y, centres);
        AddBorderCell(*this, tiles, w - 1, y, centres);
    }
    if (centres.empty())
        return;
    s_Cell centre = centres[Draw() % (int)centres.size()];
    m_DesertX = centre.x;
    m_DesertY = centre.y;
    DrawBiomeDisc(centre.x, centre.y, m_DesertRadius, k_Desert, false);
    if (WorldType() != 1 && !HasSide(*this, 1) && !HasSide(*this, 2) && !HasSide(*this, 3))
        DrawMountainBand(centre.x, centre.y, m_DesertRadius);
    if (Draw() % 2 == 0)
        Oasis(*this, tiles);
}

void c_MapGenerator::FeatureSnow()
{
    s_TerrainTiles tiles;
    const s_BiomeSizes* sizes = Sizes();
    if (!sizes || !ReadTerrainTiles(*this, tiles))
        return;
    int radius = sizes->snowBase + Draw() % sizes->snowSpread;
    if (!(Draw() % 100 < sizes->chance || ForceSnow()))
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    std::vector<s_Cell> centres;
    for (int x = 0; x < w; x++)
        AddBorderCell(*this, tiles, x, 0, centres);
    for (int y = 0; y < h / 2; y++)
    {
        AddBorderCell(*this, tiles, 0, y, centres);
        AddBorderCell(*this, tiles, w - 1, y, centres);
    }
    if (centres.empty())
        return;
    s_Cell centre = centres[Draw() % (int)centres.size()];
    DrawBiomeDisc(centre.x, centre.y, radius, k_Snow, false);
    if (WorldType() != 1 && !HasSide(*this, 0) && !HasSide(*this, 1) && !HasSide(*this, 3))
        DrawMountainBand(centre.x, centre.y, radius);
    RaiseMountainBlocks(centre.x, centre.y, radius, k_Snow, 120, false);
}

void c_MapGenerator::FeatureDino()
{
    s_TerrainTiles tiles;
    const s_BiomeSizes* sizes = Sizes();
    if (WorldType() == 1 || !sizes || !ReadTerrainTiles(*this, tiles))
        return;
    int radius = sizes->dinoBase + Draw() % sizes->dinoSpread;
    if (!(Draw() % 100 < sizes->chance || ForceDino()))
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    std::vector<s_Cell> centres;
    if (h >= 17 && w >= 11)
        for (int x = 5; x < w - 5; x++)
            for (int y = 8; y < h - 8; y++)
            {
                int level = CalculateRegionLevelUnclamped(x, y);
                int ground = m_Ground[Index(x, y)];
                if ((level == 4 || level == 5) && (ground == 0 || ground == 20))
                    centres.push_back({x, y});
            }
    if (centres.empty())
        return;
    s_Cell centre = centres[Draw() % (int)centres.size()];
    DrawBiomeDisc(centre.x, centre.y, radius, k_Dino, true);
    DrawMountainBand(centre.x, centre.y, radius);
    RaiseMountainBlocks(centre.x, centre.y, radius, k_Dino, 100, true);
}
