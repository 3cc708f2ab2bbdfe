// Rivers, lakes, the start area and the clean-ups of steps 3 to 6, and the
// islands.
#include <cstdlib>
#include <string>

#include "engine/clock.h"
#include "records/game_data.h"
#include "terrain_fixture.h"

namespace
{
class Water : public TerrainTest
{
protected:
    // One row of cells from a pattern: W inland water, S sea, . grass.
    void Row(int y, int x0, const std::string& pattern)
    {
        for (size_t i = 0; i < pattern.size(); i++)
            Ground(x0 + (int)i, y) = pattern[i] == 'W' ? k_Water1 : pattern[i] == 'S' ? k_Water2 : k_Grass;
    }
    std::string Row(int y, int x0, size_t length)
    {
        std::string row;
        for (size_t i = 0; i < length; i++)
        {
            int g = Ground(x0 + (int)i, y);
            row += g == k_Water1 ? 'W' : g == k_Water2 ? 'S' : g == k_Grass ? '.' : '?';
        }
        return row;
    }
};

// River level 0 on the small world: three lakes, then two rivers. Every draw
// is scripted: both rivers start near the bottom and walk straight up (4 % 3
// keeps the way, 4 % 4 turns up again, 4 & 7 drops no lake), leave the map's
// inner rows and stand still; the lake discs draw even numbers and skip every
// point. Each walk makes 168 draws: 153 steps up, then five turns of three.
TEST_F(Water, RiversWalkUpUntilTheTopRowsAndStopThere)
{
    Begin(168);
    g_GameData->SetRiverLevel(0);
    std::vector<int> draws = {4, 4, 4, 4, 4, 4, 4, 4, 0};
    auto river = [&](int x) {
        for (int value : {4, x - 10, 147, 0, 4})
            draws.push_back(value);
        draws.insert(draws.end(), 168, 4);
    };
    river(50);
    river(120);
    Script(draws, [] { return 4; });
    m_Gen.GenerateWater();
    for (int x : {50, 120})
    {
        for (int y = 5; y <= 157; y++)
            ASSERT_EQ(k_Water1, Ground(x, y)) << x << "," << y;
        for (int y = 0; y < 5; y++)
            EXPECT_EQ(k_Grass, Ground(x, y)) << "the walker stopped below row 5: " << x << "," << y;
        EXPECT_EQ(k_Grass, Ground(x, 158));
    }
    EXPECT_EQ(k_Grass, Ground(20, 14)) << "no third river";
}

TEST_F(Water, StartAreaIsPlainGroundWithItsPondAndFlags)
{
    Begin(168, k_Water1);
    g_GameData->SetRiverLevel(0);
    eng::Random::seed(4);
    m_Gen.GenerateWater();
    int c = 84;
    for (int x = c - 10; x <= c + 9; x++)
        for (int y = c - 10; y <= c + 12; y++)
        {
            int dx = x - c, dy = y - c;
            bool pond = (std::abs(dx) <= 1 && dy >= 4 && dy <= 8) || (std::abs(dx) == 2 && dy >= 5 && dy <= 7);
            EXPECT_EQ(pond ? k_Water1 : k_Grass, Ground(x, y)) << x << "," << y;
            size_t cell = m_Gen.Index(x, y);
            bool kept = std::abs(dx) <= 4 && dy >= 2 && dy <= 13;
            EXPECT_EQ(kept, m_Gen.m_NoObject[cell] == 1 && m_Gen.m_Reserved[cell] == 1) << x << "," << y;
            EXPECT_EQ(std::abs(dx) <= 3 && dy >= 4 && dy <= 9, m_Gen.m_NoMonster[cell] == 1) << x << "," << y;
        }
}

TEST_F(Water, LandGapsOfUpToThreeCellsBetweenWatersBecomeRiver)
{
    struct
    {
        std::string before, after;
    } cases[] = {
        {"W.W", "WWW"}, {"W..W", "WWWW"}, {"W...W", "WWWWW"}, {"W....W", "W....W"}, {"S..W", "SWWW"}, {"W.", "W."},
    };
    for (const auto& c : cases)
    {
        Begin(14);
        Row(6, 3, c.before);
        m_Gen.CleanGenerateWater1();
        EXPECT_EQ(c.after, Row(6, 3, c.before.size())) << c.before;
    }
    // Down a column as well.
    Begin(14);
    Ground(6, 3) = Ground(6, 6) = k_Water1;
    m_Gen.CleanGenerateWater1();
    EXPECT_EQ(k_Water1, Ground(6, 4));
    EXPECT_EQ(k_Water1, Ground(6, 5));
}

TEST_F(Water, LandBetweenRiverAndSeaBecomesRiverThenSea)
{
    Begin(14);
    for (int y = 0; y < 14; y++)
        Row(y, 0, "SSSS");
    Row(6, 4, ".W.");
    m_Gen.CleanGenerateWater1();
    EXPECT_EQ("SSSSWW.", Row(6, 0, 7)) << "the gap is river now";
    m_Gen.CleanGenerateWater2();
    EXPECT_EQ("SSSSSS.", Row(6, 0, 7)) << "a mouth of two cells takes the sea";

    Begin(14);
    Row(6, 2, "SW.");
    Row(3, 2, "SWS");
    m_Gen.CleanGenerateWater2();
    EXPECT_EQ("SS.", Row(6, 2, 3)) << "one river cell opening on the sea";
    EXPECT_EQ("SSS", Row(3, 2, 3)) << "sea on both sides";
}

TEST_F(Water, SideIslandsOfAnAllSidesOceanKeepToTheMiddleThird)
{
    Begin(168, k_Water2);
    Fill(m_Gen.m_Ground, 67, 67, 100, 100, k_Grass);
    SetOceanSides({1, 3, 1, 3});
    eng::Random::seed(9);
    m_Gen.GenerateIslands();
    int islands = 0;
    for (int y = 0; y < 168; y++)
        for (int x = 0; x < 168; x++)
        {
            if (Ground(x, y) != k_Grass || (x >= 66 && x <= 101 && y >= 66 && y <= 101))
                continue;
            islands++;
            // Boxes start at row 56; an island reaches half its height above.
            EXPECT_GE(y, 56 - 9) << x << "," << y;
        }
    EXPECT_GT(islands, 0);
}

TEST_F(Water, IslandSideEndsAfterFiveHundredFailuresInARow)
{
    Begin(168, k_Water2);
    for (int i = 0; i < 168 * 168; i++)
        m_Gen.m_Reserved[i] = 1;
    SetOceanSides({0, 2});
    CountDraws(3);
    m_Gen.GenerateIslands();
    EXPECT_EQ(2u * 500u * 4u, m_Draws) << "four draws an attempt";
    EXPECT_EQ(0, Count(m_Gen.m_Ground, k_Grass));
}

TEST_F(Water, CoastsAreTidiedNotchesClosedSliversRemovedCornersCut)
{
    // Four cells of sea or more between the shapes, so that no gap closes
    // between them.
    Begin(24, k_Water2);
    Fill(m_Gen.m_Ground, 3, 3, 9, 9, k_Grass);
    Ground(6, 6) = k_Water2; // a notch inside the land
    Fill(m_Gen.m_Ground, 14, 2, 14, 10, k_Grass); // one cell wide
    Fill(m_Gen.m_Ground, 19, 2, 20, 10, k_Grass); // two cells wide
    Fill(m_Gen.m_Ground, 14, 16, 18, 20, k_Grass); // a 5 x 5 island
    m_Gen.GenerateIslands();
    EXPECT_EQ(k_Grass, Ground(6, 6));
    for (int y = 2; y <= 10; y++)
    {
        EXPECT_EQ(k_Water2, Ground(14, y)) << y;
        EXPECT_EQ(k_Water2, Ground(19, y)) << y;
        EXPECT_EQ(k_Water2, Ground(20, y)) << y;
    }
    for (int x : {14, 18})
        for (int y : {16, 20})
            EXPECT_EQ(k_Water2, Ground(x, y)) << "corner " << x << "," << y;
    EXPECT_EQ(k_Grass, Ground(15, 16));
    EXPECT_EQ(k_Grass, Ground(16, 18));
    EXPECT_EQ(k_Water2, Ground(3, 3)) << "the land's corners too";
    EXPECT_EQ(k_Grass, Ground(4, 3));
}
}
