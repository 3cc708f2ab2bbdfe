#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "records/game_data.h"
#include "support/world_test.h"
#include "world/map.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
const int k_Tower = 7013000;
const int k_Door = 7013004;
const int k_Lobby = 300000;
const int k_Water1 = 4;
const int k_Water2 = 5;
const int k_Rubble = 25;  // a ground the tower never stands on

class InfernoTower : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The first candidate the search collects, seed-free.
        eng::Random::setSource([] { return 0; });
        // A world whose tower does not stand yet.
        g_GameData->m_InfernoTowerPlaced = false;
    }

    void TearDown() override
    {
        eng::Random::setSource(nullptr);
        WorldTest::TearDown();
    }

    // The doors of the map: (x, y) of every transition to the tower lobby.
    static std::vector<std::pair<int, int>> Doors(c_Map* map)
    {
        std::vector<std::pair<int, int>> doors;
        for (c_Tile* tile : map->m_Tiles)
            if (tile->m_IsTransition && tile->m_TransitionTemplateID == k_Lobby)
                doors.emplace_back(tile->m_PosX, tile->m_PosY);
        return doors;
    }

    c_Map* Reload()
    {
        delete g_Game->m_CurrentMap;
        g_Game->m_CurrentMap = nullptr;
        g_Game->m_WorldMap = nullptr;
        return Load("worldmap");
    }
};
}

TEST_F(InfernoTower, IsPlacedOnceWithItsDoor)
{
    g_GameData->SetNextZoneIDName(12);
    c_FixtureMap world("worldmap", 40, 40, 0);
    c_Map* map = StoreAndLoad(world);
    ASSERT_TRUE(g_GameData->m_InfernoTowerPlaced);
    // The first candidate: bottom-left cell (4, 12), the door one row up in the middle.
    std::vector<std::pair<int, int>> doors = {{5, 11}};
    ASSERT_EQ(doors, Doors(map));
    c_Tile* door = At(map, 5, 11);
    EXPECT_STREQ("Zone12", door->m_TransitionName);
    EXPECT_EQ(13, g_GameData->GetNextZoneIDName()) << "one door, one zone";
    EXPECT_EQ(15, door->m_LeadToX);
    EXPECT_EQ(21, door->m_LeadToY);
    EXPECT_EQ(30, door->m_TransitionSizeX);
    EXPECT_EQ(30, door->m_TransitionSizeY);
    EXPECT_EQ(0, door->m_TransitionMapLevel);
    EXPECT_EQ(-1, door->m_TransitionArtifact);
    EXPECT_FALSE(door->m_TowardCave);
    EXPECT_FALSE(door->m_TowardUpperLevel);
    EXPECT_FALSE(door->m_MustSpawnHeartChest);
    EXPECT_EQ(k_Door, door->m_Childs.m_WallID);
    EXPECT_TRUE(map->m_MainInfoDirty);
    for (auto cell : std::vector<std::pair<int, int>>{{5, 11}, {5, 12}, {5, 13}, {4, 12}, {6, 12}})
    {
        EXPECT_TRUE(At(map, cell.first, cell.second)->m_NoMonster) << cell.first << ", " << cell.second;
        EXPECT_TRUE(At(map, cell.first, cell.second)->m_NoObject) << cell.first << ", " << cell.second;
    }
    EXPECT_FALSE(At(map, 4, 13)->m_NoMonster);
    // The pieces: walls from the bottom row up, the roof on the second layer
    // but over the door.
    EXPECT_EQ(k_Tower, At(map, 4, 12)->m_Childs.m_WallID);
    EXPECT_EQ(k_Tower + 8, At(map, 6, 10)->m_Childs.m_WallID);
    EXPECT_TRUE(At(map, 4, 12)->m_Blocking);
    EXPECT_EQ(nullptr, map->GetTile2(5, 11));
    ASSERT_NE(nullptr, map->GetTile2(6, 10));
    EXPECT_EQ(k_Tower + 17, map->GetTile2(6, 10)->m_Childs.m_WallID);
    EXPECT_TRUE(map->GetTile2(6, 10)->m_FullTop);
    // A second load changes nothing.
    map->GenerateInfernoTower();
    EXPECT_EQ(doors, Doors(map));
    EXPECT_EQ(13, g_GameData->GetNextZoneIDName());
}

TEST_F(InfernoTower, AWorldWithoutPlaceKeepsTrying)
{
    c_FixtureMap world("worldmap", 40, 40, k_Rubble);
    c_Map* map = StoreAndLoad(world);
    EXPECT_FALSE(g_GameData->m_InfernoTowerPlaced);
    EXPECT_TRUE(Doors(map).empty());
    for (c_Tile* tile : map->m_Tiles)
        tile->m_TileID = 0;
    map->GenerateInfernoTower();
    EXPECT_TRUE(g_GameData->m_InfernoTowerPlaced);
    EXPECT_EQ(1u, Doors(map).size());
}

TEST_F(InfernoTower, WaterAndTransitionsRuleCandidatesOut)
{
    const struct
    {
        const char* name;
        int x;
        int y;
        bool transition;
        std::pair<int, int> door;
    } cases[] = {
        // Inland water in the tested area of the first candidates of column 4.
        {"inland water", 3, 12, false, {5, 14}},
        // A way to another map beside the tested area.
        {"transition beside", 2, 12, true, {5, 15}},
    };
    for (const auto& c : cases)
    {
        delete g_Game->m_CurrentMap;
        g_Game->m_CurrentMap = nullptr;
        g_Game->m_WorldMap = nullptr;
        g_GameData->m_InfernoTowerPlaced = false;
        c_FixtureMap world("worldmap", 40, 40, 0);
        if (c.transition)
            world.m_Transitions = "<transition name=\"Zone3\" x=\"2\" y=\"12\" TemplateID=\"1\"/>";
        else
            world.Cell(c.x, c.y).id = k_Water1;
        c_Map* map = StoreAndLoad(world);
        std::vector<std::pair<int, int>> doors = {c.door};
        EXPECT_EQ(doors, Doors(map)) << c.name;
    }
}

TEST_F(InfernoTower, DeepWaterBecomesGroundAndReachesTheSave)
{
    // Only one candidate: the patch of grass at columns 35 .. 39, rows 37 .. 41
    // of a 60 world. The tower stands in the first block; the clearing's last
    // row, 40, lies in the block below it.
    c_FixtureMap world("worldmap", 60, 60, k_Rubble);
    for (int x = 35; x <= 39; ++x)
        for (int y = 37; y <= 41; ++y)
            world.Cell(x, y).id = 0;
    world.Cell(37, 40).id = k_Water2;
    world.Cell(37, 38).id = k_Water2;
    c_Map* map = StoreAndLoad(world);
    ASSERT_TRUE(g_GameData->m_InfernoTowerPlaced);
    std::vector<std::pair<int, int>> doors = {{37, 38}};
    ASSERT_EQ(doors, Doors(map));
    for (auto cell : std::vector<std::pair<int, int>>{{37, 40}, {37, 38}})
    {
        c_Tile* tile = At(map, cell.first, cell.second);
        EXPECT_EQ(0, tile->m_TileID);
        EXPECT_EQ(TileType_Ground, tile->m_Kind);
    }
    EXPECT_NE(0, map->m_BlockDirty[2]) << "the block of the cleared row 40";
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    ASSERT_TRUE(map->SaveMap());
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    map = Reload();
    EXPECT_EQ(doors, Doors(map));
    EXPECT_EQ(0, At(map, 37, 40)->m_TileID) << "the cleared water came back as ground";
    EXPECT_EQ(k_Door, At(map, 37, 38)->m_Childs.m_WallID);
    EXPECT_NE(nullptr, map->GetTile2(36, 37));
    EXPECT_TRUE(At(map, 37, 39)->m_NoObject);
}
