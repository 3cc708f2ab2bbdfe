#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_tiles_fixture.h"
#include "world/map.h"
#include "world/tile.h"

using namespace render_fixture;

namespace
{
// Decorations: 'f' a fence, 'a' the closed gate, 'o' the open gate, 'x' a
// decoration that is no fence; '@' the cell under test, a fence unless the
// case gives its own decoration.
std::map<char, test_support::s_FixtureCell> FenceLegend()
{
    std::map<char, test_support::s_FixtureCell> legend;
    legend['.'].deco = -1;
    legend['@'].deco = k_Fence;
    legend['f'].deco = k_Fence;
    legend['a'].deco = k_GateClosed;
    legend['o'].deco = k_GateOpen;
    legend['x'].deco = k_Flower;
    return legend;
}

struct s_FenceCase
{
    const char* name;
    std::vector<std::string> rows;
    int piece;
    int own;
};

const s_FenceCase k_FenceCases[] = {
    // The variant of each pattern of fences on N, E, S and W.
    {"alone", {"...", ".@.", "..."}, 900014, k_Fence},
    {"E", {"...", ".@f", "..."}, 900000, k_Fence},
    {"E, W", {"...", "f@f", "..."}, 900001, k_Fence},
    {"W", {"...", "f@.", "..."}, 900002, k_Fence},
    {"N", {".f.", ".@.", "..."}, 900003, k_Fence},
    {"N, S", {".f.", ".@.", ".f."}, 900004, k_Fence},
    {"S", {"...", ".@.", ".f."}, 900005, k_Fence},
    {"E, S", {"...", ".@f", ".f."}, 900006, k_Fence},
    {"E, S, W", {"...", "f@f", ".f."}, 900007, k_Fence},
    {"S, W", {"...", "f@.", ".f."}, 900008, k_Fence},
    {"N, E, S", {".f.", ".@f", ".f."}, 900009, k_Fence},
    {"N, S, W", {".f.", "f@.", ".f."}, 900010, k_Fence},
    {"N, E", {".f.", ".@f", "..."}, 900011, k_Fence},
    {"N, E, W", {".f.", "f@f", "..."}, 900012, k_Fence},
    {"N, W", {".f.", "f@.", "..."}, 900013, k_Fence},
    {"other decorations and corners do not join", {"fxf", "x@x", "fxf"}, 900014, k_Fence},
    // A cross, by gate code.
    {"cross", {".f.", "f@f", ".f."}, 900, k_Fence},
    {"cross, closed gate on E", {".f.", "f@a", ".f."}, 900600, k_Fence},
    {"cross, open gate on E", {".f.", "f@o", ".f."}, 900700, k_Fence},
    {"cross, gate on W", {".f.", "a@f", ".f."}, 900800, k_Fence},
    {"cross, closed gate on E, gate on W", {".f.", "o@a", ".f."}, 900650, k_Fence},
    {"cross, open gate on E, gate on W", {".f.", "a@o", ".f."}, 900750, k_Fence},
    // Gates beside a fence that is no cross.
    {"closed gate on E", {"...", ".@a", "..."}, 900100, k_Fence},
    {"open gate on E", {"...", ".@o", "..."}, 900200, k_Fence},
    {"open gate on W", {"...", "o@.", "..."}, 900302, k_Fence},
    {"closed gates on E and W", {"...", "a@a", "..."}, 900401, k_Fence},
    {"open gate on E, closed on W", {"...", "a@o", "..."}, 900501, k_Fence},
    // The gates draw themselves.
    {"the closed gate", {"...", "f@f", "..."}, k_GateClosed, k_GateClosed},
    {"the open gate", {"...", "f@f", "..."}, k_GateOpen, k_GateOpen},
    // Off the map there is neither fence nor gate.
    {"first column", {"@a"}, 900100, k_Fence},
    {"last column", {"a@"}, 900302, k_Fence},
};
}

TEST_F(DrawTilesTest, FencesJoinTheirNeighboursAndOpenBesideGates)
{
    for (const s_FenceCase& c : k_FenceCases)
    {
        SCOPED_TRACE(c.name);
        Build(k_Overworld, c.rows, FenceLegend());
        Marked()->m_Childs.m_DecorationID = c.own;
        DrawMarked();
        ExpectPiece(Marked(), Marked()->m_Childs.m_Decoration, c.piece);
    }
}
