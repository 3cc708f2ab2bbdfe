// The free cell out from a centre: what makes a cell taken, the order inside
// a ring, the map's edges and a map without a free cell.
#include <string>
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
}
