// A populated interior on a real save.db: its spawn rows, its chests in the
// world record's row and its villagers in the NPCs row and on their cells.
#include <gtest/gtest.h>

#include <set>

#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "generator_fixture.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "village/npc.h"

namespace
{
// The content's cave with its generator standing in: one open room, and two
// villagers in it.
class c_RoomGenerator : public c_MapGenerator
{
public:
    void GenerateCave() override
    {
        for (int y = 3; y < m_SizeY - 3; y++)
            for (int x = 3; x < m_SizeX - 3; x++)
                m_Wall[Index(x, y)] = -1;
        GenerateOneNPC(6, 6, 0, 2);
        GenerateOneNPC(8, 6, 5, 1);
    }
};

class PopulationStorage : public GeneratorTest
{
};

TEST_F(PopulationStorage, AnInteriorStoresItsSpawnsChestsAndVillagers)
{
    srand(7);
    c_RoomGenerator gen;
    g_GameData->SetNextNPCID(40);
    // The game's loading makes the villagers' row.
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    m_Shell.CreateRowData("NPCs", k_Game, nullptr);
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    c_Tile* door = EnterFrom("worldmap", 0, 10, 10, 1, 60, 60, 30, 56);
    ASSERT_TRUE(gen.GenerateMap("Zone1", door, 0));

    // Spawn rows: ids from 0 in order, each kind known.
    for (const char* table : {"Monsters", "Objects"})
    {
        s_StoredElement root = Document(table, "Zone1");
        std::vector<const s_StoredElement*> spawns = root.Children("Spawn");
        ASSERT_FALSE(spawns.empty()) << table;
        for (size_t i = 0; i < spawns.size(); i++)
        {
            EXPECT_EQ(std::to_string(i), spawns[i]->Get("id")) << table;
            if (std::string(table) == "Monsters")
                EXPECT_EQ(1u, g_Game->m_Monsters.count(std::stoi(spawns[i]->Get("MonsterId"))));
            else
                EXPECT_NE(nullptr, FindObjectDefinition(std::stoi(spawns[i]->Get("ObjectId"))));
        }
    }

    // The chests of the map, read back from the world record's row.
    std::vector<c_Chest*> made;
    for (c_Chest* chest : g_GameData->GetChestList())
        if (std::string(chest->m_Map) == "Zone1")
            made.push_back(chest);
    ASSERT_FALSE(made.empty());
    c_GameData stored;
    stored.Init();
    stored.LoadGameData(k_Game);
    int found = 0;
    for (c_Chest* chest : made)
    {
        c_Chest* back = stored.GetChest("Zone1", chest->m_PosX, chest->m_PosY);
        ASSERT_NE(nullptr, back);
        found++;
        EXPECT_EQ(chest->m_Coin, back->m_Coin);
        EXPECT_EQ(chest->m_ItemID, back->m_ItemID);
        EXPECT_EQ(chest->m_Nb, back->m_Nb);
        EXPECT_EQ(8, back->m_BagSize);
    }
    EXPECT_EQ((int)made.size(), found);

    // The villagers: in the NPCs row and named on their cells.
    EXPECT_EQ(42, g_GameData->GetNextNPCID());
    int length = 0;
    char* text = m_Shell.LoadData("NPCs", k_Game, "Data", nullptr, length);
    std::string villagers = text ? std::string(text, length) : std::string();
    delete[] text;
    EXPECT_NE(std::string::npos, villagers.find("NPC id=\"40\"")) << villagers.substr(0, 300);
    EXPECT_NE(std::string::npos, villagers.find("NPC id=\"41\""));
    std::map<std::pair<int, int>, std::string> cells = Cells("Zone1", 60, 60);
    EXPECT_EQ("40", AttributeValue(cells[{6, 6}], "NPC"));
    EXPECT_EQ("41", AttributeValue(cells[{8, 6}], "NPC"));
    for (const c_Chest* chest : made)
        EXPECT_EQ(std::to_string(chest->m_BagItemID * 1000), AttributeValue(cells[{chest->m_PosX, chest->m_PosY}], "deco"));
}
}
