// Whole worlds of every size and type, checked by gen_world's sweep: the
// records on the map and inside their targets, the zone names and lever ids,
// each feature's own rules, the heart-chest budget, and the stored
// transitions.
#include "records/game_data.h"
#include "generator_fixture.h"
#include "structure_checks.h"

#include "engine/clock.h"

namespace
{
using StructureSweep = GeneratorTest;

TEST_F(StructureSweep, EveryWorldPassesTheChecks)
{
    struct
    {
        int size, seeds;
    } sizes[] = {{0, 6}, {1, 2}, {2, 1}};
    s_SweepCounts total;
    for (const auto& size : sizes)
        for (int type = 0; type <= 2; type++)
            for (int seed = 1; seed <= size.seeds; seed++)
            {
                g_GameData->SetWorldSize(size.size);
                g_GameData->SetWorldType(type);
                g_GameData->SetMapSpawnIDUsed(0, false);
                eng::Random::seed((unsigned)(100 * size.size + 10 * type + seed));  // seeds as printed
                c_CheckedGenerator world;
                ASSERT_TRUE(GenerateWorld(world)) << size.size << " " << type << " " << seed;
                EXPECT_TRUE(world.m_Counts.faults.empty())
                    << "size " << size.size << ", type " << type << ", seed " << seed << "\n"
                    << world.m_Counts.Report();
                total.Add(world.m_Counts);
            }
    EXPECT_EQ(0, total.events.count("BugMap"));
    for (const auto& event : total.events)
        EXPECT_NE(0u, event.first.find("FindMapTemplate")) << "content missing: " << event.first;
    EXPECT_GT(total.held["records"], 0);
    RecordProperty("sweep", total.Report());
}
}
