/*
 * Checks which transition and shore pieces the renderer puts over a ground cell. Each case gives a
 * small ASCII map; the test builds it, draws the one marked cell and compares the slots in
 * m_Childs with the expected ids. Except for the shore table, the tests first write the ground
 * under test into m_TileID. An id is ground * 1000 + variant, and the variant tells where the
 * other ground lies. The first rule to hold wins, so a table case must satisfy its own row and
 * none of the earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_tiles_fixture.h"
#include "support/harness.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

using namespace render_fixture;

namespace
{
// Grounds by digit, '@' the cell under test.
std::map<char, test_support::s_FixtureCell> GroundLegend()
{
    // '@' is left out: a test that needs a certain ground there writes m_TileID after Build. '.'
    // and '0' mean the same ground, as k_Grass is 0.
    std::map<char, test_support::s_FixtureCell> legend;
    for (char digit = '0'; digit <= '6'; ++digit)
        legend[digit].id = digit - '0';
    legend['.'].id = k_Grass;
    legend['s'].id = k_Snow;
    legend['b'].id = k_Beach;
    legend['~'].id = k_Sea;
    legend['d'].id = k_DarkSea;
    legend['e'].id = k_EdgeSea;
    legend['l'].id = k_Lake;
    legend['f'].id = k_Field;
    return legend;
}

// piece is the full id, or -1 when the slot must stay empty.
struct s_GroundCase
{
    const char* name;
    std::vector<std::string> rows;
    int piece;
};

// Ground 2 around ground 1 ('.' is the lower ground 0): one case per rule
// row, in the rows' order, each the first to hold.
const s_GroundCase k_TransitionCases[] = {
    {"N and S", {".2.", ".@.", ".2."}, -1},
    {"E and W", {"...", "2@2", "..."}, -1},
    {"N and E", {".2.", ".@2", "..."}, 2001},
    {"E and S", {"...", ".@2", ".2."}, 2003},
    {"S and W", {"...", "2@.", ".2."}, 2005},
    {"W and N", {".2.", "2@.", "..."}, 2007},
    {"N, SE", {".2.", ".@.", "..2"}, 2001},
    {"N, SW", {".2.", ".@.", "2.."}, 2007},
    {"N", {".2.", ".@.", "..."}, 2000},
    {"E, NW", {"2..", ".@2", "..."}, 2001},
    {"E, SW", {"...", ".@2", "2.."}, 2003},
    {"E", {"...", ".@2", "..."}, 2002},
    {"S, NW", {"2..", ".@.", ".2."}, 2005},
    {"S, NE", {"..2", ".@.", ".2."}, 2003},
    {"S", {"...", ".@.", ".2."}, 2004},
    {"W, SE", {"...", "2@.", "..2"}, 2005},
    {"W, NE", {"..2", "2@.", "..."}, 2007},
    {"W", {"...", "2@.", "..."}, 2006},
    {"NE and SW", {"..2", ".@.", "2.."}, 2012},
    {"SE and NW", {"2..", ".@.", "..2"}, 2013},
    {"NE", {"..2", ".@.", "..."}, 2008},
    {"SE", {"...", ".@.", "..2"}, 2009},
    {"SW", {"...", ".@.", "2.."}, 2010},
    {"NW", {"2..", ".@.", "..."}, 2011},
    {"none", {"...", ".@.", "..."}, -1},
};

// The sea ('~') and other waters around bare ground ('.'), 'l' a lake, 'b'
// beach (neither bare nor water): each shore row where it is the first to
// hold, then each way out of the labelled steps.
const s_GroundCase k_ShoreCases[] = {
    {"row 1", {"~..", ".@.", "..~"}, 8020},
    {"row 2", {"..~", ".@.", "~.."}, 8021},
    {"row 3", {".~.", ".@.", "..~"}, 8001},
    {"row 4", {".~.", ".@.", "~.."}, 8007},
    {"row 5", {"...", ".@~", "~.."}, 8003},
    {"row 6", {"~..", ".@.", ".~."}, 8005},
    {"row 7", {"..~", ".@.", ".~."}, 8003},
    {"row 8", {"...", "~@.", "..~"}, 8005},
    {"row 9", {"..~", "~@.", "..."}, 8007},
    {"row 10", {"~..", ".@~", "..."}, 8001},
    {"row 11", {"~.~", ".@.", ".~."}, 8003},
    {"row 12", {"...", "~@.", "~.~"}, 8005},
    {"row 13", {"~~.", ".@.", "~.."}, 8007},
    {"row 14", {".~.", ".@.", "..."}, 8000},
    {"row 15", {"...", ".@~", "..."}, 8002},
    {"row 16", {"...", ".@.", ".~."}, 8004},
    {"row 17", {"...", "~@.", "..."}, 8006},
    {"row 18", {".~.", ".@~", "..."}, 8001},
    {"row 19", {"...", ".@~", ".~."}, 8003},
    {"row 20", {"...", "~@.", ".~."}, 8005},
    {"row 21", {".~.", "~@.", "..."}, 8007},
    {"row 22", {"..~", ".@.", "..."}, 8008},
    {"row 23", {"...", ".@.", "..~"}, 8009},
    {"row 24", {"...", ".@.", "~.."}, 8010},
    {"row 25", {"~..", ".@.", "..."}, 8011},
    {"A-12", {"~..", "b@.", "..."}, 8012},
    {"B-13", {".~.", ".@.", ".~."}, 8013},
    {"B-17", {"..~", ".@l", "..."}, 8017},
    {"D-16", {"...", ".@.", ".b~"}, 8016},
    {"D-17", {"...", ".@~", ".l."}, 8017},
    {"E-14", {"...", "b@.", "~.."}, 8014},
    {"E-15", {"...", "l@.", ".~."}, 8015},
    {"E-19a", {"~..", "l@.", "~.."}, 8019},
    {"E-19b", {"~..", "l@.", "..."}, 8019},
    {"E-19c", {"...", "~@l", ".~."}, 8019},
    {"E-19d", {"~..", "l@l", ".~."}, 8019},
    {"F-18", {"...", "l@.", "~.."}, 8018},
    {"F-none", {"...", ".@.", "..."}, -1},
};
}

TEST_F(DrawTilesTest, EachTransitionRuleDrawsItsVariantIntoTheFirstSlot)
{
    for (const s_GroundCase& c : k_TransitionCases)
    {
        SCOPED_TRACE(c.name);
        Build(k_Overworld, c.rows, GroundLegend());
        // Ground 1 lies between the others: 2 is higher and is drawn over it, while '.' is 0 and
        // lower, so it adds nothing.
        Marked()->m_TileID = 1;
        DrawMarked();
        EXPECT_EQ("1", Picture(Marked()->m_Sprite));
        // Variants run clockwise from N: 0 is N, 1 N with E, 2 E, up to 7 for W with N; 8 to 11
        // are the corners NE, SE, SW and NW alone. Two opposite sides give no piece.
        ExpectPiece(Marked(), Marked()->m_Childs.m_Transition[0], c.piece);
        // One higher ground fills one slot at most, so the rest must be null; the loop starts at 1
        // because slot 0 is the transition just checked.
        for (int slot = 1; slot < ListOfChilds::k_NbSlots; ++slot)
            EXPECT_EQ(nullptr, *Marked()->m_Childs.Slot(slot)) << slot;
    }
}

TEST_F(DrawTilesTest, HigherGroundsTakeTheTransitionSlotsInAscendingOrder)
{
    // In the first case ground 2 is on SE (2009), 3 on E (3002), 4 on NE (4008), 5 on N (5000) and
    // 6 on S (6004). In the third, 2 on all four sides draws nothing but keeps slot 0, so the 3 on
    // the corners goes to slot 1 as 3012. With eight, going clockwise from N meets 6, 5, 4, 3 and
    // 2 first; 1, the snow and the beach find no slot left.
    struct
    {
        const char* name;
        std::vector<std::string> rows;
        int own;
        int pieces[ListOfChilds::k_NbTransitions];
    } cases[] = {
        {"five higher grounds", {"054", "0@3", "062"}, 1, {2009, 3002, 4008, 5000, 6004}},
        {"two of two cells each", {"055", "0@3", "003"}, 1, {3002, 5000, -1, -1, -1}},
        {"an empty slot still counts", {"323", "2@2", "323"}, 1, {-1, 3012, -1, -1, -1}},
        // Eight higher grounds: the first five met from N on, then in order.
        {"eight higher grounds", {"b65", "s@4", "123"}, 0, {2004, 3009, 4002, 5008, 6000}},
        {"the top-left corner", {"@2", "22"}, 1, {2003, -1, -1, -1, -1}},
        {"the top row", {"2@2", "...", "..."}, 1, {-1, -1, -1, -1, -1}},
        {"lower grounds only", {"000", "0@0", "000"}, 1, {-1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Build(k_Overworld, c.rows, GroundLegend());
        Marked()->m_TileID = c.own;
        DrawMarked();
        for (int slot = 0; slot < ListOfChilds::k_NbTransitions; ++slot)
            EXPECT_EQ(c.pieces[slot] == -1 ? "" : std::to_string(c.pieces[slot]),
                      Picture(Marked()->m_Childs.m_Transition[slot]))
                << slot;
        EXPECT_FALSE(Marked()->m_Blocking);
    }
    // Counted over all the cases; the corner and the top row are the ones with neighbours off the
    // map.
    EXPECT_EQ(0, test_support::StatsSent("WouldnormallySendNULLTile")) << "no neighbour off the map is asked for";
}

TEST_F(DrawTilesTest, MapsWithoutTransitionsDrawTheirGroundsOnly)
{
    // Predefined maps and the inferno tower have no transitions; a map whose
    // template is unknown shows nothing but its grounds.
    for (int map : {k_PredefinedMap, k_InfernalMap, k_NoTemplateMap, k_Overworld})
    {
        SCOPED_TRACE(map);
        // N and W hold 2 and E the sea, so a map that draws everything gives 2007 and 8002; the
        // overworld is among the maps to prove that.
        Build(map, {".2.", "2@~", "..."}, GroundLegend());
        Marked()->m_TileID = 1;
        Marked()->m_Childs.m_DecorationID = k_Flower;
        DrawMarked();
        bool known = map != k_NoTemplateMap;
        EXPECT_EQ("1", Picture(Marked()->m_Sprite));
        EXPECT_EQ(map == k_Overworld ? "2007" : "", Picture(Marked()->m_Childs.m_Transition[0]));
        EXPECT_EQ(known ? "8002" : "", Picture(Marked()->m_Childs.m_Shore));
        EXPECT_EQ(known ? std::to_string(k_Flower) : "", Picture(Marked()->m_Childs.m_Decoration));
    }
}

TEST_F(DrawTilesTest, EachShoreRuleAndStepDrawsItsVariant)
{
    for (const s_GroundCase& c : k_ShoreCases)
    {
        SCOPED_TRACE(c.name);
        // Shore ids are k_Beach * 1000 + variant, and 8000 to 8011 number the sides and corners as
        // the transitions do: the sea on N and E is 8001 here, as 2001 is there.
        Build(k_Overworld, c.rows, GroundLegend());
        DrawMarked();
        ExpectPiece(Marked(), Marked()->m_Childs.m_Shore, c.piece);
    }
}

TEST_F(DrawTilesTest, OnlyBareGroundBesideTheSeaGetsAShore)
{
    // Snow counts as sea once there is sea beside the cell: with the sea on E, snow on N makes
    // 8001, the piece for N and E, in place of 8002.
    struct
    {
        const char* name;
        std::vector<std::string> rows;
        int own;
        int piece;
    } cases[] = {
        {"Water2", {".~.", ".@.", "..."}, k_Grass, 8000},
        {"Water3", {".d.", ".@.", "..."}, k_Grass, 8000},
        {"Water4", {".e.", ".@.", "..."}, k_Grass, 8000},
        {"a lake alone", {".l.", ".@.", "..."}, k_Grass, -1},
        {"the sea on N and S", {".~.", ".@.", ".~."}, k_Grass, 8013},
        {"the sea on E and W", {"...", "~@~", "..."}, k_Grass, -1},
        {"the sea all round", {"~~~", "~@~", "~~~"}, k_Grass, -1},
        {"the sea on N, a lake on S", {".~.", ".@.", ".l."}, k_Grass, 8012},
        {"a lake on N, the sea on S", {".l.", ".@.", ".~."}, k_Grass, 8014},
        {"snow beside the sea is sea", {".s.", ".@~", "..."}, k_Grass, 8001},
        {"snow without the sea is bare", {".s.", ".@.", "..."}, k_Grass, -1},
        {"a beach cell", {".~.", ".@.", "..."}, k_Beach, -1},
        {"a water cell", {".~.", ".@.", "..."}, k_Lake, -1},
        {"a Normal-kind cell", {".~.", ".@.", "..."}, k_Field, -1},
        {"a snow cell", {".~.", ".@.", "..."}, k_Snow, -1},
        // Off the map counts as bare ground.
        {"the top row", {"~@.", "..."}, k_Grass, 8006},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Build(k_Overworld, c.rows, GroundLegend());
        // Replaces the ground under the mark, so cases with the same neighbours differ by the
        // cell's own ground alone.
        Marked()->m_TileID = c.own;
        DrawMarked();
        // ExpectPiece would not do here: for -1 it wants an unblocked cell, and the lake's ground
        // blocks.
        EXPECT_EQ(c.piece == -1 ? "" : std::to_string(c.piece), Picture(Marked()->m_Childs.m_Shore));
    }
}
