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

namespace
{
// The coast mountains of step 10 cover any cell that is not reserved; in
// these worlds their cliffs reached the first mountain's door.
TEST_F(StructureSweep, TheFirstMountainKeepsItsDoorUnderTheCoastMountains)
{
    struct
    {
        int type, level, forced;
        unsigned seed;
    } worlds[] = {{1, 3, 0, 30}, {1, 6, 1, 23}, {2, 6, 1, 36}};
    for (const auto& w : worlds)
    {
        g_GameData->SetWorldType(w.type);
        g_GameData->SetRiverLevel(w.level);
        g_GameData->SetIslandLevel(w.level);
        g_GameData->SetMountainLevel(w.level);
        g_GameData->SetForestLevel(w.level);
        g_GameData->SetForceDesert(w.forced);
        g_GameData->SetForceSnow(w.forced);
        g_GameData->SetForceDino(w.forced);
        eng::Random::seed(w.seed);  // the worlds' seeds
        c_MapGenerator gen;
        ASSERT_TRUE(GenerateWorld(gen, 18));
        const s_Entrances& door = gen.m_Entrances.front();
        ASSERT_EQ(1, door.TemplateID);
        EXPECT_EQ(203, gen.m_Wall[gen.Index(door.x, door.y)]) << "type " << w.type << " seed " << w.seed;
    }
}
}
