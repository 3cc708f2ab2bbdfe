// The spike puzzle of a castle basement: four lever groups of four spikes on
// a field of 4 x 5 cells, drawn until exactly one lever combination opens a
// single-file path across, and that combination has one or two levers in
// their stored state.
#include <cstdint>

#include "engine/clock.h"
#include "generator/map_generator.h"

namespace
{
// The lever combinations in the order they are tried (bit g: group g shows
// its stored states).
const int k_Combinations[16] = {15, 7, 11, 3, 13, 5, 9, 1, 14, 6, 10, 2, 12, 4, 8, 0};
// The steps of that order whose combination has one or two groups stored.
const bool k_WantedStep[16] = {false, false, false, true,  false, true,  true,  true,
                               false, true,  true,  true,  true,  true,  true,  false};
const int k_Fork = 20;
// About one layout in a thousand passes; a run this long is far past chance.
const int k_MaxLayouts = c_MapGenerator::k_MaxSpikeLayouts;
// A free cell of the field is drawn until one is found.
const int k_MaxCellDraws = 10000;

// A layout known to pass, used when the draws never give one. Each group
// lists its four cells (row, column, stored value).
const int k_FallbackLayout[4][4][3] = {
    {{0, 4, 0}, {1, 3, 0}, {3, 3, 0}, {3, 4, 1}},
    {{1, 0, 1}, {2, 2, 1}, {3, 1, 0}, {3, 2, 1}},
    {{1, 4, 0}, {2, 0, 1}, {2, 3, 1}, {2, 4, 1}},
    {{0, 0, 0}, {0, 2, 0}, {1, 2, 1}, {3, 0, 1}},
};
}

namespace
{
uint32_t Cell(int r, int c) { return 1u << (5 * r + c); }

// Per cell of the field, its up to four neighbours as bits.
struct s_Neighbours
{
    uint32_t of[20] = {};

    s_Neighbours()
    {
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
                of[5 * r + c] = (r > 0 ? Cell(r - 1, c) : 0) | (r < 3 ? Cell(r + 1, c) : 0) |
                                (c > 0 ? Cell(r, c - 1) : 0) | (c < 4 ? Cell(r, c + 1) : 0);
    }
};
const s_Neighbours k_Neighbours;

c_MapGenerator::s_SpikeLayout LayoutOf(const int groups[4][4][5])
{
    c_MapGenerator::s_SpikeLayout layout = {};
    for (int g = 0; g < 4; g++)
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
            {
                int v = groups[g][r][c];
                if (v == 1)
                    layout.ones[g] |= Cell(r, c);
                else if (v == 0)
                    layout.zeros[g] |= Cell(r, c);
            }
    return layout;
}

void GroupsOf(const c_MapGenerator::s_SpikeLayout& layout, int groups[4][4][5])
{
    for (int g = 0; g < 4; g++)
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
                groups[g][r][c] = layout.ones[g] & Cell(r, c) ? 1 : layout.zeros[g] & Cell(r, c) ? 0 : -1;
}

// The open cells in a combination (bit g: group g shows its stored states).
uint32_t OpenCells(const c_MapGenerator::s_SpikeLayout& layout, int combination)
{
    uint32_t cells = 0;
    for (int g = 0; g < 4; g++)
        cells |= (combination >> g) & 1 ? layout.ones[g] : layout.zeros[g];
    return cells;
}
}

void c_MapGenerator::SpikeOpenGrid(const int groups[4][4][5], int combination, bool open[4][5])
{
    uint32_t cells = OpenCells(LayoutOf(groups), combination);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 5; c++)
            open[r][c] = cells & Cell(r, c);
}

bool c_MapGenerator::SpikeLayoutPasses(const int groups[4][4][5]) { return SpikeLayoutPasses(LayoutOf(groups)); }

// The counter only grows, so a layout is refused as soon as it passes one
// path, or its first path opens in a combination not wanted.
bool c_MapGenerator::SpikeLayoutPasses(const s_SpikeLayout& layout)
{
    int counter = 0;
    for (int s = 0; s < 16; s++)
    {
        int previous = counter;
        uint32_t open = OpenCells(layout, k_Combinations[s]);
        for (uint32_t starts = open & 0x1fu; starts; starts &= starts - 1)
        {
            WalkLabyrinthPath(open, -1, __builtin_ctz(starts), counter);
            if (counter > 1)
                return false;
        }
        if (counter == 1 && previous == 0 && !k_WantedStep[s])
            return false;
    }
    return counter == 1;
}

bool c_MapGenerator::DrawSpikeLayout(s_SpikeLayout& layout)
{
    layout = {};
    uint32_t taken = 0;
    for (int g = 0; g < 4; g++)
        for (int n = 0; n < 4; n++)
        {
            uint32_t cell = 0;
            int draws = 0;
            do
            {
                if (++draws > k_MaxCellDraws)
                {
                    BoundHit("GenerateLabyrinthSpike cell");
                    return false;
                }
                int r = eng::Random::next() % 4;
                int c = eng::Random::next() % 5;
                cell = Cell(r, c);
            } while (taken & cell);
            taken |= cell;
            int v = eng::Random::next() % 2;
            if (v == 1)
                layout.ones[g] |= cell;
            else if (v == 0)
                layout.zeros[g] |= cell;
        }
    return true;
}

void c_MapGenerator::GenerateLabyrinthSpike(int groups[4][4][5])
{
    s_SpikeLayout layout;
    for (int attempt = 0; attempt < k_MaxLayouts; attempt++)
    {
        // A source that cannot find a free cell gives no layout at all.
        if (!DrawSpikeLayout(layout))
            break;
        if (SpikeLayoutPasses(layout))
        {
            GroupsOf(layout, groups);
            return;
        }
        if (attempt == k_MaxLayouts - 1)
            BoundHit("GenerateLabyrinthSpike");
    }
    SendProtectionCounter("GenerateLabyrinthSpike");
    FallbackSpikeLayout(groups);
}

void c_MapGenerator::FallbackSpikeLayout(int groups[4][4][5])
{
    for (int g = 0; g < 4; g++)
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
                groups[g][r][c] = -1;
    for (int g = 0; g < 4; g++)
        for (const int(&cell)[3] : k_FallbackLayout[g])
            groups[g][cell[0]][cell[1]] = cell[2];
}

void c_MapGenerator::CalculateLabyrinthPath(const bool open[4][5], int pr, int pc, int r, int c, int& counter)
{
    uint32_t cells = 0;
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 5; b++)
            cells |= open[a][b] ? Cell(a, b) : 0;
    WalkLabyrinthPath(cells, pr < 0 ? -1 : 5 * pr + pc, 5 * r + c, counter);
}

// Single file, the walk has at most one way on from each cell, and it never
// comes back to a cell: at most one step per cell.
void c_MapGenerator::WalkLabyrinthPath(uint32_t open, int from, int to, int& counter)
{
    for (int step = 0; step < 20; step++)
    {
        if (!(open & (1u << to)))
            return;
        if (to >= 15)
        {
            counter++;
            return;
        }
        uint32_t around = open & k_Neighbours.of[to];
        // Open neighbours past the first, and past the second.
        uint32_t second = around & (around - 1);
        uint32_t third = second & (second - 1);
        bool start = from < 0;
        if (third || (start && second))
        {
            counter = k_Fork;
            return;
        }
        if (!start && !second)
            return;
        uint32_t ahead = start ? around : around & ~(1u << from);
        if (!ahead)
            return;
        from = to;
        to = __builtin_ctz(ahead);
    }
}
