// Patches of special ground: the plain patches and the start camp (step 8),
// lava pools in dinosaur land (step 8), clay in the middle rings and sulfur in
// the outer ones (step 10).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"

namespace
{
const int k_Plain = 0;
const int k_Patch = 20;
const int k_Dino = 41;
const int k_Clay = 50;
const int k_Snow = 52;
const int k_Sulfur = 53;
const int k_Lava = 54;
const int k_Fence = 900;
const int k_MaxPatchFailures = 500;
// The clay guard: clay already near a new patch counts against it.
const int k_ClayGuard = 500;
// Candidates drawn for one sulfur patch before the outer rings count as full.
const int k_MaxSulfurDraws = 500;

struct s_Cell
{
    int x, y;
};

// Rows y - n/2 + r to y - n/2 + r + n - 1 of each column, r drawn per column.
template <class Cover>
void DrawColumns(int x0, int x1, int y, int n, Cover cover)
{
    for (int x = x0; x <= x1; x++)
    {
        int top = y - n / 2 + Draw() % n;
        for (int row = top; row < top + n; row++)
            cover(x, row);
    }
}

// A patch may not start where ground 20 lies within six cells.
bool NearPatch(const c_MapGenerator& gen, int x, int y)
{
    for (int i = std::max(x - 6, 0); i <= std::min(x + 6, gen.m_SizeX - 1); i++)
        for (int j = std::max(y - 6, 0); j <= std::min(y + 6, gen.m_SizeY - 1); j++)
            if (gen.m_Ground[gen.Index(i, j)] == k_Patch)
                return true;
    return false;
}

// Plain or snow ground that is neither water nor reserved.
bool PatchGround(const c_MapGenerator& gen, const s_TerrainTiles& tiles, size_t cell)
{
    int ground = gen.m_Ground[cell];
    return !tiles.IsWater(ground) && !gen.m_Reserved[cell] && (ground == k_Plain || ground == k_Snow);
}

void PlainPatches(c_MapGenerator& gen, const s_TerrainTiles& tiles)
{
    static const int k_Patches[3] = {92, 136, 198};
    int size = WorldSize();
    int patches = size >= 0 && size <= 2 ? k_Patches[size] : 0;
    if (gen.m_OceanSideCount > 0)
        patches = patches * 3 / 4;
    int w = gen.m_SizeX;
    int h = gen.m_SizeY;
    int failures = 0;
    while (patches > 0 && failures < k_MaxPatchFailures)
    {
        int x = Draw() % w;
        int y = Draw() % h;
        bool central = x > w / 2 - 7 && x < w / 2 + 7 && y > h / 2 - 7 && y < h / 2 + 7;
        if (!PatchGround(gen, tiles, gen.Index(x, y)) || central || NearPatch(gen, x, y))
        {
            failures++;
            continue;
        }
        int columns = Draw() % 8 + 4;
        int rows = Draw() % 6 + 4;
        DrawColumns(x, x + columns - 1, y, rows, [&](int cx, int cy) {
            if (gen.Inside(cx, cy) && PatchGround(gen, tiles, gen.Index(cx, cy)))
                gen.m_Ground[gen.Index(cx, cy)] = k_Patch;
        });
        patches--;
    }
}

// The same camp on every overworld: ground 20 under the entry, a fence ring
// open in the middle of each side, and the first things to pick up.
void StartCamp(c_MapGenerator& gen, const s_TerrainTiles& tiles)
{
    int ex = gen.m_EntryX;
    int ey = gen.m_EntryY;
    auto at = [&](int x, int y, auto apply) {
        if (gen.Inside(x, y))
            apply(gen.Index(x, y));
    };
    for (int x = ex - 1; x <= ex + 1; x++)
        for (int y = ey - 1; y <= ey + 1; y++)
            at(x, y, [&](size_t c) { gen.m_Ground[c] = k_Patch, gen.m_NoMonster[c] = 1; });
    for (int x = ex - 2; x <= ex + 2; x++)
        for (int y = ey - 2; y <= ey + 2; y++)
        {
            bool ring = x == ex - 2 || x == ex + 2 || y == ey - 2 || y == ey + 2;
            bool middle = x == ex || y == ey;
            if (ring && !middle)
                at(x, y, [&](size_t c) { gen.m_Deco[c] = k_Fence; });
        }
    at(ex, ey, [&](size_t c) { gen.m_NoObject[c] = 1; });
    for (int x = ex - 2; x <= ex + 2; x++)
        for (int y = ey - 2; y <= ey + 2; y++)
            if (x == ex - 2 || x == ex + 2 || y == ey - 2 || y == ey + 2)
                at(x, y, [&](size_t c) { gen.m_Ground[c] = tiles.ground, gen.m_NoMonster[c] = gen.m_NoObject[c] = 1; });
    for (const s_Cell& cell : {s_Cell{ex - 3, ey}, s_Cell{ex + 3, ey}, s_Cell{ex, ey - 3}, s_Cell{ex, ey + 3}})
        at(cell.x, cell.y, [&](size_t c) { gen.m_NoMonster[c] = 1; });
    for (int x = ex - 3; x <= ex + 3; x++)
        for (int y = ey - 3; y <= ey + 3; y++)
            if (x == ex - 3 || x == ex + 3 || y == ey - 3 || y == ey + 3)
                at(x, y, [&](size_t c) { gen.m_NoObject[c] = 1; });
    struct
    {
        int object, count, dx, dy;
        bool posRandom;
    } const pickups[] = {{4201, 2, 1, 1, true}, {4200, 3, 7, 5, true}, {4206, 2, 10, 10, false}, {4207, 1, 8, 8, false}};
    for (const auto& pickup : pickups)
        for (int i = 0; i < pickup.count; i++)
            gen.AddObjectSpawn(pickup.object, ex - pickup.dx, ey - pickup.dy, ex + pickup.dx, ey + pickup.dy,
                               pickup.posRandom);
}

// Cells of columns and rows 10 to side - 11 whose 5 x 5 square holds only
// plain, patch or sea ground, none of it reserved. The squares draw nothing,
// so they are answered from the barred cells: first any bar in five of a row,
// then in five of those down a column, a whole row at a time.
template <class Accept>
std::vector<s_Cell> OpenCandidates(const c_MapGenerator& gen, const s_TerrainTiles& tiles, Accept accept)
{
    std::vector<s_Cell> cells;
    int w = gen.m_SizeX;
    int h = gen.m_SizeY;
    if (w < 21 || h < 21)
        return cells;
    size_t stride = (size_t)w;
    std::vector<uint8_t> across((size_t)w * (size_t)h, 0);
    std::vector<uint8_t> bars((size_t)w);
    for (int y = 0; y < h; y++)
    {
        const int32_t* ground = gen.m_Ground + gen.Index(0, y);
        const uint8_t* reserved = gen.m_Reserved + gen.Index(0, y);
        for (int x = 0; x < w; x++)
            bars[(size_t)x] = reserved[x] || !(ground[x] == k_Plain || ground[x] == k_Patch || tiles.IsOcean(ground[x]));
        uint8_t* row = &across[(size_t)y * stride];
        for (int x = 2; x < w - 2; x++)
            row[x] = bars[(size_t)x - 2] | bars[(size_t)x - 1] | bars[(size_t)x] | bars[(size_t)x + 1] | bars[(size_t)x + 2];
    }
    // The candidates are found row by row and then placed column by column,
    // as the draws take them: each column's count gives where it starts.
    std::vector<uint8_t> open((size_t)w * (size_t)h, 0);
    std::vector<size_t> starts((size_t)w + 1, 0);
    for (int y = 10; y <= h - 11; y++)
    {
        const uint8_t* above2 = &across[(size_t)(y - 2) * stride];
        uint8_t* row = &open[(size_t)y * stride];
        for (int x = 10; x <= w - 11; x++)
        {
            row[x] = !(above2[x] | above2[x + stride] | above2[x + 2 * stride] | above2[x + 3 * stride] |
                       above2[x + 4 * stride]) &&
                     accept(x, y);
            starts[(size_t)x + 1] += row[x];
        }
    }
    for (int x = 0; x < w; x++)
        starts[(size_t)x + 1] += starts[(size_t)x];
    cells.resize(starts[(size_t)w]);
    for (int y = 10; y <= h - 11; y++)
    {
        const uint8_t* row = &open[(size_t)y * stride];
        for (int x = 10; x <= w - 11; x++)
            if (row[x])
                cells[starts[(size_t)x]++] = {x, y};
    }
    return cells;
}

// A cell of the map inside its two outer rings, not reserved, whose plain,
// patch or sea ground takes the new ground.
void Paint(c_MapGenerator& gen, const s_TerrainTiles& tiles, int x, int y, int ground)
{
    if (x < 2 || x >= gen.m_SizeX - 2 || y < 2 || y >= gen.m_SizeY - 2)
        return;
    size_t cell = gen.Index(x, y);
    int old = gen.m_Ground[cell];
    if (!gen.m_Reserved[cell] && (old == k_Plain || old == k_Patch || tiles.IsOcean(old)))
        gen.m_Ground[cell] = ground;
}

int UnusedCandidate(c_MapGenerator& gen, const char* loop, const std::vector<uint8_t>& used)
{
    return DrawUntil(gen, loop, (int)used.size(), [&](int i) { return !used[i]; });
}
}

void c_MapGenerator::GenerateGround()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    PlainPatches(*this, tiles);
    if (m_TemplateID == 0)
        StartCamp(*this, tiles);
    CleanupFloor(k_Patch, false);
}

void c_MapGenerator::GenerateLava()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int pools = Draw() % 3 + 3;
    if (m_SizeX <= 10 || m_SizeY <= 10)
        return;
    std::vector<s_Cell> cells;
    for (int x = 5; x <= m_SizeX - 6; x++)
        for (int y = 5; y <= m_SizeY - 6; y++)
            if (m_Ground[Index(x, y)] == k_Dino)
                cells.push_back({x, y});
    if (cells.empty())
        return;
    static const int k_Start[5] = {-1, -1, -2, -2, -3};
    static const int k_Width[5] = {2, 2, 4, 4, 6};
    for (int p = 0; p < pools; p++)
    {
        s_Cell at = cells[Draw() % (int)cells.size()];
        int c = Draw() % 5;
        int k = Draw() % 4;
        DrawColumns(at.x + k_Start[c], at.x + k_Start[c] + k_Width[c] - 1, at.y, k + 2, [&](int x, int y) {
            if (Inside(x, y) && m_Ground[Index(x, y)] == k_Dino)
                m_Ground[Index(x, y)] = k_Lava;
        });
    }
    CleanupFloor(k_Lava, false);
}

void c_MapGenerator::GenerateClay()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int size = WorldSize();
    int patches = size == 0 ? 4 + Draw() % 2 : size == 1 ? 5 + Draw() % 3 : size == 2 ? 9 + Draw() % 4 : 0;
    // The ring table gives the region level of a cell of the map.
    std::vector<s_Cell> cells = OpenCandidates(*this, tiles, [&](int x, int y) {
        int level = Ring(x, y);
        return level == 3 || level == 4;
    });
    int count = std::min(patches, (int)cells.size());
    std::vector<uint8_t> used(cells.size(), 0);
    int guard = 0;
    for (int made = 0; made < count && guard < k_ClayGuard; made++)
    {
        int index = UnusedCandidate(*this, "GenerateClay candidates", used);
        s_Cell at = cells[index];
        int g = Draw();
        int h = Draw();
        for (int i = std::max(at.x - 20, 0); i <= std::min(at.x + 20, m_SizeX - 1); i++)
            for (int j = std::max(at.y - 20, 0); j <= std::min(at.y + 20, m_SizeY - 1); j++)
                guard += m_Ground[Index(i, j)] == k_Clay;
        int half = (6 + g % 6) / 2;
        DrawColumns(at.x - half, at.x + half - 1, at.y, h % 5 + 6,
                    [&](int x, int y) { Paint(*this, tiles, x, y, k_Clay); });
        used[index] = 1;
        guard++;
    }
    if (guard == k_ClayGuard)
        SendProtectionCounter("GenerateClay");
    CleanupFloor(k_Clay, false);
}

void c_MapGenerator::GenerateSulfur()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int size = WorldSize();
    int patches = size == 0 ? 3 + Draw() % 3 : size == 1 ? 4 + Draw() % 4 : size == 2 ? 8 + Draw() % 6 : 0;
    std::vector<s_Cell> cells = OpenCandidates(*this, tiles, [](int, int) { return true; });
    int count = std::min(patches, (int)cells.size());
    std::vector<uint8_t> used(cells.size(), 0);
    int w = m_SizeX;
    for (int made = 0; made < count; made++)
    {
        bool placed = false;
        for (int draws = 0; draws < k_MaxSulfurDraws && !placed; draws++)
        {
            int index = UnusedCandidate(*this, "GenerateSulfur candidates", used);
            s_Cell at = cells[index];
            int columns = Draw() % 6 + 6;
            int rows = Draw() % 5 + 6;
            int middle = at.x + columns / 2;
            bool outer = middle >= 5 && middle <= w - 5 && at.y >= 5 && at.y <= w - 5 &&
                         CalculateRegionLevelUnclamped(middle, at.y) >= 6;
            if (!outer)
                continue;
            DrawColumns(at.x, at.x + columns - 1, at.y, rows,
                        [&](int x, int y) { Paint(*this, tiles, x, y, k_Sulfur); });
            used[index] = 1;
            placed = true;
        }
        // No candidate left in the outer rings: the rest of the patches go.
        if (!placed)
        {
            SendProtectionCounter("GenerateSulfur");
            break;
        }
    }
    CleanupFloor(k_Sulfur, false);
}
