// New worlds made by the built program and drawn: no tile went missing while
// the world streamed round the start, and every cell of the stored world,
// drawn by the renderer, leaves the movement rules collision reads.
#include <gtest/gtest.h>

#include "drawn_world_checks.h"
#include "generated_world_run.h"
#include "stored_world.h"
#include "support/harness.h"

class GeneratedWorldDrawn : public ::testing::TestWithParam<int>
{
};

TEST_P(GeneratedWorldDrawn, EveryCellIsDrawnWithItsMovementRules)
{
    s_GeneratedWorld world =
        GeneratedWorld(WorldSize(GetParam()), WorldType(GetParam()), "generated-drawn-" + WorldName(GetParam()));
    ASSERT_EQ(0, world.run.status) << world.run.out;
    EXPECT_TRUE(world.run.Has("scene game"));
    EXPECT_FALSE(world.run.Has("stat DrawNonExistantTile"));
    EXPECT_FALSE(world.run.Has("stat WouldnormallySendNULLTile"));

    c_StoredWorld stored;
    ASSERT_TRUE(stored.Open(test_support::ContentPack(), world.folder));
    test_support::KeepRequestsLocal();
    c_Map* map = stored.Load("worldmap");
    ASSERT_NE(nullptr, map);
    s_DrawnWorld drawn;
    ASSERT_TRUE(drawn.Draw(stored, map));
    EXPECT_EQ(0, drawn.m_FaultCount) << ::testing::PrintToString(drawn.m_Faults);
    EXPECT_GT(drawn.m_Cliffs, 0);
    EXPECT_GT(drawn.m_Doors, 0);
    EXPECT_EQ(0, test_support::StatsSent("DrawNonExistantTile"));
    EXPECT_EQ(0, test_support::StatsSent("WouldnormallySendNULLTile"));
}

INSTANTIATE_TEST_SUITE_P(SizesAndTypes, GeneratedWorldDrawn, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return WorldName(info.param); });
