// The doors of new worlds made by the built program, as the save.db it left
// stores them: every transition of the world map on the map, under a name of
// its own, arriving inside the map it leads to; a Mountain world's ship.
#include <gtest/gtest.h>

#include "generated_world_run.h"
#include "stored_row_checks.h"
#include "stored_world.h"
#include "support/harness.h"

class GeneratedWorldStructures : public ::testing::TestWithParam<int>
{
};

TEST_P(GeneratedWorldStructures, TheStoredTransitionsLeadIntoTheirMaps)
{
    int side = WorldSide(GetParam());
    s_GeneratedWorld world = GeneratedWorld(WorldSize(GetParam()), WorldType(GetParam()),
                                            "generated-structures-" + WorldName(GetParam()));
    ASSERT_EQ(0, world.run.status) << world.run.out;
    EXPECT_TRUE(world.run.Has("scene game"));

    c_StoredWorld stored;
    ASSERT_TRUE(stored.Open(test_support::ContentPack(), world.folder));
    std::vector<std::string> faults;
    c_StoredRowChecks rows([&faults](const std::string& check, int count) {
        faults.push_back(check + " x" + std::to_string(count));
    });
    int transitions = rows.CheckTransitions("worldmap", side, side);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    // At least the first mountain, the first dungeon and some cave doors.
    EXPECT_GT(transitions, 10);
    // The Mountain world's ship carries its artifact.
    if (WorldType(GetParam()) == 0)
    {
        EXPECT_EQ(1u, rows.m_Artifacts.count(8003));
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndTypes, GeneratedWorldStructures, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return WorldName(info.param); });
