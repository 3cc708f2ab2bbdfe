// The terrain of new worlds made by the built program, read back from the
// save.db it left and loaded by the map model: the stored size and blocks,
// every cell once in its order, the sea by world type, no dinosaur land or
// lava on an archipelago, the start camp.
#include <gtest/gtest.h>

#include "generated_world_run.h"
#include "stored_world.h"
#include "support/harness.h"
#include "world/map.h"
#include "world/tile.h"
#include "world_checks.h"

namespace
{
// The cells of a map the map model loaded.
s_WorldCells CellsOf(const c_Map* map)
{
    s_WorldCells cells;
    cells.w = map->m_SizeX;
    cells.h = map->m_SizeY;
    auto at = [map](int x, int y) { return map->m_Tiles[(size_t)x + (size_t)y * map->m_SizeX]; };
    cells.ground = [at](int x, int y) { return at(x, y)->m_TileID; };
    cells.wall = [at](int x, int y) { return at(x, y)->m_Childs.m_WallID; };
    cells.deco = [at](int x, int y) { return at(x, y)->m_Childs.m_DecorationID; };
    return cells;
}
}

class GeneratedWorldTerrain : public ::testing::TestWithParam<int>
{
};

TEST_P(GeneratedWorldTerrain, TheStoredWorldKeepsTheTerrainsInvariants)
{
    int side = WorldSide(GetParam());
    s_GeneratedWorld world =
        GeneratedWorld(WorldSize(GetParam()), WorldType(GetParam()), "generated-terrain-" + WorldName(GetParam()));
    ASSERT_EQ(0, world.run.status) << world.run.out;
    EXPECT_TRUE(world.run.Has("scene game"));

    c_StoredWorld stored;
    ASSERT_TRUE(stored.Open(test_support::ContentPack(), world.folder));
    test_support::KeepRequestsLocal();
    c_WorldChecks checks;
    // The game has played the world since: it rewrote blocks and the spawn
    // row in its own order, and dropped the points that found no cell (the
    // camp's spawn records are checked as the generator writes them).
    checks.CheckRows("worldmap", side, side, false);
    c_Map* map = stored.Load("worldmap");
    ASSERT_NE(nullptr, map);
    ASSERT_EQ(side, map->m_SizeX);
    ASSERT_EQ(side, map->m_SizeY);
    s_WorldCells cells = CellsOf(map);
    // The stored rows do not tell whether the desert was placed.
    checks.CheckCells(cells, WorldType(GetParam()), false, false);
    checks.CheckCamp(cells);
    EXPECT_TRUE(checks.m_Faults.empty()) << ::testing::PrintToString(checks.m_Faults);
    EXPECT_EQ(0, checks.m_OpenEdgeCells) << "outer cells that are neither water nor wall nor the edge blocker";
}

INSTANTIATE_TEST_SUITE_P(SizesAndTypes, GeneratedWorldTerrain, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return WorldName(info.param); });
