#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "render/draw_tiles.h"
#include "support/fixture_map.h"
#include "support/game_fixture.h"

class c_Map;
class c_Sprite;
class c_Tile;

// The renderer's tests draw small maps built in memory from ASCII rows, with
// tile and map templates of their own (not the content pack's):
namespace render_fixture
{
// Grounds 0 to 6 (Ground), snow, a Normal-kind ground, the beach, the four
// waters (blocking).
const int k_Grass = 0;
const int k_Snow = 52;
const int k_Field = 70;
const int k_Beach = 8;
const int k_Lake = 60;     // Water1
const int k_Sea = 61;      // Water2
const int k_DarkSea = 62;  // Water3
const int k_EdgeSea = 63;  // Water4

// Map templates and their wall ids (face, upper surface or rock mass, door).
const int k_Overworld = 0;  // 201, 202, 203
const int k_CaveMap = 1;    // 250, 251, 252
const int k_TempleMap = 7;  // 325, 326, 327
const int k_HouseMap = 11;  // House: 325, 326, 327
const int k_TipiMap = 10;
const int k_PredefinedMap = 17;
const int k_InfernalMap = 30;
const int k_NoTemplateMap = 999;

// A Wall-kind wall that is none of a template's three, and a Normal-kind one.
const int k_OtherWall = 299;
const int k_NormalWall = 777;

// Fences: the plain fence, the two gates, a decoration that is no fence.
const int k_Fence = 900;
const int k_GateClosed = 100100500;
const int k_GateOpen = 100100502;
const int k_Flower = 100000341;

// Wall legend of the rule tables: '.' no wall, 'W' the face, 'E' the upper
// surface or rock mass, 'D' the door, 'G' the deep door (door x 1000 + 900),
// 'X' another Wall-kind wall, 'n' a Normal-kind wall; '@' the cell under test,
// whose own wall each case gives.
std::map<char, test_support::s_FixtureCell> WallLegend(int templateId);

// One wall rule row where it is the first to hold: the walls around the cell
// under test, its own wall (a WallLegend character) and the piece it must draw.
struct s_WallCase
{
    int row;
    std::vector<std::string> rows;
    char own;
    int piece;
};

// Rows y-2 to y+3 of columns x-1 to x+1 padded to a 4 x 7 map, on which the
// cell (1, 2) lies off the border of caves and built interiors.
std::vector<std::string> Interior(const std::vector<std::string>& rows);
}

class DrawTilesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The map of that template from the rows (row 0 first) and legend; the
    // cell under test is the one marked '@' or '%' (given ownWall as its wall).
    c_Map* Build(int templateId, const std::vector<std::string>& rows,
                 const std::map<char, test_support::s_FixtureCell>& legend, int ownWall = -1);
    c_Map* BuildWalls(int templateId, const std::vector<std::string>& rows, char own);
    c_Tile* Cell(int x, int y);
    c_Tile* Marked() { return Cell(m_MarkedX, m_MarkedY); }
    void Draw(int x, int y);
    void DrawMarked() { Draw(m_MarkedX, m_MarkedY); }

    // The piece id shows in the slot (or, for an opaque piece, in the base
    // sprite) and its template's rules are on the cell, over a ground that
    // does not block: blocking, margins and their flag, full top, no-cross
    // sides. -1: nothing drawn and the cell as the ground left it.
    void ExpectPiece(c_Tile* cell, c_Sprite* slot, int id);

    // The id of a wall piece of a template: base x 1000 + variant, or plain.
    static int Piece(int base, int variant) { return variant < 0 ? base : base * 1000 + variant; }

    test_support::c_GameFixture m_Game;
    Hollowmere m_Shell;
    c_DrawTiles m_Draw;
    c_Map* m_Map = nullptr;
    int m_MarkedX = -1;
    int m_MarkedY = -1;
};

// The picture a sprite was given ("" for none).
std::string Picture(c_Sprite* sprite);
