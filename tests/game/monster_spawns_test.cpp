/*
 * Follows monster spawn points through kills and spawns on a small stored map. A test loads a map,
 * places points with Point, scripts the random draws, calls HasBeenKilled or Spawn, and then reads
 * the effect from tiles, chests, statistics or the point's saved record. A map has to be loaded
 * before Point is used, because the point takes its slot from the current map. The last tests go
 * through the game's buckets and the stored Monsters row instead of calling the point directly.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/spawn_data.h"
#include "game/spawn_monster.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
// The first six are monster ids; the last is an object id, used both as loot and as an obstacle on
// tiles.
const int k_Slime = 1;
const int k_Rare = 4;
const int k_Boss = 9;
const int k_Chicken = 6;
const int k_Crab = 11;
const int k_AutoLoot = 75;
const int k_Fur = 5016;

// Draws from a script, then the fallback.
void Script(std::vector<int> draws, int fallback = 0)
{
    // Queue and position sit behind shared pointers, so they outlive this call and copies of the
    // source advance through one common script.
    auto queue = std::make_shared<std::vector<int>>(draws);
    auto at = std::make_shared<size_t>(0);
    eng::Random::setSource([queue, at, fallback] { return *at < queue->size() ? (*queue)[(*at)++] : fallback; });
}

// Kills and spawns on a 20 x 20 map with the player at (10, 10): the
// overworld (world points from 100000) or an interior in spawn slot 3.
class MonsterPoints : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_Stats = new c_Stats();
        g_Game->m_Clock = 40000.0f;
        g_GamePlayerData->m_Level = 5;
        g_GamePlayerData->m_PlayerPosX = g_GamePlayerData->m_PlayerPosY = 10;
    }

    void TearDown() override
    {
        // The scripted source is removed first, so that it cannot leak into later tests. The
        // statistics go last and are still there while the world is torn down.
        eng::Random::setSource(nullptr);
        WorldTest::TearDown();
        delete g_Stats;
        g_Stats = nullptr;
    }

    c_Map* World()
    {
        c_Map* map = StoreAndLoad(c_FixtureMap("worldmap", 20, 20, 0));
        // Set after loading, so the player stands at (10, 10) whatever the load did to the
        // position.
        g_Player->m_PosX = g_Player->m_PosY = 10;
        return map;
    }

    c_Map* Interior(int templateID)
    {
        c_FixtureMap fixture = c_FixtureMap::Zone(3, 20, 20, 0);
        fixture.m_TemplateID = templateID;
        c_Map* map = StoreAndLoad(fixture);
        g_Player->m_PosX = g_Player->m_PosY = 10;
        return map;
    }

    c_SpawnMonster* Point(int monsterID, int x, int y, int time = 60, bool night = false)
    {
        c_Map* map = g_Game->m_CurrentMap;
        int slot = map->m_SpawnID;
        // Overworld points are numbered from 100000 and interior points from 0, matching the range
        // their records are looked up in. m_Next keeps ids distinct within a test.
        int id = slot == 0 ? 100000 + m_Next : m_Next;
        ++m_Next;
        c_SpawnMonster* point = new c_SpawnMonster(id);
        point->Init(slot, static_cast<unsigned>(monsterID), x, y, time, false, false, false, night, false);
        // Marks the record as taken, so that a search for a free id passes over it. Entering the
        // point in its bucket is what lets the bucket updates and refreshes find it.
        g_Game->m_SpawnMonsterData.GetData(slot, id)->m_Used = 1;
        g_Game->m_MonsterSpawnBuckets[c_Game::SpawnBucket(id)].push_back(point);
        return point;
    }

    static s_SpawnState& Record(const c_SpawnMonster* point)
    {
        return *g_Game->m_SpawnMonsterData.GetData(point->m_MapSpawnID, point->m_SpawnID);
    }

    static int ObjectAt(c_Map* map, int x, int y)
    {
        c_Tile* tile = At(map, x, y);
        // -1 stands for an empty tile as well as for an object without a definition.
        return tile->m_Object && tile->m_Object->m_Definition ? tile->m_Object->m_Definition->m_ID : -1;
    }

    static void Occupy(c_Map* map, int x, int y)
    {
        map->CreateNewObject(nullptr, FindObjectDefinition(k_Fur), x, y, 1, 0, true);
    }

    static c_MonsterList* Kind(int id) { return g_Game->m_Monsters[id]; }

    static void NoDrops(c_MonsterList* kind)
    {
        // The three lists are matched by index, so they are emptied together here and extended
        // together in Drop.
        kind->m_DropID.clear();
        kind->m_DropChance.clear();
        kind->m_DropNb.clear();
    }

    static void Drop(c_MonsterList* kind, int item, int chance, int nb)
    {
        kind->m_DropID.push_back(item);
        kind->m_DropChance.push_back(chance);
        kind->m_DropNb.push_back(nb);
    }

    static c_Chest* ChestAt(int x, int y, const char* map = "worldmap") { return g_GameData->GetChest(map, x, y); }

    int m_Next = 0;
};
}

TEST_F(MonsterPoints, TheRespawnTimerOfAKill)
{
    World();
    struct
    {
        int time;
        bool night;
        int r0;
        float timer;
    } cases[] = {
        {5, false, 7, 5.0f}, {60, false, 0, 55.0f}, {60, false, 10, 65.0f}, {60, false, 16, 60.0f},
        {-1, false, 3, -1.0f}, {300, true, 0, 1.0f}, {-1, true, 0, -1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.time) + (c.night ? " night" : ""));
        c_SpawnMonster* point = Point(k_Slime, 3, 3, c.time, c.night);
        // Starting from a living monster makes the final check for 0 meaningful.
        Record(point).m_Spawned = 1;
        Script({c.r0});
        point->HasBeenKilled(3, 3, true);
        EXPECT_EQ(c.timer, Record(point).m_Timer);
        EXPECT_EQ(0, Record(point).m_Spawned);
    }
}

TEST_F(MonsterPoints, WhereTheCoinsOfAnOrdinaryKillGo)
{
    c_Map* map = World();
    NoDrops(Kind(k_Slime));
    Kind(k_Slime)->m_CoinAmount = 3;
    Kind(k_Slime)->m_CoinChance = 100;
    // Each row blocks one more place: the coins go to the next.
    const int places[][2] = {{5, 5}, {6, 5}, {4, 5}, {5, 6}, {5, 4}, {10, 10}};
    for (size_t blocked = 0; blocked <= 6; ++blocked)
    {
        SCOPED_TRACE(blocked);
        // Clears the objects of the previous round, including its coin pile, so the count below
        // sees only this round's pile.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
            {
                delete At(map, x, y)->m_Object;
                At(map, x, y)->m_Object = nullptr;
            }
        for (size_t i = 0; i < blocked; ++i)
            Occupy(map, places[i][0], places[i][1]);
        Point(k_Slime, 5, 5)->HasBeenKilled(5, 5, false);
        if (blocked < 6)
        {
            EXPECT_EQ(30, ObjectAt(map, places[blocked][0], places[blocked][1]));
        }
        int piles = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                piles += ObjectAt(map, x, y) == 30 ? 1 : 0;
        EXPECT_EQ(blocked < 6 ? 1 : 0, piles) << "lost when every place is taken";
    }
    Point(k_Slime, 15, 15)->HasBeenKilled(15, 15, true);
    EXPECT_EQ(-1, ObjectAt(map, 15, 15)) << "a quiet kill pays no coins";
}

TEST_F(MonsterPoints, AQuietChickenKillStillLaysItsEgg)
{
    c_Map* map = World();
    Script({}, 0);
    Point(k_Chicken, 4, 4)->HasBeenKilled(4, 4, true);
    // The egg appears even though the kill was quiet; the slime next to it shows that this is an
    // exception for the chicken.
    EXPECT_EQ(5102, ObjectAt(map, 4, 4));
    Point(k_Slime, 6, 4)->HasBeenKilled(6, 4, true);
    EXPECT_EQ(-1, ObjectAt(map, 6, 4)) << "a quiet kill of any other kind drops nothing";
}

TEST_F(MonsterPoints, LootChests)
{
    c_Map* map = World();
    Script({}, 0);
    // A heart chest holds nothing.
    c_SpawnMonster* heart = Point(k_Rare, 4, 4);
    // Set by hand on the point before the kill, which makes the chest come out empty although the
    // kill is not quiet.
    heart->m_HeartChestDrop = 1;
    heart->HasBeenKilled(4, 4, false);
    c_Chest* chest = ChestAt(4, 4);
    ASSERT_NE(nullptr, chest);
    EXPECT_EQ(0, chest->m_Coin);
    EXPECT_EQ(0, chest->GetNumberOfItem());
    EXPECT_EQ(4012000, At(map, 4, 4)->m_Childs.m_VisualObjectID) << "shown by its footprint";

    // A rare monster of MinLevel 1: coins and rolled loot only (limit 2).
    Kind(k_Rare)->m_MinLevel = 1;
    Kind(k_Rare)->m_CoinAmount = 4;
    Point(k_Rare, 8, 4)->HasBeenKilled(8, 4, false);
    chest = ChestAt(8, 4);
    ASSERT_NE(nullptr, chest);
    EXPECT_EQ(4, chest->m_Coin);
    // This item is absent at MinLevel 1, while at least one of the two rolled items must have
    // landed in the chest.
    EXPECT_EQ(0, chest->GetItemAmountTotal(4023));
    EXPECT_GT(chest->GetItemAmountTotal(4259) + chest->GetItemAmountTotal(5100), 0);
    EXPECT_LE(chest->GetNumberOfItem(), 2);
}

TEST_F(MonsterPoints, ABossOnATowerFloorGivesTheArtifactOnFloorNine)
{
    for (int floor : {3, 9})
    {
        SCOPED_TRACE(floor);
        c_Map* map = Interior(15);
        map->m_Artifact = k_Fur;
        map->m_FloorLevel = floor;
        // A constant 99 is the least favourable roll out of 100, so what the chest holds does not
        // depend on a lucky draw.
        Script({}, 99);
        Point(k_Boss, 5, 5)->HasBeenKilled(5, 5, false);
        c_Chest* chest = ChestAt(5, 5, "Zone3");
        ASSERT_NE(nullptr, chest);
        // On floor 9 the artifact takes the place of the boss's own content, so exactly one of the
        // two is found on either floor.
        EXPECT_EQ(floor == 9 ? 1 : 0, chest->GetItemAmountTotal(k_Fur));
        EXPECT_EQ(floor == 9 ? 0 : 1, chest->GetItemAmountTotal(40) > 0 ? 1 : 0) << "the boss's own content";
        EXPECT_TRUE(g_GameData->IsBossKilled("Zone3"));
        EXPECT_FALSE(At(map, 3, 3)->m_NoMonster);
        delete map;
        g_Game->m_CurrentMap = nullptr;
        // Both rounds use the same map name and tile. A chest left over from floor 3 would be
        // found again on floor 9 and spoil its checks.
        for (c_Chest* chest : g_GameData->m_Chests)
            delete chest;
        g_GameData->m_Chests.clear();
    }
}

TEST_F(MonsterPoints, AutolootIntoAFullBackpackIsNotCounted)
{
    World();
    NoDrops(Kind(k_AutoLoot));
    Drop(Kind(k_AutoLoot), k_Fur, 100, 1);
    Script({}, 0);
    Point(k_AutoLoot, 4, 4)->HasBeenKilled(4, 4, false);
    EXPECT_EQ(1, g_Stats->m_ObjectsReceived[k_Fur]);
    EXPECT_EQ(1, g_GamePlayerData->GetBackpack()->GetItemAmountTotal(k_Fur));
    c_Chest* backpack = g_GamePlayerData->GetBackpack();
    // Fills each slot with a different item at a huge count, leaving no room for the second drop.
    // The received count then has to stay at 1.
    for (size_t slot = 0; slot < backpack->m_ItemID.size(); ++slot)
    {
        backpack->m_ItemID[slot] = 4259;
        backpack->m_Nb[slot] = 1000000;
    }
    Point(k_AutoLoot, 6, 4)->HasBeenKilled(6, 4, false);
    EXPECT_EQ(1, g_Stats->m_ObjectsReceived[k_Fur]);
}

TEST_F(MonsterPoints, ATowerFloorCountsItsMonstersDownButNotItsBoss)
{
    Interior(300001);
    g_Game->m_TowerMonstersLeft = 20;
    Script({}, 99);
    for (int i = 0; i < 20; ++i)
        Point(k_Slime, 2 + i % 10, 2 + i / 10)->HasBeenKilled(2 + i % 10, 2 + i / 10, false);
    EXPECT_EQ(0, g_Game->m_TowerMonstersLeft);
    Point(k_Boss, 15, 15)->HasBeenKilled(15, 15, false);
    // The boss must leave the counter at 0 and not push it to -1.
    EXPECT_EQ(0, g_Game->m_TowerMonstersLeft);
}

TEST_F(MonsterPoints, RolledLootThatCanNeverSucceedEnds)
{
    World();
    // Puts item 5105 at its limit, so that even a chance of 100 cannot deliver it.
    g_Stats->m_ObjectsReceived[5105] = 1;
    struct
    {
        const char* what;
        int item, chance;
    } cases[] = {{"no chance", k_Fur, 0}, {"at its received limit", 5105, 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        NoDrops(Kind(k_Boss));
        Drop(Kind(k_Boss), c.item, c.chance, 1);
        Script({}, 99);
        // m_Next is read before Point raises it, so the cases fall on x = 4 and x = 5 and each
        // finds its own chest.
        c_SpawnMonster* point = Point(k_Boss, 4 + m_Next, 4);
        // That this call returns at all is half of the test: a loop rolling until something
        // succeeds would hang here.
        point->HasBeenKilled(point->m_PosX, 4, false);
        c_Chest* chest = ChestAt(point->m_PosX, 4);
        ASSERT_NE(nullptr, chest);
        EXPECT_EQ(0, chest->GetItemAmountTotal(c.item));
    }
}

// --- spawning ---

TEST_F(MonsterPoints, OnlyAChickenAppearsOnThePlayersTile)
{
    c_Map* map = World();
    c_SpawnMonster* slime = Point(k_Slime, 10, 10);
    slime->Spawn();
    EXPECT_EQ(nullptr, At(map, 10, 10)->m_Monster);
    // The record must stay unspawned too, otherwise the point would count as occupied with no
    // monster on the map.
    EXPECT_EQ(0, Record(slime).m_Spawned);
    Point(k_Chicken, 10, 10)->Spawn();
    EXPECT_NE(nullptr, At(map, 10, 10)->m_Monster);
}

TEST_F(MonsterPoints, AWaterMonsterOnDryLandIsDroppedAtTheNextLoad)
{
    c_Map* map = World();
    for (int kind : {k_Crab, k_Slime})
    {
        SCOPED_TRACE(kind);
        c_SpawnMonster* point = Point(kind, 4, 4);
        // Imitates a record saved with a living monster at (4, 4), the state a point meets after a
        // load.
        Record(point).m_Spawned = 1;
        Record(point).m_PosX = Record(point).m_PosY = 4;
        point->Spawn();
        // Only the water monster is flagged for removal; the slime on the same tile is the
        // control.
        EXPECT_EQ(kind == k_Crab, point->m_Remove != 0);
        point->m_Remove = 0;
        (void)map;
    }
}

TEST_F(MonsterPoints, TheVariantComesAboutFourTimesInAHundred)
{
    struct
    {
        const char* what;
        int templateID;
        int kind;
        int variants;
    } cases[] = {
        {"overworld", 0, k_Slime, 4}, {"first cave", 1, k_Slime, 0}, {"inferno tower", 300001, k_Slime, 0},
        {"a chicken", 0, k_Chicken, 0}, {"a boss", 0, k_Boss, 0},
    };
    // Supplies variant definitions for the chicken and the boss. Without them a count of 0 might
    // come merely from the missing definition and not from the rule being tested.
    if (!g_Game->m_Monsters.count(k_Chicken + 10000))
        g_Game->m_Monsters[k_Chicken + 10000] = new c_MonsterList(k_Chicken + 10000);
    if (!g_Game->m_Monsters.count(k_Boss + 10000))
        g_Game->m_Monsters[k_Boss + 10000] = new c_MonsterList(k_Boss + 10000);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c_Map* map = c.templateID == 0 ? World() : Interior(c.templateID);
        int variants = 0;
        // Runs through each first draw from 0 to 99 once, which makes the count exact: 4 variants
        // in 100, with no statistical tolerance. Later draws are fixed at 7.
        for (int draw = 0; draw < 100; ++draw)
        {
            Script({draw}, 7);
            c_SpawnMonster* point = Point(c.kind, 5, 5);
            point->Spawn();
            variants += point->m_Variant;
            EXPECT_EQ(point->m_Variant, Record(point).m_Variant);
            c_MapMonster* monster = At(map, 5, 5)->m_Monster;
            ASSERT_NE(nullptr, monster);
            // The monster leaves its cells before it is removed, freeing (5, 5) for the next draw.
            monster->ClearCells(map);
            map->RemoveMonstersOf(point);
        }
        EXPECT_EQ(c.variants, variants);
        delete map;
        // Both pointers are cleared because on the overworld they may share the map just deleted.
        // The points and records of both slots follow, and only then can m_Next restart at 0
        // without meeting old ids.
        g_Game->m_CurrentMap = g_Game->m_WorldMap = nullptr;
        g_Game->UnloadSpawns(0);
        g_Game->UnloadSpawns(3);
        for (s_SpawnState& record : g_Game->m_SpawnMonsterData.m_World)
            record = s_SpawnState{};
        g_Game->m_SpawnMonsterData.Cleanup(3);
        m_Next = 0;
    }
}

TEST_F(MonsterPoints, AReleasedAnimalAppearsOnceThePlayerStepsOff)
{
    c_Map* map = World();
    c_FixtureMap::StoreData(m_Folder, k_Game, "Monsters", "worldmap", "");
    // The first free id served a point before: a stale monster and timer stay in its record.
    int id = map->GetNextMonsterSpawnID();
    // A reference into the live array, so the later check on m_Used sees what the game wrote.
    s_SpawnState& stale = g_Game->m_SpawnMonsterData.m_World[id - 100000];
    stale.m_Spawned = 1;
    // If the old state were kept, the point would count as spawned or wait out the 30, and the
    // update below would show no monster.
    stale.m_Timer = 30.0f;
    ASSERT_TRUE(g_Game->AddNewPetMonster(k_Slime));
    EXPECT_EQ(nullptr, At(map, 10, 10)->m_Monster);
    EXPECT_EQ(1, stale.m_Used);
    // The animal's point lies on the player's tile, where a slime cannot appear. Moving away
    // clears the tile for the next bucket update.
    g_Player->m_PosX = 12;
    g_Game->UpdateMonsterBucket(c_Game::SpawnBucket(id));
    EXPECT_NE(nullptr, At(map, 10, 10)->m_Monster);
    EXPECT_NE(std::string::npos, StoredData("Monsters", "worldmap").find("MonsterId=\"1\""));

    // With no record left unused there is no id to hand out, so the call has to refuse.
    for (s_SpawnState& record : g_Game->m_SpawnMonsterData.m_World)
        record.m_Used = 1;
    EXPECT_FALSE(g_Game->AddNewPetMonster(k_Slime)) << "a full map makes no point";
}

TEST_F(MonsterPoints, ARandomPointWithoutAFreeCellLeavesTheRow)
{
    c_Map* map = World();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            At(map, x, y)->m_NoMonster = true;
    c_FixtureMap::StoreData(m_Folder, k_Game, "Monsters", "worldmap", "");
    c_SpawnMonster* kept = Point(k_Slime, 3, 3);
    c_SpawnMonster* lost = Point(k_Slime, 0, 0);
    // Only this point looks for a random cell. The other one stays although its cell is closed to
    // monsters as well.
    lost->m_PosRandom = 1;
    // Copied before the refresh, because the point itself may no longer exist afterwards.
    int lostID = lost->m_SpawnID;
    g_Game->RefreshMonsterBuckets();
    for (auto& bucket : g_Game->m_MonsterSpawnBuckets)
        for (c_SpawnMonster* point : bucket)
            EXPECT_NE(lostID, point->m_SpawnID);
    std::string row = StoredData("Monsters", "worldmap");
    EXPECT_NE(std::string::npos, row.find(std::to_string(kept->m_SpawnID)));
    EXPECT_EQ(std::string::npos, row.find(std::to_string(lostID)));
}
