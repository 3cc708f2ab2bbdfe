// A populated interior on a real save.db: its spawn rows, its chests in the
// world record's row and its villagers in the NPCs row and on their cells.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/spawn_list.h"
#include "game/spawn_monster.h"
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
    // The records as made, before the writers clear them.
    void GenerateMonsters() override
    {
        c_MapGenerator::GenerateMonsters();
        m_MadeMonsters = m_Monsters;
        m_MadeObjects = m_Objects;
        m_MadeMapSpawnID = m_MapSpawnID;
    }
    std::vector<s_GenerateMonster> m_MadeMonsters;
    std::vector<s_GenerateObject> m_MadeObjects;
    int m_MadeMapSpawnID = -1;
};

// The game's points of a map, by spawn id.
template <class Point, size_t N>
std::map<int, const Point*> PointsOf(const std::vector<Point*> (&buckets)[N], int mapSpawnID)
{
    std::map<int, const Point*> points;
    for (const std::vector<Point*>& bucket : buckets)
        for (const Point* point : bucket)
            if (point->m_MapSpawnID == mapSpawnID)
                points[point->m_SpawnID] = point;
    return points;
}

template <class Point>
void ExpectPlace(const s_GenerateSpawn& made, const Point& read, int id)
{
    EXPECT_EQ(made.posRandom != 0, read.m_PosRandom != 0) << id;
    EXPECT_EQ(made.night != 0, read.m_Night != 0) << id;
    EXPECT_EQ(made.timer, read.m_Time) << id;
    if (made.posRandom)
    {
        EXPECT_EQ(1, read.m_HasCorner) << id;
        EXPECT_EQ(made.topleftX, read.m_TopLeftX) << id;
        EXPECT_EQ(made.topleftY, read.m_TopLeftY) << id;
        EXPECT_EQ(made.bottomrightX, read.m_BottomRightX) << id;
        EXPECT_EQ(made.bottomrightY, read.m_BottomRightY) << id;
        return;
    }
    EXPECT_EQ(made.posX, read.m_PosX) << id;
    EXPECT_EQ(made.posY, read.m_PosY) << id;
}

class PopulationStorage : public GeneratorTest
{
protected:
    // The stored rows of the map, read by the game's spawn readers, give back
    // every record the generator made, field by field.
    void ExpectReadBack(const std::string& row, int mapSpawnID, const std::vector<s_GenerateMonster>& monsters,
                        const std::vector<s_GenerateObject>& objects)
    {
        std::string text = Row("Monsters", row);
        g_Game->ReadMonsterSpawns(text.data(), (int)text.size(), mapSpawnID);
        text = Row("Objects", row);
        g_Game->ReadObjectSpawns(text.data(), (int)text.size(), mapSpawnID);
        std::map<int, const c_SpawnMonster*> readMonsters = PointsOf(g_Game->m_MonsterSpawnBuckets, mapSpawnID);
        ASSERT_EQ(monsters.size(), readMonsters.size()) << row;
        for (const s_GenerateMonster& made : monsters)
        {
            const c_SpawnMonster* read = readMonsters[made.id];
            ASSERT_NE(nullptr, read) << made.id;
            EXPECT_EQ(made.MonsterId, read->GetMonsterID(false)) << made.id;
            EXPECT_EQ(made.HeartChestDrop != 0, read->m_HeartChestDrop != 0) << made.id;
            ExpectPlace(made, *read, made.id);
        }
        std::map<int, const c_SpawnList*> readObjects = PointsOf(g_Game->m_ObjectSpawnBuckets, mapSpawnID);
        ASSERT_EQ(objects.size(), readObjects.size()) << row;
        for (const s_GenerateObject& made : objects)
        {
            const c_SpawnList* read = readObjects[made.id];
            ASSERT_NE(nullptr, read) << made.id;
            EXPECT_EQ(made.ObjectId, read->m_ObjectID) << made.id;
            ExpectPlace(made, *read, made.id);
        }
    }
};

TEST_F(PopulationStorage, AnInteriorStoresItsSpawnsChestsAndVillagers)
{
    eng::Random::seed(7);
    c_RoomGenerator gen;
    g_GameData->SetNextNPCID(40);
    // The overworld holds the first spawn slot in every game.
    g_GameData->SetMapSpawnIDUsed(0, true);
    // The game's loading makes the villagers' row.
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    m_Shell.CreateRowData("NPCs", k_Game, nullptr);
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    c_Tile* door = EnterFrom("worldmap", 0, 10, 10, 1, 60, 60, 30, 56);
    ASSERT_TRUE(gen.GenerateMap("Zone1", door, 0));
    ExpectReadBack("Zone1", gen.m_MadeMapSpawnID, gen.m_MadeMonsters, gen.m_MadeObjects);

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

// A size-0 world (seed 5) on a real save.db: the readers give back each of
// its spawn records as made by steps 13 to 18.
TEST_F(PopulationStorage, AWorldsSpawnRowsReadBackAsMade)
{
    g_GameData->SetWorldSize(0);
    g_GameData->SetWorldType(1);
    g_GameData->SetMonsterLevel(3);
    eng::Random::seed(5);
    c_MapGenerator gen;
    ASSERT_TRUE(GenerateWorld(gen, 18));
    std::vector<s_GenerateMonster> monsters = gen.m_Monsters;
    std::vector<s_GenerateObject> objects = gen.m_Objects;
    ASSERT_FALSE(monsters.empty());
    ASSERT_FALSE(objects.empty());
    for (int step = 19; step <= 20; step++)
        ASSERT_TRUE(gen.GenerateMap("worldmap", nullptr, step)) << step;
    ExpectReadBack("worldmap", 0, monsters, objects);
}
}
