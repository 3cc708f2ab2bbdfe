/*
 * Checks which wall piece a cell gets from the walls around it, on temple maps and for houses. A
 * case gives a small map in letters with '@' at the cell under test, the wall that cell has and
 * the piece expected. The map is built from the letters, the cell is drawn and its wall slot is
 * compared. Temple cells go through the normal drawing of a cell, while house cells call the
 * ground and house drawers directly. A piece is a wall id times 1000 plus an index: 325015 is
 * piece 15 of face 325, and a bare 325 is the plain picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_tiles_fixture.h"
#include "world/map.h"
#include "world/tile.h"

using namespace render_fixture;

namespace
{
// Temples (face 325, rock 326, door 327): rows y-2 to y+3 of columns x-1 to x+1.
const s_WallCase k_TempleCases[] = {
    {1, {"...", "...", ".@D", "...", "...", "..."}, 'W', 327000},
    {2, {"...", "...", "D@.", "...", "...", "..."}, 'W', 327001},
    {3, {"...", "...", ".@.", "..D", "...", "..."}, 'W', 325015},
    {4, {"...", "...", ".@.", "D..", "...", "..."}, 'W', 325014},
    {5, {"...", "...", ".@.", "...", "...", "..."}, 'D', 327},
    {6, {"...", "...", ".@E", ".EE", "EEE", ".E."}, 'W', 325005},
    {7, {"...", "...", "E@.", "EE.", "EEE", ".E."}, 'W', 325007},
    {8, {"...", ".E.", ".@E", "EEE", "EE.", "..."}, 'W', 325003},
    {9, {"...", ".E.", "E@.", "EEE", ".EE", "..."}, 'W', 325004},
    {10, {"...", "..E", "E@E", ".E.", ".EE", ".E."}, 'W', 325019},
    {11, {"...", "E..", "E@E", ".E.", "EE.", ".E."}, 'W', 325018},
    {12, {"...", "...", ".@E", ".EE", ".EE", ".E."}, 'W', 325005},
    {13, {"...", "...", "E@.", "EE.", "EE.", ".E."}, 'W', 325007},
    {14, {"...", ".E.", ".@E", ".E.", "EE.", "..."}, 'W', 325003},
    {15, {"...", ".E.", "E@.", ".E.", ".EE", "..."}, 'W', 325004},
    {16, {"...", ".E.", ".@E", ".E.", ".E.", ".E."}, 'W', 325000},
    {17, {"...", ".E.", "E@.", ".E.", ".E.", ".E."}, 'W', 325002},
    {18, {"...", ".E.", ".@E", "EE.", "...", "..."}, 'W', 325000},
    {19, {"...", ".E.", "E@.", ".EE", "...", "..."}, 'W', 325002},
    {20, {"...", "...", "E@E", ".E.", "...", ".E."}, 'W', 325015},
    {21, {"...", "...", "E@E", ".EW", "...", ".E."}, 'E', 325014},
    {22, {"...", ".E.", "E@E", "...", "...", "..."}, 'W', 325000},
    {23, {"...", "WE.", "E@E", "...", "...", "..."}, 'W', 325002},
    {24, {"...", "...", "E@E", "WEW", "...", ".E."}, 'W', 325015},
    {25, {"...", "...", "E@E", "EEE", "..D", ".E."}, 'W', 325014},
    {26, {"...", ".E.", "E@E", ".E.", ".E.", ".E."}, 'W', 325015},
    {27, {"...", ".E.", "E@E", ".EE", ".E.", ".E."}, 'W', 325014},
    {28, {"...", ".E.", "E@E", "EE.", "...", "..."}, 'W', 325004},
    {29, {"...", ".EE", "E@E", "EE.", "...", "..."}, 'W', 325003},
    {30, {"...", "EEW", "E@E", "...", "...", "..."}, 'W', 325000},
    {31, {"D..", "EEW", "E@E", "...", "..W", "..."}, 'W', 325002},
    {32, {"...", "...", "E@E", ".E.", ".E.", "..."}, 'W', 325005},
    {33, {"...", "...", "E@E", "EE.", ".E.", "..."}, 'W', 325007},
    {34, {"...", "...", "E@E", ".E.", "...", "..."}, 'W', 325005},
    {35, {"...", "...", "E@E", ".E.", "W..", "..."}, 'W', 325007},
    {36, {"...", ".E.", "E@E", ".E.", "...", "..."}, 'W', 325004},
    {37, {"...", ".E.", "E@E", ".EW", "...", "..."}, 'W', 325003},
    {38, {"...", ".E.", "E@E", ".EE", "EE.", "..."}, 'W', 325021},
    {39, {"...", ".E.", "E@E", "EE.", ".EE", "..."}, 'W', 325020},
    {40, {"...", ".E.", ".@E", "...", "...", "..."}, 'W', 325000},
    {41, {"E.W", "EED", "E@E", "...", "...", "D.."}, 'W', 325001},
    {42, {"...", ".E.", "E@.", "...", "...", "..."}, 'W', 325002},
    {43, {"...", ".E.", ".@E", ".E.", "...", "..."}, 'W', 325003},
    {44, {"...", ".E.", "E@.", ".E.", "...", "..."}, 'W', 325004},
    {45, {"...", "...", ".@E", ".E.", ".E.", "..."}, 'W', 325005},
    {46, {"...", "...", "E@E", "EEE", "EEE", "..."}, 'W', 325006},
    {47, {"...", "...", "E@.", ".E.", ".E.", "..."}, 'W', 325007},
    {48, {"...", ".EE", "E@E", "EEE", ".E.", ".E."}, 'W', 325008},
    {49, {"...", "EE.", "E@E", "EEE", ".E.", ".E."}, 'W', 325009},
    {50, {".D.", ".E.", "E@E", "EE.", "EE.", "EE."}, 'W', 325010},
    {51, {".D.", ".E.", "E@E", ".EE", ".EE", ".E."}, 'W', 325011},
    {52, {".E.", ".E.", "E@E", "EE.", "EE.", "..."}, 'W', 325018},
    {53, {"...", ".E.", "E@E", ".EE", "DEE", "..."}, 'W', 325019},
    {54, {".E.", ".E.", "E@E", ".E.", "...", "..."}, 'W', 325016},
    {55, {".E.", ".E.", "E@E", ".EE", "...", "..."}, 'W', 325017},
    {56, {"...", ".E.", "E@E", "WEE", ".E.", "..."}, 'W', 325020},
    {57, {"...", ".E.", "E@E", "EEW", "DE.", "..."}, 'W', 325021},
    {58, {".W.", ".W.", "E@E", ".E.", ".E.", ".E."}, 'W', 325012},
    {59, {"...", ".D.", "E@E", ".EW", "EE.", ".EW"}, 'W', 325013},
    {60, {"...", "...", ".@E", "...", "...", "..."}, 'W', 325014},
    {61, {"...", "...", "E@.", "...", "...", "..."}, 'W', 325015},
    {62, {"...", ".E.", "E@E", "WEE", "...", "..."}, 'W', 325},
    {63, {"...", "...", ".@.", "...", "...", "..."}, 'E', 326},
};

// Houses: the 3 x 3 map around its one inner cell.
const s_WallCase k_HouseCases[] = {
    {1, {"...", ".@D", "..."}, 'W', 327000},
    {2, {"...", "D@.", "..."}, 'W', 327001},
    {3, {".E.", "E@W", ".W."}, 'W', 325001},
    {4, {".W.", "E@W", "..."}, 'W', 325002},
    {5, {".E.", "W@E", ".W."}, 'W', 325003},
    {6, {".W.", "W@E", "..."}, 'W', 325004},
    {7, {".E.", "W@W", ".W."}, 'W', 325},
    {8, {".W.", "W@W", "..."}, 'W', 325000},
    {9, {".E.", "E@E", ".EW"}, 'W', 326001},
    {10, {".E.", "E@E", "WE."}, 'W', 326002},
    {11, {".E.", "E@E", ".W."}, 'W', 326000},
    {12, {".E.", "E@.", ".EE"}, 'W', 327000},
    {13, {".E.", ".@E", "EE."}, 'W', 327001},
    {14, {".E.", "E@.", ".E."}, 'W', 326004},
    {15, {".E.", ".@E", ".E."}, 'W', 326003},
    {16, {"...", ".@.", "..."}, 'W', 326},
};

}

// The first rule that holds decides the piece, so the letters of a row must also fail the rules
// before its own. Rows 22 and 23 show how little separates two rules: rock on W, N and E gives
// 325000, and a face added on NW turns it into 325002. After a change to the letters an earlier
// rule may take the cell, and the row then no longer tests the rule it is numbered for.
TEST_F(DrawTilesTest, EachTempleRuleDrawsItsPieceWhereItIsTheFirstToHold)
{
    for (const s_WallCase& c : k_TempleCases)
    {
        SCOPED_TRACE("temple row " + std::to_string(c.row));
        // A temple cell near the map's edge draws the plain rock 326 whatever surrounds it.
        // Interior enlarges the map so that the edge does not answer in place of the row's rule.
        BuildWalls(k_TempleMap, Interior(c.rows), c.own);
        DrawMarked();
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, c.piece);
    }
}

// These cases belong to no single rule, hence their row 0. The first two are rock cells that still
// draw a face piece: with rock all around except on SE the piece is 325010, and with the gap on SW
// it is 325011.
TEST_F(DrawTilesTest, TempleWallsAroundTheirRooms)
{
    // An expected piece of -1 means that no wall piece is drawn, as in the last case.
    const s_WallCase cases[] = {
        // Empty on every probe but one left without a wall.
        {0, {"EEE", "EEE", "E@E", "EE.", "EEE", "EEE"}, 'E', 325010},
        {0, {"EEE", "EEE", "E@E", ".EE", "EEE", "EEE"}, 'E', 325011},
        // Empty on E alone, on W alone.
        {0, {"...", "...", ".@E", "...", "...", "..."}, 'W', 325014},
        {0, {"...", "...", "E@.", "...", "...", "..."}, 'W', 325015},
        // The face around counts as neither Empty nor none.
        {0, {"WWW", "WWW", "W@W", "WWW", "WWW", "WWW"}, 'W', -1},
    };
    for (const s_WallCase& c : cases)
    {
        // The row number is 0 throughout, so the letters themselves have to name the failing case.
        SCOPED_TRACE(::testing::PrintToString(c.rows));
        BuildWalls(k_TempleMap, Interior(c.rows), c.own);
        DrawMarked();
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, c.piece);
    }
}

// Nothing draws a house's walls with this rule: the test calls it itself.
TEST_F(DrawTilesTest, EachHouseRuleDrawsItsPieceWhereItIsTheFirstToHold)
{
    // The letters are the whole map here, without Interior, since the middle of a 3 by 3 map is
    // already off the border. Rows 12 and 14 differ in one cell: with rock on SE the piece is
    // 327000, without it 326004, so row 12's rule has to be tried first.
    for (const s_WallCase& c : k_HouseCases)
    {
        SCOPED_TRACE("house row " + std::to_string(c.row));
        BuildWalls(k_HouseMap, c.rows, c.own);
        // DrawMarked would not reach the house rule, so its steps are made by hand: the ground
        // first, then the house wall into the same slots.
        m_Draw.DrawGround(m_Map, 1, 1, &Marked()->m_Childs);
        m_Draw.DrawHouse(m_Map, 1, 1, &Marked()->m_Childs);
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, c.piece);
    }
    // Every border cell draws the plain Empty piece, whatever surrounds it.
    for (int x = 0; x < 3; ++x)
    {
        // Doors fill the rest of the map so that a door rule would show if it were tried: inside
        // the map a door on E gives 327000, as in house row 1. The top row covers two corners and
        // the side between them.
        std::vector<std::string> rows = {"DDD", "DDD", "DDD"};
        rows[0][x] = '@';
        BuildWalls(k_HouseMap, rows, 'W');
        m_Draw.DrawGround(m_Map, x, 0, &Marked()->m_Childs);
        m_Draw.DrawHouse(m_Map, x, 0, &Marked()->m_Childs);
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, 326);
    }
}
