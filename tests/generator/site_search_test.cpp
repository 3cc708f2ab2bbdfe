// The pieces the repeated site searches keep between searches: marks counted
// over rectangles and the passing positions of a window. Kept up to date
// where something changed, they must answer as if built anew.
#include <gtest/gtest.h>

#include <vector>

#include "generator/cell_sum.h"
#include "generator/site_grid.h"

namespace
{
// A fixed pseudo-random field of marks (seeded by the caller).
struct s_Field
{
    int width;
    int height;
    std::vector<uint8_t> marks;
    unsigned state;

    s_Field(int w, int h, unsigned seed) : width(w), height(h), marks((size_t)w * (size_t)h), state(seed)
    {
        for (uint8_t& mark : marks)
            mark = Next() % 5 == 0;
    }
    unsigned Next()
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    }
    bool At(int x, int y) const { return marks[(size_t)x + (size_t)y * (size_t)width] != 0; }
};

int Brute(const s_Field& field, int wx0, int wy0, int wx1, int wy1, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = std::max(y0, wy0); y <= std::min(y1, wy1); y++)
        for (int x = std::max(x0, wx0); x <= std::min(x1, wx1); x++)
            count += field.At(x, y);
    return count;
}
}

// Changes in rows below the window's first, updated there, count as a fresh
// build of the same window does (seed 7).
TEST(SiteSearch, UpdatedMarksCountAsAFreshBuild)
{
    s_Field field(40, 30, 7u);
    auto marked = [&](int x, int y) { return field.At(x, y); };
    struct
    {
        int x0, y0, x1, y1;
    } changes[] = {{5, 12, 9, 15}, {0, 29, 39, 29}, {30, 3, 45, 8}, {-4, -4, 2, 2}, {20, 20, 10, 25}};
    c_CellSum kept;
    kept.Build(40, 30, 2, 1, 37, 28, marked);
    for (const auto& change : changes)
    {
        for (int y = std::max(0, change.y0); y <= std::min(29, change.y1); y++)
            for (int x = std::max(0, change.x0); x <= std::min(39, change.x1); x++)
                field.marks[(size_t)x + (size_t)y * 40] ^= 1;
        kept.Update(change.x0, change.y0, change.x1, change.y1, marked);
        for (int y0 = -1; y0 < 31; y0 += 3)
            for (int x0 = -1; x0 < 41; x0 += 4)
                for (int size : {0, 2, 7})
                    ASSERT_EQ(Brute(field, 2, 1, 37, 28, x0, y0, x0 + size, y0 + size + 1),
                              kept.Count(x0, y0, x0 + size, y0 + size + 1))
                        << "after the change at " << change.x0 << "," << change.y0 << ", rectangle at " << x0 << ","
                        << y0;
    }
}

// The grid lists the passing positions column by column, rows ascending, and
// a rectangle tested again after a change lists as a full test does (seed 3).
TEST(SiteSearch, SiteGridListsAsAFullScanColumnByColumn)
{
    s_Field field(50, 40, 3u);
    auto passes = [&](int x, int y) { return field.At(x, y); };
    auto scan = [&]() {
        std::vector<s_Site> sites;
        for (int x = 4; x <= 39; x++)
            for (int y = 12; y <= 33; y++)
                if (field.At(x, y))
                    sites.push_back({x, y});
        return sites;
    };
    auto same = [](const std::vector<s_Site>& a, const std::vector<s_Site>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); i++)
            if (a[i].x != b[i].x || a[i].y != b[i].y)
                return false;
        return true;
    };
    c_SiteGrid grid;
    grid.Reset(4, 39, 12, 33);
    grid.TestAll(passes);
    std::vector<s_Site> sites;
    grid.Collect(sites);
    ASSERT_FALSE(sites.empty());
    EXPECT_TRUE(same(scan(), sites));
    // A change that reaches past the window's corner.
    for (int y = 30; y < 40; y++)
        for (int x = 35; x < 50; x++)
            field.marks[(size_t)x + (size_t)y * 50] = 1;
    grid.Test(35, 30, 60, 60, passes);
    grid.Collect(sites);
    EXPECT_TRUE(same(scan(), sites));
}
