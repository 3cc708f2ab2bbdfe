// The free cell out from a centre: what makes a cell taken, the order inside
// a ring, the map's edges and a map without a free cell.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game/game.h"
#include "game/object_list.h"
#include "player/player.h"
#include "player_fixture.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const std::vector<std::string> k_Field = {
    ".......", ".......", ".......", ".......", ".......", ".......", ".......",
};

class PlayerFreeCellTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Load(k_Field, 0, 0);
        g_Player->m_PosX = -5;
    }
    void BlockAll()
    {
        for (c_Tile* cell : m_Map->m_Tiles)
            cell->m_Blocking = true;
    }
    // The found cell, or (-9, -9) when none.
    std::pair<int, int> Find(int cx, int cy)
    {
        int x = -9;
        int y = -9;
        player_rules::FirstFreeCell(*m_Map, cx, cy, x, y);
        return {x, y};
    }
    // Definitions outliving the map's objects.
    c_ObjectList m_Blocking{9999};
    c_ObjectList m_Open{9998};
};

TEST_F(PlayerFreeCellTest, EachKindOfTakenCellIsPassedOver)
{
    c_ObjectList& blocking = m_Blocking;
    blocking.m_Block = true;
    struct s_Case
    {
        const char* what;
        void (*take)(c_Tile&, c_Map&, c_ObjectList&);
    };
    const s_Case cases[] = {
        {"blocking", [](c_Tile& c, c_Map&, c_ObjectList&) { c.m_Blocking = true; }},
        {"transition", [](c_Tile& c, c_Map&, c_ObjectList&) { c.m_IsTransition = true; }},
        {"water", [](c_Tile& c, c_Map&, c_ObjectList&) { c.m_Kind = 4; }},
        {"villager", [](c_Tile& c, c_Map&, c_ObjectList&) { c.m_NPC = reinterpret_cast<c_NPC*>(&c); }},
        {"blocking object",
         [](c_Tile&, c_Map& m, c_ObjectList& d) { m.CreateNewObject(nullptr, &d, 3, 3, 1, 0, true); }},
    };
    for (const s_Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        c_Tile& centre = *Tile(3, 3);
        row.take(centre, *m_Map, blocking);
        EXPECT_FALSE(player_rules::IsFreeCell(centre));
        EXPECT_EQ(std::make_pair(2, 2), Find(3, 3));
        centre.m_NPC = nullptr;
        c_MapObject* object = centre.m_Object;
        centre.RemoveObject();
        delete object;
        centre.m_Blocking = false;
        centre.m_IsTransition = false;
        centre.m_Kind = 0;
        EXPECT_EQ(std::make_pair(3, 3), Find(3, 3));
    }
    // A monster, and an object that does not block.
    PutMonster(3, 3, 1);
    EXPECT_FALSE(player_rules::IsFreeCell(*Tile(3, 3)));
    m_Map->CreateNewObject(nullptr, &m_Open, 2, 2, 1, 0, true);
    EXPECT_TRUE(player_rules::IsFreeCell(*Tile(2, 2)));
}

TEST_F(PlayerFreeCellTest, ARingIsSearchedColumnByColumnFromTheLeftAndTopDown)
{
    BlockAll();
    struct s_Case
    {
        std::vector<std::pair<int, int>> open;
        std::pair<int, int> found;
    };
    const s_Case cases[] = {
        // The left column of ring 1 comes before the top of the middle one.
        {{{3, 2}, {2, 4}}, {2, 4}},
        {{{4, 2}, {3, 4}}, {3, 4}},
        // Ring 2's first cell beats a later one of the same ring.
        {{{5, 1}, {1, 5}, {1, 3}}, {1, 3}},
        // The centre beats everything.
        {{{3, 3}, {2, 2}}, {3, 3}},
    };
    for (const s_Case& row : cases)
    {
        BlockAll();
        for (auto cell : row.open)
            Tile(cell.first, cell.second)->m_Blocking = false;
        EXPECT_EQ(row.found, Find(3, 3));
    }
}

TEST_F(PlayerFreeCellTest, TheSearchIsClippedToTheMapAndEndsAtItsBounds)
{
    BlockAll();
    Tile(6, 6)->m_Blocking = false;
    EXPECT_EQ(std::make_pair(6, 6), Find(0, 0));
    EXPECT_EQ(std::make_pair(6, 6), Find(3, 3));
    // A centre off the map still finds the map's cells.
    EXPECT_EQ(std::make_pair(6, 6), Find(-4, 10));
    Tile(6, 6)->m_Blocking = true;
    EXPECT_EQ(std::make_pair(-9, -9), Find(3, 3));
    EXPECT_EQ(std::make_pair(-9, -9), Find(0, 6));
}

// The nearest free cell by brute force: the lowest ring, then column, then row.
std::pair<int, int> Nearest(const c_Map& map, int cx, int cy)
{
    std::tuple<int, int, int> best{-1, -9, -9};
    for (int y = 0; y < map.m_SizeY; ++y)
    {
        for (int x = 0; x < map.m_SizeX; ++x)
        {
            if (!player_rules::IsFreeCell(*map.m_Tiles[x + y * map.m_SizeX]))
                continue;
            std::tuple<int, int, int> key{std::max(std::abs(x - cx), std::abs(y - cy)), x, y};
            if (std::get<0>(best) < 0 || key < best)
                best = key;
        }
    }
    return {std::get<1>(best), std::get<2>(best)};
}

// Maps of several shapes with free cells scattered at several densities
// (minstd_rand seeded 27): the search from centres on the map, on its edges
// and off it finds the cell the brute force finds, over rings of every band
// (on the widest map, bands read in several parts at once).
TEST(FreeCellSearch, FindsTheNearestFreeCellInRingColumnRowOrder)
{
    std::minstd_rand random(27);
    const std::pair<int, int> sizes[] = {{1, 1}, {9, 4}, {4, 9}, {23, 17}, {40, 40}, {330, 250}};
    const int permille[] = {0, 1, 20, 300};
    for (auto size : sizes)
    {
        c_Map map("worldmap");
        map.m_SizeX = size.first;
        map.m_SizeY = size.second;
        for (int i = 0; i < size.first * size.second; ++i)
            map.m_Tiles.push_back(new c_Tile(0));
        for (int density : permille)
        {
            for (int round = 0; round < 8; ++round)
            {
                for (c_Tile* cell : map.m_Tiles)
                    cell->m_Blocking = static_cast<int>(random() % 1000) >= density;
                // One free cell alone, far from most centres.
                if (density == 1)
                    map.m_Tiles[random() % map.m_Tiles.size()]->m_Blocking = false;
                const std::pair<int, int> centres[] = {
                    {size.first / 2, size.second / 2}, {0, 0}, {size.first - 1, size.second - 1},
                    {static_cast<int>(random() % size.first), static_cast<int>(random() % size.second)},
                    {-3, size.second / 2}, {size.first + 5, -2}};
                for (auto centre : centres)
                {
                    SCOPED_TRACE(testing::Message() << size.first << "x" << size.second << " density " << density
                                                    << " centre " << centre.first << "," << centre.second);
                    int x = -9;
                    int y = -9;
                    bool found = player_rules::FirstFreeCell(map, centre.first, centre.second, x, y);
                    std::pair<int, int> expected = Nearest(map, centre.first, centre.second);
                    EXPECT_EQ(expected.first != -9, found);
                    EXPECT_EQ(expected, std::make_pair(x, y));
                }
            }
        }
    }
}

// A wide map, blocked but for one cell at either end of one row: from the
// centre the search reads it in the last band, split into parts, whichever
// part's edge it lies on.
TEST(FreeCellSearch, ALoneCellAtARowsEndIsFoundInAnyPart)
{
    c_Map map("worldmap");
    map.m_SizeX = 330;
    map.m_SizeY = 250;
    for (int i = 0; i < map.m_SizeX * map.m_SizeY; ++i)
    {
        map.m_Tiles.push_back(new c_Tile(0));
        map.m_Tiles.back()->m_Blocking = true;
    }
    for (int y = 0; y < map.m_SizeY; ++y)
    {
        for (int x : {0, map.m_SizeX - 1})
        {
            c_Tile* alone = map.m_Tiles[static_cast<size_t>(x + y * map.m_SizeX)];
            alone->m_Blocking = false;
            int foundX = -9;
            int foundY = -9;
            EXPECT_TRUE(player_rules::FirstFreeCell(map, 165, 125, foundX, foundY));
            EXPECT_EQ(std::make_pair(x, y), std::make_pair(foundX, foundY));
            alone->m_Blocking = true;
        }
    }
}
}
