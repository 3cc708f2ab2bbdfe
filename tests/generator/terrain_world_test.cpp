// Whole overworlds with the terrain: the invariants of every world, and the
// same world whether unchanged pieces of the repeating passes are passed
// over or run again.
#include <cstdlib>

#include "engine/clock.h"
#include "generator/change_stamps.h"
#include "records/game_data.h"
#include "terrain_fixture.h"
#include "world_checks.h"
#include "world_interiors.h"

namespace
{
// Each test writes its options into g_GameData, seeds eng::Random and only then generates, so a
// world follows from its table row and the seed in a failure message is enough to replay it. The
// pass-over switch is static and outlives the generators, which is why the fixture resets it.
class World : public TerrainTest
{
protected:
    void TearDown() override
    {
        // Both comparing tests finish with the switch off, and a failed ASSERT can leave them
        // midway, so it is restored here rather than at the end of a test.
        c_ChangeStamps::s_PassOverUnchanged = true;
        TerrainTest::TearDown();
    }

    // One level feeds five settings: the row {0, 2, 6, true, 3} puts rivers, islands, mountains,
    // forests and monsters all at 6, forces desert, snow and dino, and sets hardcore to 1.
    void Options(int size, int type, int level, bool forced)
    {
        g_GameData->SetWorldSize(size);
        g_GameData->SetWorldType(type);
        g_GameData->SetRiverLevel(level);
        g_GameData->SetIslandLevel(level);
        g_GameData->SetMountainLevel(level);
        g_GameData->SetForestLevel(level);
        g_GameData->SetForceDesert(forced);
        g_GameData->SetForceSnow(forced);
        g_GameData->SetForceDino(forced);
        g_GameData->SetMonsterLevel(level);
        g_GameData->SetHardcore(forced ? 1 : 0);
    }
};

TEST_F(World, EveryWorldKeepsItsInvariants)
{
    struct
    {
        int size, type, level;
        bool forced;
        unsigned int seed;
    } cases[] = {{0, 0, 3, false, 1}, {0, 1, 0, true, 2}, {0, 2, 6, true, 3},
                 {0, 2, 3, false, 4}, {1, 1, 3, true, 5}, {1, 2, 6, false, 6}};
    MakeVillagersRow();
    for (const auto& c : cases)
    {
        Options(c.size, c.type, c.level, c.forced);
        eng::Random::seed(c.seed);
        c_MapGenerator gen;
        c_WorldChecks checks;
        // A failed generation ends the test, since the counters below would describe no finished
        // world; faults are added without stopping, so one run lists them all.
        ASSERT_TRUE(checks.Generate(gen, "worldmap")) << c.seed;
        for (const std::string& fault : checks.m_Faults)
            ADD_FAILURE() << "seed " << c.seed << ": " << fault;
        EXPECT_EQ(0, checks.m_OpenEdgeCells) << c.seed;
        EXPECT_EQ(0, checks.m_BugMaps) << c.seed;
        EXPECT_TRUE(gen.m_BoundHits.empty()) << c.seed;
        // An empty world would have no faults either, so the population must be above zero for the
        // checks to mean anything.
        EXPECT_GT(checks.m_Population.m_Objects, 0u);
        EXPECT_GT(checks.m_Population.m_Monsters, 0u);
        // Then every interior of the content behind a door of it.
        c_InteriorChecks interiors;
        interiors.Run(c.seed);
        for (const std::string& fault : interiors.m_Faults)
            ADD_FAILURE() << "seed " << c.seed << ", an interior: " << fault;
        EXPECT_EQ(0, interiors.m_Refused);
        EXPECT_TRUE(interiors.m_BoundHits.empty()) << c.seed;
        EXPECT_GT(interiors.m_Population.m_Chests, 0u);
        EXPECT_GT(interiors.m_Population.m_Villagers, 0u);
    }
}

// Two canvases alike; the floor clean-up of one passes over what it has seen
// settle, the other's looks at everything every time. Between clean-ups of
// two grounds, cells anywhere change.
TEST_F(World, FloorCleanupFromItsLastSnapshotGivesWhatAFullOneGives)
{
    eng::Random::seed(21);
    const int side = 40;
    const int grounds[] = {0, 16, 17, 4, 5};
    c_MapGenerator gens[2];
    for (c_MapGenerator& gen : gens)
    {
        gen.m_SizeX = gen.m_SizeY = side;
        gen.m_TemplateID = 0;
        gen.AllocateLayers();
    }
    // The chained assignment draws once and stores the value in both canvases; two separate draws
    // would make them differ from the start.
    for (int i = 0; i < side * side; i++)
        gens[0].m_Ground[i] = gens[1].m_Ground[i] = grounds[eng::Random::next() % 5];
    for (int round = 0; round < 60; round++)
    {
        // From 0 to 39 cells change; with 0 the clean-up meets exactly what the previous round
        // left.
        int changes = eng::Random::next() % 40;
        for (int k = 0; k < changes; k++)
        {
            int cell = eng::Random::next() % (side * side);
            gens[0].m_Ground[cell] = gens[1].m_Ground[cell] = grounds[eng::Random::next() % 5];
        }
        // The two conditions repeat together every 12 rounds, so the 60 rounds reach all four
        // pairs of ground and mark; the rarest, 17 with the mark, comes five times (rounds 0, 12,
        // 24, 36, 48).
        int ground = round % 3 == 0 ? 17 : 16;
        bool mark = round % 4 == 0;
        // Both generators read the same static switch, so it has to be set again right before each
        // call.
        c_ChangeStamps::s_PassOverUnchanged = true;
        gens[0].CleanupFloor(ground, mark);
        c_ChangeStamps::s_PassOverUnchanged = false;
        gens[1].CleanupFloor(ground, mark);
        for (int i = 0; i < side * side; i++)
        {
            ASSERT_EQ(gens[1].m_Ground[i], gens[0].m_Ground[i]) << "round " << round << " cell " << i;
            ASSERT_EQ(gens[1].m_Reserved[i], gens[0].m_Reserved[i]) << "round " << round << " cell " << i;
        }
    }
    // Without this the comparison would also pass if the first generator never kept a snapshot.
    EXPECT_FALSE(gens[0].m_FloorSnapshots.empty());
}

TEST_F(World, PassingOverUnchangedPiecesChangesNothing)
{
    struct
    {
        int size, type;
        bool forced;
        unsigned int seed;
    } cases[] = {{0, 0, true, 11}, {0, 1, false, 12}, {0, 2, true, 13}, {1, 2, false, 14}, {2, 0, true, 15}};
    for (const auto& c : cases)
    {
        Options(c.size, c.type, 6, c.forced);
        c_MapGenerator gens[2];
        for (int run = 0; run < 2; run++)
        {
            c_ChangeStamps::s_PassOverUnchanged = run == 0;
            // Seeding again before the second run gives both generators the same start of the
            // random sequence; otherwise the second would continue where the first stopped.
            eng::Random::seed(c.seed);
            // The world is built by 19 calls on one generator, steps 0 to 18 in order, each
            // continuing from the one before.
            for (int step = 0; step <= 18; step++)
                ASSERT_TRUE(gens[run].GenerateMap("worldmap", nullptr, step));
        }
        c_MapGenerator& a = gens[0];
        c_MapGenerator& b = gens[1];
        size_t cells = (size_t)a.m_SizeX * a.m_SizeY;
        for (size_t i = 0; i < cells; i++)
        {
            // ASSERT stops at the first differing cell, as one early difference could spread and
            // report thousands.
            ASSERT_EQ(a.m_Ground[i], b.m_Ground[i]) << "ground at " << i << ", seed " << c.seed;
            ASSERT_EQ(a.m_Wall[i], b.m_Wall[i]) << "wall at " << i << ", seed " << c.seed;
            ASSERT_EQ(a.m_Deco[i], b.m_Deco[i]) << "deco at " << i << ", seed " << c.seed;
            ASSERT_EQ(a.m_Layer2[i], b.m_Layer2[i]) << "layer 2 at " << i << ", seed " << c.seed;
            ASSERT_EQ(a.m_Reserved[i], b.m_Reserved[i]) << "reserved at " << i << ", seed " << c.seed;
        }
        // The sizes are settled first because the loop indexes b with a's count.
        ASSERT_EQ(a.m_Objects.size(), b.m_Objects.size());
        for (size_t i = 0; i < a.m_Objects.size(); i++)
            EXPECT_EQ(a.m_Objects[i].ObjectId, b.m_Objects[i].ObjectId);
        EXPECT_EQ(a.m_LargestPasses, b.m_LargestPasses) << "the same passes, seed " << c.seed;
    }
}
}
