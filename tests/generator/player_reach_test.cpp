// The walk of the sweeps' reach checks on small hand-drawn maps: what a player
// passes (a placed piece taken down, a locked door, a cracked wall, rock mined
// in a cave), what it does not, and the levers it pulls: those it faces and
// those its fights pull, never one it only stands beside diagonally.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"
#include "generator_fixture.h"
#include "support/generator_canvas.h"
#include "support/interior_layouts.h"

namespace
{
const int k_Temple = 4001;   // rock 497 gives stone when mined
const int k_Cave = 1;        // rock 251 likewise
const int k_BigRock = 6027001;
const int k_LockedTempleDoor = 496050;
const int k_CrackedWall = 202900;
const int k_SpikesRaised = 110000072;
const int k_SpikesLowered = 110000070;

using PlayerReach = GeneratorTest;

enum e_Lever
{
    Lever_None,
    Lever_Faced,     // in the rock above the open cell before the spikes
    Lever_Diagonal,  // in the rock below the spikes: beside them, diagonal to the open cell
    Lever_Hidden,    // no cell: its monsters' area pulls it
};

TEST_F(PlayerReach, ThePlayerPassesWhatItCanTakeDownOrOpenAndPullsTheLeversItFaces)
{
    struct
    {
        const char* name;
        int templ;
        char blocker;
        e_Lever lever;
        bool reached;
    } cases[] = {
        {"rock in a temple", k_Temple, '#', Lever_None, false},
        {"rock mined in a cave", k_Cave, '#', Lever_None, true},
        {"a placed big rock taken down", k_Temple, 'R', Lever_None, true},
        {"a locked door opened by a key", k_Temple, 'K', Lever_None, true},
        {"a cracked wall blown open", k_Temple, 'X', Lever_None, true},
        {"raised spikes", k_Temple, 'S', Lever_None, false},
        {"spikes lowered by the lever faced", k_Temple, 'S', Lever_Faced, true},
        {"spikes by a lever only diagonal", k_Temple, 'S', Lever_Diagonal, false},
        {"spikes lowered by the fights", k_Temple, 'S', Lever_Hidden, true},
    };
    for (const auto& c : cases)
    {
        const c_MapTemplate* map = g_Game->GetMapTemplate(c.templ);
        ASSERT_NE(nullptr, map);
        c_MapGenerator gen;
        test_support::BeginCanvas(gen, c.templ, 6, 3, map->m_TileGround, map->m_TileEmpty, 1, 1);
        test_support::s_CanvasCell open;
        open.wall = -1;
        test_support::s_CanvasCell piece = open;
        if (c.blocker == 'R')
            piece.deco = k_BigRock;
        if (c.blocker == 'K')
            piece.deco = k_LockedTempleDoor;
        if (c.blocker == 'S')
            piece.deco = k_SpikesRaised;
        if (c.blocker == 'X')
            piece.wall = k_CrackedWall;
        // Open from the arrival (1, 1) to (2, 1), the blocker at (3, 1), then the target (4, 1).
        test_support::DrawRows(gen, 1, 1, {c.blocker == '#' ? "..#." : "..B."}, {{'.', open}, {'B', piece}});
        if (c.blocker == 'R')
            gen.m_ObjectOnMapID[gen.Index(3, 1)] = 0;
        if (c.lever != Lever_None)
        {
            s_GenerateLever lever;
            lever.ID = 1;
            lever.PosX = c.lever == Lever_Faced ? 2 : c.lever == Lever_Diagonal ? 3 : -1;
            lever.PosY = c.lever == Lever_Faced ? 0 : c.lever == Lever_Diagonal ? 2 : -1;
            lever.TilesOn.push_back({k_SpikesLowered, 3, 1});
            lever.TilesOff.push_back({k_SpikesRaised, 3, 1});
            gen.m_Levers.push_back(lever);
        }
        test_support::s_PlayerReach reach = test_support::PlayerReach(gen, 1, 1, c.templ == k_Cave);
        EXPECT_TRUE(reach.At(2, 1)) << c.name;
        EXPECT_EQ(c.reached, reach.At(4, 1)) << c.name;
    }
}

// A ship and a canoe cross all but the deepest water; without them no water.
TEST_F(PlayerReach, BoatsCrossAllButTheDeepestWater)
{
    const c_MapTemplate* world = g_Game->GetMapTemplate(0);
    ASSERT_NE(nullptr, world);
    for (int kind = 0; kind < 4; kind++)
    {
        int water = g_Game->m_WaterTileID[kind];
        ASSERT_NE(-1, water);
        c_MapGenerator gen;
        test_support::BeginCanvas(gen, 0, 5, 1, world->m_TileGround, -1, 0, 0);
        gen.m_Ground[gen.Index(2, 0)] = water;
        const c_TileTemplate* tile = g_Game->GetTileTemplate(water);
        ASSERT_TRUE(tile && IsWaterTileType(tile->m_Type)) << "water " << water;
        bool deepest = tile->m_Type == TileType_Water4;
        EXPECT_FALSE(test_support::PlayerReach(gen, 0, 0, false, false).At(4, 0)) << "water " << water;
        EXPECT_EQ(!deepest, test_support::PlayerReach(gen, 0, 0, false, true).At(4, 0)) << "water " << water;
    }
}
}
