#include <gtest/gtest.h>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "population_fixture.h"
#include "records/game_data.h"
#include "records/global_stats.h"
#include "support/harness.h"

namespace
{
const int k_Temple = 900001;
const int k_Cave = 900002;
const int k_Rule = 990001;

class PopulationObjects : public PopulationTest
{
protected:
    // A temple interior of one 100-cell sector, the rule's object on ground 25.
    c_ObjectList* OneSector(int spawnFactor, int sizeX = 1)
    {
        c_MapTemplate* templ = Template(k_Temple, MapTemplateType_Temple);
        AddRule(templ->m_ObjectsPossibility, k_Rule, spawnFactor);
        c_ObjectList* object = Object(k_Rule, {TileList{k_Marked, -1}});
        object->m_SizeX = sizeX;
        Interior(k_Temple, 100, 100);
        return object;
    }

    // An overworld of world size 0 with nothing open for objects but the 8 x
    // 8 sector (i, j), whose cells hold the rule's ground.
    void OpenSector(int i, int j, int ground = k_Marked)
    {
        test_support::BeginCanvas(m_Gen, 0, 168, 168, k_Plain);
        for (int n = 0; n < 168 * 168; n++)
            m_Gen.m_NoObject[n] = 1;
        for (int x = 8 * i; x < 8 * i + 8; x++)
            for (int y = 8 * j; y < 8 * j + 8; y++)
            {
                m_Gen.m_NoObject[m_Gen.Index(x, y)] = 0;
                Ground(x, y) = ground;
            }
    }

    // The first sector, away from the entry, whose centre has the region level.
    std::pair<int, int> SectorOfLevel(int level)
    {
        for (int i = 1; i < 20; i++)
            for (int j = 1; j < 20; j++)
                if (m_Gen.CalculateRegionLevel(8 * i + 4, 8 * j + 4) == level)
                    return {i, j};
        ADD_FAILURE() << "no sector of level " << level;
        return {1, 1};
    }

    // Only the rules of the test on the world map.
    c_MapTemplate* WorldRules()
    {
        c_MapTemplate* world = g_Game->GetMapTemplate(0);
        world->m_ObjectsPossibility.clear();
        world->m_MonstersPossibility.clear();
        return world;
    }
};

// One sector of 100 cells: k hundredths of copies give k/100 copies and one
// more when the draw is below k % 100.
TEST_F(PopulationObjects, CopiesAreWholeHundredthsAndTheFractionIsOneDraw)
{
    struct
    {
        int cells;  // SpawnFactor 1: k = cells / 20
        int draw;
        size_t copies;
    } cases[] = {{5000, 49, 3}, {5000, 50, 2}, {1980, 98, 1}, {1980, 99, 0}, {6000, 0, 3}, {6000, 99, 3}};
    for (const auto& c : cases)
    {
        OneSector(1);
        MarkCells(2, 2, 97, 97, c.cells);
        // Sparse draw (never sparse: the only sector is the middle one), fraction, rune.
        Script({3, c.draw, 99});
        m_Gen.GenerateObjects();
        ASSERT_EQ(c.copies, m_Gen.m_Objects.size()) << c.cells << " cells, draw " << c.draw;
        EXPECT_EQ(3u, m_Draws);
        for (size_t i = 0; i < m_Gen.m_Objects.size(); i++)
        {
            const s_GenerateObject& o = m_Gen.m_Objects[i];
            EXPECT_EQ((int)i, o.id);
            EXPECT_EQ(1, o.posRandom);
            EXPECT_EQ(60, o.timer);
            EXPECT_EQ(0, o.topleftX);
            EXPECT_EQ(0, o.topleftY);
            EXPECT_EQ(97, o.bottomrightX);
            EXPECT_EQ(97, o.bottomrightY);
        }
    }
}

// A two-cell object counts half its suitable cells, rounded up; a fixed one
// (Random false) waits at (-1, -1) for the game to choose its cell; the
// rule's night flag goes with it.
TEST_F(PopulationObjects, TwoCellObjectsCountHalfTheirCellsAndFixedOnesWaitForACell)
{
    OneSector(1000, 2)->m_Tiles = 6008000;
    MarkCells(2, 2, 97, 97, 9);
    Script({3, 99, 99});
    m_Gen.GenerateObjects();
    size_t wide = m_Gen.m_Objects.size();

    c_ObjectList* single = OneSector(1000);
    single->m_Random = false;
    g_Game->GetMapTemplate(k_Temple)->m_ObjectsPossibility[0].m_Night = true;
    MarkCells(2, 2, 97, 97, 5);
    Script({3, 99, 99});
    m_Gen.GenerateObjects();
    ASSERT_GT(wide, 10u);
    EXPECT_EQ(wide, m_Gen.m_Objects.size());
    const s_GenerateObject& fixed = m_Gen.m_Objects[0];
    EXPECT_EQ(0, fixed.posRandom);
    EXPECT_EQ(-1, fixed.posX);
    EXPECT_EQ(-1, fixed.posY);
    EXPECT_EQ(1, fixed.night);
}

// The beach entry counts 3 for a cell beside the sea whatever its ground,
// nothing inland even on beach ground; a wall entry counts by the height of
// the wall of its id below the cell.
TEST_F(PopulationObjects, BeachCellsCountThreeBesideTheSeaAndWallEntriesByTheirHeight)
{
    int beach = g_Game->m_BeachTileID;
    int sea = g_Game->m_WaterTileID[1];
    // Copies of the rule with those entries, on the cells left open by `draw`.
    auto copies = [&](std::vector<TileList> tiles, std::function<void()> draw) {
        OneSector(1000);
        g_Game->m_Objects[k_Rule]->m_TilePossible = tiles;
        draw();
        Script({3, 99, 99});
        m_Gen.GenerateObjects();
        return m_Gen.m_Objects.size();
    };
    auto only = [&](std::vector<std::pair<int, int>> cells) {
        for (int i = 0; i < 100 * 100; i++)
            m_Gen.m_NoObject[i] = 1;
        for (const auto& cell : cells)
            m_Gen.m_NoObject[m_Gen.Index(cell.first, cell.second)] = 0;
    };
    size_t threeCells = copies({TileList{k_Marked, -1}}, [&] { MarkCells(10, 10, 10, 12, 3); });
    size_t coast = copies({TileList{beach, -1}}, [&] {
        Ground(11, 10) = sea;
        only({{10, 10}});
    });
    size_t inland = copies({TileList{beach, -1}}, [&] {
        Ground(10, 10) = beach;
        only({{10, 10}});
    });
    EXPECT_GT(threeCells, 5u);
    EXPECT_EQ(threeCells, coast);
    EXPECT_EQ(0u, inland);

    // Walls of 250 one, two and three cells tall below row 10.
    auto walls = [&](std::vector<std::pair<int, int>> open) {
        for (int x : {20, 22, 24})
            for (int y = 11; y <= 11 + (x - 20) / 2; y++)
                Wall(x, y) = 250;
        only(open);
    };
    size_t oneCell = copies({TileList{k_Marked, -1}}, [&] { MarkCells(10, 10, 10, 10, 1); });
    EXPECT_EQ(oneCell, copies({TileList{250, 1}}, [&] { walls({{20, 10}, {22, 10}}); }));
    EXPECT_EQ(oneCell, copies({TileList{250, 2}}, [&] { walls({{22, 10}, {24, 10}}); }));
    size_t twoCells = copies({TileList{k_Marked, -1}}, [&] { MarkCells(10, 10, 10, 11, 2); });
    EXPECT_EQ(twoCells, copies({TileList{250, 0}}, [&] { walls({{20, 9}, {21, 10}, {20, 10}}); }));
}

// MaxLevel 3 on the overworld: full density to level 2, then a half, a
// quarter and a sixth, and none beyond level 5; below its MinLevel none.
TEST_F(PopulationObjects, OverworldObjectsThinOutPastTheirMaxLevel)
{
    WorldRules();
    AddRule(WorldRules()->m_ObjectsPossibility, k_Rule, 1000);
    c_ObjectList* object = Object(k_Rule, {TileList{k_Marked, -1}}, 0, 8);
    // No rings (the centre's branches find no ground of theirs).
    g_GameData->SetWorldSize(5);
    struct
    {
        int level;
        int maxLevel;
        int minLevel;
        int copies;
    } cases[] = {{3, 8, 0, 254}, {3, 3, 0, 127}, {4, 3, 0, 63}, {5, 3, 0, 42}, {6, 3, 0, 0}, {3, 8, 4, 0}, {4, 8, 4, 254}};
    for (const auto& c : cases)
    {
        test_support::BeginCanvas(m_Gen, 0, 168, 168, k_Plain);
        std::pair<int, int> sector = SectorOfLevel(c.level);
        OpenSector(sector.first, sector.second);
        object->m_MaxLevel = c.maxLevel;
        object->m_MinLevel = c.minLevel;
        // 99: never sparse (3), never the extra copy.
        Script({}, [] { return 99; });
        m_Gen.GenerateObjects();
        EXPECT_EQ(c.copies, ObjectsOf(k_Rule)) << "level " << c.level << " max " << c.maxLevel;
    }
}

// A sparse sector (one in four, never in the middle column or row of
// sectors) passes over the plain-ground entry of a multi-tile object four
// times in five; the sparse draw comes for every sector of every rule.
TEST_F(PopulationObjects, SparseSectorsThinMultiTileObjectsAndEverySectorDraws)
{
    WorldRules();
    AddRule(WorldRules()->m_ObjectsPossibility, k_Rule, 100);
    c_ObjectList* object = Object(k_Rule, {TileList{0, -1}});
    g_GameData->SetWorldSize(5);
    struct
    {
        int tiles;
        int sectorI;
        bool placed;
    } cases[] = {{-1, 3, true}, {6008000, 3, false}, {6008000, 10, true}};
    for (const auto& c : cases)
    {
        OpenSector(c.sectorI, 3, 0);
        object->m_Tiles = c.tiles;
        object->m_SizeX = 1;
        // 4: sparse (4 & 3 is 0), the thinning draw 4 % 5 is not 0.
        Script({}, [] { return 4; });
        m_Gen.GenerateObjects();
        EXPECT_EQ(c.placed, ObjectsOf(k_Rule) > 0) << c.tiles << " in column " << c.sectorI;
    }
    // Nothing open at all: one draw for each of the 21 x 21 sectors.
    OpenSector(0, 0, k_Plain);
    CountDraws(5);
    m_Gen.GenerateObjects();
    EXPECT_EQ(21u * 21u, m_Draws);
    EXPECT_TRUE(m_Gen.m_Objects.empty());
}

// Overworld extras: at most three centre branches, rings by the world size
// with no respawn, anywhere but the border.
TEST_F(PopulationObjects, TheOverworldGetsItsCentreBranchesAndRingsBySize)
{
    WorldRules();
    for (int size = 0; size <= 2; size++)
    {
        static const int k_Sides[3] = {168, 248, 360};
        static const int k_FirstRings[3] = {8, 11, 13};
        int side = k_Sides[size];
        g_GameData->SetWorldSize(size);
        test_support::BeginCanvas(m_Gen, 0, side, side, 0);
        for (int draw = 0; draw < 3; draw++)
        {
            m_Gen.ClearRecords();
            Script({draw}, [] { return 0; });
            m_Gen.GenerateObjects();
            EXPECT_EQ(3, ObjectsOf(3000));
            EXPECT_EQ(k_FirstRings[size] + draw, (int)m_Gen.m_Objects.size() - 3) << "size " << size;
            for (const s_GenerateObject& o : m_Gen.m_Objects)
            {
                if (o.ObjectId == 3000)
                {
                    EXPECT_EQ(side / 2 - 8, o.topleftX);
                    EXPECT_EQ(side / 2 + 8, o.bottomrightY);
                    EXPECT_EQ(0, o.posRandom);
                    continue;
                }
                EXPECT_GE(o.ObjectId, 8600);
                EXPECT_LE(o.ObjectId, 8629);
                EXPECT_EQ(-1, o.timer);
                EXPECT_EQ(3, o.topleftX);
                EXPECT_EQ(side - 3, o.bottomrightX);
            }
        }
    }
    // One branch cell beside the entry square: one branch.
    test_support::BeginCanvas(m_Gen, 0, 168, 168, k_Plain);
    Ground(84, 87) = 0;
    Ground(84, 86) = 0;
    Script({}, [] { return 0; });
    m_Gen.GenerateObjects();
    EXPECT_EQ(1, ObjectsOf(3000));
}

// The spawn id limits: the overworld's last object is 119899, an interior's
// 189 (its rune may still take 190); each refusal is reported, the first 100
// of a pass.
TEST_F(PopulationObjects, SpawnIdLimitsRefuseTheRestAndReportTheFirstHundred)
{
    WorldRules();
    AddRule(WorldRules()->m_ObjectsPossibility, k_Rule, 1000);
    Object(k_Rule, {TileList{k_Marked, -1}});
    g_GameData->SetWorldSize(5);
    OpenSector(3, 3);
    m_Gen.m_NextObjectSpawnID = 119899;
    Script({}, [] { return 99; });
    m_Gen.GenerateObjects();
    ASSERT_EQ(1u, m_Gen.m_Objects.size());
    EXPECT_EQ(119899, m_Gen.m_Objects[0].id);
    EXPECT_EQ(119900, m_Gen.m_NextObjectSpawnID);
    std::vector<std::string> refused = StatValues("WouldSpawnTooManyObjectsMainMap");
    ASSERT_EQ(100u, refused.size());
    EXPECT_EQ("119900", refused[0]);

    g_Game->m_MapTemplates[k_Cave] = nullptr;
    c_MapTemplate* cave = Template(k_Cave, MapTemplateType_Cave);
    AddRule(cave->m_ObjectsPossibility, k_Rule, 1000);
    Interior(k_Cave, 60, 60);
    MarkCells(2, 2, 57, 57, 2000);
    m_Gen.m_NextObjectSpawnID = 150;
    // Not sparse, no extra copy, then the rune (0 < 15).
    Script({3, 99}, [] { return 0; });
    m_Gen.GenerateObjects();
    ASSERT_EQ(41u, m_Gen.m_Objects.size());
    EXPECT_EQ(189, m_Gen.m_Objects[39].id);
    EXPECT_EQ(190, m_Gen.m_Objects[40].id);
    EXPECT_GE(m_Gen.m_Objects[40].ObjectId, 8650);
    EXPECT_LE(m_Gen.m_Objects[40].ObjectId, 8679);
    EXPECT_EQ(-1, m_Gen.m_Objects[40].timer);
    std::vector<std::string> zone = StatValues("WouldSpawnTooManyObjectsInZone");
    ASSERT_FALSE(zone.empty());
    EXPECT_EQ("190", zone[0]);
}

// Outside data: a rule of an object without a definition, or with a factor
// outside 0 … 1000, places nothing and is reported once; a ring the account
// has none new of makes no spawn.
TEST_F(PopulationObjects, RulesOfUnknownObjectsOrWildFactorsAreSkippedAndReported)
{
    c_MapTemplate* templ = Template(k_Temple, MapTemplateType_Temple);
    AddRule(templ->m_ObjectsPossibility, 990099, 10);
    AddRule(templ->m_ObjectsPossibility, 990098, 10);
    AddRule(templ->m_ObjectsPossibility, k_Rule, -5);
    AddRule(templ->m_ObjectsPossibility, k_Rule, 1001);
    Object(k_Rule, {TileList{k_Marked, -1}});
    Interior(k_Temple, 60, 60);
    MarkCells(2, 2, 57, 57, 3000);
    CountDraws(1);
    m_Gen.GenerateObjects();
    EXPECT_TRUE(m_Gen.m_Objects.empty());
    // Only the interior's rune draw.
    EXPECT_EQ(1u, m_Draws);
    EXPECT_EQ(1, test_support::StatsSent("GeneratorObjectRuleWithoutDefinition"));
    EXPECT_EQ(1, test_support::StatsSent("GeneratorObjectRuleSpawnFactor"));
}
}
