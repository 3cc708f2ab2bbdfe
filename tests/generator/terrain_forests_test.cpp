// Forests and burned forests.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "records/game_data.h"
#include "terrain_fixture.h"

namespace
{
// These must cover the trees PlantForest can pick: one left out would keep its own tiles and be
// missing from the trunk count.
const int k_TreeIDs[] = {6006, 6007, 6008, 6009, 6010, 6011, 6012, 6026, 6089, 6090, 6091, 6092, 6093, 6094, 6095};

class Forests : public TerrainTest
{
protected:
    static constexpr int k_Trunk = 9201000;

    // Every tree a 1 x 2 object whose upper cell is Empty in the first grid:
    // no tree can cover another's trunk, so trunks count the trees.
    void OneKindOfTree()
    {
        for (int i = 0; i < 4; i++)
        {
            // A 1 x 2 object has two tiles per grid, lower cell first. Offset 0 is the trunk, 1
            // the Empty cell above it, 2 the Empty lower cell of the second grid and 3 the crown.
            bool empty = i == 1 || i == 2;
            if (empty)
            {
                g_Game->m_TileTemplates[k_Trunk + i] = g_Game->m_EmptyTileTemplate;
                continue;
            }
            c_TileTemplate* tile = new c_TileTemplate(k_Trunk + i);
            tile->m_Type = TileType_Decoration;
            g_Game->m_TileTemplates[k_Trunk + i] = tile;
        }
        for (int id : k_TreeIDs)
        {
            c_ObjectList* tree = FindObjectDefinition(id);
            ASSERT_TRUE(tree) << id;
            tree->m_Tiles = k_Trunk;
            tree->m_SizeX = 1;
            tree->m_SizeY = 2;
        }
    }

    int Records(int object) const
    {
        int count = 0;
        for (const s_GenerateObject& o : m_Gen.m_Objects)
            count += o.ObjectId == object;
        return count;
    }
    // Forests made: each has its own rectangle of stones.
    size_t ForestCount() const
    {
        // The stones of one forest share a rectangle, so the set folds them into one entry. Two
        // forests of the same place and size would count as one.
        std::set<std::tuple<int, int, int, int>> rectangles;
        for (const s_GenerateObject& o : m_Gen.m_Objects)
            if (o.ObjectId == 4200)
                rectangles.insert(std::make_tuple(o.topleftX, o.topleftY, o.bottomrightX, o.bottomrightY));
        return rectangles.size();
    }
};

TEST_F(Forests, TreesComeOneForEveryThirtyFiveCellsAndSpawnsOneForEveryTwo)
{
    OneKindOfTree();
    struct
    {
        // Trees go by area and records by side, both rounded down: 25 * 25 / 35 gives 17 trees and
        // 25 / 2 gives 12 records, while 5 * 5 / 35 gives none and 5 / 2 gives 2.
        int side, trees, records;
    } cases[] = {{25, 17, 12}, {5, 0, 2}};
    for (const auto& c : cases)
    {
        Begin(168);
        // Records left from the case before would be added to this one's counts.
        m_Gen.ClearRecords();
        eng::Random::seed(4);
        m_Gen.PlantForest(20, 30, c.side);
        EXPECT_EQ(c.trees, Count(m_Gen.m_Deco, k_Trunk)) << c.side;
        EXPECT_EQ(c.records, Records(4206) + Records(4220)) << c.side;
        EXPECT_EQ(c.records, Records(4200)) << c.side;
        for (const s_GenerateObject& o : m_Gen.m_Objects)
        {
            bool stone = o.ObjectId == 4200;
            // Stones keep closer to the forest than the other records. For side 25 their rectangle
            // runs from (19, 29) to (46, 56), the others' from (18, 28) to (47, 57).
            int reach = stone ? 1 : 2;
            EXPECT_EQ(stone, o.posRandom == 1);
            EXPECT_EQ(20 - reach, o.topleftX);
            EXPECT_EQ(30 - reach, o.topleftY);
            EXPECT_EQ(20 + c.side + reach, o.bottomrightX);
            EXPECT_EQ(30 + c.side + reach, o.bottomrightY);
        }
    }
}

TEST_F(Forests, ForestGroundCoversTheSeaButNeverInlandWater)
{
    Begin(168);
    // Both water strips cross the patch, which starts at (24, 36) and is 25 cells wide, so forest
    // ground could reach either one.
    Fill(m_Gen.m_Ground, 30, 40, 31, 60, k_Water1);
    Fill(m_Gen.m_Ground, 36, 40, 37, 60, k_Water2);
    eng::Random::seed(2);
    m_Gen.PlantForest(24, 36, 25);
    int forest = 0;
    for (int y = 40; y <= 60; y++)
    {
        EXPECT_EQ(k_Water1, Ground(30, y));
        EXPECT_EQ(k_Water1, Ground(31, y));
        forest += Ground(36, y) != k_Water2;
    }
    // The strip is 21 rows long; more than 10 of them must have changed, not all.
    EXPECT_GT(forest, 10) << "the sea in the patch takes the forest ground";
}

TEST_F(Forests, EachPassMakesItsForestsForTheForestLevel)
{
    struct
    {
        int side, level;
        size_t forests;
    } cases[] = {{168, 0, 3}, {360, 6, 30}};
    for (const auto& c : cases)
    {
        Begin(c.side);
        m_Gen.ClearRecords();
        g_GameData->SetForestLevel(c.level);
        eng::Random::seed(3);
        m_Gen.FeatureForest();
        EXPECT_EQ(c.forests, ForestCount()) << c.side;
        // The kept area around the entry reaches further up than down. On the 168 map, with the
        // entry at (84, 84), it is x 79 to 88 and y 76 to 88.
        for (int y = c.side / 2 - 8; y < c.side / 2 + 5; y++)
            for (int x = c.side / 2 - 5; x < c.side / 2 + 5; x++)
                EXPECT_EQ(k_Grass, Ground(x, y)) << "no forest near the start";
    }
}

TEST_F(Forests, TreeWithoutADefinitionIsNotPlanted)
{
    for (int id : k_TreeIDs)
    {
        // Erasing the entry drops only the pointer, so the definition is deleted first.
        delete g_Game->m_Objects[id];
        g_Game->m_Objects.erase(id);
    }
    Begin(168);
    eng::Random::seed(1);
    m_Gen.PlantForest(20, 30, 25);
    // No object number was used up, so the trees were skipped before they were placed, not removed
    // afterwards.
    EXPECT_EQ(0, m_Gen.m_NextObjectOnMapID);
    for (int i = 0; i < 168 * 168; i++)
        ASSERT_EQ(-1, m_Gen.m_Deco[i]);
    EXPECT_EQ(12, Records(4200)) << "the forest itself is made";
    EXPECT_FALSE(m_Gen.m_MissingObjects.empty());
}

TEST_F(Forests, BurnedForestsKeepASquaresWidthApart)
{
    Begin(248);
    eng::Random::seed(6);
    m_Gen.FeatureBurnedForest();
    // The burned areas, each one blob of cells.
    std::vector<std::vector<std::pair<int, int>>> areas;
    std::vector<int> seen(248 * 248, 0);
    for (int y = 0; y < 248; y++)
        for (int x = 0; x < 248; x++)
        {
            // Each burned cell not yet seen starts a new area, and the fill below collects the
            // rest of it through its four neighbours. Cells that touch only at a corner count as
            // two areas, which would then fail the distance check.
            if (Ground(x, y) != 51 || seen[y * 248 + x])
                continue;
            std::vector<std::pair<int, int>> area, open = {{x, y}};
            seen[y * 248 + x] = 1;
            while (!open.empty())
            {
                std::pair<int, int> cell = open.back();
                open.pop_back();
                area.push_back(cell);
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : steps)
                {
                    int nx = cell.first + d[0], ny = cell.second + d[1];
                    // Inside has to be tested first, because it keeps both Ground and `seen` from
                    // being read off the map. A cell is marked when it is pushed, so it enters the
                    // list once.
                    if (m_Gen.Inside(nx, ny) && Ground(nx, ny) == 51 && !seen[ny * 248 + nx])
                    {
                        seen[ny * 248 + nx] = 1;
                        open.push_back({nx, ny});
                    }
                }
            }
            areas.push_back(area);
        }
    EXPECT_GE(areas.size(), 3u);
    EXPECT_LE(areas.size(), 7u);
    // Sizes are 12 or more on this world: more than 12 cells lie between two.
    for (size_t i = 0; i < areas.size(); i++)
        for (size_t j = i + 1; j < areas.size(); j++)
        {
            // Starts above the largest distance the map allows, 247. The distance is the larger of
            // the two axis gaps: (10, 10) and (23, 15) are 13 apart and pass, while a gap of 12
            // fails.
            int nearest = 248;
            for (const auto& p : areas[i])
                for (const auto& q : areas[j])
                    nearest = std::min(nearest, std::max(std::abs(p.first - q.first), std::abs(p.second - q.second)));
            EXPECT_GT(nearest, 12) << i << " and " << j;
        }
}
}
