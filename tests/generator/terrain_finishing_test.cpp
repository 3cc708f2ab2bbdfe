// The overworld's frame and edge blockers, mountain floor, the last ground
// smoothing, the second layer and the check of stamped structures.
#include <memory>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "support/harness.h"
#include "terrain_fixture.h"
#include "world/tile.h"

namespace
{
const int k_Blocker = 110000060;

class Finishing : public TerrainTest
{
};

TEST_F(Finishing, LandLockedWorldGetsACliffFrameAndBlockersWhereItIsOpen)
{
    Begin(30);
    m_Gen.GenerateBorders();
    for (int x = 0; x < 30; x++)
        for (int y = 0; y < 30; y++)
        {
            // The frame is deeper at the top: rows 0 to 5 there, against three rows at the bottom
            // (27 to 29) and three columns on each side.
            bool frame = y <= 5 || y >= 27 || x <= 2 || x >= 27;
            EXPECT_EQ(frame ? k_Cliff : -1, Wall(x, y)) << x << "," << y;
        }
    // A mountain top in place of the cliff opens the frame at row 15. It has to be set between the
    // two calls, because GenerateBorders builds the frame and GenerateBlockBorders then looks for
    // gaps in it.
    Wall(0, 15) = k_Top;
    m_Gen.GenerateBlockBorders();
    for (int x = 0; x < 30; x++)
        for (int y = 0; y < 30; y++)
        {
            // Three full rows at the top and bottom get blockers although cliffs stand there. At
            // the sides only the opened row does, two cells deep: (0, 15) and (1, 15), not (2,
            // 15).
            bool rows = y <= 2 || y >= 27;
            bool open = y == 15 && x <= 1;
            EXPECT_EQ(rows || open ? k_Blocker : -1, Deco(x, y)) << x << "," << y;
        }
}

TEST_F(Finishing, SeaAtTheEdgeBecomesEdgeSeaWithCliffsWhereTheCoastMeetsIt)
{
    Begin(30);
    Fill(m_Gen.m_Ground, 10, 0, 19, 8, k_Water2);
    m_Gen.GenerateBorders();
    for (int x = 10; x <= 19; x++)
    {
        EXPECT_EQ(k_Water4, Ground(x, 0)) << x;
        EXPECT_EQ(k_Water4, Ground(x, 1)) << x;
        EXPECT_EQ(k_Water2, Ground(x, 2)) << x;
        // Columns 10 and 19 are sea with grass next to them at x = 9 and x = 20. They get cliffs
        // in all six frame rows, while columns 11 to 18 stay open.
        bool coastEnd = x == 10 || x == 19;
        for (int y = 0; y <= 5; y++)
            EXPECT_EQ(coastEnd ? k_Cliff : -1, Wall(x, y)) << x << "," << y;
    }
    m_Gen.GenerateBlockBorders();
    EXPECT_EQ(-1, Deco(15, 0)) << "no blocker on the sea";
    EXPECT_EQ(k_Blocker, Deco(9, 0));
}

TEST_F(Finishing, MountainFloorLiesUnderTheMiddleOfATopOnly)
{
    struct
    {
        int below;
        // The bottom middle cell turns to floor for a cliff, a top or a door below it; no wall
        // (-1) and the other value, 250, leave it grass.
        bool floorAtBottom;
    } cases[] = {{k_Cliff, true}, {k_Top, true}, {k_Door, true}, {-1, false}, {250, false}};
    for (const auto& c : cases)
    {
        Begin(20);
        // In a 3 x 3 block only x = 9 has mountain top on both its left and its right.
        Fill(m_Gen.m_Wall, 8, 8, 10, 10, k_Top);
        Wall(9, 11) = c.below;
        m_Gen.FillFloorMountain();
        EXPECT_EQ(98, Ground(9, 8));
        EXPECT_EQ(98, Ground(9, 9));
        EXPECT_EQ(c.floorAtBottom ? 98 : k_Grass, Ground(9, 10)) << c.below;
        for (int y = 8; y <= 10; y++)
        {
            EXPECT_EQ(k_Grass, Ground(8, y)) << "edges keep their ground";
            EXPECT_EQ(k_Grass, Ground(10, y));
        }
    }
}

TEST_F(Finishing, LastSmoothingTakesLoneCellsAndDrownsThinBridges)
{
    Begin(16);
    Ground(5, 5) = 10;
    Ground(8, 7) = k_Water2;
    Ground(8, 9) = k_Water2;
    Fill(m_Gen.m_Ground, 2, 12, 9, 12, 10);
    Fill(m_Gen.m_Ground, 10, 2, 12, 4, 98);
    // Together with the block's column 12 this puts (13, 3) between two floor cells, the same
    // squeeze that turns (8, 8) into sea.
    Ground(14, 3) = 98;
    m_Gen.FinalGroundCleanup();
    EXPECT_EQ(k_Grass, Ground(5, 5)) << "a lone sand cell";
    EXPECT_EQ(k_Water2, Ground(8, 8)) << "grass between sea above and below";
    for (int x = 2; x <= 9; x++)
        EXPECT_EQ(k_Grass, Ground(x, 12)) << "a one-cell-thin run of sand, " << x;
    EXPECT_EQ(98, Ground(11, 3)) << "a mountain floor keeps its place";
    EXPECT_EQ(k_Grass, Ground(13, 3)) << "and never spreads";
}

TEST_F(Finishing, LastSmoothingOfAMapNarrowerThanItIsTallStaysOnTheMap)
{
    // Begin makes square maps only, so the sizes are set by hand, and before AllocateLayers. With
    // 12 columns and 30 rows, a pass that mixed up the two would leave the map or stop short.
    m_Gen.m_SizeX = 12;
    m_Gen.m_SizeY = 30;
    m_Gen.m_TemplateID = 0;
    m_Gen.AllocateLayers();
    for (int i = 0; i < 12 * 30; i++)
        m_Gen.m_Ground[i] = k_Grass;
    Ground(10, 20) = 10;
    Ground(5, 20) = 10;
    m_Gen.FinalGroundCleanup();
    EXPECT_EQ(k_Grass, Ground(5, 20));
    EXPECT_EQ(k_Grass, Ground(10, 20)) << "the last column but one is smoothed";
}

TEST_F(Finishing, SecondLayerCapsCliffsWithTheirTop)
{
    Begin(12);
    // Column 4 starts one row higher than column 5, so the cliff at (4, 4) has no cliff to its
    // right. That step earns it a cap of its own, besides the one above it at (4, 3).
    Fill(m_Gen.m_Wall, 4, 4, 4, 8, k_Cliff);
    Fill(m_Gen.m_Wall, 5, 5, 5, 8, k_Cliff);
    Wall(8, 6) = 555555; // no template: no wall cell
    m_Gen.GenerateSecondLayer();
    EXPECT_EQ(k_Top, m_Gen.m_Layer2[m_Gen.Index(4, 3)]) << "above the column";
    EXPECT_EQ(k_Top, m_Gen.m_Layer2[m_Gen.Index(5, 4)]);
    EXPECT_EQ(k_Top, m_Gen.m_Layer2[m_Gen.Index(4, 4)]) << "the higher column beside a lower one";
    EXPECT_EQ(-1, m_Gen.m_Layer2[m_Gen.Index(8, 5)]);
    EXPECT_EQ(-1, m_Gen.m_Layer2[m_Gen.Index(4, 6)]);
}

TEST_F(Finishing, EntryOfAnInteriorKeepsAClearSecondLayerByItsType)
{
    struct
    {
        int type;
        bool fromWorld;
        int cleared; // 0 none, 1 the entry, 3 the entry and both sides
    } cases[] = {{1, true, 3}, {1, false, 0}, {10, true, 3}, {8, false, 3}, {16, false, 3},
                 {3, false, 1}, {18, true, 1}, {2, true, 0}, {0, true, 0}};
    // Begin puts the generator on template 0, so each case sets the type on that template. It
    // belongs to g_Game, which is why the old type is put back at the end.
    c_MapTemplate* map = g_Game->GetMapTemplate(0);
    int type = map->m_Type;
    std::unique_ptr<c_Tile> door(new c_Tile(0));
    for (const auto& c : cases)
    {
        map->m_Type = c.type;
        Begin(12);
        m_Gen.m_EntranceTile = door.get();
        m_Gen.m_Origin.m_TemplateID = c.fromWorld ? 0 : 5;
        m_Gen.m_EntryX = 5;
        m_Gen.m_EntryY = 5;
        Fill(m_Gen.m_Layer2, 0, 0, 11, 11, k_Top);
        m_Gen.GenerateSecondLayer();
        EXPECT_EQ(c.cleared >= 1, m_Gen.m_Layer2[m_Gen.Index(5, 5)] == -1) << c.type;
        EXPECT_EQ(c.cleared == 3, m_Gen.m_Layer2[m_Gen.Index(4, 5)] == -1) << c.type;
        EXPECT_EQ(c.cleared == 3, m_Gen.m_Layer2[m_Gen.Index(6, 5)] == -1) << c.type;
        EXPECT_EQ(k_Top, m_Gen.m_Layer2[m_Gen.Index(5, 4)]) << c.type;
    }
    // An entry on the map's edge clears only what lies on the map.
    map->m_Type = 8;
    Begin(12);
    m_Gen.m_EntranceTile = door.get();
    // The cell left of this entry would be x = -1. Counted row by row, 11 * 12 - 1 = 131 is the
    // cell (11, 10), hence the check on that cell below.
    m_Gen.m_EntryX = 0;
    m_Gen.m_EntryY = 11;
    Fill(m_Gen.m_Layer2, 0, 0, 11, 11, k_Top);
    m_Gen.GenerateSecondLayer();
    EXPECT_EQ(-1, m_Gen.m_Layer2[m_Gen.Index(0, 11)]);
    EXPECT_EQ(-1, m_Gen.m_Layer2[m_Gen.Index(1, 11)]);
    EXPECT_EQ(k_Top, m_Gen.m_Layer2[m_Gen.Index(11, 10)]) << "nothing wrapped to the row above";
    map->m_Type = type;
    // The generator is a member of the fixture and outlives `door`, so it must drop the pointer
    // before the tile is freed.
    m_Gen.m_EntranceTile = nullptr;
}

// A 2 x 2 structure: its first grid all solid, its second grid Empty in the
// bottom row.
class Structures : public TerrainTest
{
protected:
    static constexpr int k_Shrine = 9101;
    // Offsets 0 to 3 are the first grid and 4 to 7 the second, each from the bottom row up. Placed
    // at (5, 8), the shrine has offset 3 at (6, 7) and offset 6 at (5, 7).
    static constexpr int k_Tiles = 9101000;

    void SetUp() override
    {
        TerrainTest::SetUp();
        for (int i = 0; i < 8; i++)
        {
            if (i == 4 || i == 5)
            {
                g_Game->m_TileTemplates[k_Tiles + i] = g_Game->m_EmptyTileTemplate;
                continue;
            }
            c_TileTemplate* tile = new c_TileTemplate(k_Tiles + i);
            tile->m_Type = TileType_Normal;
            g_Game->m_TileTemplates[k_Tiles + i] = tile;
        }
        c_ObjectList* shrine = m_Game->AddItem(k_Shrine, 1, 0);
        shrine->m_Tiles = k_Tiles;
        shrine->m_SizeX = shrine->m_SizeY = 2;
    }

    int Sent(const char* name) { return m_Gen.m_StatsSent[name]; }
};

TEST_F(Structures, BrokenStructureIsReportedOncePerWrongCellAndStoredAnyway)
{
    Begin(12);
    m_Gen.DrawOneWall(5, 8, k_Shrine);
    EXPECT_TRUE(m_Gen.ValidMap());
    EXPECT_EQ(0, Sent("BugMap"));

    Wall(6, 7) = k_Cliff;
    m_Gen.m_Layer2[m_Gen.Index(5, 7)] = -1;
    EXPECT_FALSE(m_Gen.ValidMap());
    EXPECT_EQ(1, Sent("BugMap"));
    EXPECT_EQ(1, Sent("BugMapSecondLayer"));
    EXPECT_EQ(1, test_support::StatsSent("BugMap"));
    bool named = false;
    // The request names the structure, the tile that was due and the tile found: 9101, 9101003 and
    // 201, the cliff.
    for (const auto& request : eng::HttpClient::getInstance()->sentRequests())
        named = named || request.url.find("object_9101_Tiledevrait_9101003_TileRemplace_201") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(k_Cliff, Wall(6, 7)) << "nothing is mended";

    // A footprint reaching off the top of the map: its cells there cannot
    // hold their tiles and are not read.
    Begin(12);
    m_Gen.m_StatsSent.clear();
    // The first tile alone gets the structure checked. Its other cells, (12, 0), (11, -1) and (12,
    // -1), are off the map, which makes three wall reports. The second grid is Empty in its bottom
    // row, so only its top two cells are reported.
    Wall(11, 0) = k_Tiles;
    EXPECT_FALSE(m_Gen.ValidMap());
    EXPECT_EQ(3, Sent("BugMap"));
    EXPECT_EQ(2, Sent("BugMapSecondLayer"));
}

TEST_F(Structures, TheFirstObjectInIdOrderNamesTheStructure)
{
    // Id 9100 comes before 9101 and starts at the same tile, so ValidMap takes the shrine for this
    // object. The cliff at (6, 7) then lies outside the 1 x 1 footprint and goes unreported.
    c_ObjectList* single = m_Game->AddItem(k_Shrine - 1, 1, 0);
    single->m_Tiles = k_Tiles;
    single->m_SizeX = single->m_SizeY = 1;
    Begin(12);
    m_Gen.DrawOneWall(5, 8, k_Shrine);
    Wall(6, 7) = k_Cliff;
    // Checked as the 1 x 1 object: its one tile is in place, the tile after it
    // (its second grid) is not in the second layer.
    EXPECT_FALSE(m_Gen.ValidMap());
    EXPECT_EQ(0, Sent("BugMap"));
    EXPECT_EQ(1, Sent("BugMapSecondLayer"));
}
}
