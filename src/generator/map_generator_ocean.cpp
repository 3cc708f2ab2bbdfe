// The sea along one, two or all four sides of the overworld and the dark water
// beyond it (step 0). Both draw into the ground layer only.
#include <algorithm>

#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"

namespace
{
// A rectangle of cells [x0, x1) x [y0, y1).
struct s_Strip
{
    int x0, x1, y0, y1;
};

s_Strip OceanStrip(int side, int count, int worldSize, int w, int h)
{
    s_Strip strip = {0, w, 0, h};
    bool third = count == 2;
    bool small = worldSize == 0;
    if (side == 0)
        strip.y1 = third ? h / 3 : small ? 2 * h / 5 : 13 * h / 30;
    else if (side == 1)
        strip.x0 = third ? 2 * w / 3 : small ? 3 * w / 5 : 17 * w / 30;
    else if (side == 2)
        strip.y0 = third ? 2 * h / 3 : small ? 3 * h / 5 : 17 * h / 30;
    else
        strip.x1 = third ? w / 3 : small ? 2 * w / 5 : 14 * w / 30;
    return strip;
}

// The quarter of the map along the side.
s_Strip DarkStrip(int side, int w, int h)
{
    s_Strip strip = {0, w, 0, h};
    if (side == 0)
        strip.y1 = h / 4;
    else if (side == 1)
        strip.x0 = 3 * w / 4;
    else if (side == 2)
        strip.y0 = 3 * h / 4;
    else
        strip.x1 = w / 4;
    return strip;
}

void Fill(c_MapGenerator& gen, const s_Strip& strip, int tile)
{
    for (int x = std::max(strip.x0, 0); x < std::min(strip.x1, gen.m_SizeX); x++)
        for (int y = std::max(strip.y0, 0); y < std::min(strip.y1, gen.m_SizeY); y++)
            gen.m_Ground[gen.Index(x, y)] = tile;
}

// The coast walk along the strip's inner edge: where the cell beyond the edge
// holds `beyond`, a run of up to `limit` cells from the edge into the strip
// gets `restore` back; the run's length wanders by one away from the corners.
void WalkCoast(c_MapGenerator& gen, int side, const s_Strip& strip, int beyond, int restore, int limit)
{
    int w = gen.m_SizeX;
    int h = gen.m_SizeY;
    bool across = side == 0 || side == 2;
    int from = across ? strip.x0 : strip.y0;
    int to = across ? strip.x1 : strip.y1;
    int r = 3;
    for (int i = from; i < to; i++)
    {
        int x = 0, y = 0, dx = 0, dy = 0;
        bool away = false;
        if (side == 0)
        {
            x = i, y = strip.y1 - 1, dy = -1;
            away = x >= 4 && x < w - 4 && strip.y1 >= 8 && strip.y1 <= h - 4;
        }
        else if (side == 2)
        {
            x = i, y = strip.y0, dy = 1;
            away = x >= 4 && x < w - 4 && strip.y0 >= 7 && strip.y0 < h - 4;
        }
        else if (side == 3)
        {
            x = strip.x1 - 1, y = i, dx = -1;
            away = x >= 4 && strip.x1 <= w - 4 && y >= 7 && y < h - 4;
        }
        else
        {
            x = strip.x0, y = i, dx = 1;
            away = x >= 4 && strip.x0 < w - 4 && y >= 7 && y < h - 4;
        }
        if (!gen.Inside(x, y) || !gen.Inside(x - dx, y - dy) || gen.m_Ground[gen.Index(x - dx, y - dy)] != beyond)
            continue;
        if (away)
            r += Draw() % 3 - 1;
        int n = std::min(r, limit);
        for (int k = 0; r >= 1 && k < n; k++)
            if (gen.Inside(x + k * dx, y + k * dy))
                gen.m_Ground[gen.Index(x + k * dx, y + k * dy)] = restore;
        r = n < 0 ? 0 : n;
    }
}

bool HasSide(const c_MapGenerator& gen, int side)
{
    for (int i = 0; i < gen.m_OceanSideCount && i < 4; i++)
        if (gen.m_OceanSides[i] == side)
            return true;
    return false;
}
}

void c_MapGenerator::GenerateOcean(bool allSides)
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    for (int32_t& side : m_OceanSides)
        side = -1;
    m_OceanSideCount = allSides ? 4 : 1 + Draw() % 2;
    for (int i = 0; i < m_OceanSideCount; i++)
    {
        // The sides already taken are left out: drawn again until a new one comes.
        int side = DrawUntil(*this, "GenerateOcean sides", 4, [&](int s) { return !HasSide(*this, s); });
        for (int s = 0; HasSide(*this, side) && s < 4; s++)
            side = s;
        m_OceanSides[i] = side;
    }
    int size = WorldSize();
    for (int i = 0; i < m_OceanSideCount; i++)
        Fill(*this, OceanStrip(m_OceanSides[i], m_OceanSideCount, size, m_SizeX, m_SizeY), tiles.water[1]);
    for (int i = 0; i < m_OceanSideCount; i++)
        WalkCoast(*this, m_OceanSides[i], OceanStrip(m_OceanSides[i], m_OceanSideCount, size, m_SizeX, m_SizeY),
                  tiles.ground, tiles.ground, 10);
    CleanupFloor(tiles.water[1], false);
    CleanupFloor(0, false);
}

void c_MapGenerator::GenerateDarkWater()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int dark = tiles.water[2];
    if (m_OceanSideCount == 4)
    {
        int cx = m_SizeX / 2;
        int cy = m_SizeY / 2;
        int first = (int)(m_SizeX * (WorldSize() == 0 ? 0.38 : 0.42));
        // A ring whose every point lies off the map draws nothing, and a full
        // ring draws no random numbers: the rings beyond the corners are left.
        long long fx = std::max(cx, m_SizeX - 1 - cx);
        long long fy = std::max(cy, m_SizeY - 1 - cy);
        long long corner = fx * fx + fy * fy;
        for (int r = first; r <= first + 3; r++)
            DrawRing(m_Ground, cx, cy, r, dark, false, true, true, -2 * m_SizeX);
        for (int r = first + 4; r <= 2 * m_SizeX - 1; r++)
        {
            if ((long long)(r - 2) * (r - 2) > corner)
                break;
            DrawRing(m_Ground, cx, cy, r, dark, false, true, false, 2 * m_SizeX);
        }
    }
    else
    {
        for (int i = 0; i < m_OceanSideCount && i < 4; i++)
        {
            int side = m_OceanSides[i];
            s_Strip strip = DarkStrip(side, m_SizeX, m_SizeY);
            Fill(*this, strip, dark);
            WalkCoast(*this, side, strip, tiles.water[1], tiles.water[1], side == 0 ? 5 : 10);
        }
    }
    CleanupFloor(dark, false);
}
