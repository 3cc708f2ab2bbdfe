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
// Per group, the cells (bit 5r + c) stored 1 and stored 0.
struct s_SpikeMasks
{
    uint32_t ones[4] = {};
    uint32_t zeros[4] = {};

    explicit s_SpikeMasks(const int groups[4][4][5])
    {
        for (int g = 0; g < 4; g++)
            for (int r = 0; r < 4; r++)
                for (int c = 0; c < 5; c++)
                {
                    int v = groups[g][r][c];
                    if (v == 1)
                        ones[g] |= 1u << (5 * r + c);
                    else if (v == 0)
                        zeros[g] |= 1u << (5 * r + c);
                }
    }

    void Open(int combination, bool open[4][5]) const
    {
        uint32_t cells = 0;
        for (int g = 0; g < 4; g++)
            cells |= (combination >> g) & 1 ? ones[g] : zeros[g];
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
                open[r][c] = (cells >> (5 * r + c)) & 1;
    }
};
}

void c_MapGenerator::SpikeOpenGrid(const int groups[4][4][5], int combination, bool open[4][5])
{
    s_SpikeMasks(groups).Open(combination, open);
}

bool c_MapGenerator::SpikeLayoutPasses(const int groups[4][4][5])
{
    s_SpikeMasks masks(groups);
    int counter = 0;
    int previous = 0;
    int opening = 0;
    for (int s = 0; s < 16; s++)
    {
        bool open[4][5];
        masks.Open(k_Combinations[s], open);
        for (int c = 0; c < 5; c++)
            CalculateLabyrinthPath(open, -1, -1, 0, c, counter);
        // The counter only grows: past one path the layout cannot pass.
        if (counter > 1)
            return false;
        if (counter == 1 && previous == 0)
            opening = s;
        previous = counter;
    }
    return counter == 1 && k_WantedStep[opening];
}

bool c_MapGenerator::DrawSpikeLayout(int groups[4][4][5])
{
    bool taken[4][5] = {};
    for (int g = 0; g < 4; g++)
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
                groups[g][r][c] = -1;
    for (int g = 0; g < 4; g++)
        for (int n = 0; n < 4; n++)
        {
            int r = 0;
            int c = 0;
            int draws = 0;
            do
            {
                if (++draws > k_MaxCellDraws)
                {
                    BoundHit("GenerateLabyrinthSpike cell");
                    return false;
                }
                r = eng::Random::next() % 4;
                c = eng::Random::next() % 5;
            } while (taken[r][c]);
            taken[r][c] = true;
            groups[g][r][c] = eng::Random::next() % 2;
        }
    return true;
}

void c_MapGenerator::GenerateLabyrinthSpike(int groups[4][4][5])
{
    for (int layout = 0; layout < k_MaxLayouts; layout++)
    {
        // A source that cannot find a free cell gives no layout at all.
        if (!DrawSpikeLayout(groups))
            break;
        if (SpikeLayoutPasses(groups))
            return;
        if (layout == k_MaxLayouts - 1)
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
    if (!open[r][c])
        return;
    if (r == 3)
    {
        counter++;
        return;
    }
    bool above = r > 0 && open[r - 1][c];
    bool below = open[r + 1][c];
    bool left = c > 0 && open[r][c - 1];
    bool right = c < 4 && open[r][c + 1];
    int e = above + below + left + right;
    bool start = pr == -1;
    if (e > 2 || (start && e == 2))
    {
        counter = k_Fork;
        return;
    }
    if (!start && e == 1)
        return;
    if (pr != r + 1)
        CalculateLabyrinthPath(open, r, c, r + 1, c, counter);
    if (r > 0 && r != pr + 1)
        CalculateLabyrinthPath(open, r, c, r - 1, c, counter);
    if (c < 4 && pc != c + 1)
        CalculateLabyrinthPath(open, r, c, r, c + 1, counter);
    if (c > 0 && c != pc + 1)
        CalculateLabyrinthPath(open, r, c, r, c - 1, counter);
}
