/*
 * Checks the wall tops of the second layer, which has tiles of its own over the main walls. Each
 * case builds a map whose marked cell has a top, takes that top with GetTile2 and calls
 * DrawSecondLayer on it; the tests never draw the main layer, so what they see comes from the top.
 * The two tables hold similar layouts for a temple and the overworld, whose rules pick different
 * variants, and the last test covers other kinds of top and maps without tops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_tiles_fixture.h"
#include "game/game.h"
#include "game/map_template.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

using namespace render_fixture;

namespace
{
// Main walls and second-layer tops: 'W' a Wall-kind wall, 'n' a Normal-kind
// wall, 'T' a wall with a top over it, 't' a top over no wall; the cell under
// test is '@' (a top over a Wall-kind wall) or '%' (a top over no wall).
std::map<char, test_support::s_FixtureCell> LayerLegend()
{
    std::map<char, test_support::s_FixtureCell> legend;
    // Naming the key is enough to enter a cell left at its defaults.
    legend['.'];
    legend['W'].wall = k_OtherWall;
    legend['n'].wall = k_NormalWall;
    legend['T'].wall = k_OtherWall;
    legend['T'].layer2 = k_OtherWall;
    legend['t'].layer2 = k_OtherWall;
    // Copied after 'T' and 't' are filled in; copied earlier, they would have neither wall nor
    // top.
    legend['@'] = legend['T'];
    legend['%'] = legend['t'];
    return legend;
}

struct s_LayerCase
{
    const char* name;
    std::vector<std::string> rows;
    int variant;  // of the map's Empty; -1 nothing drawn
};

// The top stands at column 2, so columns 1 and 3 are below-left and below-right. This must stay
// above the case tables: they are filled in order at start-up and their Over calls read it.
const std::vector<std::string> k_Below = {".W.W.", ".W.W.", ".W.W.", "....."};

// Puts the cell row at y = 1; with four rows below, the map has six rows.
std::vector<std::string> Over(const std::string& top, const std::string& cell,
                              const std::vector<std::string>& below = k_Below)
{
    std::vector<std::string> rows = {top, cell};
    rows.insert(rows.end(), below.begin(), below.end());
    return rows;
}

// Inside (a temple): rows 0 to 5, the top at (2, 1) unless the case moves it.
const s_LayerCase k_InteriorCases[] = {
    {"no walls below-left", Over(".....", "..@..", {".....", ".....", ".....", "....."}), 0},
    {"no walls below-right", Over(".....", "..@..", {".W...", ".W...", ".W...", "....."}), 2},
    {"a wall below, none to the right", Over(".....", "..@.."), 3},
    {"a wall below and to the right, none to the left", Over(".....", "..@W."), 4},
    {"tops on both sides", Over(".....", ".T@T."), 1},
    {"a top on the right only", Over(".....", ".W@T."), 0},
    {"walls on both sides, no tops", Over(".....", ".W@W."), 2},
    {"no wall below", Over(".....", "..%.."), 2},
    {"a Normal-kind wall below", Over(".....", ".W%W.", k_Below), 2},
    {"low rows skip the tests below", {".....", ".....", ".....", "..@..", ".....", "....."}, 3},
    // The first and last columns: the row before or after is not beside it.
    {"first column", {"....t", "@T...", ".W...", ".W...", ".W...", "....."}, 0},
    {"last column", {".....", "...T@", "t..W.", "...W.", "...W.", "....."}, 2},
};

// The overworld, same places.
const s_LayerCase k_OverworldCases[] = {
    {"no walls below-left", Over(".....", "..@..", {".....", ".....", ".....", "....."}), 2},
    {"no walls below-right", Over(".....", "..@..", {".W...", ".W...", ".W...", "....."}), 4},
    {"a wall below, none to the right", Over(".....", "..@.."), 6},
    {"a wall below, a Normal-kind one to the right", Over(".....", "..@n."), 6},
    {"walls on both sides, no tops", Over(".....", ".W@W."), 4},
    {"walls on both sides, a top on the right", Over(".....", ".W@T."), 2},
    {"tops on both sides", Over(".....", ".T@T."), 3},
    {"no wall below", Over(".....", "..%.."), 4},
    {"no wall to the left", Over(".....", "..@W."), 7},
    {"first column", {".....", "@T...", ".W...", ".W...", ".W...", "....."}, 3},
    {"last column", {".....", "...T@", "...W.", "...W.", "...W.", "....."}, 3},
};

// 326003 with empty 326 gives 3. A picture from another set, or the plain 326, gives -100, which
// no case expects, so it cannot pass for a variant.
int Variant(const c_Tile* top, int empty)
{
    std::string picture = Picture(top->m_Sprite);
    if (picture.empty())
        return -1;
    int id = std::stoi(picture);
    return id / 1000 == empty ? id % 1000 : -100;
}
}

TEST_F(DrawTilesTest, WallTopsInsideFollowTheWallsBelowAndBeside)
{
    for (const s_LayerCase& c : k_InteriorCases)
    {
        SCOPED_TRACE(c.name);
        Build(k_TempleMap, c.rows, LayerLegend());
        // The top is a tile of its own, apart from Marked(), which is the main-layer cell under
        // it.
        c_Tile* top = m_Map->GetTile2(m_MarkedX, m_MarkedY);
        m_Draw.DrawSecondLayer(m_Map, m_MarkedX, m_MarkedY, &top->m_Childs);
        EXPECT_EQ(c.variant, Variant(top, 326));
        EXPECT_FLOAT_EQ(1.0f, top->m_Sprite->getGlobalZOrder()) << "inside, a top covers what stands below";
        EXPECT_TRUE(top->m_FullTop);
        EXPECT_TRUE(top->m_Blocking) << "the piece's rules go to the top";
        EXPECT_FALSE(Marked()->m_Blocking) << "not to the cell below";
    }
}

TEST_F(DrawTilesTest, WallTopsOnTheOverworldFollowTheWallsBelowAndBeside)
{
    for (const s_LayerCase& c : k_OverworldCases)
    {
        SCOPED_TRACE(c.name);
        Build(k_Overworld, c.rows, LayerLegend());
        c_Tile* top = m_Map->GetTile2(m_MarkedX, m_MarkedY);
        m_Draw.DrawSecondLayer(m_Map, m_MarkedX, m_MarkedY, &top->m_Childs);
        // The same surroundings pick other variants than inside: tops on both sides give 202003
        // here and 326001 in the temple.
        EXPECT_EQ(c.variant, Variant(top, 202));
        EXPECT_FLOAT_EQ(0.4f, top->m_Sprite->getGlobalZOrder()) << "the depth of the piece's template";
        EXPECT_FALSE(top->m_FullTop);
    }
}

TEST_F(DrawTilesTest, SecondLayerTopsOfOtherKindsAndPlaces)
{
    // own is the id written into the top and row its y, 0 or 1. The cave case has a wall below and
    // none to the right, which is variant 3 in the interior table, hence 251003.
    struct
    {
        const char* name;
        int map;
        int own;
        int row;
        std::string picture;
    } cases[] = {
        {"a Decoration-kind top draws itself", k_TempleMap, k_Flower, 1, std::to_string(k_Flower)},
        {"a Normal-kind top draws itself", k_Overworld, k_NormalWall, 1, std::to_string(k_NormalWall)},
        {"a Ground-kind top draws nothing", k_TempleMap, 2, 1, ""},
        {"nothing on row 0", k_TempleMap, k_OtherWall, 0, ""},
        {"a tipi has no tops", k_TipiMap, k_OtherWall, 1, ""},
        {"a predefined map has no tops", k_PredefinedMap, k_OtherWall, 1, ""},
        {"the inferno tower has no tops", k_InfernalMap, k_OtherWall, 1, ""},
        {"a map without its template has no wall tops", k_NoTemplateMap, k_OtherWall, 1, ""},
        {"nor tops of objects", k_NoTemplateMap, k_Flower, 1, ""},
        {"a cave has tops", k_CaveMap, k_OtherWall, 1, "251003"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = Over(".....", "..@..");
        // Dropping the empty first row moves the marked cell from y = 1 to y = 0.
        if (c.row == 0)
            rows.erase(rows.begin());
        Build(c.map, rows, LayerLegend());
        c_Tile* top = m_Map->GetTile2(m_MarkedX, m_MarkedY);
        // The legend's '@' gives k_OtherWall, so the case's own top must be written after Build
        // and before the draw.
        top->m_Childs.m_WallID = c.own;
        m_Draw.DrawSecondLayer(m_Map, m_MarkedX, m_MarkedY, &top->m_Childs);
        EXPECT_EQ(c.picture, Picture(top->m_Sprite));
    }
}
