// Region level, stamping, circle points, coast shapes and the floor clean-up,
// on small canvases with the content pack's tiles (grass 0, Water1 4, Water2 5,
// the overworld's TileWall 201) and a few test objects.
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/region_level.h"
#include "generator_fixture.h"

namespace
{
const int k_Grass = 0;
const int k_Water1 = 4;
const int k_Water2 = 5;
const int k_CliffWall = 201;

// A 3 x 2 placeable object whose upper corners (first grid) and lower row
// (second grid) are Empty; and a 1 x 1 door.
const int k_Hut = 9001;
// Twelve ids follow from here, two grids of 3 x 2, each counted from its bottom row upwards and
// left to right. Offsets 0 to 2 are the bottom row of the first grid, 3 to 5 the row above it, and
// 6 to 11 repeat that order for the second grid.
const int k_HutTiles = 9001000;
const int k_Door = 9002;
const int k_DoorTiles = 9002000;

// Fixture for tests that call single drawing steps of the generator. Each test starts a canvas
// with Begin, plants a few cells, runs one step and reads the layers back. The hut and the door
// are registered in SetUp because the stamping tests need objects whose Empty tiles are known cell
// by cell.
class Canvas : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // Empty are offsets 3 and 5, the two upper corners of the first grid, and 6 to 8, the
        // lower row of the second. The other seven get real templates, so a stamp leaves a mark
        // there.
        for (int tile = k_HutTiles; tile < k_HutTiles + 12; tile++)
            Define(tile, tile == k_HutTiles + 3 || tile == k_HutTiles + 5 || (tile >= k_HutTiles + 6 && tile <= k_HutTiles + 8));
        c_ObjectList* hut = m_Game->AddItem(k_Hut, 1, 0);
        hut->m_Tiles = k_HutTiles;
        hut->m_SizeX = 3;
        hut->m_SizeY = 2;
        // Only the hut is made placeable. The tests tell the two objects apart by this: a hut
        // stamp uses up an object id, a door stamp does not.
        hut->m_CanPlace = true;
        // The entrance sits on the first-grid tile. Chaining on Define works only with empty ==
        // false, since it returns null for an Empty tile.
        Define(k_DoorTiles, false)->SetEntrance(1, 0, 0);
        Define(k_DoorTiles + 1, true);
        c_ObjectList* door = m_Game->AddItem(k_Door, 1, 0);
        door->m_Tiles = k_DoorTiles;
        door->m_SizeX = door->m_SizeY = 1;
    }

    // Registers a tile id. An Empty one shares the game's single empty template and yields null;
    // any other gets a template of its own, returned so that the caller can set it up further.
    c_TileTemplate* Define(int id, bool empty)
    {
        if (empty)
        {
            g_Game->m_TileTemplates[id] = g_Game->m_EmptyTileTemplate;
            return nullptr;
        }
        c_TileTemplate* tile = new c_TileTemplate(id);
        tile->m_Type = TileType_Normal;
        g_Game->m_TileTemplates[id] = tile;
        return tile;
    }

    // Starts a new canvas, and may be called several times in one test. Sizes and template id are
    // set before AllocateLayers. Only the ground is filled here; the tests count on the decoration
    // and object-id layers reading -1 afterwards.
    void Begin(int width, int height, int templateID, int ground)
    {
        m_Gen.m_SizeX = width;
        m_Gen.m_SizeY = height;
        m_Gen.m_TemplateID = templateID;
        m_Gen.AllocateLayers();
        for (int i = 0; i < width * height; i++)
            m_Gen.m_Ground[i] = ground;
    }

    // Returns a reference, so tests plant ground through it as well as read it; Deco below gives a
    // copy.
    int& Ground(int x, int y) { return m_Gen.m_Ground[m_Gen.Index(x, y)]; }
    int Deco(int x, int y) { return m_Gen.m_Deco[m_Gen.Index(x, y)]; }

    c_MapGenerator m_Gen;
};

TEST(RegionLevel, RingsOfTheSmallWorldFromCentreToCorner)
{
    // The centre of a 168 map is (84, 84), so the first four cases lie 0, 9, 10 and 40 cells east
    // of it. The pair 9 and 10 pins the step from ring 1 to ring 2, and the two corners pin the
    // upper limit of 8.
    struct
    {
        int x, y, level;
    } cases[] = {{84, 84, 1}, {93, 84, 1}, {94, 84, 2}, {124, 84, 4}, {0, 0, 8}, {167, 167, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(c.level, RegionLevel(168, c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(9, RegionLevelUnclamped(168, 0, 0)) << "the corner before the limit";
    EXPECT_EQ(1, RegionLevel(0, 0, 0)) << "no map, no rings";
}

TEST_F(Canvas, StampedObjectKeepsWhatLiesUnderItsEmptyTiles)
{
    Begin(10, 10, 0, k_Grass);
    // Marks planted where the hut will have Empty tiles: (2, 4) falls on offset 3 of the first
    // grid and (3, 5) on offset 7, which is 6 + 1, of the second.
    m_Gen.m_Deco[m_Gen.Index(2, 4)] = 77;
    m_Gen.m_Layer2[m_Gen.Index(3, 5)] = 78;
    m_Gen.DrawOneDeco(2, 5, k_Hut, false);
    // Bottom row (row 5) then the row above, left to right.
    EXPECT_EQ(k_HutTiles + 0, Deco(2, 5));
    EXPECT_EQ(k_HutTiles + 2, Deco(4, 5));
    EXPECT_EQ(77, Deco(2, 4)) << "Empty corner";
    EXPECT_EQ(k_HutTiles + 4, Deco(3, 4));
    EXPECT_EQ(-1, Deco(4, 4)) << "Empty corner";
    EXPECT_EQ(78, m_Gen.m_Layer2[m_Gen.Index(3, 5)]) << "Empty tile of the second grid";
    // Offset 10 is 6 for the second grid, 3 for its upper row and 1 for the middle column.
    EXPECT_EQ(k_HutTiles + 10, m_Gen.m_Layer2[m_Gen.Index(3, 4)]);
    EXPECT_EQ(0, m_Gen.m_ObjectOnMapID[m_Gen.Index(3, 4)]);
    EXPECT_EQ(-1, m_Gen.m_ObjectOnMapID[m_Gen.Index(2, 4)]);
    // The two layers keep their ids apart. At (2, 4) the first grid is Empty and gets no id, while
    // offset 9 of the second grid is a real tile and does.
    EXPECT_EQ(0, m_Gen.m_ObjectOnMapIDLayer2[m_Gen.Index(2, 4)]);
    EXPECT_EQ(1, m_Gen.m_NextObjectOnMapID);

    m_Gen.DrawOneDeco(6, 9, k_Hut, true);
    EXPECT_EQ(k_HutTiles + 1, Deco(7, 9));
    EXPECT_EQ(-1, m_Gen.m_ObjectOnMapID[m_Gen.Index(7, 9)]) << "no-id flag";
    EXPECT_EQ(2, m_Gen.m_NextObjectOnMapID) << "the id is used up all the same";
}

TEST_F(Canvas, StampOffTheMapOrOfAMissingObjectWritesOnlyInside)
{
    Begin(10, 10, 0, k_Grass);
    // Column 10 and row -1 of this stamp lie off the map, which leaves only the two bottom cells
    // (8, 0) and (9, 0).
    m_Gen.DrawOneDeco(8, 0, k_Hut, false);
    EXPECT_EQ(k_HutTiles + 0, Deco(8, 0));
    EXPECT_EQ(k_HutTiles + 1, Deco(9, 0));
    m_Gen.DrawOneDeco(3, 3, 424242, false);
    m_Gen.DrawOneWall(3, 3, 424242);
    // Indices 8 and 9 are those two cells. An unclipped third column would land on index 10, which
    // is (0, 1), so the scan also catches a stamp that wraps into the next row.
    for (int i = 0; i < 100; i++)
        ASSERT_TRUE(i == 8 || i == 9 || m_Gen.m_Deco[i] == -1) << i;
    EXPECT_EQ(1, m_Gen.m_NextObjectOnMapID) << "a missing object uses no id";
}

TEST_F(Canvas, DoorStampedAsWallKeepsMonstersOffItsFront)
{
    Begin(10, 10, 0, k_Grass);
    m_Gen.DrawOneWall(5, 5, k_Door);
    EXPECT_EQ(k_DoorTiles, m_Gen.m_Wall[m_Gen.Index(5, 5)]);
    EXPECT_EQ(-1, m_Gen.m_ObjectOnMapID[m_Gen.Index(5, 5)]) << "not placeable";
    EXPECT_EQ(0, m_Gen.m_NextObjectOnMapID);
    // Collects every marked cell so that one comparison also proves that no others are marked.
    // With an index of y * 10 + x, 55 is the door at (5, 5), 64 is (4, 6), 66 is (6, 6) and 75 is
    // (5, 7).
    std::vector<int> marked;
    for (int i = 0; i < 100; i++)
        if (m_Gen.m_NoMonster[i])
            marked.push_back(i);
    EXPECT_EQ((std::vector<int>{55, 64, 66, 75}), marked) << "door, both diagonals below, two rows below";

    // Row 9 is the last one, so the cells one and two rows below fall off the map and have to be
    // skipped.
    m_Gen.DrawOneWall(0, 9, k_Door);
    EXPECT_EQ(1, m_Gen.m_NoMonster[m_Gen.Index(0, 9)]) << "at the edge only the cell itself lies inside";
}

TEST_F(Canvas, CircleKeepsItsTileFromTheEdgesOfTheMap)
{
    // The margin is the least distance from the map's edge at which the tile may appear: a cliff
    // wall stays out of the outer three cells, Water1 out of the outer two, and tile 20 may touch
    // the edge.
    struct
    {
        int tile, margin;
    } cases[] = {{k_CliffWall, 3}, {k_Water1, 2}, {20, 0}};
    for (const auto& c : cases)
    {
        Begin(20, 20, 0, k_Grass);
        // Offsets up to 12 from the centre (10, 10) reach from -2 to 22, beyond all four sides of
        // the 20 x 20 map, so only the margin rule can hold the tile back.
        for (int dx = 0; dx <= 12; dx++)
            for (int dy = 0; dy <= 12; dy++)
                m_Gen.DrawCircle(m_Gen.m_Ground, 10, 10, dx, dy, c.tile, false, false, true);
        // Starts above any possible distance. If nothing at all is drawn it stays 20 and the
        // comparison fails.
        int nearest = 20;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                if (Ground(x, y) == c.tile)
                {
                    nearest = std::min({nearest, x, y, 19 - x, 19 - y});
                    EXPECT_EQ(1, m_Gen.m_Reserved[m_Gen.Index(x, y)]);
                }
        EXPECT_EQ(c.margin, nearest) << "tile " << c.tile;
    }
}

TEST_F(Canvas, CirclePointsSkipReservedAndWaterCellsAndDrawOneRandomBitEach)
{
    Begin(20, 20, 0, k_Grass);
    Ground(12, 11) = k_Water2;
    m_Gen.m_Reserved[m_Gen.Index(8, 11)] = 1;
    // The first of the three flags is on here and the reserved cell (8, 11) is left alone. The
    // second call below has it off and draws over that same cell.
    m_Gen.DrawCircle(m_Gen.m_Ground, 10, 10, 2, 1, 20, true, false, false);
    EXPECT_EQ(k_Water2, Ground(12, 11)) << "water skipped";
    EXPECT_EQ(k_Grass, Ground(8, 11)) << "reserved skipped";
    EXPECT_EQ(20, Ground(12, 9));
    m_Gen.DrawCircle(m_Gen.m_Ground, 10, 10, 2, 1, 21, false, false, true);
    EXPECT_EQ(21, Ground(8, 11)) << "reserved ignored";

    // Scripted draws, one per point in the order (cx+dx, cy+dy), (cx-dx, cy+dy),
    // (cx+dx, cy-dy), (cx-dx, cy-dy), (cx+dy, cy+dx), (cx-dy, cy+dx),
    // (cx+dy, cy-dx), (cx-dy, cy-dx); an odd draw keeps the point. Points 1 and
    // 3 lie off the map and still draw.
    Begin(20, 20, 0, k_Grass);
    // Around (2, 10) with offsets 3 and 1 the odd draws fall on points 0, 1, 3, 4 and 7. Points 1
    // and 3 are off the map at x = -1, which leaves (5, 11), (3, 13) and (1, 7). If points off the
    // map took no draw, the later bits would shift and other cells would appear.
    const std::vector<int> script = {1, 1, 0, 1, 1, 0, 0, 1};
    size_t draws = 0;
    // The source reads the script and the counter by reference, so it is valid only while this
    // test body runs. The remainder keeps the index inside the script if more than eight draws are
    // made, and the count below then fails.
    eng::Random::setSource([&] { return script[draws++ % script.size()]; });
    m_Gen.DrawCircle(m_Gen.m_Ground, 2, 10, 3, 1, 20, false, true, false);
    EXPECT_EQ(8u, draws);
    // Filled row by row, hence the expected order by y and not by the order of drawing.
    std::vector<std::pair<int, int>> drawn;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            if (Ground(x, y) == 20)
                drawn.push_back({x, y});
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 7}, {5, 11}, {3, 13}}), drawn);
}

TEST_F(Canvas, CoastShapesMatchExactlyTheirSeaNeighbours)
{
    // Neighbours N, NE, E, SE, S, SW, W, NW as offsets.
    const int around[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    // Indexed by shape. Even shapes are straight coasts with three sea neighbours on one side (0
    // north, 2 east, 4 south, 6 west); odd ones are corners with sea on two adjoining sides, five
    // neighbours in all, such as 1 for north and east.
    const std::vector<std::vector<int>> shapes = {{7, 0, 1},       {7, 0, 1, 2, 3}, {1, 2, 3}, {1, 2, 3, 4, 5},
                                                  {3, 4, 5},       {3, 4, 5, 6, 7}, {5, 6, 7}, {5, 6, 7, 0, 1}};
    for (int shape = 0; shape < 8; shape++)
    {
        Begin(5, 5, 0, k_Grass);
        for (int n : shapes[shape])
            Ground(2 + around[n][0], 2 + around[n][1]) = k_Water2;
        // Asks for -1 and 8 too: a shape number out of range has to give false, not a match.
        for (int other = -1; other <= 8; other++)
            EXPECT_EQ(other == shape, m_Gen.IsLinearIslandBorder(2, 2, other)) << shape << " asked " << other;
        EXPECT_FALSE(m_Gen.IsLinearIsInsideCorner(2, 2, shape));
    }
    // Pairs of shape and neighbour index. A single diagonal sea cell makes an inside corner,
    // numbered like that neighbour, so the even shapes match none of them.
    const int corners[4][2] = {{1, 1}, {3, 3}, {5, 5}, {7, 7}};
    for (const auto& corner : corners)
    {
        Begin(5, 5, 0, k_Grass);
        Ground(2 + around[corner[1]][0], 2 + around[corner[1]][1]) = k_Water2;
        for (int other = 0; other < 8; other++)
            EXPECT_EQ(other == corner[0], m_Gen.IsLinearIsInsideCorner(2, 2, other)) << corner[0] << "/" << other;
    }
    Begin(5, 5, 0, k_Grass);
    Ground(1, 1) = Ground(1, 2) = Ground(1, 3) = k_Water2;
    EXPECT_TRUE(m_Gen.IsLinearIslandBorder(2, 2, 6));
    Ground(2, 2) = k_Water2;
    EXPECT_FALSE(m_Gen.IsLinearIslandBorder(2, 2, 6)) << "a sea cell has no coast";
    // The cell (0, 2) is land in a full sea, but its western neighbours would lie at x = -1, so
    // the shape cannot be decided there.
    Begin(5, 5, 0, k_Water2);
    Ground(0, 2) = k_Grass;
    EXPECT_FALSE(m_Gen.IsLinearIslandBorder(0, 2, 6)) << "no answer at the edge";
}

TEST_F(Canvas, FloorCleanupClosesRunsOfUpToThreeCellsAcrossAndDown)
{
    const int g = 25;
    // In each case the cells of g are the ends of runs. The Water1 case shows that the run is
    // judged by its ends: columns 3 and 4 lie between 2 and 5, so (4, 3) closes although its
    // neighbour (3, 3) is passed over.
    struct
    {
        const char* name;
        std::vector<std::pair<int, int>> ground;  // cells of g
        std::vector<std::pair<int, int>> water1;  // cells of Water1
        std::vector<std::pair<int, int>> filled;
        std::vector<std::pair<int, int>> kept;
    } cases[] = {
        {"two across", {{2, 3}, {5, 3}}, {}, {{3, 3}, {4, 3}}, {}},
        {"three across", {{1, 3}, {5, 3}}, {}, {{2, 3}, {3, 3}, {4, 3}}, {}},
        {"four across stay", {{1, 3}, {6, 3}}, {}, {}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"Water1 stays", {{2, 3}, {5, 3}}, {{3, 3}}, {{4, 3}}, {{3, 3}}},
        {"three down", {{4, 1}, {4, 5}}, {}, {{4, 2}, {4, 3}, {4, 4}}, {}},
        // (4, 3) closes only in row 4's scan; (3, 3) then needs a second pass.
        {"second pass", {{2, 3}, {4, 2}, {4, 5}}, {}, {{4, 3}, {4, 4}, {3, 3}}, {{5, 3}}},
    };
    for (const auto& c : cases)
    {
        // Template 1 makes this an interior, so the overworld's edge step cannot add cells of its
        // own to the count.
        Begin(10, 8, 1, k_Grass);
        for (auto cell : c.ground)
            Ground(cell.first, cell.second) = g;
        for (auto cell : c.water1)
            Ground(cell.first, cell.second) = k_Water1;
        m_Gen.CleanupFloor(g, true);
        for (auto cell : c.filled)
        {
            EXPECT_EQ(g, Ground(cell.first, cell.second)) << c.name << " " << cell.first << "," << cell.second;
            EXPECT_EQ(1, m_Gen.m_Reserved[m_Gen.Index(cell.first, cell.second)]) << c.name;
        }
        for (auto cell : c.kept)
            EXPECT_NE(g, Ground(cell.first, cell.second)) << c.name << " " << cell.first << "," << cell.second;
        // The total over all 80 cells must be the planted cells plus the filled ones, which
        // catches a fill anywhere outside the lists.
        int count = 0;
        for (int i = 0; i < 80; i++)
            count += m_Gen.m_Ground[i] == g;
        EXPECT_EQ(c.ground.size() + c.filled.size(), (size_t)count) << c.name;
    }
}

TEST_F(Canvas, OverworldEdgesTakeTheBiomeJustInsideThem)
{
    // Three land cells in a full sea, each two cells in from an edge. (7, 7) is that far from both
    // the south and the east edge and has to feed both.
    Begin(10, 10, 0, k_Water2);
    Ground(4, 2) = 41;
    Ground(2, 6) = 52;
    Ground(7, 7) = 10;
    // There is no grass on this canvas, so no run of it can close and what changes comes from the
    // edge step. The outer two cells copy the third one in; (5, 0) stays sea because (5, 2) is
    // sea.
    m_Gen.CleanupFloor(k_Grass, false);
    EXPECT_EQ(41, Ground(4, 0));
    EXPECT_EQ(41, Ground(4, 1));
    EXPECT_EQ(52, Ground(0, 6));
    EXPECT_EQ(52, Ground(1, 6));
    EXPECT_EQ(10, Ground(7, 9));
    EXPECT_EQ(10, Ground(9, 7));
    EXPECT_EQ(k_Water2, Ground(5, 0));

    Begin(10, 10, 1, k_Water2);
    Ground(4, 2) = 41;
    m_Gen.CleanupFloor(k_Grass, false);
    EXPECT_EQ(k_Water2, Ground(4, 0)) << "interiors keep their edges";
}
}
