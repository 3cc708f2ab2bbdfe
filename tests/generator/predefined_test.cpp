// Hand-made maps: the layout copied into the middle of the map, its
// villagers and entrances, and the additions of the known templates.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "population_fixture.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
// Each test begins a map behind a door, lets GeneratePredefined fill it, and reads the canvas
// layers, entrances, levers and villager count back from m_Gen and the game. The first two tests
// use a tiny layout of their own, so that each expected tile can be traced to one cell; the last
// two enter the pack's templates. Enter comes before GeneratePredefined because it begins the
// canvas the generator works on. The next zone number runs on from one map of a test to the next.
const int k_Layout = 990600;
// First tile id of the layout. A tile is T + layer * 6 + row * 3 + column, where layer 0 is the
// ground, 1 the wall, 2 the second layer, and row 0 is the bottom row: the wall of the top-right
// cell is T + 6 + 3 + 2 = T + 11.
const int T = 990600000;

class Predefined : public PopulationTest
{
protected:
    // A 3 x 2 layout whose tiles are all Empty but those set after.
    void Layout()
    {
        c_ObjectList* layout = Object(k_Layout, {});
        layout->m_Tiles = T;
        layout->m_SizeX = 3;
        layout->m_SizeY = 2;
        // Three layers of 3 x 2 cells make 18 tiles. Tests add a tile again under the same id,
        // after this call, to give it another type.
        for (int k = 0; k < 18; k++)
            m_Game->AddTile(T + k, TileType_Empty, false);
    }

    // Begins an empty interior behind a new door at (5, 5). An arrival of -1 becomes the middle
    // column and the last row but one, so a 30 x 30 map is entered at (15, 28). It may be called
    // again within a test to start another map on the same generator.
    void Enter(int templateID, int w, int h, int ex = -1, int ey = -1)
    {
        test_support::MakeCurrentMap("worldmap", 0, 0);
        test_support::s_DoorFields fields;
        fields.templateID = templateID;
        fields.sizeX = w;
        fields.sizeY = h;
        fields.leadToX = ex == -1 ? w / 2 : ex;
        fields.leadToY = ey == -1 ? h - 2 : ey;
        // The door's artifact is handed on: the entrances generated inside are expected to carry
        // 8008 too.
        fields.artifact = 8008;
        c_Tile* door = test_support::MakeDoor(5, 5, fields);
        EXPECT_TRUE(test_support::BeginInteriorCanvas(m_Gen, door));
    }
};
}

TEST_F(Predefined, LayoutSitsInTheMiddleWithTheSpareRowAboveAndColumnRight)
{
    Layout();
    m_Game->AddTile(T + 0, TileType_Ground, false);            // ground of the bottom-left cell
    m_Game->AddTile(T + 6 + 5, TileType_Normal, true);         // wall of the top-right cell
    m_Game->AddTile(T + 12 + 3, TileType_Normal, false);       // second layer of the top-left cell
    Template(990601, MapTemplateType_Predefined)->m_TileEntrance = k_Layout;
    // 6 x 5: two spare columns (one left, two right: x0 = 1), three spare rows
    // (one below, two above: bottom row 3).
    Enter(990601, 6, 5);
    // The wall the canvas starts with, read before generation so that cells outside the layout can
    // be compared with it.
    int rock = Wall(0, 0);
    m_Gen.GeneratePredefined();
    EXPECT_EQ(T, Ground(1, 3));
    // The layout's wall tile here, T + 6, is Empty, so the rock is cleared and the cell stands
    // open.
    EXPECT_EQ(-1, Wall(1, 3));
    EXPECT_EQ(T + 11, Wall(3, 2));
    EXPECT_EQ(T + 15, m_Gen.m_Layer2[m_Gen.Index(1, 2)]);
    for (int x = 1; x <= 3; x++)
    {
        EXPECT_EQ(rock, Wall(x, 4)) << x;
        EXPECT_EQ(rock, Wall(x, 1)) << x;
    }
    for (int y = 0; y < 5; y++)
    {
        EXPECT_EQ(rock, Wall(0, y)) << y;
        EXPECT_EQ(rock, Wall(4, y)) << y;
        EXPECT_EQ(rock, Wall(5, y)) << y;
    }
}

TEST_F(Predefined, VillagersByTypeAndEntrancesOfTheTiles)
{
    Layout();
    // Both villagers stand on bottom-row tiles, but the count below rises by one only: type 4 is
    // left out and type 6 is made.
    m_Game->AddTile(T + 0, TileType_Ground, false)->SetNPC(4, 0);  // not placed
    m_Game->AddTile(T + 1, TileType_Ground, false)->SetNPC(6, 2);
    c_TileTemplate* noMonster = m_Game->AddTile(T + 2, TileType_Ground, false);
    noMonster->m_NoMonster = true;
    // A way into a Cave of wall 275.
    m_Game->AddTile(T + 6 + 4, TileType_Normal, false)->SetEntrance(2, 12, 30);
    // The size of the map behind the entrance comes from this object, found through the target
    // template's m_TileEntrance, so 44 x 48 must turn up in the entrance.
    c_ObjectList* zone = Object(990602, {});
    zone->m_ZoneSizeX = 44;
    zone->m_ZoneSizeY = 48;
    // All Cave templates of wall 275 get the zone, so the expected size holds whichever of them
    // the generator picks.
    for (auto& entry : g_Game->m_MapTemplates)
        if (entry.second->m_Type == MapTemplateType_Cave && entry.second->m_TileWall == 275)
            entry.second->m_TileEntrance = 990602;
    c_MapTemplate* map = Template(990601, MapTemplateType_Predefined, k_Plain, 2);
    map->m_TileEntrance = k_Layout;
    // The map is as large as the layout, so nothing is shifted. Rows are flipped: layout row 0 is
    // y = 1, which puts tile T + 2 at (2, 1) and wall tile T + 6 + 4 (column 1, row 1) at (1, 0).
    Enter(990601, 3, 2);
    size_t villagers = g_Game->m_NPCs.size();
    // Read before generating, because naming the entrance uses this number up.
    int zoneNumber = g_GameData->GetNextZoneIDName();
    m_Gen.GeneratePredefined();
    EXPECT_EQ(villagers + 1, g_Game->m_NPCs.size());
    EXPECT_EQ(1, m_Gen.m_NoMonster[m_Gen.Index(2, 1)]);
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& e = m_Gen.m_Entrances[0];
    EXPECT_TRUE(e.x == 1 && e.y == 0) << e.x << "," << e.y;
    EXPECT_TRUE(e.SizeX == 44 && e.SizeY == 48 && e.leadToX == 12 && e.leadToY == 30);
    c_MapTemplate* target = g_Game->GetMapTemplate(e.TemplateID);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->m_Type == MapTemplateType_Cave && target->m_Level == 2 && target->m_TileWall == 275);
    EXPECT_EQ(2, e.MapLevel);
    EXPECT_EQ(8008, e.Artifact);
    EXPECT_EQ("Zone" + std::to_string(zoneNumber), e.name);

    // A zone of no size is skipped.
    zone->m_ZoneSizeX = 0;
    // One side of 0 is enough to skip it, as the height is still 48. The entrance of the first run
    // must be gone as well.
    Enter(990601, 3, 2);
    m_Gen.GeneratePredefined();
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
}

TEST_F(Predefined, KnownTemplatesAddTheirLeversAndDoors)
{
    Enter(300000, 30, 30);
    int zone = g_GameData->GetNextZoneIDName();
    m_Gen.GeneratePredefined();
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& tower = m_Gen.m_Entrances[0];
    EXPECT_EQ(std::string("Tower"), tower.name);
    EXPECT_TRUE(tower.x == 11 && tower.y == 15 && tower.TemplateID == 300100 && tower.Lit == 1);
    EXPECT_TRUE(tower.leadToX == 15 && tower.leadToY == 26 && tower.SizeX == 30 && tower.SizeY == 30);
    EXPECT_EQ(110000082, Wall(11, 15));
    // The tower has a fixed name and takes no zone number, which is why the cellar below is named
    // with the same one.
    EXPECT_EQ(zone, g_GameData->GetNextZoneIDName());

    Enter(200000, 30, 30);
    // Set after the map is begun and before it is filled, so the castle's lever must take exactly
    // this id.
    g_GameData->SetNextLeverID(40);
    m_Gen.GeneratePredefined();
    ASSERT_EQ(1u, m_Gen.m_Levers.size());
    EXPECT_EQ(40, m_Gen.m_Levers[0].ID);
    EXPECT_EQ(-1, m_Gen.m_Levers[0].ObjectRequired);
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& cellar = m_Gen.m_Entrances[0];
    EXPECT_TRUE(cellar.x == 10 && cellar.y == 6 && cellar.SizeX == 18 && cellar.SizeY == 71);
    EXPECT_EQ(MapTemplateType_CastleBasement, g_Game->GetMapTemplate(cellar.TemplateID)->m_Type);
    EXPECT_EQ(8008, cellar.Artifact);
    EXPECT_EQ("Zone" + std::to_string(zone), cellar.name);
}

// The pack's hand-made maps behind their real doors: a hall round the
// arrival, the way back (the cell below it) open, every door and lever of the
// map beside the hall, and the castle's lever and cellar hole drawn off.
TEST_F(Predefined, ThePacksLayoutsOpenAHallRoundTheArrival)
{
    const struct
    {
        int templateID, w, h, ex, ey;
    } cases[] = {{17, 30, 30, 15, 26}, {300000, 30, 30, 15, 21}, {200000, 21, 24, 11, 19}, {8006, 15, 24, 7, 19},
                 {8007, 15, 24, 7, 19}};
    for (const auto& c : cases)
    {
        std::string label = "template " + std::to_string(c.templateID);
        Enter(c.templateID, c.w, c.h, c.ex, c.ey);
        m_Gen.GeneratePredefined();
        EXPECT_TRUE(m_Gen.m_MissingObjects.empty()) << label;
        // Inside is tested first, so Index is not asked for a cell off the map.
        auto open = [&](int x, int y) { return m_Gen.Inside(x, y) && m_Gen.m_Wall[m_Gen.Index(x, y)] == -1; };
        ASSERT_TRUE(open(c.ex, c.ey) && open(c.ex, c.ey + 1)) << label;
        std::set<std::pair<int, int>> hall = {{c.ex, c.ey}};
        std::vector<std::pair<int, int>> todo = {{c.ex, c.ey}};
        while (!todo.empty())
        {
            std::pair<int, int> at = todo.back();
            todo.pop_back();
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : steps)
            {
                std::pair<int, int> next = {at.first + step[0], at.second + step[1]};
                // The insert doubles as the visited test: a cell goes on the stack only the first
                // time it is reached, so the fill ends.
                if (open(next.first, next.second) && hall.insert(next).second)
                    todo.push_back(next);
            }
        }
        EXPECT_GE(hall.size(), 100u) << label;
        // Doors and levers may sit in a wall, so a place counts when it or one of its four
        // neighbours belongs to the hall.
        auto besideHall = [&](int x, int y) {
            return hall.count({x, y}) || hall.count({x, y + 1}) || hall.count({x, y - 1}) || hall.count({x + 1, y}) ||
                   hall.count({x - 1, y});
        };
        for (const s_Entrances& e : m_Gen.m_Entrances)
            EXPECT_TRUE(besideHall(e.x, e.y)) << label << ": door at " << e.x << "," << e.y;
        for (const s_GenerateLever& lever : m_Gen.m_Levers)
            EXPECT_TRUE(besideHall(lever.PosX, lever.PosY)) << label << ": lever at " << lever.PosX << "," << lever.PosY;
        if (c.templateID != 200000)
            continue;
        EXPECT_EQ(103000917, m_Gen.m_Deco[m_Gen.Index(9, 4)]) << "the castle's wall lever, off";
        EXPECT_EQ(110000004, m_Gen.m_Deco[m_Gen.Index(10, 6)]) << "the castle's cellar hole, closed";
    }
}
