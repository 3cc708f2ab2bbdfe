// The sea, the dark water and the biome areas of steps 0 and 1.
#include <cstdlib>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "records/game_data.h"
#include "terrain_fixture.h"

namespace
{
// Checks the sea strips, the dark water and the desert, snow and dinosaur areas. Each case begins
// a new world of grass, sea or inland water, sets the ocean sides, world type or forced biomes it
// depends on, and then runs a single generator step under scripted, counted or seeded draws.
// Strips are measured with Depth, while the other results are read from tile counts, single cells,
// object records and the number of draws. The forced biomes live in the global game data, so they
// hold from one Begin to the next.
class Ocean : public TerrainTest
{
protected:
    // Sea cells of one tile from the side's edge inwards, along the middle line.
    int Depth(int side, int tile)
    {
        int w = m_Gen.m_SizeX;
        int depth = 0;
        for (int d = 0; d < w; d++)
        {
            // Side 0 is the top, 1 the right, 2 the bottom and 3 the left. On a world of 168, side
            // 1 starts at (167, 84) and moves towards smaller x.
            int x = side == 0 || side == 2 ? w / 2 : side == 1 ? w - 1 - d : d;
            int y = side == 1 || side == 3 ? w / 2 : side == 2 ? w - 1 - d : d;
            // The first other tile ends the count, so the same tile further inland is not added.
            if (Ground(x, y) != tile)
                break;
            depth++;
        }
        return depth;
    }
};

TEST_F(Ocean, StripsAreAsDeepAsTheSideCountAndWorldSizeMakeThem)
{
    // The walk draws 1 (no change): three cells along the edge come back as land.
    struct
    {
        // Without all, the first draw is the number of sides less one and the rest pick sides, a
        // repeated side being drawn again: {1, 0, 0, 1} means two sides, 0, 0 refused, then 1.
        // With all there is no count draw, and {2, 2, 0, 3, 3, 3, 1} gives 2, 0, 3, 1. Depths such
        // as 168 - 100 count from the first sea column or row to the far edge.
        int side;
        bool all;
        std::vector<int> draws;
        std::vector<int> sides;
        std::vector<int> depths;
    } cases[] = {
        {168, false, {0, 0}, {0}, {67 - 3}},
        {168, false, {0, 1}, {1}, {168 - 100 - 3}},
        {168, false, {0, 2}, {2}, {168 - 100 - 3}},
        {168, false, {0, 3}, {3}, {67 - 3}},
        {168, false, {1, 0, 0, 1}, {0, 1}, {56 - 3, 168 - 112 - 3}},
        {168, false, {1, 2, 3}, {2, 3}, {168 - 112 - 3, 56 - 3}},
        {248, false, {0, 0}, {0}, {107 - 3}},
        {248, false, {0, 1}, {1}, {248 - 140 - 3}},
        {248, false, {0, 3}, {3}, {115 - 3}},
        {168, true, {2, 2, 0, 3, 3, 3, 1}, {2, 0, 3, 1}, {168 - 100 - 3, 67 - 3, 67 - 3, 168 - 100 - 3}},
    };
    for (const auto& c : cases)
    {
        Begin(c.side);
        Script(c.draws, [] { return 1; });
        m_Gen.GenerateOcean(c.all);
        // Stops the test on a wrong count, since the loop below reads that many entries of
        // m_OceanSides.
        ASSERT_EQ((int)c.sides.size(), m_Gen.m_OceanSideCount) << c.side;
        for (size_t i = 0; i < c.sides.size(); i++)
        {
            EXPECT_EQ(c.sides[i], m_Gen.m_OceanSides[i]) << "distinct sides in drawing order";
            EXPECT_EQ(c.depths[i], Depth(c.sides[i], k_Water2)) << c.side << " side " << c.sides[i];
        }
        EXPECT_EQ(k_Grass, Ground(c.side / 2, c.side / 2));
    }
}

TEST_F(Ocean, CoastWalkWandersBetweenNoCellsAndTen)
{
    // The walk starts at three cells. A draw of 2 widens the returned land and 0 narrows it, and
    // by the middle column it has reached its limit of 10 or 0, leaving depths of 57 and 67.
    struct
    {
        int draw, restored;
    } cases[] = {{1, 3}, {2, 10}, {0, 0}};
    for (const auto& c : cases)
    {
        Begin(168);
        Script({0, 0}, [&] { return c.draw; });
        m_Gen.GenerateOcean(false);
        EXPECT_EQ(67 - c.restored, Depth(0, k_Water2)) << "draw " << c.draw;
        // The cell just past the sea must be land, so the depth was not cut short by some other
        // water.
        EXPECT_EQ(k_Grass, Ground(84, 67 - c.restored)) << "draw " << c.draw;
    }
}

TEST_F(Ocean, DarkWaterRingsBeginAtTheWorldSizesRadius)
{
    struct
    {
        int side, first;
    } cases[] = {{168, 63}, {248, 104}, {360, 151}};
    for (const auto& c : cases)
    {
        Begin(c.side, k_Water2);
        // Four ocean sides bring rings around the centre, where the single side of the next test
        // brings a strip.
        SetOceanSides({0, 1, 2, 3});
        eng::Random::seed(5);
        m_Gen.GenerateDarkWater();
        int centre = c.side / 2;
        EXPECT_EQ(k_Water3, Ground(centre + c.first + 4, centre)) << "the first full ring, " << c.side;
        EXPECT_EQ(k_Water2, Ground(centre + c.first - 1, centre)) << "inside the rings, " << c.side;
        // Ten cells past the first ring on the diagonal, where the rings
        // leave gaps that the clean-up closes.
        int diagonal = (c.first + 10) * 707 / 1000;
        EXPECT_EQ(k_Water3, Ground(centre - diagonal, centre + diagonal)) << "between the rings, " << c.side;
        EXPECT_EQ(k_Water2, Ground(centre, centre));
    }
}

TEST_F(Ocean, DarkStripsGiveTheSeaBackAlongTheirEdge)
{
    struct
    {
        // Draws of 2 push the walk to its upper limit, which is 5 cells on side 0 and 10 on the
        // others, so 37 or 32 dark rows or columns remain.
        int side, depth;
    } cases[] = {{0, 42 - 5}, {1, 42 - 10}, {2, 42 - 10}, {3, 42 - 10}};
    for (const auto& c : cases)
    {
        Begin(168, k_Water2);
        SetOceanSides({c.side});
        Script({}, [] { return 2; });
        m_Gen.GenerateDarkWater();
        EXPECT_EQ(c.depth, Depth(c.side, k_Water3)) << "side " << c.side;
        EXPECT_EQ(k_Water2, Ground(84, 84));
    }
}

TEST_F(Ocean, DesertIsDrawnByChanceOrWhenForced)
{
    // The second draw decides: 34 still brings a desert and 35 does not, unless it is forced, when
    // even 99 does.
    struct
    {
        bool force;
        int roll;
        bool drawn;
    } cases[] = {{false, 34, true}, {false, 35, false}, {true, 99, true}};
    for (const auto& c : cases)
    {
        Begin(168);
        g_GameData->SetForceDesert(c.force);
        eng::Random::seed(3);
        Script({0, c.roll});
        m_Gen.FeatureDesert();
        // The radius is set even when no desert follows; m_DesertX of -1 is what marks its
        // absence.
        EXPECT_EQ(28, m_Gen.m_DesertRadius);
        EXPECT_EQ(c.drawn, m_Gen.m_DesertX != -1) << c.roll;
        EXPECT_EQ(c.drawn, Count(m_Gen.m_Ground, 10) > 0) << c.roll;
        // The centre lies on the bottom row, or on the left or right column in the lower half of
        // the world.
        bool lowerBorder = m_Gen.m_DesertY == 167 ||
                           ((m_Gen.m_DesertX == 0 || m_Gen.m_DesertX == 167) && m_Gen.m_DesertY >= 84);
        EXPECT_TRUE(!c.drawn || lowerBorder) << m_Gen.m_DesertX << "," << m_Gen.m_DesertY;
    }
}

TEST_F(Ocean, DesertBandOnlyWhereNoSeaLiesOnItsSides)
{
    struct
    {
        std::vector<int> sides;
        int type;
        // Sea on the top side leaves the band alone, while sea on the right, bottom or left
        // prevents it. World type 1 has none even without ocean sides.
        bool band;
    } cases[] = {{{}, 0, true}, {{0}, 2, true}, {{1}, 2, false}, {{2}, 2, false}, {{3}, 2, false}, {{}, 1, false}};
    for (const auto& c : cases)
    {
        Begin(168);
        SetOceanSides(c.sides);
        g_GameData->SetWorldType(c.type);
        g_GameData->SetForceDesert(1);
        eng::Random::seed(11);
        m_Gen.FeatureDesert();
        // The desert itself must be there, or a missing band would prove nothing.
        ASSERT_NE(-1, m_Gen.m_DesertX);
        EXPECT_EQ(c.band, Count(m_Gen.m_Wall, k_Cliff) > 0) << "type " << c.type << " sides " << c.sides.size();
    }
}

TEST_F(Ocean, OasisSpawnsSevenPlanksAroundItsPond)
{
    g_GameData->SetForceDesert(1);
    int oases = 0;
    for (unsigned int seed = 1; seed <= 12; seed++)
    {
        Begin(168);
        // Records and the next id outlast Begin, so both are reset for each seed; otherwise the
        // count of seven and the ids from 100000 would fail at the second oasis.
        m_Gen.ClearRecords();
        m_Gen.m_NextObjectSpawnID = 100000;
        eng::Random::seed(seed);
        m_Gen.FeatureDesert();
        // The world starts as grass, so inland water can only be an oasis pond.
        if (Count(m_Gen.m_Ground, k_Water1) == 0)
        {
            EXPECT_TRUE(m_Gen.m_Objects.empty()) << seed;
            continue;
        }
        oases++;
        ASSERT_EQ(7u, m_Gen.m_Objects.size()) << seed;
        const s_GenerateObject& first = m_Gen.m_Objects[0];
        for (size_t i = 0; i < 7; i++)
        {
            const s_GenerateObject& o = m_Gen.m_Objects[i];
            EXPECT_EQ(3002, o.ObjectId);
            EXPECT_EQ(100000 + (int)i, o.id);
            EXPECT_EQ(-1, o.posX);
            EXPECT_EQ(0, o.posRandom);
            EXPECT_EQ(FindObjectDefinition(3002)->m_SpawnTimer, o.timer);
            // All seven share one box to spawn in.
            EXPECT_EQ(first.topleftX, o.topleftX);
            EXPECT_EQ(first.bottomrightY, o.bottomrightY);
        }
        EXPECT_EQ(100007, m_Gen.m_NextObjectSpawnID);
        // Grass (2) rings the pond: no sand touches its water.
        for (int y = 2; y < 166; y++)
            for (int x = 2; x < 166; x++)
            {
                if (Ground(x, y) != k_Water1)
                    continue;
                for (int dy = -2; dy <= 2; dy++)
                    for (int dx = -2; dx <= 2; dx++)
                    {
                        int g = Ground(x + dx, y + dy);
                        EXPECT_TRUE(g == k_Water1 || g == 2) << x + dx << "," << y + dy;
                    }
            }
    }
    // Both outcomes must occur among the twelve seeds, or one branch of the loop would go
    // untested.
    EXPECT_GT(oases, 0);
    EXPECT_LT(oases, 12);
}

TEST_F(Ocean, SnowPatchesComeOneForEveryHundredAndTwentyOpenSnowCells)
{
    // Snow lies in one-cell rows between rows of water, so no block fits: the
    // blocks draw their two sizes once and stop. A patch draws nine times.
    struct
    {
        int cells, patches;
    } cases[] = {{119, 0}, {120, 1}, {240, 2}};
    for (const auto& c : cases)
    {
        Begin(168, k_Water1);
        // Fifty cells a row from x = 60, on every second row from 60. With 120 cells, rows 60 and
        // 62 are full and row 64 holds 20.
        for (int i = 0; i < c.cells; i++)
            Ground(60 + (i % 50), 60 + 2 * (i / 50)) = 52;
        // Patches at (84, 64), five rows from 62: on the snow rows.
        Script({}, [] { return 24; });
        m_Gen.RaiseMountainBlocks(84, 64, 30, 52, 120, false);
        // One patch for each full 120 cells: 119 gives only the 2 draws of the blocks, 120 gives 9
        // + 2 = 11, and 240 gives 18 + 2 = 20.
        EXPECT_EQ((size_t)(9 * c.patches + 2), m_Draws) << c.cells;
        EXPECT_EQ(c.patches > 0, Count(m_Gen.m_Wall, k_Cliff) > 0) << c.cells;
    }
}

TEST_F(Ocean, DinosaurLandNeverComesToAnArchipelago)
{
    g_GameData->SetForceDino(1);
    struct
    {
        int type;
        bool drawn;
    } cases[] = {{1, false}, {0, true}, {2, true}};
    for (const auto& c : cases)
    {
        Begin(168);
        g_GameData->SetWorldType(c.type);
        CountDraws(2);
        m_Gen.FeatureDino();
        EXPECT_EQ(c.drawn, Count(m_Gen.m_Ground, 41) > 0) << c.type;
        // World type 1 is turned away before anything is drawn, even though the land is forced.
        EXPECT_EQ(c.drawn, m_Draws > 0) << c.type;
    }
}
}
