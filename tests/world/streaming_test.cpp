/*
 * Checks which tiles have sprites as the player moves, and where the camera places the world.
 * Stored builds and loads a map, MoveTo and WalkTo change the player's cell and restream the
 * window, and the tests then read the drawn tiles and node positions. On the overworld a cell
 * leaving the window gives up its sprite, while a zone keeps what it has drawn. The expected
 * numbers rest on the view size chosen in SetUp.
 */
#include <set>

#include "game/game.h"
#include "player/player.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"
#include "support/world_test.h"

using test_support::c_FixtureMap;

namespace
{
class Streaming : public WorldTest
{
protected:
    // A view 11 tiles wide and 7 high: 13 columns and 9 rows are drawn.
    void SetUp() override
    {
        WorldTest::SetUp();
        // Has to be set before a map is loaded. With one extra tile on each side, the window
        // reaches 6 columns and 4 rows from the player.
        SetView(11 * 64, 7 * 64);
    }

    c_Map* Stored(const std::string& name, int templateId, int sizeX, int sizeY, const std::string& doors = "")
    {
        c_FixtureMap fixture(name, sizeX, sizeY, 2);
        fixture.m_TemplateID = templateId;
        fixture.m_Transitions = doors;
        fixture.Cell(20, 20).deco = 100000341;
        fixture.Upper(21, 20).id = 100000201;
        Store(fixture);
        // Up to the minimap's step, which streams the window around the cell
        // of the player record.
        c_Map* map = Load(name, 11);
        map->AddSecondLayer();
        return map;
    }

    void MoveTo(c_Map* map, int x, int y)
    {
        g_Player->SetPlayerPosX(x);
        g_Player->SetPlayerPosY(y);
        map->ReloadTiles(false, false);
    }

    // One tile a move, as the player walks: columns first, then rows.
    void WalkTo(c_Map* map, int x, int y)
    {
        while (g_Player->m_PosX != x)
            MoveTo(map, g_Player->m_PosX + (x > g_Player->m_PosX ? 1 : -1), g_Player->m_PosY);
        while (g_Player->m_PosY != y)
            MoveTo(map, g_Player->m_PosX, g_Player->m_PosY + (y > g_Player->m_PosY ? 1 : -1));
    }

    // Leaves doors out, since they stay drawn outside the window and would add a stray column to
    // their row.
    static std::set<int> DrawnColumns(c_Map* map, int row)
    {
        std::set<int> columns;
        for (c_Tile* tile : map->m_DrawnTiles)
            if (tile->m_PosY == row && !tile->m_IsTransition)
                columns.insert(tile->m_PosX);
        return columns;
    }

    static std::set<int> Range(int from, int to)
    {
        std::set<int> values;
        for (int v = from; v <= to; ++v)
            values.insert(v);
        return values;
    }
};
}

TEST_F(Streaming, OnTheOverworldOnlyTheWindowHasSprites)
{
    c_Map* map = Stored("worldmap", 0, 100, 60, "<transition name=\"Zone1\" x=\"90\" y=\"50\"/>");
    c_Tile* door = At(map, 90, 50);
    MoveTo(map, 50, 30);
    EXPECT_EQ(Range(44, 56), DrawnColumns(map, 30)) << "13 columns around the player";
    EXPECT_EQ(13u * 9u + 1u, map->m_DrawnTiles.size()) << "the window and the door";
    EXPECT_EQ(nullptr, At(map, 43, 30)->m_Sprite);
    EXPECT_NE(nullptr, door->m_Sprite);

    MoveTo(map, 51, 30);
    EXPECT_EQ(Range(45, 57), DrawnColumns(map, 30)) << "one column released, one drawn";
    EXPECT_EQ(13u * 9u + 1u, map->m_DrawnTiles.size());
    EXPECT_EQ(nullptr, At(map, 44, 30)->m_Sprite);

    // At an edge the window slides inward and keeps its size: at column 0 it covers 0 to 12, not
    // -6 to 6.
    WalkTo(map, 0, 30);
    EXPECT_EQ(Range(0, 12), DrawnColumns(map, 30)) << "folded into the map at its left edge";
    WalkTo(map, 99, 0);
    EXPECT_EQ(Range(87, 99), DrawnColumns(map, 0)) << "and at its right edge";
    // Compares the number of distinct rows, not which ones they are: there must still be 9.
    EXPECT_EQ(Range(0, 8).size(), [&] {
        std::set<int> rows;
        for (c_Tile* tile : map->m_DrawnTiles)
            if (!tile->m_IsTransition)
                rows.insert(tile->m_PosY);
        return rows;
    }().size());
    EXPECT_NE(nullptr, door->m_Sprite) << "the door keeps its sprite outside the window";
    EXPECT_EQ(map->m_TileNode, door->m_Sprite->getParent());
}

TEST_F(Streaming, AReleasedCellKeepsItsOwnChildrenForItsReturn)
{
    c_Map* map = Stored("worldmap", 0, 100, 60);
    c_Tile* cell = At(map, 20, 20);
    MoveTo(map, 20, 20);
    ASSERT_NE(nullptr, cell->m_Sprite);
    ASSERT_NE(nullptr, cell->m_Childs.m_Decoration) << "drawn into the decoration slot";
    // The object becomes a child of the cell's sprite, so the cell has to be drawn first.
    c_MapObject* object = new c_MapObject(nullptr, nullptr, 1, 0, nullptr);
    cell->m_Object = object;
    cell->m_Sprite->addChild(object);
    c_Tile* upper = map->m_Tiles2[21 + 20 * 100];
    EXPECT_EQ(map->m_Layer2Node, upper->m_Sprite->getParent());
    EXPECT_EQ(1u, map->m_ShownTiles2.size());

    // At column 40 the window starts at 34, leaving out columns 20 and 21. The ground cell loses
    // its sprite; the upper tile keeps its own, hidden and without a parent.
    WalkTo(map, 40, 20);
    EXPECT_EQ(nullptr, cell->m_Sprite);
    EXPECT_EQ(object, cell->m_Object) << "the object lives on, off any parent";
    EXPECT_EQ(nullptr, object->getParent());
    EXPECT_TRUE(map->m_ShownTiles2.empty());
    EXPECT_EQ(nullptr, upper->m_Sprite->getParent());
    EXPECT_FALSE(upper->m_Sprite->isVisible());

    WalkTo(map, 22, 20);
    ASSERT_NE(nullptr, cell->m_Sprite);
    EXPECT_EQ(cell->m_Sprite, object->getParent());
    EXPECT_FLOAT_EQ(0.0f, object->getPositionY()) << "placed again in its new parent";
    EXPECT_EQ(cell->m_Sprite, cell->m_Childs.m_Decoration->getParent());
    EXPECT_TRUE(upper->m_Sprite->isVisible());
    EXPECT_FLOAT_EQ(20 * 64, upper->m_Sprite->getPositionY());
    map->ReloadTiles(true, false);
    EXPECT_STREQ("100000341", cell->m_Childs.m_Decoration->m_ResourceName) << "the picture set again";
}

TEST_F(Streaming, OffTheOverworldNothingIsReleased)
{
    c_Map* map = Stored("Zone1", 1, 100, 60);
    MoveTo(map, 20, 20);
    size_t first = map->m_DrawnTiles.size();
    EXPECT_EQ(13u * 9u, first);
    // Columns 34 to 46 do not overlap the earlier 14 to 26, so 117 tiles become 234.
    MoveTo(map, 40, 20);
    EXPECT_EQ(2 * first, map->m_DrawnTiles.size());
    EXPECT_NE(nullptr, At(map, 14, 20)->m_Sprite);
    MoveTo(map, 20, 20);
    EXPECT_EQ(2 * first, map->m_DrawnTiles.size()) << "walking back draws nothing new";
}

TEST_F(Streaming, TheCameraStopsAtTheEdgesAndCentresANarrowMap)
{
    // Predefined maps hold the camera as the overworld does.
    c_Map* map = Stored("Zone2", 17, 10, 30);
    map->SetActive(true);
    MoveTo(map, 5, 15);
    // Several frames show that the centred position holds. The map is 640 pixels wide in a 704
    // pixel view, which leaves 32 on each side; the other 32 is half a tile, as a cell is
    // positioned by its centre.
    for (int frame = 0; frame < 3; ++frame)
    {
        map->update(1.0f / 60);
        EXPECT_TRUE(map->m_BorderX) << "frame " << frame;
        EXPECT_FLOAT_EQ((704 - 640) / 2 + 32, map->m_WorldNode->getPositionX());
    }
    EXPECT_FALSE(map->m_BorderY) << "the player in the middle of a tall map";
    MoveTo(map, 5, 0);
    map->update(1.0f / 60);
    EXPECT_TRUE(map->m_BorderY);
    EXPECT_FLOAT_EQ(32.0f, map->m_WorldNode->getPositionY()) << "row 0's top at the screen's top";
    MoveTo(map, 5, 29);
    map->update(1.0f / 60);
    EXPECT_TRUE(map->m_BorderY);
    // This gives -1440: row 29 has its centre at 1856 - 1440 = 416 and ends at 448.
    EXPECT_FLOAT_EQ(448 - 30 * 64 + 32, map->m_WorldNode->getPositionY()) << "the last row's bottom at the bottom";

    // A cave lets the camera follow the player past its edges.
    c_Map* cave = Stored("Zone3", 1, 10, 30);
    g_Game->m_CurrentMap = cave;
    cave->SetActive(true);
    cave->update(1.0f / 60);
    EXPECT_FALSE(cave->m_BorderX || cave->m_BorderY);
    // Puts column 1 at the view's middle, 352, although that leaves empty space left of the map.
    EXPECT_FLOAT_EQ(352 - 1 * 64, cave->m_WorldNode->getPositionX()) << "the player of the record, column 1";
    // The current map is now the cave, so the first map is deleted here.
    delete map;
}
