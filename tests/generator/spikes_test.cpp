// The castle basement's spike puzzle: the path walk, the acceptance of a
// layout, drawn layouts checked by an independent solver, and the fallback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "generator/map_generator.h"

namespace
{
typedef int t_Groups[4][4][5];

void Clear(t_Groups groups)
{
    for (int g = 0; g < 4; g++)
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
                groups[g][r][c] = -1;
}

// Rows of 'o' (open) and '.' (closed), row 0 first.
int Walk(const std::vector<std::string>& rows)
{
    bool open[4][5];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 5; c++)
            open[r][c] = rows[r][c] == 'o';
    int counter = 0;
    for (int c = 0; c < 5; c++)
        c_MapGenerator::CalculateLabyrinthPath(open, -1, -1, 0, c, counter);
    return counter;
}

// Whether any way of open cells leads from row 0 to row 3 (flood fill).
bool Crosses(const bool open[4][5])
{
    bool seen[4][5] = {};
    std::vector<std::pair<int, int>> todo;
    for (int c = 0; c < 5; c++)
        if (open[0][c])
        {
            seen[0][c] = true;
            todo.push_back({0, c});
        }
    while (!todo.empty())
    {
        auto cell = todo.back();
        todo.pop_back();
        if (cell.first == 3)
            return true;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps)
        {
            int r = cell.first + step[0];
            int c = cell.second + step[1];
            if (r < 0 || r > 3 || c < 0 || c > 4 || seen[r][c] || !open[r][c])
                continue;
            seen[r][c] = true;
            todo.push_back({r, c});
        }
    }
    return false;
}

// Four disjoint groups of four cells, each stored 0 or 1.
void ExpectWellFormed(const t_Groups groups, const std::string& label)
{
    int owners[4][5] = {};
    for (int g = 0; g < 4; g++)
    {
        int cells = 0;
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
            {
                int v = groups[g][r][c];
                EXPECT_TRUE(v >= -1 && v <= 1) << label;
                if (v == -1)
                    continue;
                cells++;
                owners[r][c]++;
            }
        EXPECT_EQ(4, cells) << label << " group " << g;
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 5; c++)
            EXPECT_LE(owners[r][c], 1) << label;
}

// The lever combinations that let the player cross.
std::vector<int> Crossings(const t_Groups groups)
{
    std::vector<int> found;
    for (int k = 0; k < 16; k++)
    {
        bool open[4][5];
        c_MapGenerator::SpikeOpenGrid(groups, k, open);
        if (Crosses(open))
            found.push_back(k);
    }
    return found;
}

// The walk as plain recursion over the grid, cell by cell: the reference the
// walk over bits must match, counter for counter.
void RecursiveWalk(const bool open[4][5], int pr, int pc, int r, int c, int& counter)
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
        counter = 20;
        return;
    }
    if (!start && e == 1)
        return;
    if (pr != r + 1)
        RecursiveWalk(open, r, c, r + 1, c, counter);
    if (r > 0 && r != pr + 1)
        RecursiveWalk(open, r, c, r - 1, c, counter);
    if (c < 4 && pc != c + 1)
        RecursiveWalk(open, r, c, r, c + 1, counter);
    if (c > 0 && c != pc + 1)
        RecursiveWalk(open, r, c, r, c - 1, counter);
}

int Bits(int k) { return (k & 1) + ((k >> 1) & 1) + ((k >> 2) & 1) + ((k >> 3) & 1); }

class SpikeLabyrinth : public ::testing::Test
{
protected:
    void TearDown() override { eng::Random::setSource(nullptr); }
};
}

TEST_F(SpikeLabyrinth, PathWalkCountsSingleFileWaysAndMarksForks)
{
    struct
    {
        const char* label;
        std::vector<std::string> rows;
        int counter;
    } cases[] = {
        {"straight", {"o....", "o....", "o....", "o...."}, 1},
        {"winding", {".o...", ".oo..", "..o..", "..oo."}, 1},
        {"dead end", {"o....", "o....", "oo...", "....."}, 0},
        // The second start walks through the first one and down the column.
        {"start with two neighbours", {"oo...", "o....", "o....", "o...."}, 21},
        {"fork on the way", {"o....", "oo...", "oo...", "o...."}, 20},
        {"two ways", {"o...o", "o...o", "o...o", "o...o"}, 2},
        {"back to row 0 on the way", {"o.o..", "o.o..", "ooo..", "....."}, 0},
        {"closed", {".....", ".....", ".....", "....."}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.counter, Walk(c.rows)) << c.label;
}

TEST_F(SpikeLabyrinth, WalkOverBitsMatchesTheRecursionOnEveryField)
{
    for (uint32_t cells = 0; cells < (1u << 20); cells++)
    {
        bool open[4][5];
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 5; c++)
                open[r][c] = (cells >> (5 * r + c)) & 1;
        int expected = 0;
        int counter = 0;
        for (int c = 0; c < 5; c++)
        {
            RecursiveWalk(open, -1, -1, 0, c, expected);
            c_MapGenerator::WalkLabyrinthPath(cells, -1, c, counter);
        }
        ASSERT_EQ(expected, counter) << "field " << cells;
    }
}

TEST_F(SpikeLabyrinth, OnlyOneOrTwoLeversOnMayOpenTheWay)
{
    // Column 0 made of one cell of each group, open only in combination k.
    for (int k = 0; k < 16; k++)
    {
        t_Groups groups;
        Clear(groups);
        for (int g = 0; g < 4; g++)
            groups[g][g][0] = (k >> g) & 1;
        bool wanted = Bits(k) == 1 || Bits(k) == 2;
        EXPECT_EQ(wanted, c_MapGenerator::SpikeLayoutPasses(groups)) << "combination " << k;
    }
}

TEST_F(SpikeLabyrinth, AForkInAnyCombinationRejectsTheLayout)
{
    t_Groups groups;
    Clear(groups);
    for (int g = 0; g < 4; g++)
        groups[g][g][0] = g < 2 ? 1 : 0;  // opens in combination 3
    EXPECT_TRUE(c_MapGenerator::SpikeLayoutPasses(groups));
    // Three more cells of group 3: a start with two open neighbours at (0, 2)
    // whenever group 3 is on, where the column is closed.
    groups[3][0][2] = 1;
    groups[3][0][3] = 1;
    groups[3][1][2] = 1;
    EXPECT_FALSE(c_MapGenerator::SpikeLayoutPasses(groups));
}

TEST_F(SpikeLabyrinth, DrawnLayoutsHaveExactlyOneCrossingAsTheSolverFindsIt)
{
    c_MapGenerator gen;
    // Seeds 1 to 40 (srand).
    for (unsigned int seed = 1; seed <= 40; seed++)
    {
        eng::Random::seed(seed);
        t_Groups groups;
        gen.GenerateLabyrinthSpike(groups);
        std::string label = "seed " + std::to_string(seed);
        ExpectWellFormed(groups, label);
        std::vector<int> crossings = Crossings(groups);
        ASSERT_EQ(1u, crossings.size()) << label;
        EXPECT_TRUE(Bits(crossings[0]) == 1 || Bits(crossings[0]) == 2) << label;
    }
    EXPECT_TRUE(gen.m_BoundHits.empty());
}

TEST_F(SpikeLabyrinth, FallbackPassesAndIsUsedWhenNoDrawPasses)
{
    t_Groups fallback;
    c_MapGenerator::FallbackSpikeLayout(fallback);
    ExpectWellFormed(fallback, "fallback");
    EXPECT_TRUE(c_MapGenerator::SpikeLayoutPasses(fallback));
    EXPECT_EQ(1u, Crossings(fallback).size());

    struct
    {
        const char* label;
        std::function<int()> source;
        const char* bound;
    } cases[] = {
        // Always the first cell: the second draw of a free cell never ends.
        {"stuck cell draws", [] { return 0; }, "GenerateLabyrinthSpike cell"},
        // The same failing layout again and again: all cells of columns 0 to 3 stored 0.
        {"failing layouts",
         [n = 0]() mutable {
             int i = (n / 3) % 16;
             int part = n++ % 3;
             return part == 0 ? i % 4 : part == 1 ? i / 4 : 0;
         },
         "GenerateLabyrinthSpike"},
    };
    for (auto& c : cases)
    {
        c_MapGenerator gen;
        eng::Random::setSource(c.source);
        t_Groups groups;
        gen.GenerateLabyrinthSpike(groups);
        eng::Random::setSource(nullptr);
        EXPECT_EQ(1, gen.m_BoundHits[c.bound]) << c.label;
        EXPECT_EQ(1, gen.m_StatsSent["ProtectionCounter"]) << c.label;
        for (int g = 0; g < 4; g++)
            for (int r = 0; r < 4; r++)
                for (int col = 0; col < 5; col++)
                    EXPECT_EQ(fallback[g][r][col], groups[g][r][col]) << c.label;
    }
}
