#include <gtest/gtest.h>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator_fixture.h"
#include "population_fixture.h"
#include "records/game_data.h"
#include "support/harness.h"

namespace
{
const int k_Map = 900030;
const int k_Stone = 9960;   // 1 x 1, blocking (the waystone's tiles)
const int k_Vine = 9961;    // 1 x 1, not blocking
const int k_Square = 9962;  // 2 x 2, placeable

class PopulationDecorations : public PopulationTest
{
protected:
    void SetUp() override
    {
        PopulationTest::SetUp();
        c_ObjectList* stone = Object(k_Stone, {});
        stone->m_Tiles = 6043000;
        c_ObjectList* vine = Object(k_Vine, {TileList{k_Marked, -1}});
        vine->m_Tiles = 6042000;
        stone->m_SizeX = stone->m_SizeY = vine->m_SizeX = vine->m_SizeY = 1;
        c_ObjectList* square = Object(k_Square, {});
        square->m_Tiles = 6008000;
        square->m_SizeX = square->m_SizeY = 2;
        square->m_CanPlace = true;
    }

    // An open interior of the test's template with the one rule.
    void OneRule(int object, int spawnFactor, int posX = -1, int posY = -1, int width = 30, int height = 30)
    {
        c_MapTemplate* templ = Template(k_Map, MapTemplateType_Cave);
        AddRule(templ->m_DecorationsPossibility, object, spawnFactor, false, posX, posY);
        Interior(k_Map, width, height);
    }

    int Stamped(int tile) const
    {
        int count = 0;
        for (int i = 0; i < m_Gen.m_SizeX * m_Gen.m_SizeY; i++)
            count += m_Gen.m_Deco[i] == tile;
        return count;
    }

    // The 3 x 3 around (10, 10) from rows: '#' a blocking wall, 'w' a wall
    // that does not block, 'd' a decoration, anything else free.
    void Around(const std::vector<std::string>& rows)
    {
        test_support::s_CanvasCell wall;
        wall.wall = 250;
        test_support::s_CanvasCell open;
        open.wall = 203;
        test_support::s_CanvasCell deco;
        deco.deco = 6042000;
        test_support::DrawRows(m_Gen, 9, 9, rows, {{'#', wall}, {'w', open}, {'d', deco}});
    }
};

// A rule with a fixed cell: one candidate, one draw; a covered cell is passed
// over quietly, one whose footprint or neighbours leave the map is reported.
TEST_F(PopulationDecorations, AFixedCellIsTriedOnceAndLeftQuietlyWhenCovered)
{
    OneRule(k_Stone, 1, 10, 10);
    CountDraws(1);
    m_Gen.GenerateOneDecoration(0);
    EXPECT_EQ(1u, m_Draws);
    EXPECT_EQ(6043000, Deco(10, 10));
    EXPECT_EQ(6043001, m_Gen.m_Layer2[m_Gen.Index(10, 10)]);

    OneRule(k_Stone, 1, 10, 10);
    Deco(10, 10) = 6042000;
    CountDraws(1);
    m_Gen.GenerateOneDecoration(0);
    EXPECT_EQ(1u, m_Draws);
    EXPECT_EQ(6042000, Deco(10, 10));
    EXPECT_EQ(-1, m_Gen.m_Layer2[m_Gen.Index(10, 10)]);

    for (std::pair<int, int> cell : {std::make_pair(0, 10), std::make_pair(29, 10), std::make_pair(10, 45)})
    {
        OneRule(k_Stone, 1, cell.first, cell.second);
        CountDraws(1);
        m_Gen.GenerateOneDecoration(0);
        EXPECT_EQ(0u, m_Draws);
    }
    EXPECT_EQ(1, test_support::StatsSent("GeneratorDecorationRuleOffTheMap"));
    EXPECT_EQ(0, test_support::StatsSent("GeneratorDecorationRuleWithoutObject"));

    // Rules of no object, of an object without tiles, or with a wild factor.
    OneRule(990000, 1);
    m_Gen.GenerateOneDecoration(0);
    OneRule(40, 1);
    m_Gen.GenerateOneDecoration(0);
    OneRule(k_Vine, 5000);
    CountDraws(1);
    m_Gen.GenerateOneDecoration(0);
    EXPECT_EQ(0u, m_Draws);
    EXPECT_EQ(1, test_support::StatsSent("GeneratorDecorationRuleWithoutObject"));
    EXPECT_EQ(1, test_support::StatsSent("GeneratorDecorationRuleSpawnFactor"));
}

// 1000 anchors: SpawnFactor 1 gives one copy with chance 1 in 2, 10 gives 9
// or 10 copies (v = 997); each attempt a draw.
TEST_F(PopulationDecorations, TheCountComesFromTheCandidatesAndTheDensity)
{
    struct
    {
        int spawnFactor;
        int fraction;
        int copies;
    } cases[] = {{1, 49, 1}, {1, 50, 0}, {10, 96, 10}, {10, 97, 9}};
    for (const auto& c : cases)
    {
        OneRule(k_Vine, c.spawnFactor, -1, -1, 60, 60);
        MarkCells(3, 5, 56, 56, 1000);
        int next = 0;
        Script({c.fraction}, [&next] { return next++; });
        m_Gen.GenerateOneDecoration(0);
        EXPECT_EQ(c.copies, Stamped(6042000)) << c.spawnFactor << " " << c.fraction;
        EXPECT_EQ((size_t)(1 + c.copies), m_Draws);
    }
}

// Copies never overlap: each attempt looks again at the map the earlier
// copies left, and a failed attempt is dropped.
TEST_F(PopulationDecorations, CopiesNeverOverlap)
{
    OneRule(k_Square, 1000, -1, -1, 12, 14);
    CountDraws(4);
    m_Gen.GenerateOneDecoration(0);
    int copies = m_Gen.m_NextObjectOnMapID;
    EXPECT_GT(copies, 1);
    EXPECT_EQ(4 * copies, Stamped(6008000) + Stamped(6008001) + Stamped(6008002) + Stamped(6008003));
    std::map<int, int> cellsOfId;
    for (int i = 0; i < 12 * 14; i++)
        if (m_Gen.m_Deco[i] != -1)
            cellsOfId[m_Gen.m_ObjectOnMapID[i]]++;
    for (const auto& id : cellsOfId)
        EXPECT_EQ(4, id.second) << "copy " << id.first;
}

// The chests stand through the chest placer (filled, at the cell's region
// level); the open chests are plain decorations.
TEST_F(PopulationDecorations, LootChestsAreFilledAndOpenChestsArePlain)
{
    for (int object : {4013, 4014, 4016})
    {
        OneRule(object, 1, 10, 10);
        size_t chests = g_GameData->GetChestList().size();
        CountDraws(2);
        m_Gen.GenerateOneDecoration(0);
        EXPECT_EQ(object * 1000, Deco(10, 10)) << object;
        EXPECT_EQ(object == 4013 ? chests + 1 : chests, g_GameData->GetChestList().size()) << object;
        EXPECT_EQ(object == 4013 ? -1 : object * 1000 + 1, m_Gen.m_Layer2[m_Gen.Index(10, 10)]) << object;
    }
}

// A blocking tile stands free or in one of six ways against its neighbours;
// the small chest only free.
TEST_F(PopulationDecorations, BlockingTilesStandFreeOrInTheSixSupportShapes)
{
    struct
    {
        const char* name;
        std::vector<std::string> rows;
        bool stands;
        int object = k_Stone;
    } cases[] = {
        {"free", {"...", "...", "..."}, true},
        {"a wall that does not block", {"...", "..w", "..."}, true},
        {"cliff above and beside", {"###", "#.#", "..."}, true},
        {"cliff above, beside and both below", {"###", "#.#", "#.#"}, false},
        {"a corridor's end", {".#.", "#.#", "..."}, true},
        {"a corridor's end, closed below", {".#.", "#.#", ".#."}, false},
        {"on a ledge", {"...", "...", "###"}, true},
        {"on a ledge, a corner above", {"#..", "...", "###"}, false},
        {"beside on the right", {"...", "..#", "..."}, true},
        {"between two", {"...", "#.#", "..."}, false},
        {"beside on the left", {"...", "#..", "..."}, true},
        {"beside on the left, a corner right", {"..#", "#..", "..."}, false},
        {"above a decoration", {"...", "...", ".d."}, true},
        {"above, a corner left", {"...", "...", "d#."}, false},
        {"small chest, free", {"...", "...", "..."}, true, 4013},
        {"small chest, beside one", {"...", "..#", "..."}, false, 4013},
    };
    for (const auto& c : cases)
    {
        OneRule(c.object, 1, 10, 10);
        Around(c.rows);
        CountDraws(3);
        m_Gen.GenerateOneDecoration(0);
        int tile = c.object == 4013 ? 4013000 : 6043000;
        EXPECT_EQ(c.stands, Deco(10, 10) == tile) << c.name;
    }
}

// Wall entries: the object stands on a wall of its tile, across three
// columns, that many rows above the wall's foot.
TEST_F(PopulationDecorations, WallEntriesNeedTheirWallHeightAcrossThreeColumns)
{
    for (int height = 1; height <= 3; height++)
        for (int level = 0; level <= 2; level++)
        {
            OneRule(k_Vine, 1000);
            g_Game->m_Objects[k_Vine]->m_TilePossible = {TileList{250, level}};
            // Rows 10 … 10 + height - 1 of columns 9 … 11 hold the wall.
            for (int x = 9; x <= 11; x++)
                for (int y = 10; y < 10 + height; y++)
                    Wall(x, y) = 250;
            CountDraws(5);
            m_Gen.GenerateOneDecoration(0);
            // The one anchor: the row `level` above the wall's foot.
            EXPECT_EQ(level < height ? 1 : 0, Stamped(6042000)) << height << " " << level;
            if (level < height)
            {
                EXPECT_EQ(6042000, Deco(10, 10 + height - 1 - level)) << height << " " << level;
            }
        }
}

// Big rocks: only in one-cell passages between walls, the rock on the
// passage and its top over the walls; with no free passage left the placing
// ends, reported.
TEST_F(PopulationDecorations, BigRocksBlockOneCellPassagesOnly)
{
    Template(k_Map, MapTemplateType_Cave);
    for (int rows : {16, 3})
    {
        Interior(k_Map, 30, 30);
        for (int i = 0; i < 30 * 30; i++)
            m_Gen.m_Wall[i] = 250;
        // A wide room and a passage one cell wide from row 5 down.
        for (int x = 14; x <= 25; x++)
            for (int y = 3; y <= 12; y++)
                Wall(x, y) = -1;
        for (int y = 5; y < 5 + rows; y++)
            Wall(10, y) = -1;
        int next = 0;
        Script({1}, [&next] { return next++; });
        m_Gen.SpawnBigRocks();
        int rocks = 0;
        for (int i = 0; i < 30 * 30; i++)
        {
            if (m_Gen.m_Deco[i] != 6027001)
                continue;
            rocks++;
            int x = i % 30;
            int y = i / 30;
            EXPECT_EQ(10, x);
            EXPECT_EQ(6027009, m_Gen.m_Layer2[m_Gen.Index(9, y - 1)]);
            EXPECT_EQ(6027011, m_Gen.m_Layer2[m_Gen.Index(11, y - 1)]);
            EXPECT_EQ(m_Gen.m_ObjectOnMapID[i], m_Gen.m_ObjectOnMapIDLayer2[m_Gen.Index(10, y - 1)]);
        }
        EXPECT_EQ(rows == 16 ? 2 : 1, rocks);
    }
    std::vector<std::string> stats = StatValues("ProtectionCounter");
    ASSERT_EQ(1u, stats.size());
    EXPECT_EQ("TemplateID_900030_Size_30_Type2_GenerateBigRock", stats[0]);
}

// The four quarters of the rules, as overworld steps 13 to 16 take them;
// in an interior each takes every rule.
TEST_F(PopulationDecorations, TheFourQuartersApplyTheRulesLikeTheOverworldSteps)
{
    c_TestGenerator gen;
    c_MapTemplate* world = g_Game->GetMapTemplate(0);
    world->m_DecorationsPossibility.clear();
    for (int rule = 0; rule < 10; rule++)
        AddRule(world->m_DecorationsPossibility, k_Vine, 1);
    test_support::BeginCanvas(gen, 0, 168, 168, 0);
    gen.GenerateDecorations();
    EXPECT_EQ(2u, gen.m_Rules.size());
    gen.GenerateDecorations2();
    EXPECT_EQ(5u, gen.m_Rules.size());
    gen.GenerateDecorations3();
    EXPECT_EQ(7u, gen.m_Rules.size());
    gen.GenerateDecorations4();
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), gen.m_Rules);

    gen.m_Rules.clear();
    c_MapTemplate* templ = Template(k_Map, MapTemplateType_Cave);
    AddRule(templ->m_DecorationsPossibility, k_Vine, 1);
    AddRule(templ->m_DecorationsPossibility, k_Stone, 1);
    test_support::BeginCanvas(gen, k_Map, 20, 20, k_Plain);
    gen.GenerateDecorations();
    gen.GenerateDecorations4();
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), gen.m_Rules);
}

// The content's own rules: every object and monster rule of every template
// names a definition, and every decoration rule an object with a tile grid.
// A rule that does not is skipped at run time with only a report.
using PopulationContent = GeneratorTest;

TEST_F(PopulationContent, EveryRuleOfTheContentNamesADefinition)
{
    for (const auto& entry : g_Game->m_MapTemplates)
    {
        const c_MapTemplate* templ = entry.second;
        for (const MapTemplateSpawn& rule : templ->m_ObjectsPossibility)
            EXPECT_NE(nullptr, FindObjectDefinition(rule.m_ID)) << "template " << entry.first << " object " << rule.m_ID;
        for (const MapTemplateSpawn& rule : templ->m_MonstersPossibility)
            EXPECT_EQ(1u, g_Game->m_Monsters.count(rule.m_ID)) << "template " << entry.first << " monster " << rule.m_ID;
        for (const MapTemplateSpawn& rule : templ->m_DecorationsPossibility)
        {
            const c_ObjectList* def = FindObjectDefinition(rule.m_ID);
            EXPECT_TRUE(def && def->m_Tiles != -1 && def->m_SizeX >= 1 && def->m_SizeY >= 1)
                << "template " << entry.first << " decoration " << rule.m_ID;
        }
    }
}
}
