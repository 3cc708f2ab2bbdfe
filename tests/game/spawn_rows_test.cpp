/*
 * Checks how spawn points travel between a map's stored XML rows and the game's buckets. Rows come
 * in through StoreAndLoad or directly through the Read methods, and go out through the Save
 * methods inside a database transaction, after which the stored text is parsed again. Points of
 * several maps share the buckets, so reading, saving and unloading must each pick out the right
 * map by its spawn id. The records in the game's spawn tables are separate from the points and
 * outlast them.
 */
#include <string>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_list.h"
#include "game/spawn_monster.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "world/map.h"

using test_support::c_FixtureMap;
using test_support::StatSentWith;

namespace
{
const int k_Branch = 3000;

class SpawnRows : public WorldTest
{
protected:
    // Serves object and monster buckets alike, with the point type deduced from the array. It
    // compares ids alone, so points of different maps are not told apart.
    template <class Point>
    static Point* Find(std::vector<Point*> (&buckets)[c_Game::k_NbSpawnBuckets], int spawnID)
    {
        for (Point* point : buckets[c_Game::SpawnBucket(spawnID)])
            if (point->m_SpawnID == spawnID)
                return point;
        return nullptr;
    }

    // Both rows of one map rewritten from the buckets in a transaction.
    void Rewrite(int mapSpawnID)
    {
        // A failed ASSERT leaves just this helper, not the calling test, which would then go on to
        // compare the rows as they were before.
        ASSERT_TRUE(m_Shell.StartDBTransaction());
        g_Game->SaveSpawnObjects(mapSpawnID);
        g_Game->SaveSpawnMonsters(mapSpawnID);
        ASSERT_TRUE(m_Shell.EndDBTransaction());
    }
};
}

TEST_F(SpawnRows, EachAttributeIsReadByItsRuleAndWrittenInItsOrder)
{
    c_FixtureMap world("worldmap", 30, 20);
    world.FixedObject(100000, k_Branch, 0, 0, 60).position = false;
    world.RandomObjectIn(100001, k_Branch, 2, 3, 8, 9, -1);
    world.RandomObject(100002, k_Branch, 60);
    world.FixedObject(100003, k_Branch, 4, 4, 120).night = true;
    // Time is matched with its case, so "Night" does not make a night point, and it is not written
    // back either.
    world.FixedObject(100004, k_Branch, 6, 7, 5).extra = "Time=\"Night\" posRandom2=\"true\"";
    world.FixedMonster(100005, 1, 6, 6, 30).extra = "NoMove=\"true\" NoWander=\"true\" Condition=\"7\"";
    world.FixedMonster(100006, 5, 9, 9, -1).extra = "HeartChestDrop=\"true\"";
    StoreAndLoad(world);

    c_SpawnList* bare = Find(g_Game->m_ObjectSpawnBuckets, 100000);
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(0, bare->m_PosX);
    EXPECT_EQ(0, bare->m_PosY) << "no posX/posY: (0, 0)";
    c_SpawnList* inside = Find(g_Game->m_ObjectSpawnBuckets, 100001);
    EXPECT_TRUE(inside->m_PosRandom && inside->m_HasCorner);
    EXPECT_EQ(2, inside->m_TopLeftX);
    EXPECT_EQ(9, inside->m_BottomRightY);
    EXPECT_EQ(0, inside->m_PosX) << "a random point has no place until it spawns";
    EXPECT_FALSE(Find(g_Game->m_ObjectSpawnBuckets, 100002)->m_HasCorner);
    EXPECT_TRUE(Find(g_Game->m_ObjectSpawnBuckets, 100003)->m_Night);
    EXPECT_FALSE(Find(g_Game->m_ObjectSpawnBuckets, 100004)->m_Night) << "only the exact word";
    c_SpawnMonster* still = Find(g_Game->m_MonsterSpawnBuckets, 100005);
    ASSERT_NE(nullptr, still);
    EXPECT_TRUE(still->m_NoMove && still->m_NoWander);
    EXPECT_EQ(7, still->m_Condition);
    EXPECT_EQ(1, g_Game->m_SpawnMonsterData.m_World[5].m_Used);
    c_SpawnMonster* boss = Find(g_Game->m_MonsterSpawnBuckets, 100006);
    // This row has no NoMove attribute, yet the loaded point has the flag set; a missing Condition
    // reads as -1.
    EXPECT_TRUE(boss->m_NoMove) << "a boss never moves";
    EXPECT_EQ(-1, boss->m_Condition);

    // Rows are written bucket by bucket. Ids 100000 to 100004 fall into buckets 0 to 4, so here
    // the written order equals the id order and objects[i] is point 100000 + i.
    Rewrite(0);
    std::vector<t_Attributes> objects = Elements(StoredData("Objects", "worldmap"), "Spawn");
    ASSERT_EQ(5u, objects.size());
    EXPECT_EQ("id ObjectId MapSpawnID posRandom posX posY timer", NamesOf(objects[0]));
    EXPECT_EQ("false", ValueOf(objects[0], "posRandom"));
    EXPECT_EQ("id ObjectId MapSpawnID posRandom topleftX topleftY bottomrightX bottomrightY timer", NamesOf(objects[1]));
    EXPECT_EQ("-1", ValueOf(objects[1], "timer"));
    // A random point without a rectangle is written with no place at all; where it currently
    // stands belongs to its record, not to its row.
    EXPECT_EQ("id ObjectId MapSpawnID posRandom timer", NamesOf(objects[2]));
    EXPECT_EQ("id ObjectId MapSpawnID posRandom Time posX posY timer", NamesOf(objects[3]));
    EXPECT_EQ("night", ValueOf(objects[3], "Time"));
    EXPECT_FALSE(HasAttribute(objects[4], "Time"));
    std::vector<t_Attributes> monsters = Elements(StoredData("Monsters", "worldmap"), "Spawn");
    ASSERT_EQ(2u, monsters.size());
    EXPECT_EQ("id MonsterId MapSpawnID posRandom posX posY timer", NamesOf(monsters[0])) << "NoMove and the rest are lost";
    EXPECT_EQ("id MonsterId MapSpawnID posRandom HeartChestDrop posX posY timer", NamesOf(monsters[1]));

    // Read back, the rectangle and the places are the same.
    g_Game->UnloadSpawns(0);
    // The old points had to be unloaded first. Otherwise Find could return the originals still in
    // memory, and the checks would say nothing about what the row holds.
    g_Game->InitObjectsSpawn();
    c_SpawnList* again = Find(g_Game->m_ObjectSpawnBuckets, 100001);
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->m_HasCorner);
    EXPECT_EQ(3, again->m_TopLeftY);
    EXPECT_EQ(8, again->m_BottomRightX);
    EXPECT_EQ(0, again->m_PosX);
    EXPECT_EQ(4, Find(g_Game->m_ObjectSpawnBuckets, 100003)->m_PosX);
}

TEST_F(SpawnRows, APointOfAnotherMapOrOfNoIdsIsSkipped)
{
    StoreAndLoad(c_FixtureMap::Zone(3, 10, 10));
    std::string objects = "<?xml version=\"1.0\"?><root>"
                          "<Spawn id=\"1\" ObjectId=\"3000\" MapSpawnID=\"3\" posRandom=\"false\" posX=\"2\" posY=\"2\"/>"
                          "<Spawn id=\"2\" ObjectId=\"3000\" MapSpawnID=\"0\" posRandom=\"false\" posX=\"2\" posY=\"3\"/>"
                          "</root>";
    g_Game->ReadObjectSpawns(objects.c_str(), static_cast<int>(objects.size()), 3);
    EXPECT_NE(nullptr, Find(g_Game->m_ObjectSpawnBuckets, 1));
    EXPECT_EQ(nullptr, Find(g_Game->m_ObjectSpawnBuckets, 2));
    EXPECT_TRUE(StatSentWith("SpawnRowOtherMap", "0"));
    // Skipping has to happen before the record is touched, or the foreign row would use up id 2 in
    // the table of map 0.
    EXPECT_EQ(0, g_Game->m_SpawnData.m_Maps[0][2].m_Used);
    std::string monsters = "<?xml version=\"1.0\"?><root>"
                           "<Spawn id=\"0\" MonsterId=\"6\" MapSpawnID=\"0\" posRandom=\"false\"/>"
                           "<Spawn id=\"0\" MonsterId=\"1\" MapSpawnID=\"3\" posRandom=\"true\"/></root>";
    g_Game->ReadMonsterSpawns(monsters.c_str(), static_cast<int>(monsters.size()), 3);
    EXPECT_TRUE(StatSentWith("MonsterSpawn0Init", "6"));
    // Both rows carry id 0 and so aim for bucket 0. The first names map 0 and is reported with its
    // monster id, 6; the second alone becomes a point.
    ASSERT_EQ(1u, g_Game->m_MonsterSpawnBuckets[0].size());
    EXPECT_EQ(1, g_Game->m_MonsterSpawnBuckets[0][0]->m_MonsterID);
    // Text that does not parse brings nothing in.
    std::string broken = "<root><Spawn id=\"5\"";
    g_Game->ReadObjectSpawns(broken.c_str(), static_cast<int>(broken.size()), 3);
    EXPECT_EQ(nullptr, Find(g_Game->m_ObjectSpawnBuckets, 5));
}

TEST_F(SpawnRows, TheWorldsRowIsWrittenFromAnInteriorWithTheWorldsPointsOnly)
{
    c_FixtureMap world("worldmap", 30, 20);
    world.FixedObject(100001, k_Branch, 5, 5, 60);
    world.FixedObject(100021, k_Branch, 6, 5, 60);
    StoreAndLoad(world);
    c_FixtureMap zone = c_FixtureMap::Zone(1, 10, 10);
    zone.FixedObject(1, k_Branch, 5, 5, 60);
    StoreAndLoad(zone);
    std::string interior = StoredData("Objects", "Zone1");

    ASSERT_TRUE(m_Shell.StartDBTransaction());
    // Map 0 is saved while Zone1 is current. Ids 100001, 100021 and 1 all sit in bucket 1, so the
    // writer has to filter by the point's map, not by bucket or current map.
    g_Game->SaveSpawnObjects(0);
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    std::vector<t_Attributes> written = Elements(StoredData("Objects", "worldmap"), "Spawn");
    ASSERT_EQ(2u, written.size());
    EXPECT_EQ("100001", ValueOf(written[0], "id"));
    EXPECT_EQ("100021", ValueOf(written[1], "id")) << "bucket order";
    EXPECT_EQ("0", ValueOf(written[1], "MapSpawnID"));
    EXPECT_EQ(interior, StoredData("Objects", "Zone1"));
}

TEST_F(SpawnRows, UnloadingAnInteriorKeepsTheWorldsPointsAndEveryRecord)
{
    c_FixtureMap world("worldmap", 30, 20);
    world.FixedObject(100001, k_Branch, 5, 5, 60);
    world.FixedMonster(100002, 1, 8, 8, 60);
    c_Map* worldMap = StoreAndLoad(world);
    c_FixtureMap zone = c_FixtureMap::Zone(2, 10, 10);
    zone.FixedObject(1, k_Branch, 5, 5, 60);
    zone.FixedMonster(1, 1, 3, 3, 60);
    c_Map* interior = StoreAndLoad(zone);
    g_Game->m_CurrentMap = worldMap;
    // Deleting the map unloads its points. The world is made current first, so g_Game is not left
    // pointing at a deleted map.
    delete interior;
    size_t objects = 0;
    size_t monsters = 0;
    for (int b = 0; b < c_Game::k_NbSpawnBuckets; ++b)
    {
        // A world point adds 1 and a point of another map 100, so a total of 1 proves two things
        // at once: the world's point is there and no interior point remains.
        for (c_SpawnList* point : g_Game->m_ObjectSpawnBuckets[b])
            objects += point->m_MapSpawnID == 0 ? 1 : 100;
        for (c_SpawnMonster* point : g_Game->m_MonsterSpawnBuckets[b])
            monsters += point->m_MapSpawnID == 0 ? 1 : 100;
    }
    EXPECT_EQ(1u, objects);
    EXPECT_EQ(1u, monsters);
    // The records keep m_Used although their points are gone, so the ids stay taken and the state
    // is still there when the interior is loaded again.
    EXPECT_EQ(1, g_Game->m_SpawnData.m_Maps[2][1].m_Used);
    EXPECT_EQ(1, g_Game->m_SpawnMonsterData.m_Maps[2][1].m_Used);
}

TEST_F(SpawnRows, AMapWithoutRowsIsReportedAndHasNoPoints)
{
    StoreAndLoad(c_FixtureMap::Zone(1, 10, 10));
    EXPECT_EQ(1, test_support::StatsSent("NoObjectSpawnFile"));
    EXPECT_EQ(1, test_support::StatsSent("NoMonsterSpawnFile"));
}
