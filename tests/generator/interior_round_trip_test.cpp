// Each generated Type through a real save.db: the map loaded back by the map
// model holds the cells, transitions, levers, conditions and villagers the
// canvas held before the writers, and the world's records its chests.
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "inventory/chest.h"
#include "generator_fixture.h"
#include "records/game_data.h"
#include "village/npc.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// The canvas as the writers find it.
class c_KeepingGenerator : public c_MapGenerator
{
public:
    void GenerateMonsters() override
    {
        c_MapGenerator::GenerateMonsters();
        size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
        m_Kept.ground.assign(m_Ground, m_Ground + cells);
        m_Kept.wall.assign(m_Wall, m_Wall + cells);
        m_Kept.deco.assign(m_Deco, m_Deco + cells);
        m_Kept.layer2.assign(m_Layer2, m_Layer2 + cells);
        m_Kept.villagers.clear();
        for (size_t cell = 0; cell < cells; cell++)
            if (m_NPCs[cell])
                m_Kept.villagers[cell] = m_NPCs[cell]->m_ID;
        m_Kept.entrances = m_Entrances;
        m_Kept.levers = m_Levers;
        m_Kept.conditions = m_MonstersConditions.size();
    }

    struct
    {
        std::vector<int> ground, wall, deco, layer2;
        std::map<size_t, int> villagers;
        std::vector<s_Entrances> entrances;
        std::vector<s_GenerateLever> levers;
        size_t conditions = 0;
    } m_Kept;
};

class InteriorRoundTrip : public GeneratorTest
{
};

// Stored walls below -1 (room-grid marks) read back as open.
int Stored(int wall) { return wall < -1 ? -1 : wall; }
}

TEST_F(InteriorRoundTrip, EachTypeLoadsBackAsGenerated)
{
    struct
    {
        int templ;
        int w, h, x, y, level;
    } cases[] = {
        {1, 60, 60, 30, 50, 1},  {10, 30, 30, 15, 20, 1}, {11, 30, 30, 15, 24, 2}, {12, 40, 30, 20, 26, 1},
        {13, 37, 95, 18, 89, 5}, {15, 19, 24, 9, 21, 4},  {17, 30, 30, 15, 26, 1}, {18, 18, 71, 3, 65, 3},
        {20, 37, 95, 18, 89, 7}, {21, 18, 71, 3, 65, 8},  {22, 19, 24, 9, 20, 8},  {23, 60, 30, 30, 26, 2},
        {300001, 30, 30, 15, 26, 4},
    };
    // The game's loading makes the villagers' row.
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    m_Shell.CreateRowData("NPCs", k_Game, nullptr);
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    size_t counted = 0;
    for (const auto& c : cases)
    {
        std::string label = "template " + std::to_string(c.templ);
        srand(11);  // the interior's seed
        c_Tile* door = EnterFrom("worldmap", 0, 10, 10, c.templ, c.w, c.h, c.x, c.y, c.level);
        size_t chests = g_GameData->GetChestList().size();
        c_KeepingGenerator gen;
        ASSERT_TRUE(gen.GenerateMap("Zone1", door, 0)) << label;
        const auto& kept = gen.m_Kept;
        c_Map* map = new c_Map("Zone1");
        for (int step = 0; step <= 12; ++step)
            map->init(step);
        ASSERT_EQ(c.w, map->m_SizeX) << label;
        ASSERT_EQ(c.h, map->m_SizeY) << label;
        int wrong = 0;
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++)
            {
                size_t cell = (size_t)x + (size_t)y * c.w;
                c_Tile* tile = map->GetTile(x, y);
                bool same = tile && tile->m_TileID == kept.ground[cell] &&
                            tile->m_Childs.m_WallID == Stored(kept.wall[cell]) &&
                            tile->m_Childs.m_DecorationID == kept.deco[cell];
                auto villager = kept.villagers.find(cell);
                if (tile && villager != kept.villagers.end())
                    same = same && tile->m_NPC && tile->m_NPC->m_ID == villager->second;
                if (!same && wrong++ < 3)
                    ADD_FAILURE() << label << " cell " << x << "," << y;
            }
        EXPECT_EQ(0, wrong) << label;
        for (const s_Entrances& entrance : kept.entrances)
        {
            c_Tile* tile = map->GetTile(entrance.x, entrance.y);
            ASSERT_TRUE(tile && tile->m_IsTransition) << label << " " << entrance.name;
            EXPECT_STREQ(entrance.name, tile->m_TransitionName) << label;
            EXPECT_EQ(entrance.TemplateID, tile->m_TransitionTemplateID) << label;
            EXPECT_TRUE(tile->m_LeadToX == entrance.leadToX && tile->m_LeadToY == entrance.leadToY) << label;
        }
        // The way back comes first; then the records in their order.
        ASSERT_EQ(kept.entrances.size() + 1, map->m_TransitionCells.size()) << label;
        ASSERT_EQ(kept.levers.size(), map->m_Levers.size()) << label;
        for (const s_GenerateLever& lever : kept.levers)
        {
            c_Levers* loaded = map->GetLever(lever.ID);
            ASSERT_TRUE(loaded) << label << " lever " << lever.ID;
            EXPECT_TRUE(loaded->m_PosX == lever.PosX && loaded->m_PosY == lever.PosY) << label;
        }
        EXPECT_EQ(kept.conditions, map->m_MonstersConditions.size()) << label;
        // The world's records as stored: the chests of the map, its villagers.
        c_GameData stored;
        stored.Init();
        stored.LoadGameData(k_Game);
        std::vector<c_Chest*>& list = g_GameData->GetChestList();
        for (size_t i = chests; i < list.size(); i++)
            EXPECT_NE(nullptr, stored.GetChest("Zone1", list[i]->m_PosX, list[i]->m_PosY)) << label;
        int length = 0;
        char* text = m_Shell.LoadData("NPCs", k_Game, "Data", nullptr, length);
        std::string villagers = text ? std::string(text, length) : std::string();
        delete[] text;
        for (const auto& villager : kept.villagers)
            EXPECT_NE(std::string::npos, villagers.find("NPC id=\"" + std::to_string(villager.second) + "\""))
                << label;
        counted += (list.size() - chests) + kept.villagers.size();
        delete map;
    }
    // Some of the Types hold chests or villagers.
    EXPECT_GT(counted, 0u);
}
