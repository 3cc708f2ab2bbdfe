// Scattered and coast mountains, the shaping cycles and the split into upper
// surface and cliff.
#include <algorithm>
#include <cstdlib>

#include "engine/clock.h"
#include "records/game_data.h"
#include "terrain_fixture.h"

namespace
{
class Mountains : public TerrainTest
{
protected:
    bool Mountainous(int x, int y)
    {
        int wall = Wall(x, y);
        return wall == k_Cliff || wall == k_Top || wall == k_Door;
    }
};

// Every draw 0: a scattered mountain draws 4 + 4 (n = 0 gives four columns),
// a coast mountain 4 + 3. Nothing else of the operation draws.
TEST_F(Mountains, CountsFollowLevelWorldSizeAndOceanSides)
{
    struct
    {
        int side, level;
        std::vector<int> sides;
        int scattered, coast;
    } cases[] = {
        {168, 3, {}, 184, 0},
        {360, 5, {}, 935, 0},
        {248, 0, {}, 248, 0},
        {168, 3, {0, 1, 2, 3}, 184, 84 + 42 + 84 + 42},
        {248, 6, {3, 1}, 434, 124 + 124},
        {360, 2, {2}, 720, 180},
    };
    for (const auto& c : cases)
    {
        Begin(c.side);
        g_GameData->SetMountainLevel(c.level);
        SetOceanSides(c.sides);
        Script({}, [] { return 0; });
        m_Gen.GenerateMountains();
        EXPECT_EQ((size_t)(8 * c.scattered + 7 * c.coast), m_Draws) << c.side << " level " << c.level;
    }
}

// Every scattered mountain the same: 13 columns from x = 84 (n = 9), 11
// rows from y = 80 (g = 7): all inside the rows of the middle square, so
// only its columns past x = 91 take cliffs.
TEST_F(Mountains, NothingIsScatteredOnTheMiddleSquare)
{
    Begin(168);
    g_GameData->SetMountainLevel(0);
    const std::vector<int> mountain = {81, 79, 9, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Script({}, [&] { return mountain[(m_Draws - 1) % mountain.size()]; });
    m_Gen.GenerateMountains();
    for (int y = 0; y < 168; y++)
        for (int x = 0; x < 168; x++)
            ASSERT_TRUE(!Mountainous(x, y) || (x >= 92 && x <= 96 && y >= 79 && y <= 90)) << x << "," << y;
    EXPECT_TRUE(Mountainous(94, 86));
}

TEST_F(Mountains, ShapedMountainsStandAtLeastFourCellsTall)
{
    for (unsigned int seed : {1u, 2u, 3u})
    {
        Begin(168);
        g_GameData->SetMountainLevel(6);
        SetOceanSides({1});
        Fill(m_Gen.m_Ground, 120, 0, 167, 167, k_Water2);
        eng::Random::seed(seed);
        m_Gen.GenerateMountains();
        int runs = 0;
        for (int x = 3; x <= 164; x++)
            for (int y = 4; y <= 164; y++)
            {
                if (!Mountainous(x, y) || Mountainous(x, y - 1))
                    continue;
                int length = 0;
                while (y + length < 168 && Mountainous(x, y + length))
                    length++;
                runs++;
                EXPECT_GE(length, 4) << "seed " << seed << " at " << x << "," << y;
            }
        EXPECT_GT(runs, 100) << seed;
    }
}

// On a reserved canvas no mountain is raised; the shapes drawn by hand are
// shaped and split. A 3 x 3 block whose upper-left neighbour is a mountain
// grows a row upwards; in column 3 or with its top on row 6 it may not, and
// goes.
TEST_F(Mountains, RunOfThreeGrowsBesideAMountainUnlessABorderRowOrColumnBarsIt)
{
    struct
    {
        int x, top;
        bool grows;
    } cases[] = {{30, 20, true}, {3, 20, false}, {30, 6, false}};
    for (const auto& c : cases)
    {
        Begin(60);
        for (int i = 0; i < 60 * 60; i++)
            m_Gen.m_Reserved[i] = 1;
        Fill(m_Gen.m_Wall, std::max(c.x - 8, 0), c.top - 4, c.x - 1, c.top - 1, k_Cliff);
        Fill(m_Gen.m_Wall, c.x, c.top, c.x + 2, c.top + 2, k_Cliff);
        eng::Random::seed(1);
        m_Gen.GenerateMountains();
        EXPECT_EQ(c.grows, Mountainous(c.x, c.top - 1)) << c.x << "," << c.top;
        EXPECT_EQ(c.grows, Mountainous(c.x, c.top)) << c.x << "," << c.top;
        EXPECT_EQ(c.grows, Mountainous(c.x + 2, c.top + 2)) << c.x << "," << c.top;
    }
}

// No world found so far needs more than a few tens of cycles; with the bound
// at one, a shape that takes two stops there, is reported and still split.
TEST_F(Mountains, ShapingStoppedByItsBoundIsReportedAndTheMountainsAreSplit)
{
    struct
    {
        int bound, reports;
    } cases[] = {{1, 1}, {200, 0}};
    for (const auto& c : cases)
    {
        c_MapGenerator::s_MaxShapingCycles = c.bound;
        Begin(40);
        m_Gen.m_StatsSent.clear();
        m_Gen.m_BoundHits.clear();
        for (int i = 0; i < 40 * 40; i++)
            m_Gen.m_Reserved[i] = 1;
        Fill(m_Gen.m_Wall, 10, 10, 15, 17, k_Cliff);
        Fill(m_Gen.m_Wall, 20, 12, 20, 12, k_Cliff); // a lone cell: the first cycle takes it
        eng::Random::seed(1);
        m_Gen.GenerateMountains();
        EXPECT_EQ(c.reports, m_Gen.m_StatsSent["ProtectionCounter"]) << c.bound;
        EXPECT_EQ(c.reports, (int)m_Gen.m_BoundHits.count("GenerateMountains shaping")) << c.bound;
        EXPECT_EQ(k_Top, Wall(12, 10)) << "split all the same";
        EXPECT_EQ(k_Cliff, Wall(12, 17));
    }
    c_MapGenerator::s_MaxShapingCycles = 200;
}

TEST_F(Mountains, SplitLeavesThreeRowsOfCliffUnderTheUpperSurface)
{
    Begin(40);
    for (int i = 0; i < 40 * 40; i++)
        m_Gen.m_Reserved[i] = 1;
    Fill(m_Gen.m_Wall, 10, 10, 14, 15, k_Cliff);
    Wall(1, 20) = k_Cliff;
    Ground(1, 22) = k_Water1;
    Wall(1, 30) = k_Cliff;
    Wall(20, 1) = k_Cliff;
    eng::Random::seed(1);
    m_Gen.GenerateMountains();
    for (int x = 10; x <= 14; x++)
    {
        for (int y = 10; y <= 12; y++)
            EXPECT_EQ(k_Top, Wall(x, y)) << x << "," << y;
        for (int y = 13; y <= 15; y++)
            EXPECT_EQ(k_Cliff, Wall(x, y)) << x << "," << y;
        EXPECT_EQ(-1, Wall(x, 9)) << x;
    }
    EXPECT_EQ(k_Cliff, Wall(1, 20)) << "water within three rows below a side cell";
    EXPECT_EQ(k_Top, Wall(1, 30));
    EXPECT_EQ(k_Top, Wall(20, 1)) << "the top rows";
}
}

// A door the cliffs wall in all round, as a biome's band sealed by the
// shaping, gets a way through the cliffs to the camp's land; the ring stands
// elsewhere.
TEST_F(Mountains, ADoorTheCliffsWallInGetsAWayToTheCamp)
{
    Begin(168);
    g_GameData->SetMountainLevel(0);
    Script({}, [] { return 0; });
    Fill(m_Gen.m_Wall, 30, 30, 50, 50, k_Cliff);
    Fill(m_Gen.m_Wall, 36, 36, 44, 44, -1);
    s_Entrances door;
    door.x = 40;
    door.y = 40;
    m_Gen.m_Entrances.push_back(door);
    m_Gen.GenerateMountains();
    EXPECT_TRUE(m_Gen.DoorReached(m_Gen.CampReach(), 40, 40));
    int rock = 0;
    for (int x = 30; x <= 50; x++)
        for (int y = 30; y <= 50; y++)
            rock += Mountainous(x, y) && (x < 36 || x > 44 || y < 36 || y > 44);
    EXPECT_GT(rock, 21 * 21 - 9 * 9 - 6 * 5 * 2) << "one way five cells wide, not the ring opened";
}

