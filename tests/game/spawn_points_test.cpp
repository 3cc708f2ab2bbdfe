/*
 * Drives object spawn points through a live game and checks when they place an object, wait or are
 * removed. A test describes a map with its points, StoreAndLoad fills g_Game's buckets from it,
 * then SpawnObjects, UpdateObjectBucket or a direct Spawn gives points their turn. Results are
 * read from the point in its bucket, its record in m_SpawnData and the tile. Clock, player level
 * and random source are shared state, so they are set before the turn that depends on them.
 */
#include <string>

#include "engine/clock.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_list.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "support/harness.h"
#include "support/save_fixture.h"
#include "support/world_test.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

using test_support::c_FixtureMap;
using test_support::StatsSent;

namespace
{
// Branches (3000) grow on grass; the player stands at (1, 1).
const int k_Branch = 3000;
const float k_Night = 80000.0f;
const float k_Day = 40000.0f;

class ObjectPoints : public WorldTest
{
protected:
    // The base class goes first, since the next lines use g_Game and g_GamePlayerData. Level 5
    // avoids the first-level rule, under which a point that finds no place is marked for removal
    // instead of waiting.
    void SetUp() override
    {
        WorldTest::SetUp();
        g_Game->m_Clock = k_Day;
        g_GamePlayerData->m_Level = 5;
    }

    void TearDown() override
    {
        // Some tests install a lambda that refers to a local counter, which is gone once the test
        // body returns. The source is dropped before the base tear-down so that nothing run there
        // can call it.
        eng::Random::setSource(nullptr);
        WorldTest::TearDown();
    }

    // Searches the one bucket the id belongs to and gives null once the point is gone. The id
    // alone is compared, not the map.
    static c_SpawnList* Point(int spawnID)
    {
        for (c_SpawnList* point : g_Game->m_ObjectSpawnBuckets[c_Game::SpawnBucket(spawnID)])
            if (point->m_SpawnID == spawnID)
                return point;
        return nullptr;
    }

    // World ids start at 100000, so 100003 is record 3 of m_World. An interior id such as 3 would
    // index below the array.
    static s_SpawnState& World(int spawnID) { return g_Game->m_SpawnData.m_World[spawnID - 100000]; }

    static size_t PointCount()
    {
        size_t count = 0;
        for (auto& bucket : g_Game->m_ObjectSpawnBuckets)
            count += bucket.size();
        return count;
    }
};
}

// A blocked point leaves its record alone: m_Spawned and the timer stay 0, so it can try again at
// its bucket's next turn without a respawn wait.
TEST_F(ObjectPoints, AFixedPointWaitsUntilThePlayerStepsOffItsTile)
{
    c_FixtureMap world("worldmap", 30, 20);
    world.FixedObject(100003, k_Branch, 1, 1, 60);
    c_Map* map = StoreAndLoad(world);
    c_SpawnList* point = Point(100003);
    ASSERT_NE(nullptr, point);
    EXPECT_EQ(1, World(100003).m_Used);
    g_Game->SpawnObjects(false);
    EXPECT_EQ(0, World(100003).m_Spawned);
    EXPECT_EQ(0.0f, World(100003).m_Timer) << "the record is left as it was";
    EXPECT_EQ(nullptr, At(map, 1, 1)->m_Object);

    g_Player->SetPlayerPosX(2);
    // 100003 belongs to bucket 3, so this pass tries the point again.
    g_Game->UpdateObjectBucket(3);
    EXPECT_EQ(1, World(100003).m_Spawned);
    EXPECT_EQ(1, World(100003).m_PosX);
    EXPECT_EQ(1, World(100003).m_PosY);
    ASSERT_NE(nullptr, At(map, 1, 1)->m_Object);
    EXPECT_EQ(point, At(map, 1, 1)->m_Object->m_Spawn);
}

TEST_F(ObjectPoints, ANightPointSpawnsOnlyAtNight)
{
    c_FixtureMap world("worldmap", 30, 20);
    const float clocks[] = {14399.0f, 14400.0f, 79199.0f, 79200.0f};
    const bool spawns[] = {true, false, false, true};
    // One point and tile per clock value, so no try meets an object left by an earlier one. Night
    // ends at 14400 and begins at 79200.
    for (int i = 0; i < 4; ++i)
        world.FixedObject(100000 + i, k_Branch, 5 + i, 5, 60).night = true;
    c_Map* map = StoreAndLoad(world);
    for (int i = 0; i < 4; ++i)
    {
        g_Game->m_Clock = clocks[i];
        Point(100000 + i)->Spawn();
        EXPECT_EQ(spawns[i], At(map, 5 + i, 5)->m_Object != nullptr) << "clock " << clocks[i];
    }
    EXPECT_EQ("night", ValueOf(Elements(world.SpawnText(false), "Spawn")[0], "Time"));
}

TEST_F(ObjectPoints, APointWithoutAPlaceFindsOneAndItsRowIsRewrittenWhileLoading)
{
    c_FixtureMap world("worldmap", 30, 20);
    world.FixedObject(100001, k_Branch, -1, -1, 60);
    StoreAndLoad(world);
    // The first candidate, column by column: (0, 3) is the first cell off the
    // top row and more than two cells from the respawn point (0, 0).
    eng::Random::setSource([] { return 0; });
    g_Game->SpawnObjects(false);
    EXPECT_EQ(0, World(100001).m_PosX);
    EXPECT_EQ(3, World(100001).m_PosY);
    // m_Moved is set once the point has a place its row lacks. Its bucket, 1, lies in the range
    // refreshed next, after which the row must hold 0, 3 instead of -1, -1.
    EXPECT_EQ(1, Point(100001)->m_Moved);
    g_Game->RefreshObjectBuckets(0, 9);
    std::vector<t_Attributes> spawns = Elements(StoredData("Objects", "worldmap"), "Spawn");
    ASSERT_EQ(1u, spawns.size());
    EXPECT_EQ("0", ValueOf(spawns[0], "posX"));
    EXPECT_EQ("3", ValueOf(spawns[0], "posY"));
}

TEST_F(ObjectPoints, ASpawnedRandomPointKeepsItsSpot)
{
    c_FixtureMap world("worldmap", 30, 20);
    world.RandomObject(100002, k_Branch, 60);
    // Planted before the load: a used, spawned record at (7, 8). Loading copies that place onto
    // the point, although the row of a random point names none.
    World(100002) = s_SpawnState{1, 1, 0, 0, 7, 8, 0.0f};
    c_Map* map = StoreAndLoad(world);
    EXPECT_EQ(7, Point(100002)->m_PosX);
    EXPECT_EQ(8, Point(100002)->m_PosY);
    int draws = 0;
    eng::Random::setSource([&draws] { return ++draws; });
    g_Game->SpawnObjects(false);
    EXPECT_NE(nullptr, At(map, 7, 8)->m_Object);
    EXPECT_EQ(0, draws) << "no search";
}

TEST_F(ObjectPoints, ASpawnOutsideTheMapIsReportedOnlyFiveTimesARun)
{
    c_FixtureMap zone = c_FixtureMap::Zone(1, 10, 10);
    zone.FixedObject(4, k_Branch, 40, 3, 60);
    StoreAndLoad(zone);
    // The limit of five lasts across tests in one process, so earlier reports are forgotten here;
    // otherwise fewer than five could be left for the seven tries below.
    c_SpawnList::ForgetReports();
    int before = StatsSent("SpawnWrongItem");
    for (int i = 0; i < 7; ++i)
        Point(4)->Spawn();
    EXPECT_EQ(before + 5, StatsSent("SpawnWrongItem"));
    EXPECT_EQ(0, Point(4)->m_Remove) << "the point stays and tries again";
}

TEST_F(ObjectPoints, APointOfAnUndefinedObjectIsReportedOnceAndLeftAlone)
{
    c_FixtureMap world("worldmap", 20, 20);
    world.FixedObject(100000, 9999, 4, 4, 60);
    world.RandomObject(100001, 9999, 60);
    c_Map* map = StoreAndLoad(world);
    int draws = 0;
    eng::Random::setSource([&draws] { return ++draws; });
    g_Game->SpawnObjects(false);
    g_Game->UpdateObjectBucket(1);
    EXPECT_EQ(1, StatsSent("SpawnUnknownObject"));
    EXPECT_EQ(0, draws) << "no search for it";
    EXPECT_EQ(nullptr, At(map, 4, 4)->m_Object);
    EXPECT_EQ(0, Point(100000)->m_Remove);
    EXPECT_FALSE(g_Game->CreateObjectSpawn(6, 6, 9999));
    EXPECT_EQ(2u, PointCount());
}

TEST_F(ObjectPoints, NoPlaceFoundWaitsTheRespawnTimeOrRemovesTheFirstLevelsPoint)
{
    // A whole world of water: the branch finds no ground.
    c_FixtureMap world("worldmap", 12, 12, 4);
    world.RandomObject(100000, k_Branch, 45);
    world.RandomObject(100001, k_Branch, 45);
    StoreAndLoad(world);
    Point(100000)->Spawn();
    EXPECT_EQ(45.0f, World(100000).m_Timer);
    EXPECT_EQ(0, Point(100000)->m_Remove);
    g_GamePlayerData->m_Level = 1;
    // At level 1 a failed search just sets m_Remove. The point stays in its bucket until that
    // bucket's next pass takes it out, frees its record and rewrites the row, leaving 100000 as
    // the single Spawn.
    Point(100001)->Spawn();
    EXPECT_EQ(1, Point(100001)->m_Remove);
    g_Game->UpdateObjectBucket(1);
    EXPECT_EQ(nullptr, Point(100001));
    EXPECT_EQ(0, World(100001).m_Used);
    EXPECT_EQ(1u, Elements(StoredData("Objects", "worldmap"), "Spawn").size()) << "the world's row is rewritten";
}

TEST_F(ObjectPoints, RemovingAtASharedSpotTakesOnlyTheCurrentMapsPoint)
{
    c_FixtureMap world("worldmap", 30, 20);
    world.FixedObject(100001, k_Branch, 5, 5, 60);
    StoreAndLoad(world);
    c_FixtureMap zone = c_FixtureMap::Zone(1, 10, 10);
    zone.FixedObject(1, k_Branch, 5, 5, 60);
    zone.FixedObject(2, k_Branch, 6, 6, 60);
    StoreAndLoad(zone);
    // World points stay loaded while an interior is current. Ids 100001 and 1 share both the spot
    // (5, 5) and bucket 1, so the map alone tells them apart.
    ASSERT_EQ(3u, PointCount());

    EXPECT_TRUE(g_Game->RemoveSpawnObject(5, 5));
    EXPECT_EQ(2u, PointCount());
    EXPECT_NE(nullptr, Point(100001)) << "the world's point at the same spot stays";
    EXPECT_EQ(1, World(100001).m_Used);
    EXPECT_EQ(0, g_Game->m_SpawnData.m_Maps[1][1].m_Used);
    std::vector<t_Attributes> rewritten = Elements(StoredData("Objects", "Zone1"), "Spawn");
    ASSERT_EQ(1u, rewritten.size());
    EXPECT_EQ("2", ValueOf(rewritten[0], "id"));
    EXPECT_FALSE(g_Game->RemoveSpawnObject(5, 5)) << "nothing of this map stands there any more";
}

TEST_F(ObjectPoints, AFullMapOrOneWithoutASlotGivesNoSpawnIdAndNoPoint)
{
    c_Map* zone = StoreAndLoad(c_FixtureMap::Zone(1, 10, 10));
    for (s_SpawnState& record : g_Game->m_SpawnData.m_Maps[1])
        record.m_Used = 1;
    EXPECT_EQ(-1, zone->GetNextObjectSpawnID());
    EXPECT_EQ(1, StatsSent("BugNextObjectSpawnIDWrong"));
    EXPECT_FALSE(g_Game->CreateObjectSpawn(3, 3, 4209));
    EXPECT_EQ(0u, PointCount());
    EXPECT_EQ(0, zone->GetNextMonsterSpawnID()) << "the monster table is its own";
    g_Game->m_SpawnData.m_Maps[1][150].m_Used = 0;
    EXPECT_EQ(150, zone->GetNextObjectSpawnID());
    // A map spawn id of -1 means the map has no slot in the tables, so there are no records to
    // search and the answer is -1.
    zone->m_SpawnID = -1;
    EXPECT_EQ(-1, zone->GetNextMonsterSpawnID());
    EXPECT_EQ(1, StatsSent("BugNextMonsterSpawnIDWrong"));
}

TEST_F(ObjectPoints, AWorldMapIdComesAfterTheFirstHundredThousand)
{
    c_Map* world = StoreAndLoad(c_FixtureMap("worldmap", 20, 20));
    g_Game->m_SpawnData.m_World[0].m_Used = 1;
    EXPECT_EQ(100001, world->GetNextObjectSpawnID());
    for (s_SpawnState& record : g_Game->m_SpawnMonsterData.m_World)
        record.m_Used = 1;
    EXPECT_EQ(-1, world->GetNextMonsterSpawnID());
    EXPECT_EQ(1, StatsSent("BugNextMonsterSpawnIDWrongMainMap"));
}

TEST_F(ObjectPoints, APointMadeDuringPlayGrowsItsObjectBackAfterItsSpawnTimer)
{
    c_FixtureMap fixture = c_FixtureMap::Zone(1, 10, 10);
    c_FixtureMap::StoreData(m_Folder, k_Game, "Objects", "Zone1", fixture.SpawnText(false));
    c_Map* zone = StoreAndLoad(fixture);
    // A free record with the remains of a former point: m_Used is 0, but it still says spawned at
    // (9, 9). Unless creation resets it, the new point would count as already standing.
    g_Game->m_SpawnData.m_Maps[1][0] = s_SpawnState{0, 1, 1, 0, 9, 9, -1.0f};
    ASSERT_TRUE(g_Game->CreateObjectSpawn(4, 4, 4209));
    c_SpawnList* point = Point(0);
    ASSERT_NE(nullptr, point);
    const s_SpawnState& record = g_Game->m_SpawnData.m_Maps[1][0];
    EXPECT_EQ(1, record.m_Used);
    EXPECT_EQ(0, record.m_Spawned) << "nothing of the id's former point is kept";
    EXPECT_EQ(5.0f, record.m_Timer) << "the berry's SpawnTimer";
    EXPECT_EQ(1u, Elements(StoredData("Objects", "Zone1"), "Spawn").size());
    g_Game->m_LastUsedMapSpawnID = 1;
    // Timers and bucket passes are separate steps. 5 - 4 leaves 1 s, so the first pass places
    // nothing; one more second brings the timer to 0 and the second pass does.
    g_Game->UpdateSpawnTimers(4.0f);
    g_Game->UpdateObjectBucket(0);
    EXPECT_EQ(nullptr, At(zone, 4, 4)->m_Object);
    g_Game->UpdateSpawnTimers(1.0f);
    g_Game->UpdateObjectBucket(0);
    EXPECT_NE(nullptr, At(zone, 4, 4)->m_Object);
}

// A night object can end in two ways. While its map is shown, the cell removes it and the record
// keeps m_Spawned at 1; once another map is current, the point itself resets the record and
// restarts its timer.
TEST_F(ObjectPoints, ANightObjectOfTheWorldIsGoneByMorningWhileThePlayerIsInside)
{
    c_FixtureMap world("worldmap", 30, 20);
    world.FixedObject(100000, k_Branch, 5, 5, 30).night = true;
    c_Map* map = StoreAndLoad(world);
    g_Game->m_Clock = k_Night;
    g_Game->SpawnObjects(false);
    ASSERT_EQ(1, World(100000).m_Spawned);
    // On the world map by day the point leaves its object to the cell.
    g_Game->m_Clock = k_Day;
    g_Game->UpdateObjectBucket(0);
    EXPECT_EQ(1, World(100000).m_Spawned);
    At(map, 5, 5)->update(0.1f);
    EXPECT_EQ(nullptr, At(map, 5, 5)->m_Object) << "the cell lets it fade away";
    EXPECT_EQ(1, World(100000).m_Spawned) << "the cell does not tell the point";

    StoreAndLoad(c_FixtureMap::Zone(1, 10, 10));
    g_Game->UpdateObjectBucket(0);
    EXPECT_EQ(0, World(100000).m_Spawned);
    EXPECT_EQ(30.0f, World(100000).m_Timer);
    EXPECT_EQ(0, World(100000).m_PosX);
}

TEST_F(ObjectPoints, APointRemovedUnderItsStandingObjectLeavesTheObjectWithoutIt)
{
    // 110000050 names a SpawnObject: changing it removes the point at the cell.
    c_FixtureMap zone = c_FixtureMap::Zone(1, 10, 10);
    zone.Cell(6, 6).visualObject = 110000050;
    zone.Cell(7, 7).wall = 110000050;
    zone.FixedObject(1, k_Branch, 6, 6, 60);
    zone.FixedObject(2, k_Branch, 7, 7, 60);
    c_Map* map = StoreAndLoad(zone);
    g_Game->SpawnObjects(false);
    c_Tile* kept = At(map, 6, 6);
    ASSERT_NE(nullptr, kept->m_Object);
    ASSERT_NE(nullptr, At(map, 7, 7)->m_Object);

    // The same picture again: the object stays, its point goes.
    kept->SetVisualObjectID(110000050);
    EXPECT_EQ(nullptr, Point(1));
    ASSERT_NE(nullptr, kept->m_Object);
    // The object outlives its point here, so the link must be cleared; otherwise the update below
    // would work with a pointer to a removed point.
    EXPECT_EQ(nullptr, kept->m_Object->m_Spawn);
    kept->update(0.1f);
    // The wall goes: its point first, then the object, which has no point to tell.
    At(map, 7, 7)->SetWallID(-1);
    EXPECT_EQ(nullptr, Point(2));
    EXPECT_EQ(nullptr, At(map, 7, 7)->m_Object);
    EXPECT_EQ(0u, PointCount());
}

TEST_F(ObjectPoints, APointDeletedDuringAnotherPointsTurnLeavesTheBucketWalkSound)
{
    // The big tree's footprint covers (6, 5), whose picture grows a branch
    // back: placing the tree removes the branch's point, in the same bucket.
    c_FixtureMap zone = c_FixtureMap::Zone(1, 12, 12, 0);
    zone.Cell(6, 5).visualObject = 110000050;
    zone.FixedObject(3, k_Branch, 6, 5, 60);
    zone.FixedObject(23, 3012, 7, 5, 60);
    zone.FixedObject(43, k_Branch, 9, 9, 60);
    c_Map* map = StoreAndLoad(zone);
    // The case needs 3, 23 and 43 in one bucket. In that order, 23's turn removes the entry before
    // it and 43 slides from index 2 to 1, so a walk that simply stepped on to index 2 would miss
    // it.
    ASSERT_EQ(3u, g_Game->m_ObjectSpawnBuckets[3].size());
    g_Game->UpdateObjectBucket(3);
    EXPECT_EQ(nullptr, Point(3));
    EXPECT_EQ(3012000, At(map, 6, 5)->m_Childs.m_VisualObjectID);
    EXPECT_NE(nullptr, At(map, 7, 5)->m_Object);
    EXPECT_NE(nullptr, At(map, 9, 9)->m_Object) << "the point after them still had its turn";
    EXPECT_EQ(2u, g_Game->m_ObjectSpawnBuckets[3].size());
}

// A seeded spawn pass over varied ground (water, lava, walls, decorations,
// the second layer) with points of many kinds, on the whole map and in
// rectangles: every point lands where this seed put it when the search read
// every cell itself, and the row stored after it is the same to the byte.
TEST_F(ObjectPoints, ASeededPassPlacesEveryPointOnTheCellsItAlwaysHas)
{
    c_FixtureMap world("worldmap", 64, 48);
    world.m_MapInfoAttributes = " RespawnX=\"30\" RespawnY=\"20\"";
    for (int y = 0; y < 48; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            test_support::s_FixtureCell& cell = world.Cell(x, y);
            // The first matching branch below wins. (0, 21) gives 63 % 29 = 5 with x divisible by
            // 4, so a wall; (41, 31) gives 3 and falls through to the corner rule, where 72 % 3 is
            // 0 and the id becomes 5.
            int pattern = (x * 7 + y * 3) % 29;
            if (pattern == 0)
                cell.deco = 100000341;
            else if (pattern == 5 && x % 4 == 0)
                cell.wall = 201;
            else if (x > 40 && y > 30)
                cell.id = (x + y) % 3 == 0 ? 5 : 2;
            else if (pattern == 17 && x < 8)
                cell.id = 54;
            else if (pattern == 19)
                cell.layer2 = 100000201;
            else if (x < 20 && y > 36)
                cell.id = 52;
        }
    }
    const int kinds[] = {4200, k_Branch, 4201, 4220, 4206, 4207, 2307, 4203, 3012, 3015};
    int id = 100000;
    for (int i = 0; i < 160; ++i)
    {
        int kind = kinds[i % 10];
        // 40 of the 160 points search the whole map, the others a rectangle. For i = 1 it runs
        // from (13, 7) to (17, 11); no right or bottom edge passes 62 or 46, so all fit the map.
        if (i % 4 == 0)
            world.RandomObject(id++, kind, 60);
        else
            world.RandomObjectIn(id++, kind, (i * 13) % 50, (i * 7) % 36, (i * 13) % 50 + 3 + i % 11,
                                 (i * 7) % 36 + 3 + i % 9, 60);
    }
    StoreAndLoad(world);
    // Seeded right before the pass, so draws made while loading cannot shift the result. Changing
    // the order of the points or the number of draws in a search can change both digests below.
    eng::Random::seed(77);
    g_Game->SpawnObjects(false);
    g_Game->RefreshObjectBuckets(0, 19);
    std::string placed;
    int count = 0;
    for (int i = 0; i < 160; ++i)
    {
        const s_SpawnState& record = World(100000 + i);
        if (!record.m_Spawned)
            continue;
        ++count;
        placed += std::to_string(100000 + i) + ":" + std::to_string(record.m_PosX) + "," +
                  std::to_string(record.m_PosY) + " ";
    }
    EXPECT_EQ(123, count);
    // The digest alone would not tell which point moved, so the readable list is printed on a
    // mismatch.
    EXPECT_EQ("1562:84e66cf1be4aefa7", test_support::Digest(placed)) << placed;
    EXPECT_EQ("20451:2616cd6a5dbf038b", test_support::Digest(StoredData("Objects", "worldmap")));
}
