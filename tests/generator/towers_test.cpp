// Tower floors, the final boss room and infernal tower levels: the round
// rooms row by row, the entry corridor, the hidden lever and its condition,
// the top floor's chests, and an infernal level's layout, gate and way up.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "population_fixture.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
const int k_Tower = 15;  // Tower, level 4
const int k_BossRoom = 22;
const int k_Infernal = 300001;

using Rows = std::map<int, std::pair<int, int>>;

// A test calls Enter to make the current map, a door and an empty canvas, runs one generator
// method on m_Gen, then reads the layers, levers and conditions it left. m_Gen serves every case
// of a table, so a test that counts what was added clears the lists or compares with a count taken
// before.
class TowerFloors : public PopulationTest
{
protected:
    // A tower floor behind a door of the world map (floor 0) or of floor `floor`.
    c_Tile* Enter(int templateID, int floor, bool fromWorld, int artifact = -1, int mapLevel = 4, int w = 19,
                  int h = 24)
    {
        // The floor number counts from zero: "floor 2" in the tables passes 1 and the top floor
        // passes 9. A door on the world map comes with template 0, one inside the tower with
        // k_Tower.
        test_support::MakeCurrentMap(fromWorld ? "worldmap" : "Tower", fromWorld ? 0 : k_Tower, floor);
        test_support::s_DoorFields fields;
        fields.templateID = templateID;
        fields.sizeX = w;
        fields.sizeY = h;
        // The door leads to (9, 21), the lower end of the corridor, from the world, and to (8,
        // 11), beside the room's centre, from another floor.
        fields.leadToX = fromWorld ? 9 : 8;
        fields.leadToY = fromWorld ? 21 : 11;
        fields.artifact = artifact;
        fields.mapLevel = mapLevel;
        c_Tile* door = test_support::MakeDoor(5, 5, fields);
        EXPECT_TRUE(test_support::BeginInteriorCanvas(m_Gen, door));
        return door;
    }

    // The open cells of each row as one run (first, last); fails on a gap.
    Rows OpenRows()
    {
        // Rows without an open cell get no entry, so comparing the whole map also fails on an
        // opening above or below the room.
        Rows rows;
        for (int y = 0; y < m_Gen.m_SizeY; y++)
            for (int x = 0; x < m_Gen.m_SizeX; x++)
            {
                // A wall of -1 is an open cell.
                if (Wall(x, y) != -1)
                    continue;
                auto found = rows.find(y);
                if (found == rows.end())
                    rows[y] = {x, x};
                else
                {
                    // With 8, 9 and 11 open, cell 11 fails because 9 + 1 is 10. The run is still
                    // extended, so each gap is reported once.
                    EXPECT_EQ(found->second.second + 1, x) << "gap in row " << y;
                    found->second.second = x;
                }
            }
        return rows;
    }
};
}

TEST_F(TowerFloors, RoomsHaveTheirShapes)
{
    // Both shapes are centred on (9, 11). Here the half-widths from the top row down are 1, 2, 3,
    // 4, 4, 4, 3, 2, 1.
    const Rows small = {{7, {8, 10}},  {8, {7, 11}},  {9, {6, 12}},  {10, {5, 13}}, {11, {5, 13}},
                        {12, {5, 13}}, {13, {6, 12}}, {14, {7, 11}}, {15, {8, 10}}};
    // The half-widths are 1, 3, 4, 5, 5, 6, 6, 6, 5, 5, 4, 3, 1, over 13 rows.
    const Rows large = {{5, {8, 10}},  {6, {6, 12}},  {7, {5, 13}},  {8, {4, 14}},  {9, {4, 14}},
                        {10, {3, 15}}, {11, {3, 15}}, {12, {3, 15}}, {13, {4, 14}}, {14, {4, 14}},
                        {15, {5, 13}}, {16, {6, 12}}, {17, {8, 10}}};
    struct
    {
        const char* label;
        int templ;
        int floor;
        const Rows& rows;
    } cases[] = {
        {"top floor", k_Tower, 9, small},
        {"floor 2", k_Tower, 1, large},
        {"floor 7", k_Tower, 6, large},
        {"final boss room", k_BossRoom, 1, small},
    };
    for (const auto& c : cases)
    {
        eng::Random::seed(5);
        Script({});
        Enter(c.templ, c.floor, false);
        if (c.templ == k_BossRoom)
            m_Gen.GenerateFinalBossRoom();
        else
            m_Gen.GenerateTower();
        EXPECT_EQ(c.rows, OpenRows()) << c.label;
    }
}

TEST_F(TowerFloors, RadiusSevenLeavesEightCellsForTheFill)
{
    Enter(k_Tower, 1, false);
    // Only the circle is drawn, without the rest of GenerateTower, so the cells it leaves closed
    // can be seen.
    m_Gen.CircularRoom(7);
    std::set<std::pair<int, int>> closed;
    for (int y = 7; y <= 15; y++)
        for (int x = 5; x <= 13; x++)
            if (Wall(x, y) != -1)
                closed.insert({x, y});
    // Seen from the centre (9, 11) these are the offsets (±3, ±4) and (±4, ±3). The corners of the
    // 9 x 9 window, such as (5, 7), are open although both their neighbours along the edges are
    // not.
    EXPECT_EQ((std::set<std::pair<int, int>>{
                  {6, 7}, {12, 7}, {5, 8}, {13, 8}, {5, 14}, {13, 14}, {6, 15}, {12, 15}}),
              closed);
}

TEST_F(TowerFloors, OnlyAFloorEnteredFromTheWorldHasTheCorridor)
{
    Enter(k_Tower, 0, true);
    m_Gen.GenerateTower();
    // The large room ends at row 17, so rows 18 to 21 join it to the entry cell.
    for (int y = 18; y <= 21; y++)
    {
        EXPECT_EQ(-1, Wall(9, y)) << y;
        EXPECT_EQ(1, m_Gen.m_NoMonster[m_Gen.Index(9, y)]) << y;
    }
    Enter(k_Tower, 1, false);
    // The entry row is set to the one a world door gives, which shows that the row alone doesn't
    // bring the corridor; the map the door stands on decides.
    m_Gen.m_EntryY = 21;
    m_Gen.GenerateTower();
    EXPECT_NE(-1, Wall(9, 19));
}

TEST_F(TowerFloors, HiddenLeverOpensTheStairsOnceTheFloorIsCleared)
{
    // Only the ninth floor entered with an artifact goes without a lever; floor 7 with the same
    // artifact still has one. The level is that of the template the stairs lead to.
    struct
    {
        const char* label;
        int floor;
        int artifact;
        bool lever;
        int level;
    } cases[] = {
        {"floor 9 with an artifact", 8, 8008, false, 0},
        {"floor 9 without", 8, -1, true, 4},
        {"floor 4", 3, -1, true, 5},
        {"floor 7 with an artifact", 6, 8008, true, 5},
        {"floor 2", 1, -1, true, 4},
    };
    for (const auto& c : cases)
    {
        Enter(k_Tower, c.floor, false, c.artifact);
        // Fixed counters make the IDs predictable: the lever takes 70 and the condition 30, and
        // each counter moves on by one.
        g_GameData->SetNextLeverID(70);
        g_GameData->SetNextMonsterConditionID(30);
        // The lists would otherwise still hold the previous case's lever and condition.
        m_Gen.m_Levers.clear();
        m_Gen.m_MonstersConditions.clear();
        m_Gen.GenerateTower();
        if (!c.lever)
        {
            EXPECT_TRUE(m_Gen.m_Levers.empty()) << c.label;
            EXPECT_TRUE(m_Gen.m_MonstersConditions.empty()) << c.label;
            // A floor without a lever must not use up an ID either.
            EXPECT_EQ(70, g_GameData->GetNextLeverID()) << c.label;
            continue;
        }
        ASSERT_EQ(1u, m_Gen.m_Levers.size()) << c.label;
        ASSERT_EQ(1u, m_Gen.m_MonstersConditions.size()) << c.label;
        const s_GenerateLever& l = m_Gen.m_Levers[0];
        const s_GenerateMonstersCondition& m = m_Gen.m_MonstersConditions[0];
        EXPECT_EQ(70, l.ID) << c.label;
        EXPECT_EQ(71, g_GameData->GetNextLeverID()) << c.label;
        EXPECT_EQ(31, g_GameData->GetNextMonsterConditionID()) << c.label;
        // The lever has no cell of its own; only the condition below sets it off.
        EXPECT_EQ(-1, l.PosX) << c.label;
        EXPECT_EQ(1, l.HasEntrance) << c.label;
        EXPECT_EQ(c.artifact, l.Artifact) << c.label;
        ASSERT_EQ(1u, l.TilesOn.size()) << c.label;
        EXPECT_EQ(110000002, l.TilesOn[0].TemplateID) << c.label;
        // The stairs appear one cell right of and one above the centre (9, 11), and lead to the
        // cell that Enter uses between floors.
        EXPECT_TRUE(l.EntrancePosX == 10 && l.EntrancePosY == 10 && l.LeadX == 8 && l.LeadY == 11) << c.label;
        EXPECT_TRUE(l.EntranceSizeX == 19 && l.EntranceSizeY == 24) << c.label;
        // The template is looked up and judged by type and level, so the test doesn't depend on
        // which tower template is picked.
        c_MapTemplate* next = g_Game->GetMapTemplate(l.DungeonTemplateID);
        ASSERT_TRUE(next) << c.label;
        EXPECT_EQ(MapTemplateType_Tower, next->m_Type) << c.label;
        EXPECT_EQ(c.level, next->m_Level) << c.label;
        EXPECT_EQ(30, m.ID) << c.label;
        // The condition names the lever by ID, so a mismatch would leave the stairs shut after the
        // last monster.
        EXPECT_EQ(70, m.ActionID) << c.label;
        EXPECT_EQ(2, m.ActionType) << c.label;
        // The watched rectangle includes its last cells, so 19 x 24 ends at (18, 23).
        EXPECT_TRUE(m.TopLeftX == 0 && m.TopLeftY == 0 && m.BottomRightX == 18 && m.BottomRightY == 23) << c.label;
    }
}

TEST_F(TowerFloors, TopFloorHoldsSixChestsApart)
{
    // Seeds 1 to 5 (srand).
    for (unsigned int seed = 1; seed <= 5; seed++)
    {
        CountDraws(seed);
        Enter(k_Tower, 9, false);
        // The chest list is global and grows from seed to seed, so only the difference of six is
        // checked.
        size_t before = g_GameData->GetChestList().size();
        m_Gen.GenerateTower();
        std::map<int, int> chests;
        std::vector<std::pair<int, int>> cells;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 19; x++)
                if (Deco(x, y) == 4013000 || Deco(x, y) == 4015000 || Deco(x, y) == 4017000)
                {
                    chests[Deco(x, y)]++;
                    cells.push_back({x, y});
                    EXPECT_EQ(-1, Wall(x, y));
                }
        EXPECT_EQ((std::map<int, int>{{4013000, 3}, {4015000, 2}, {4017000, 1}}), chests) << "seed " << seed;
        EXPECT_EQ(before + 6, g_GameData->GetChestList().size()) << "seed " << seed;
        for (size_t i = 0; i < cells.size(); i++)
            for (size_t j = i + 1; j < cells.size(); j++)
                EXPECT_FALSE(std::abs(cells[i].first - cells[j].first) <= 1 &&
                             std::abs(cells[i].second - cells[j].second) <= 1)
                    << "seed " << seed;
    }
}

TEST_F(TowerFloors, InfernalLevelsLeadUpAndWrapAround)
{
    // Levels go up in steps of 100, and the last, 301000, returns to 300100.
    const std::pair<int, int> next[] = {{300100, 300200}, {300900, 301000}, {301000, 300100}};
    for (const auto& n : next)
        EXPECT_EQ(n.second, c_MapGenerator::NextInfernalLevel(n.first)) << n.first;
    c_MapTemplate* level = Template(300400, MapTemplateType_InfernalTower);
    // Zero means that no layout object is named here; the next test names one.
    level->m_TileEntrance = 0;
    Enter(300400, 3, false, -1, 4, 30, 30);
    m_Gen.GenerateInfernalTower();
    ASSERT_EQ(2u, m_Gen.m_Levers.size());
    ASSERT_EQ(2u, m_Gen.m_MonstersConditions.size());
    const s_GenerateLever& gate = m_Gen.m_Levers[0];
    const s_GenerateLever& exit = m_Gen.m_Levers[1];
    ASSERT_EQ(2u, gate.TilesOn.size());
    EXPECT_EQ(405, gate.TilesOn[0].TemplateID);
    // The gate only swaps tiles, while the exit lever carries the way up to the next level,
    // 300500.
    EXPECT_EQ(0, gate.HasEntrance);
    EXPECT_EQ(0, m_Gen.m_MonstersConditions[0].ActionType);
    EXPECT_EQ(gate.ID, m_Gen.m_MonstersConditions[0].ActionID);
    EXPECT_EQ(300500, exit.DungeonTemplateID);
    EXPECT_TRUE(exit.LeadX == 15 && exit.LeadY == 26 && exit.EntranceSizeX == 30) << exit.LeadX;
    EXPECT_EQ(1, m_Gen.m_MonstersConditions[1].ActionType);
    EXPECT_EQ(exit.ID, m_Gen.m_MonstersConditions[1].ActionID);
    // Each condition points to its lever by ID, so equal IDs would tie the gate and the exit
    // together.
    EXPECT_NE(gate.ID, exit.ID);
    EXPECT_EQ(110000083, Wall(15, 27));
}

TEST_F(TowerFloors, InfernalLayoutComesFromTheObjectTheEntranceNames)
{
    // A 3 x 2 layout: grid cell k at (13 + k % 3, 15 - k / 3) on a 30 x 30 map.
    const int T = 990500000;
    c_ObjectList* layout = Object(990500, {});
    layout->m_Tiles = T;
    layout->m_SizeX = 3;
    layout->m_SizeY = 2;
    // The 18 tiles are three grids of six: ground at T + 0 to 5, walls at T + 6 to 11, second
    // layer at T + 12 to 17. All start Empty and four are then replaced.
    for (int k = 0; k < 18; k++)
        m_Game->AddTile(T + k, TileType_Empty, false);
    m_Game->AddTile(T + 0, TileType_Normal, false)->m_NoMonster = true;  // ground of k 0
    m_Game->AddTile(T + 4, TileType_Normal, false)->SetNPC(1, 2);  // ground of k 4, a villager
    m_Game->AddTile(T + 6 + 2, TileType_Normal, true);  // wall of k 2
    m_Game->AddTile(T + 12 + 5, TileType_Normal, false);  // second layer of k 5
    c_MapTemplate* level = Template(300200, MapTemplateType_InfernalTower);
    level->m_TileEntrance = 990500;
    Enter(300200, 1, false, -1, 4, 30, 30);
    // The wall is read before generation, to recognise afterwards the cells that the layout left
    // alone.
    int rock = Wall(0, 0);
    // The villager list belongs to the game and not to the generator, so the test compares counts.
    size_t villagers = g_Game->m_NPCs.size();
    m_Gen.GenerateInfernalTower();
    EXPECT_EQ(T + 0, Ground(13, 15));
    EXPECT_EQ(1, m_Gen.m_NoMonster[m_Gen.Index(13, 15)]);
    // An Empty wall tile opens its cell: the rock that filled the canvas is gone.
    EXPECT_EQ(-1, Wall(13, 15));
    EXPECT_EQ(T + 8, Wall(15, 15));
    EXPECT_EQ(1, m_Gen.m_NoMonster[m_Gen.Index(15, 15)]);
    EXPECT_EQ(T + 4, Ground(14, 14));
    // k 5 lies at (13 + 2, 15 - 1), and its second-layer tile is T + 12 + 5.
    EXPECT_EQ(T + 17, m_Gen.m_Layer2[m_Gen.Index(15, 14)]);
    EXPECT_EQ(-1, m_Gen.m_Layer2[m_Gen.Index(14, 14)]);
    // The layout covers columns 13 to 15 and rows 14 and 15, so the cell above it and the cell
    // left of it keep their rock.
    EXPECT_EQ(rock, Wall(13, 13));
    EXPECT_EQ(rock, Wall(12, 15));
    EXPECT_EQ(villagers + 1, g_Game->m_NPCs.size());
}
