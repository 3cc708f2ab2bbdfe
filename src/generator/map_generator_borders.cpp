// The overworld's frame: cliffs or edge sea around it (step 7) and the
// blockers on its outer cells that the frame leaves open (step 18).
#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"

namespace
{
const int k_EdgeBlocker = 110000060;
}

// The frame is decided per edge cell from the ground: water becomes edge sea two cells deep, land
// gets cliffs, six rows deep at the top and three cells on the other sides.
void c_MapGenerator::GenerateBorders()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    // Reads the ground without a bounds check, so callers must pass a cell on the map; the writing
    // helpers below test each cell themselves.
    auto water = [&](int x, int y) { return tiles.IsWater(m_Ground[Index(x, y)]); };
    auto sea = [&](int x, int y) {
        if (Inside(x, y))
            m_Ground[Index(x, y)] = tiles.water[3];
    };
    auto cliff = [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; y++)
            if (Inside(x, y))
                m_Wall[Index(x, y)] = tiles.wall;
    };
    auto cliffRow = [&](int x0, int x1, int y) {
        for (int x = x0; x <= x1; x++)
            if (Inside(x, y))
                m_Wall[Index(x, y)] = tiles.wall;
    };
    for (int x = 0; x < w; x++)
    {
        if (water(x, 0))
            sea(x, 0), sea(x, 1);
        else
            cliff(x, 0, 5);
        if (water(x, h - 1))
            sea(x, h - 1), sea(x, h - 2);
        else
            cliff(x, h - 3, h - 1);
    }
    // Sea changes only the ground, so cliffs raised by the loop above stay near the corners: with
    // land at (0, 0), column 0 keeps its wall in rows 0 to 5 even where this loop finds water.
    for (int y = 0; y < h; y++)
    {
        if (water(0, y))
            sea(0, y), sea(1, y);
        else
            cliffRow(0, 2, y);
        if (water(w - 1, y))
            sea(w - 1, y), sea(w - 2, y);
        else
            cliffRow(w - 3, w - 1, y);
    }
    // Where a coast meets the edge the cliff runs one cell onto the water.
    auto landAt = [&](int x, int y) { return Inside(x, y) && !water(x, y); };
    // The tests read ground while only walls are written, so the cliff cannot creep further: with
    // land at x = 9 and water at 10 and 11, only column 10 is closed.
    for (int x = 0; x < w; x++)
    {
        if (water(x, 0) && (landAt(x + 1, 0) || landAt(x - 1, 0)))
            cliff(x, 0, 5);
        if (water(x, h - 1) && (landAt(x + 1, h - 1) || landAt(x - 1, h - 1)))
            cliff(x, h - 3, h - 1);
    }
    // Row 0 is left out because the test reads the cell above.
    for (int y = h - 1; y >= 1; y--)
    {
        if (water(0, y) && !water(0, y - 1))
            cliffRow(0, 2, y);
        if (water(w - 1, y) && !water(w - 1, y - 1))
            cliffRow(w - 3, w - 1, y);
    }
}

// Needs the finished walls of GenerateBorders, since the side columns are tested against them.
void c_MapGenerator::GenerateBlockBorders()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    auto water = [&](int x, int y) { return tiles.IsWater(m_Ground[Index(x, y)]); };
    auto block = [&](int x, int y) {
        if (Inside(x, y))
            m_Deco[Index(x, y)] = k_EdgeBlocker;
    };
    // Land here is blocked three cells deep whether or not a cliff stands on it.
    for (int x = 0; x < w; x++)
    {
        if (!water(x, 0))
            block(x, 0), block(x, 1), block(x, 2);
        if (!water(x, h - 1))
            block(x, h - 1), block(x, h - 2), block(x, h - 3);
    }
    // A cliff on the outermost cell already closes the side, so only land without one gets
    // blockers, two cells deep.
    for (int y = 0; y < h; y++)
    {
        if (!water(0, y) && m_Wall[Index(0, y)] != tiles.wall)
            block(0, y), block(1, y);
        if (!water(w - 1, y) && m_Wall[Index(w - 1, y)] != tiles.wall)
            block(w - 1, y), block(w - 2, y);
    }
}
