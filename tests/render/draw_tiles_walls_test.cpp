/*
 * Checks the choice of wall pieces on overworld mountains and in caves, and how that choice
 * behaves at the edge of the map. The tables hold small maps in letters with '@' at the cell under
 * test; the map is built from them, the cell is drawn and its wall slot compared with the expected
 * piece. A mountain cell at the edge still follows its rules, with probes turned back onto the
 * map, while a cave or temple cell near the edge draws plain rock. For that reason cave letters
 * are enlarged by Interior before use and mountain letters are not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_tiles_fixture.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "world/map.h"
#include "world/tile.h"

using namespace render_fixture;

namespace
{
// Overworld (face 201, upper surface 202, door 203): rows y-1 to y+3 of
// columns x-2 to x+2, away from the map's edges.
const s_WallCase k_MountainCases[] = {
    {1, {"..D..", "..@..", ".....", ".....", "....."}, 'W', 203001},
    {2, {"...D.", "..@..", ".....", ".....", "....."}, 'W', 203000},
    {3, {".....", "..@D.", ".....", ".....", "....."}, 'W', 203003},
    {4, {".....", "..@..", "...D.", ".....", "....."}, 'W', 203008},
    {5, {"..E..", "..@..", "...D.", ".....", "....."}, 'E', 203005},
    {6, {".....", "..@..", "..D..", ".....", "....."}, 'W', 203009},
    {7, {"..E..", "..@..", "..D..", ".....", "....."}, 'X', 203006},
    {8, {".....", "..@..", ".D...", ".....", "....."}, 'W', 203010},
    {9, {"..E..", "..@..", ".D...", ".....", "....."}, 'D', 203007},
    {10, {".....", ".D@..", ".....", ".....", "....."}, 'W', 203004},
    {11, {".D...", "..@..", ".....", ".....", "....."}, 'W', 203002},
    {12, {".....", "..@..", ".....", ".....", "....."}, 'D', 203},
    {13, {"..G..", "..@..", ".....", ".....", "....."}, 'W', 203901},
    {14, {".....", "..@..", "..G..", ".....", "....."}, 'W', 203},
    {15, {"..E..", ".G@..", "..G..", ".....", "....."}, 'W', 201006},
    {16, {".....", "..@..", ".....", ".....", "....."}, 'G', 203900},
    {17, {".....", ".E@W.", ".EW..", ".....", "....."}, 'W', 201012},
    {18, {".....", ".E@W.", "..W..", ".....", "....."}, 'W', 201012},
    {19, {".G...", ".E@W.", "..W..", ".....", "....."}, 'W', 201012},
    {20, {".W...", "..@W.", ".EW..", ".....", "....."}, 'W', 201012},
    {21, {".....", ".W@E.", "..WE.", ".....", "....."}, 'W', 201013},
    {22, {".....", ".W@E.", "..W..", ".....", "....."}, 'W', 201013},
    {23, {"...W.", ".W@E.", "..W..", ".....", "....."}, 'W', 201013},
    {24, {"...W.", ".W@..", "..WE.", ".....", "....."}, 'W', 201013},
    {25, {"..W..", ".E@W.", "..WW.", ".....", "....."}, 'W', 201009},
    {26, {"..W..", ".W@E.", ".WW..", ".....", "....."}, 'W', 201008},
    {27, {".EW..", "..@W.", "..W..", "..W..", ".WW.."}, 'W', 201010},
    {28, {"..WE.", ".W@..", "..W..", "..W..", "..WW."}, 'W', 201011},
    {29, {"..W..", ".W@W.", "..W..", "..W..", "....."}, 'W', 201016},
    {30, {"..W..", ".W@W.", "..EX.", "..X..", "....."}, 'W', 201017},
    {31, {"..W..", ".W@W.", "..W..", ".....", "....."}, 'W', 201014},
    {32, {"..W..", ".W@W.", "..EX.", ".....", "....."}, 'W', 201015},
    {33, {"..W..", "..@W.", ".....", ".....", "....."}, 'W', 201000},
    {34, {"..W..", "..@W.", ".EE..", ".....", "....."}, 'W', 201000},
    {35, {"..W..", ".W@..", ".....", ".....", "....."}, 'W', 201002},
    {36, {"..W..", ".W@..", "..EE.", ".....", "....."}, 'W', 201002},
    {37, {"..W..", ".W@W.", ".....", ".....", "....."}, 'W', 201001},
    {38, {"..WW.", "..@W.", "..W..", ".....", "....."}, 'W', 201003},
    {39, {".WW..", ".W@..", "..W..", ".....", "....."}, 'W', 201004},
    {40, {".....", "..@W.", "..W..", ".....", "....."}, 'W', 201005},
    {41, {".....", ".W@..", "..W..", ".....", "....."}, 'W', 201007},
    {42, {"..E..", ".W@W.", "..W..", ".....", "....."}, 'W', 201006},
    {43, {".E...", ".W@W.", "..W..", ".....", "....."}, 'W', 201019},
    {44, {"...E.", ".W@W.", "..W..", ".....", "....."}, 'W', 201018},
    {45, {".....", "..@..", ".....", ".....", "....."}, 'W', 201},
    {46, {".....", "..@..", ".....", ".....", "....."}, 'X', 202000},
    {47, {".....", ".X@..", ".....", ".....", "....."}, 'X', 202001},
    {48, {"..n..", ".W@W.", ".....", ".....", "....."}, 'E', 202005},
    {49, {"..X..", ".E@W.", ".W...", ".....", "....."}, 'E', 202},
};

// Caves (face 250, rock mass 251, door 252): rows y-2 to y+3 of columns x-1
// to x+1, on a map a column and a row larger, so the cell is off the border.
const s_WallCase k_CaveCases[] = {
    {1, {"...", "...", ".@D", "...", "...", "..."}, 'W', 252000},
    {2, {"...", "...", "D@.", "...", "...", "..."}, 'W', 252001},
    {3, {"...", "...", ".@.", "..D", "...", "..."}, 'W', 250015},
    {4, {"...", "...", ".@.", "D..", "...", "..."}, 'W', 250014},
    {5, {"...", "...", ".@.", "...", "...", "..."}, 'D', 252},
    {6, {"...", ".E.", "E@E", ".EE", "EE.", "..."}, 'W', 250021},
    {7, {"...", ".E.", "E@E", "EE.", ".EE", "..."}, 'W', 250020},
    {8, {".E.", ".E.", "E@E", "EE.", "...", "..."}, 'W', 250016},
    {9, {".E.", ".E.", "E@E", ".EE", "...", "..."}, 'W', 250017},
    {10, {"...", "...", "E@E", "EEE", ".EE", ".E."}, 'W', 250005},
    {11, {"...", "EEE", "E@E", ".EE", ".E.", "..."}, 'W', 250003},
    {12, {"...", "...", "E@E", "EEE", "EE.", ".E."}, 'W', 250007},
    {13, {"...", ".EE", "E@E", "EE.", ".E.", "..."}, 'W', 250004},
    {14, {"...", "...", ".@E", ".EE", "EEE", ".E."}, 'W', 250005},
    {15, {"...", "...", "E@.", "EE.", "EEE", ".E."}, 'W', 250007},
    {16, {"...", ".E.", ".@E", "EEE", "EE.", "..."}, 'W', 250003},
    {17, {"...", ".E.", "E@.", "EEE", ".EE", "..."}, 'W', 250004},
    {18, {"...", ".E.", "E@E", ".E.", ".E.", "EE."}, 'W', 250023},
    {19, {"...", ".E.", "E@E", ".E.", ".E.", ".EE"}, 'W', 250022},
    {20, {"...", "..E", "E@E", ".E.", ".EE", ".E."}, 'W', 250019},
    {21, {"...", "E..", "E@E", ".E.", "EE.", ".E."}, 'W', 250018},
    {22, {"...", ".E.", "E@E", ".E.", ".E.", "..."}, 'W', 250024},
    {23, {"...", ".E.", "E@E", ".EE", ".E.", "..."}, 'W', 250025},
    {24, {"...", ".EE", "E@E", ".EE", ".E.", ".E."}, 'W', 250026},
    {25, {"...", "DE.", "E@E", "EE.", ".E.", ".ED"}, 'W', 250027},
    {26, {".E.", "EED", "E@E", ".E.", ".E.", ".E."}, 'W', 250023},
    {27, {".E.", ".EE", "E@E", ".EE", ".ED", ".E."}, 'E', 250022},
    {28, {".E.", "EEE", "E@E", ".E.", ".E.", "..."}, 'W', 250024},
    {29, {"EE.", "EED", "E@E", ".E.", ".E.", "..."}, 'E', 250025},
    {30, {"...", "EE.", "E@E", "EE.", ".E.", "..."}, 'E', 250029},
    {31, {"...", ".ED", "E@E", ".EE", ".E.", "..."}, 'E', 250028},
    {32, {".E.", ".E.", "E@E", ".E.", "...", "..."}, 'W', 250030},
    {33, {".EE", ".E.", "E@E", ".E.", "...", "..."}, 'E', 250031},
    {34, {"...", "...", ".@E", ".EE", ".EE", ".E."}, 'W', 250005},
    {35, {"...", "...", "E@.", "EE.", "EE.", ".E."}, 'W', 250007},
    {36, {"...", ".E.", ".@E", ".E.", "EE.", "..."}, 'W', 250003},
    {37, {"...", ".E.", "E@.", ".E.", ".EE", "..."}, 'W', 250004},
    {38, {"...", ".E.", ".@E", ".E.", ".E.", ".E."}, 'W', 250000},
    {39, {"...", ".E.", "E@.", ".E.", ".E.", ".E."}, 'W', 250002},
    {40, {"...", ".E.", ".@E", "EE.", "...", "..."}, 'W', 250000},
    {41, {"...", ".E.", "E@.", ".EE", "...", "..."}, 'W', 250002},
    {42, {"...", "...", "E@E", ".E.", "...", ".E."}, 'W', 250015},
    {43, {"...", "...", "E@E", ".EE", "...", ".E."}, 'W', 250014},
    {44, {"...", ".E.", "E@E", "...", "...", "..."}, 'W', 250000},
    {45, {".E.", "DE.", "E@E", "...", "...", "..."}, 'W', 250002},
    {46, {"...", "...", "E@E", "EEE", "D..", ".E."}, 'W', 250015},
    {47, {"...", "...", "E@E", "EEE", "..D", ".ED"}, 'E', 250014},
    {48, {"...", "DED", "E@E", ".E.", ".E.", ".E."}, 'W', 250015},
    {49, {"...", ".ED", "E@E", ".EE", ".EE", ".EE"}, 'W', 250014},
    {50, {"...", ".E.", "E@E", "EE.", "...", "..."}, 'W', 250004},
    {51, {"...", ".ED", "E@E", "EE.", "...", "..."}, 'W', 250003},
    {52, {"n..", "EEE", "E@E", "...", "...", "..."}, 'W', 250000},
    {53, {"ED.", "EEE", "E@E", "...", "...", "..."}, 'W', 250002},
    {54, {"...", "...", "E@E", ".E.", ".E.", "..."}, 'W', 250005},
    {55, {"...", "...", "E@E", ".E.", "DE.", "..."}, 'W', 250007},
    {56, {"...", "...", "E@E", ".E.", "...", "..."}, 'W', 250005},
    {57, {"...", "...", "E@E", ".E.", "D..", "..."}, 'W', 250007},
    {58, {"...", ".E.", "E@E", ".E.", "...", "..."}, 'W', 250004},
    {59, {"..n", ".E.", "E@E", ".EE", "...", "..."}, 'W', 250003},
    // Rows 60 and 61 repeat rows 6 and 7: never the first to hold.
    {62, {"...", ".E.", ".@E", "...", "...", "..."}, 'W', 250000},
    {63, {"D.D", "EEE", "E@E", ".Wn", ".D.", "..."}, 'W', 250001},
    {64, {"...", ".E.", "E@.", "...", "...", "..."}, 'W', 250002},
    {65, {"...", ".E.", ".@E", ".E.", "...", "..."}, 'W', 250003},
    {66, {"...", ".E.", "E@.", ".E.", "...", "..."}, 'W', 250004},
    {67, {"...", "...", ".@E", ".E.", ".E.", "..."}, 'W', 250005},
    {68, {"...", "...", "E@E", "EEE", "EEE", "..."}, 'W', 250006},
    {69, {"...", "...", "E@.", ".E.", ".E.", "..."}, 'W', 250007},
    {70, {"...", "EEE", "E@E", "EEE", ".E.", ".E."}, 'W', 250008},
    {71, {"...", "EED", "E@E", "EEE", ".E.", ".E."}, 'W', 250009},
    {72, {".D.", "DE.", "E@E", "EE.", "EE.", "EE."}, 'W', 250010},
    {73, {".D.", ".ED", "E@E", ".EE", ".EE", ".E."}, 'W', 250011},
    {74, {".D.", "EE.", "E@E", "EE.", "EE.", "..."}, 'W', 250018},
    {75, {"...", ".ED", "E@E", ".EE", "DEE", "..."}, 'W', 250019},
    {76, {".D.", ".E.", "E@E", ".E.", "...", "..."}, 'W', 250016},
    {77, {"...", ".E.", "E@E", "WEE", ".D.", "..."}, 'W', 250017},
    {78, {"...", ".E.", "E@E", "EEE", "WE.", ".D."}, 'W', 250020},
    {79, {".nD", ".E.", "E@E", "EEE", "DE.", ".DE"}, 'W', 250021},
    {80, {".En", ".D.", "E@E", ".E.", ".E.", ".E."}, 'W', 250012},
    {81, {"ED.", ".D.", "E@E", ".E.", "DE.", ".ED"}, 'W', 250013},
    {82, {"...", "...", ".@E", "...", "...", "..."}, 'W', 250014},
    {83, {"...", "...", "E@.", "...", "...", "..."}, 'W', 250015},
    {84, {"...", "EEE", "E@E", "EEE", ".W.", "D.n"}, 'E', 250},
    {85, {"...", "...", ".@.", "...", "...", "..."}, 'E', 251},
};

}

// The first rule that holds decides, so a row's letters must fail the rules before its own. Rows
// 29 and 31 differ in a single cell: with walls on N, E, S and W, a wall two cells below gives
// 201016, and without it the piece is 201014. If the rules changed places, the shorter one would
// also take the cells meant for row 29.
TEST_F(DrawTilesTest, EachMountainRuleDrawsItsPieceWhereItIsTheFirstToHold)
{
    // The loop follows the table, and the row number serves to name a failure. The letters of a
    // row have to leave room for the farthest probe, which is why the table reaches three rows
    // below the cell and two columns to either side.
    for (const s_WallCase& c : k_MountainCases)
    {
        SCOPED_TRACE("mountain row " + std::to_string(c.row));
        // The map is built anew for each row, so the cell starts without the pieces of the row
        // before. The own letter gives the wall under '@', which the letters around it cannot
        // show.
        BuildWalls(k_Overworld, c.rows, c.own);
        DrawMarked();
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, c.piece);
    }
}

// Many cave rules differ by one far cell, so changing a letter can hand the row to another rule.
// Rows 54 and 55 both have rock on W, E, S and two below: the first gives 250005, and a door at
// the lower left, two rows down, makes it 250007. The door counts there because it is not none,
// although it is not rock either.
TEST_F(DrawTilesTest, EachCaveRuleDrawsItsPieceWhereItIsTheFirstToHold)
{
    // The table skips the numbers 60 and 61, so a case's place in it is not its row number. The
    // number stored in the case is the one to look up when a failure is reported.
    for (const s_WallCase& c : k_CaveCases)
    {
        SCOPED_TRACE("cave row " + std::to_string(c.row));
        // Without Interior the cell would stand too near the right and lower edges, and the plain
        // 251 would come out in place of the row's piece.
        BuildWalls(k_CaveMap, Interior(c.rows), c.own);
        DrawMarked();
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, c.piece);
    }
}

// These cases fill in the surroundings that the table mostly leaves empty, as on a real cliff. The
// first two differ on NW alone: a wall there gives 201016, rock there gives 201010. The last two
// repeat the door on SE with a face as the cell's own wall; in row 5 of the table that wall is the
// upper surface, and the piece is 203005 both times, so it is the cell on N that decides.
TEST_F(DrawTilesTest, CliffsAroundAMountainsEdges)
{
    const s_WallCase cases[] = {
        // Wall on N, E, S, W and NW, none on SE, Empty on every other probe.
        {0, {"EWWE.", "EW@WE", ".EW..", "..E..", ".EEE."}, 'W', 201016},
        // The same with NW Empty.
        {0, {"EEWE.", "EW@WE", ".EW..", "..E..", ".EEE."}, 'W', 201010},
        // N Empty; Wall on E, S, W, SE and SW; S3 none.
        {0, {"EEEE.", "EW@WE", ".WWW.", "..E..", ".E.E."}, 'W', 201006},
        // A door on SE, N not Empty, then N Empty.
        {0, {".....", "..@..", "...D.", ".....", "....."}, 'W', 203008},
        {0, {"..E..", "..@..", "...D.", ".....", "....."}, 'W', 203005},
    };
    for (const s_WallCase& c : cases)
    {
        // All these cases have the row number 0, so the trace prints the letters to tell them
        // apart.
        SCOPED_TRACE(::testing::PrintToString(c.rows));
        BuildWalls(k_Overworld, c.rows, c.own);
        DrawMarked();
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, c.piece);
    }
}

// The neighbours next to a cell are read from the opposite side when they would lie off the map: N
// from S, E from W, and a corner from the cell diagonally across. A cell two rows below is not
// turned back but counts as none. A change to either rule would alter the walls along the map's
// edges, and there the pieces must still be chosen from cells that exist.
TEST_F(DrawTilesTest, MountainProbesBeyondTheMapEdgeReadCellsOnTheMap)
{
    // The letters are the whole map, so their size is part of the case, and a padded row or column
    // would take away the edge. In the first case '@' is on row 0, so N would be row -1 and row 1
    // is read instead. The door there gives Door+1, 203001, because the rule for N is tried before
    // the one for S.
    const s_WallCase cases[] = {
        // N on row 0 reads the cell below: the door there is N's (S's would give Door+9).
        {0, {".@.", ".D."}, 'W', 203001},
        // NE on row 0 reads E (E's own rule would give Door+3).
        {0, {"@D"}, 'W', 203000},
        // E on the last column reads W: Door+3 rather than W's Door+4.
        {0, {".D@"}, 'W', 203003},
        // S on the last row reads N: not none, so Wall+5 rather than Wall+0.
        {0, {".W.", ".@W"}, 'W', 201005},
        // NW at the top-left corner reads the cell diagonally below right.
        {0, {"@W..", "WE..", "W...", "...."}, 'W', 201019},
        // S2 on the last-but-one row is none: Wall+14, not Wall+16 ...
        {0, {"...", ".W.", "W@W", ".E."}, 'W', 201014},
        // ... which a row more allows.
        {0, {"...", ".W.", "W@W", ".E.", ".E."}, 'W', 201016},
        // A Wall-kind wall of none of the three ids is not none; a
        // Normal-kind wall is.
        {0, {"XXX", "X@X", "XXX"}, 'E', 202},
        {0, {"nnn", "n@n", "nnn"}, 'E', 202000},
        {0, {"...", ".@.", "..."}, 'E', 202000},
    };
    for (const s_WallCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.rows));
        // The map must be exactly as large as the letters, so Interior is not used here.
        BuildWalls(k_Overworld, c.rows, c.own);
        DrawMarked();
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, c.piece);
    }
}

// Each cell has doors on all sides, so a cell off the border answers with the door rule for E, the
// first in both tables. A border cell must give plain rock instead, which leaves no doubt about
// which of the two paths was taken.
TEST_F(DrawTilesTest, CaveAndTempleCellsNearTheBorderDrawThePlainRockMass)
{
    // Doors everywhere: off the border the cell draws Door+0 for the door on E.
    struct
    {
        // The map is 6 columns by 8 rows. Column 3 is off the border and column 4 on it; row 3 is
        // off it and row 4 on it. The border is thus wider than the outer ring of cells: it takes
        // in the rows whose probes, up to two above and three below, come to the map's edge or
        // pass it.
        int x;
        int y;
        bool border;
    } cells[] = {{0, 3, true}, {2, 0, true}, {2, 1, true}, {4, 3, true}, {5, 3, true},
                 {2, 4, true}, {2, 7, true}, {2, 3, false}, {3, 2, false}};
    // Both kinds of map are expected to share the same border, so one list of cells serves for the
    // two.
    for (int map : {k_CaveMap, k_TempleMap})
    {
        for (const auto& cell : cells)
        {
            SCOPED_TRACE(std::to_string(map) + ": " + std::to_string(cell.x) + ", " + std::to_string(cell.y));
            // The rows are filled again for each cell, otherwise the '@' of the cell before would
            // remain in the letters.
            std::vector<std::string> rows(8, "DDDDDD");
            rows[cell.y][cell.x] = '@';
            BuildWalls(map, rows, 'W');
            DrawMarked();
            int rock = map == k_CaveMap ? 251 : 326;
            int door = map == k_CaveMap ? 252 : 327;
            // Door+0 is the door's id times 1000: 252000 in a cave and 327000 in a temple. The
            // rock is the bare id, with no index.
            ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, cell.border ? rock : door * 1000);
        }
    }
}

// A probe answers with rock or door, and anything else around the cell counts for nothing in
// particular. The test shows this from two sides: a face surrounded by rock matches no rule, and
// rock that loses its Wall kind is no longer seen.
TEST_F(DrawTilesTest, CaveProbesSeeOnlyTheRockMassAndTheDoors)
{
    // The face is no probe value: a face among rock draws nothing of its own.
    BuildWalls(k_CaveMap, Interior({"EEE", "EEE", "E@E", "EEE", "EEE", "EEE"}), 'W');
    DrawMarked();
    // -1 means that no wall piece is drawn, not even the plain face.
    ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, -1);

    // A rock mass whose template is not a wall is no probe value either.
    const std::vector<std::string> wall21 = Interior({"...", ".E.", "E@E", ".EE", "EE.", "..."});
    // The letters are drawn once with the usual template. That proves that they give a piece, so
    // the -1 further down can only come from the changed template.
    BuildWalls(k_CaveMap, wall21, 'W');
    DrawMarked();
    ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, 250021);
    // The new template takes the place of the rock's own and stays for the rest of the test, so
    // this step has to come last. The id 251 is the same as before; only its kind is different.
    m_Game.AddTile(251, TileType_Ground, false);
    // The same letters are built and drawn again, so the piece from the first draw cannot be
    // mistaken for a result of the second.
    BuildWalls(k_CaveMap, wall21, 'W');
    DrawMarked();
    ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, -1);
}
