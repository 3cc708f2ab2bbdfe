/*
 * Looks at the two ends of a map's life: what a new map holds before loading, and what deleting it
 * removes from the game's shared spawn buckets. Spawn points carry the spawn id of the map they
 * belong to, and a dying map takes out the points with its own id. The world map uses 0, so a map
 * that was never loaded must hold -1.
 */
#include "game/game.h"
#include "game/spawn_list.h"
#include "game/spawn_monster.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "support/world_test.h"

using test_support::c_FixtureMap;

namespace
{
using MapModel = WorldTest;

// Adds an object point and a monster point under the same ids, so both kinds of bucket are tested
// alike. The point's id modulo 20 picks the bucket.
void AddPoints(int mapSpawnID, int spawnID)
{
    c_SpawnList* object = new c_SpawnList(spawnID);
    object->m_MapSpawnID = mapSpawnID;
    g_Game->m_ObjectSpawnBuckets[spawnID % 20].push_back(object);
    c_SpawnMonster* monster = new c_SpawnMonster(spawnID);
    monster->m_MapSpawnID = mapSpawnID;
    g_Game->m_MonsterSpawnBuckets[spawnID % 20].push_back(monster);
}

// Lists object points before monster points, each in bucket order, so a result reads as two
// halves.
std::vector<int> MapsOfPoints()
{
    std::vector<int> maps;
    for (auto& bucket : g_Game->m_ObjectSpawnBuckets)
        for (c_SpawnList* point : bucket)
            maps.push_back(point->m_MapSpawnID);
    for (auto& bucket : g_Game->m_MonsterSpawnBuckets)
        for (c_SpawnMonster* point : bucket)
            maps.push_back(point->m_MapSpawnID);
    return maps;
}
}

TEST_F(MapModel, ANewMapHoldsNothingAndOwnsNoSpawnSlot)
{
    // A point of the world map serves as bait: were the spawn id 0 by default, deleting the empty
    // map would remove it.
    AddPoints(0, 100001);
    c_Map* map = new c_Map("Zone1");
    EXPECT_EQ("Zone1", map->getName());
    EXPECT_EQ(0, map->m_SizeX);
    EXPECT_EQ(0, map->m_SizeY);
    EXPECT_EQ(-1, map->m_TemplateID);
    EXPECT_EQ(-1, map->m_SpawnID) << "not the world map's slot";
    EXPECT_TRUE(map->m_Tiles.empty() && map->m_Levers.empty() && map->m_DrawnTiles.empty());
    EXPECT_EQ(nullptr, map->m_WorldNode);
    EXPECT_FALSE(map->m_MainInfoDirty || map->m_Lit || map->m_HasMinimap || map->m_BorderX);
    int marks = 0;
    for (uint8_t mark : map->m_BlockDirty)
        marks += mark;
    for (uint8_t explored : map->m_Discovered)
        marks += explored;
    EXPECT_EQ(0, marks);
    delete map;
    EXPECT_EQ((std::vector<int>{0, 0}), MapsOfPoints()) << "the world map's points stay";
}

TEST_F(MapModel, DeletingAMapDropsItsOwnSpawnPointsAndItsMonstersOnce)
{
    c_FixtureMap fixture("Zone3", 20, 20);
    fixture.m_TemplateID = 1;
    fixture.m_SpawnID = 3;
    Store(fixture);
    // All four ids leave 3 when divided by 20 and share a bucket, in the order 0, 3, 7, 3. Removal
    // has to skip over strangers and still catch the last entry.
    AddPoints(0, 100003);
    AddPoints(3, 3);
    AddPoints(7, 23);
    AddPoints(3, 43);
    c_Map* map = Load("Zone3");
    g_Game->m_CurrentMap = nullptr;
    ASSERT_EQ(3, map->m_SpawnID);
    c_SpawnMonster* spawn = g_Game->m_MonsterSpawnBuckets[3][0];
    c_MapMonster* dying = new c_MapMonster(spawn);
    map->m_Monsters[3].push_back(dying);
    map->m_Monsters[3].push_back(new c_MapMonster(spawn));
    // The dying monster is now in two lists of the map, and the destructor must free it only once.
    map->m_DyingMonsters.push_back(dying);
    delete map;
    EXPECT_EQ((std::vector<int>{0, 7, 0, 7}), MapsOfPoints()) << "the other maps' points, in their order";
}
