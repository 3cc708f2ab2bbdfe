// The spawn rows of a generated map, read back from save.db.
#include "generator_fixture.h"
#include "records/game_data.h"

namespace
{
// Generates a map through a door of the world map and compares the stored Monsters and Objects
// documents with the spawns put into the generator. A test sets m_Populate first, since that hook
// fills the spawn lists while GenerateMap runs; Enter then generates and writes, and Spawns reads
// the rows back as attribute strings. SetUp fixes which spawn slot the map gets, so whole strings
// can be compared, attribute order included.
class SpawnWriter : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // With slots 0 and 1 taken, the generated map gets the next one, hence MapSpawnID=2 in the
        // expected rows.
        g_GameData->SetMapSpawnIDUsed(0, true);
        g_GameData->SetMapSpawnIDUsed(1, true);
    }

    bool Enter(const char* name = "Zone1")
    {
        c_Tile* door = EnterFrom("worldmap", 0, 30, 40, 1, 40, 40, 20, 38);
        return m_Gen.GenerateMap(name, door, 0);
    }

    // Returns the attributes of each child of the map's document in stored order; a map without
    // spawns gives an empty list.
    std::vector<std::string> Spawns(const char* table, const char* name = "Zone1")
    {
        std::vector<std::string> spawns;
        s_StoredElement root = Document(table, name);
        for (const s_StoredElement& spawn : root.children)
        {
            EXPECT_EQ("Spawn", spawn.name);
            spawns.push_back(spawn.attributes);
        }
        return spawns;
    }

    c_TestGenerator m_Gen;
};

// Fills in both a fixed position and a rectangle whatever the flag says, so the rows show which of
// them the writer picks: a random monster is written with its rectangle alone, a fixed one with
// posX and posY alone.
s_GenerateMonster Monster(int id, int kind, int random, int night, int heart)
{
    s_GenerateMonster spawn;
    spawn.id = id;
    spawn.MonsterId = kind;
    spawn.posRandom = (uint8_t)random;
    spawn.night = (uint8_t)night;
    spawn.HeartChestDrop = (uint8_t)heart;
    spawn.posX = 4;
    spawn.posY = 5;
    spawn.topleftX = 1;
    spawn.topleftY = 2;
    spawn.bottomrightX = 30;
    spawn.bottomrightY = 31;
    spawn.timer = 60;
    return spawn;
}

TEST_F(SpawnWriter, SpawnFormsCarryTheirPlaceAndTheMapsSlot)
{
    m_Gen.m_Populate = [](c_TestGenerator& gen) {
        gen.m_Monsters.push_back(Monster(0, 1, 1, 0, 0));
        gen.m_Monsters.push_back(Monster(1, 5, 0, 0, 1));
        gen.m_Monsters.push_back(Monster(2, 2, 1, 1, 0));
        s_GenerateObject random;
        random.id = 0;
        random.ObjectId = 3000;
        random.posRandom = 1;
        random.topleftX = 3;
        random.topleftY = 4;
        random.bottomrightX = 20;
        random.bottomrightY = 21;
        random.timer = 60;
        gen.m_Objects.push_back(random);
        // The copy keeps the rectangle. A fixed object is written with its position and the
        // rectangle, unlike a fixed monster, and a position of -1 is written as it is.
        s_GenerateObject fixed = random;
        fixed.id = 1;
        fixed.ObjectId = 4200;
        fixed.posRandom = 0;
        fixed.night = 1;
        fixed.posX = fixed.posY = -1;
        gen.m_Objects.push_back(fixed);
    };
    ASSERT_TRUE(Enter());
    // The spawn lists are emptied by the time GenerateMap returns, so the next map does not
    // inherit them.
    EXPECT_TRUE(m_Gen.m_Monsters.empty() && m_Gen.m_Objects.empty());
    // Flags that are 0 leave no attribute: Time=night and HeartChestDrop=true appear only on the
    // spawns that set them.
    EXPECT_EQ((std::vector<std::string>{
                  "id=0 MonsterId=1 MapSpawnID=2 posRandom=true topleftX=1 topleftY=2 bottomrightX=30 "
                  "bottomrightY=31 timer=60",
                  "id=1 MonsterId=5 MapSpawnID=2 posRandom=false HeartChestDrop=true posX=4 posY=5 timer=60",
                  "id=2 MonsterId=2 MapSpawnID=2 posRandom=true Time=night topleftX=1 topleftY=2 bottomrightX=30 "
                  "bottomrightY=31 timer=60",
              }),
              Spawns("Monsters"));
    EXPECT_EQ((std::vector<std::string>{
                  "id=0 ObjectId=3000 MapSpawnID=2 posRandom=true topleftX=3 topleftY=4 bottomrightX=20 "
                  "bottomrightY=21 timer=60",
                  "id=1 ObjectId=4200 MapSpawnID=2 posRandom=false Time=night posX=-1 posY=-1 topleftX=3 topleftY=4 "
                  "bottomrightX=20 bottomrightY=21 timer=60",
              }),
              Spawns("Objects"));
    for (const char* table : {"Monsters", "Objects"})
        EXPECT_TRUE(RowExists(table, "game")) << table;
}

TEST_F(SpawnWriter, MapWithoutSpawnsStillGetsItsRows)
{
    // No m_Populate is set here, so both lists stay empty, yet each table must hold a document
    // with its XML declaration at the very start.
    ASSERT_TRUE(Enter());
    for (const char* table : {"Monsters", "Objects"})
    {
        std::string row = Row(table, "Zone1");
        EXPECT_EQ(0u, row.find("<?xml version=\"1.0\"?>")) << table;
        EXPECT_TRUE(Spawns(table).empty()) << table;
        EXPECT_TRUE(RowExists(table, "game")) << table;
    }
}

TEST_F(SpawnWriter, SecondWriteReplacesTheMapsSpawns)
{
    m_Gen.m_Populate = [](c_TestGenerator& gen) { gen.m_Monsters.push_back(Monster(0, 1, 1, 0, 0)); };
    ASSERT_TRUE(Enter("Tower"));
    // Same map name and spawn id but another kind, 3 instead of 1, so the row tells which write it
    // came from. An appended spawn would make two children, an added row a count of 2.
    m_Gen.m_Populate = [](c_TestGenerator& gen) { gen.m_Monsters.push_back(Monster(0, 3, 1, 0, 0)); };
    ASSERT_TRUE(Enter("Tower"));
    std::vector<std::string> spawns = Spawns("Monsters", "Tower");
    ASSERT_EQ(1u, spawns.size());
    EXPECT_EQ("3", AttributeValue(spawns[0], "MonsterId"));
    EXPECT_EQ(1, CountRows("Monsters", "Tower"));
}
}
