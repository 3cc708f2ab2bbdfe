/*
 * Follows a crop seed through its life: growth time, stage shown, reading and saving of the seeds
 * row, and the plant it leaves on its cell. A seed is reached in two ways, through the tile that
 * carries it and through g_Game->m_Seeds, and several tests check that the two stay in step when a
 * seed or its map goes. Maps are described in a c_FixtureMap, stored and then loaded, so cells and
 * seed rows must be set before that.
 */
#include <algorithm>
#include <string>

#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "records/game_player_data.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

using test_support::c_FixtureMap;
using test_support::StatSentWith;

namespace
{
const int k_CropField = 110000020;

class Seeds : public WorldTest
{
protected:
    // A world map with crop fields at (2..4, 2).
    c_Map* LoadCrops(c_FixtureMap& world)
    {
        for (int x = 2; x <= 4; ++x)
            world.Cell(x, 2).wall = k_CropField;
        Store(world);
        return Load("worldmap");
    }

    // Compares addresses and never follows the pointer, so it can also be asked about a seed that
    // has already been deleted.
    static bool Listed(c_SeedList* seed)
    {
        return std::find(g_Game->m_Seeds.begin(), g_Game->m_Seeds.end(), seed) != g_Game->m_Seeds.end();
    }
};
}

TEST_F(Seeds, GrowthTakesThePlantsTimeLessItsLessonsAndAtLeastAMinute)
{
    // Seconds of -1 mean the plant's own time. Five lessons halve 300 to 150, and nine still only
    // halve 600 to 300. The same cut takes 100 to 50, which is raised to 60. A time given
    // outright, such as 45, is used as it is, without lessons or the minimum.
    const struct
    {
        int plantTimer;
        int lessons;
        int seconds;
        float expected;
    } cases[] = {{300, 5, -1, 150.0f}, {100, 5, -1, 60.0f}, {100, 0, -1, 100.0f}, {600, 9, -1, 300.0f},
                 {600, 3, 45, 45.0f}};
    for (const auto& growth : cases)
    {
        c_SeedList seed;
        seed.Init(1, 1);
        seed.m_PlantTimer = growth.plantTimer;
        g_GamePlayerData->m_LessonPlantSpeed = growth.lessons;
        seed.StartGrowth(growth.seconds, false);
        EXPECT_EQ(growth.expected, seed.m_CurrentTime) << growth.plantTimer << " s, " << growth.lessons << " lessons";
        EXPECT_EQ(0, seed.m_ObjectTaken);
    }
}

TEST_F(Seeds, TheStageFollowsTheTimeLeft)
{
    c_SeedList seed;
    seed.m_NbSteps = 4;
    seed.m_PlantTimer = 100;
    // Four steps over 100 seconds last 25 each. With 60 left, 40 have passed and 40 / 25 gives
    // stage 1; with 30 left, 70 / 25 gives 2. At 0 left the division would give 4, past the last
    // stage, and the result is 0.
    const float left[] = {100.0f, 60.0f, 30.0f, 0.5f, 0.0f};
    const int stage[] = {0, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i)
    {
        seed.m_CurrentTime = left[i];
        EXPECT_EQ(stage[i], seed.GetTile()) << left[i] << " s left";
    }
    seed.m_PlantTimer = 0;
    seed.m_CurrentTime = 30.0f;
    EXPECT_EQ(0, seed.GetTile()) << "no growth time: the first stage";
    seed.m_PlantTimer = 100;
    seed.update(10.0f);
    EXPECT_EQ(20.0f, seed.m_CurrentTime);
    // Twenty seconds are left and 25 pass; the time stops at 0 and does not go negative.
    seed.update(25.0f);
    EXPECT_EQ(0.0f, seed.m_CurrentTime);
}

TEST_F(Seeds, TheSeedsRowIsReadOntoTheWorldsCropCellsOnce)
{
    // Six rows, three seeds. The third row repeats a cell already filled, (6, 6) has no crop field
    // and x = 40 lies off the ten-cell map. The unknown 9999 leaves its crop cell with an empty
    // seed, which still counts.
    c_FixtureMap world("worldmap", 10, 10);
    world.Seed(2, 2, 3104, "12.900000", false);
    world.Seed(3, 2, -1, "0.000000", true);
    world.Seed(2, 2, 3114, "50.000000", false);
    world.Seed(6, 6, 3104, "5.000000", false);
    world.Seed(4, 2, 9999, "5.000000", false);
    world.Seed(40, 2, 3104, "5.000000", false);
    c_Map* map = LoadCrops(world);
    g_Game->InitSeeds();

    ASSERT_EQ(3u, g_Game->m_Seeds.size());
    c_SeedList* wheat = At(map, 2, 2)->m_Seed;
    EXPECT_EQ(wheat, g_Game->m_Seeds[0]);
    EXPECT_EQ(3104, wheat->m_SeedID);
    EXPECT_EQ(3004, wheat->m_Plant);
    EXPECT_EQ(3, wheat->m_NbSteps);
    EXPECT_EQ(600, wheat->m_PlantTimer);
    EXPECT_EQ(12.0f, wheat->m_CurrentTime) << "whole seconds";
    EXPECT_EQ(0, wheat->m_ObjectTaken);
    EXPECT_EQ(At(map, 3, 2)->m_Seed, g_Game->m_Seeds[1]);
    c_SeedList* unknown = g_Game->m_Seeds[2];
    EXPECT_EQ(-1, unknown->m_SeedID) << "a seed without a definition is not planted";
    EXPECT_TRUE(StatSentWith("SeedsRowUnknownSeed", "9999"));
    EXPECT_TRUE(g_Game->ValidSeedData());

    ASSERT_TRUE(m_Shell.StartDBTransaction());
    ASSERT_TRUE(g_Game->SaveSeeds());
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    std::vector<t_Attributes> saved = Elements(StoredData("Seeds", ""), "Seed");
    ASSERT_EQ(3u, saved.size()) << "the cell without a crop field is not written again";
    EXPECT_EQ("PosX PosY SeedID CurrentTime ObjectTaken", NamesOf(saved[0]));
    // The fraction of 12.9 was dropped on reading, so the saved row differs from the one that was
    // loaded.
    EXPECT_EQ("12.000000", ValueOf(saved[0], "CurrentTime"));
    EXPECT_EQ("false", ValueOf(saved[0], "ObjectTaken"));
    EXPECT_EQ("true", ValueOf(saved[1], "ObjectTaken"));
}

TEST_F(Seeds, TheSaveCheckRefusesSeedsOutOfRange)
{
    c_FixtureMap world("worldmap", 10, 10);
    LoadCrops(world);
    // The time is checked in whole seconds, cut towards zero, from -2 to 1000. So 1000.9 passes as
    // 1000, while -3.5 is refused and reported as -3.
    const struct
    {
        int seedID;
        int x;
        float left;
        const char* stat;
        const char* value;
    } cases[] = {{3104, 2, 1000.9f, nullptr, nullptr},
                 {3104, 2, -2.0f, nullptr, nullptr},
                 {3104, 2, 1001.0f, "WrongSeedTimer", "1001"},
                 {3104, 2, -3.5f, "WrongSeedTimer", "-3"},
                 {3104, 1001, 5.0f, "WrongSeedPosX", "1001"},
                 {7777, 2, 5.0f, "WrongSeed", "7777"}};
    for (const auto& check : cases)
    {
        c_SeedList seed;
        seed.Init(check.x, 2);
        seed.m_SeedID = check.seedID;
        seed.m_CurrentTime = check.left;
        // The list holds the address of a local variable. If a seed did not take itself off when
        // its round ends, the next check would read an object that no longer exists.
        g_Game->AddSeed(&seed);
        EXPECT_EQ(check.stat == nullptr, g_Game->ValidSeedData()) << check.left << " s left";
        if (check.stat)
        {
            EXPECT_TRUE(StatSentWith(check.stat, check.value)) << check.stat;
        }
        // The seed leaves the list as it goes.
    }
    EXPECT_TRUE(g_Game->m_Seeds.empty());
}

TEST_F(Seeds, ASeedHoedOnAnInteriorLeavesTheListWithItsMap)
{
    c_FixtureMap world("worldmap", 10, 10);
    c_Map* worldMap = LoadCrops(world);
    Store(c_FixtureMap::Zone(1, 8, 8));
    c_Map* zone = Load("Zone1");
    c_SeedList* hoed = new c_SeedList();
    hoed->Init(3, 3);
    // The seed is handed to the cell and the test does not delete it. The list entry has to be
    // made separately.
    At(zone, 3, 3)->SetSeed(hoed);
    g_Game->AddSeed(hoed);
    c_SeedList* replaced = new c_SeedList();
    replaced->Init(4, 4);
    At(zone, 4, 4)->SetSeed(replaced);
    g_Game->AddSeed(replaced);
    At(zone, 4, 4)->SetSeed(nullptr);
    EXPECT_FALSE(Listed(replaced)) << "the crop field removed";
    ASSERT_TRUE(Listed(hoed));
    // The zone is about to be deleted, so the game must not be left with it as its current map.
    g_Game->m_CurrentMap = worldMap;
    delete zone;
    EXPECT_FALSE(Listed(hoed)) << "no seed of a deleted map stays listed";
    // A leftover entry would be a dangling pointer that this walk over the list would follow.
    EXPECT_TRUE(g_Game->ValidSeedData());
}

TEST_F(Seeds, AGrownSeedPutsItsPlantOnTheCellOnce)
{
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/items.plist");
    c_FixtureMap world("worldmap", 10, 10);
    c_Map* map = LoadCrops(world);
    map->ReloadTiles(false, true);
    c_Tile* cell = At(map, 3, 2);
    // No seed row was stored, so this is the empty seed that came with the crop field. The fields
    // below plant it by hand.
    c_SeedList* seed = cell->m_Seed;
    ASSERT_NE(nullptr, seed);
    seed->m_SeedID = 3104;
    seed->m_Plant = 3004;
    seed->m_NbSteps = 3;
    seed->m_PlantTimer = 600;
    // One second left of 600 over three steps is stage 2, the last, hence the 2 in the sprite
    // names.
    seed->StartGrowth(1, false);
    cell->update(0.1f);
    ASSERT_NE(nullptr, seed->m_Sprite);
    EXPECT_STREQ("seed_3004_2", seed->m_Sprite->m_ResourceName);
    ASSERT_NE(nullptr, seed->m_SecondLayer);
    EXPECT_STREQ("seed_3004_2_oy", seed->m_SecondLayer->m_ResourceName);
    // The two sprites hang under different parents, the cell's own sprite and the map's second
    // layer. Removing the cell's sprite would therefore not take the upper part along.
    EXPECT_EQ(cell->m_Sprite, seed->m_Sprite->getParent());
    EXPECT_EQ(map->m_Layer2Node, seed->m_SecondLayer->getParent());

    // Brings the time to 0; the plant itself appears only when the cell is updated next.
    seed->update(1.0f);
    cell->update(0.1f);
    ASSERT_NE(nullptr, cell->m_Object);
    EXPECT_EQ(3004, cell->m_Object->m_Definition->m_ID);
    EXPECT_EQ(2, cell->m_Object->m_Amount) << "wheat comes in twos";
    EXPECT_EQ(nullptr, seed->m_SecondLayer);
    EXPECT_TRUE(map->m_MustReloadTiles);
    c_MapObject* plant = cell->m_Object;
    cell->update(0.1f);
    EXPECT_EQ(plant, cell->m_Object) << "the plant standing there keeps it from growing again";
    // Harvested: nothing is shown any more.
    seed->m_ObjectTaken = 1;
    cell->update(0.1f);
    EXPECT_EQ(nullptr, seed->m_Sprite);
}
