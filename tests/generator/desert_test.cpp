// The desert temple: the maze joins every room, lever doors by wall kind,
// and stairs and chests by the door.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "population_fixture.h"
#include "support/interior_layouts.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
const int k_DesertTower = 13;  // TileEmpty 301
const int k_LowDesertTower = 6002;  // TileEmpty 494
const int k_FinalDesert = 20;

class DesertTempleRooms : public PopulationTest
{
protected:
    void Enter(int templateID, unsigned int seed, int artifact = -1, int floor = 0)
    {
        eng::Random::seed(seed);
        test_support::MakeCurrentMap(floor == 0 ? "worldmap" : "Zone4", floor == 0 ? 0 : 150000, floor);
        test_support::s_DoorFields fields;
        fields.templateID = templateID;
        fields.sizeX = 37;
        fields.sizeY = 95;
        fields.leadToX = 18;
        fields.leadToY = 89;
        fields.mapLevel = 5;
        fields.artifact = artifact;
        c_Tile* door = test_support::MakeDoor(10, 6, fields);
        ASSERT_TRUE(test_support::BeginInteriorCanvas(m_Gen, door));
        m_Chests = g_GameData->GetChestList().size();
        m_Gen.GenerateDesertTemple();
    }

    bool Open(int x, int y) { return Wall(x, y) == -1; }

    // A room's open doorways and lever doors, read from the walls.
    int Links(int u, int r)
    {
        int row = 23 + 12 * r;
        int column = 7 + 11 * u;
        return (u <= 1 && Open(12, row)) + (u >= 1 && Open(23, row)) + (r <= 4 && Open(column, 28 + 12 * r)) +
               (r >= 1 && Open(column, 28 + 12 * (r - 1)));
    }

    int Chests() const { return (int)(g_GameData->GetChestList().size() - m_Chests); }

    size_t m_Chests = 0;
};
}

TEST_F(DesertTempleRooms, MazeJoinsEveryRoomAndTheHallWithALeverAtEachDoor)
{
    int T = FindObjectDefinition(6088)->m_Tiles;
    // Seeds 1 to 30 (srand).
    for (unsigned int seed = 1; seed <= 30; seed++)
    {
        Enter(k_DesertTower, seed);
        std::string label = "seed " + std::to_string(seed);
        auto reach = test_support::OpenReach(m_Gen, 18, 89);
        for (int u = 0; u < 3; u++)
            for (int r = 0; r < 6; r++)
            {
                EXPECT_TRUE(reach.count({3 + 11 * u, 19 + 12 * r})) << label << " room " << u << "," << r;
                EXPECT_GE(Links(u, r), 1) << label;
            }
        EXPECT_TRUE(reach.count({14, 7}) && reach.count({22, 15})) << label;
        EXPECT_EQ(Count(m_Gen.m_Wall, -1), (int)reach.size()) << label;
        // A lever beside each door, and the door closed.
        int doors = 0;
        for (int u = 0; u < 3; u++)
            for (int r = 0; r < 5; r++)
                doors += Open(7 + 11 * u, 28 + 12 * r);
        ASSERT_EQ((size_t)doors + 1, m_Gen.m_Levers.size()) << label;
        std::set<int> ids;
        for (const s_GenerateLever& lever : m_Gen.m_Levers)
        {
            ids.insert(lever.ID);
            int x = lever.PosX - 1;
            int d = lever.PosY;
            EXPECT_EQ(103000917, Deco(lever.PosX, d)) << label;
            // The player faces it from the open cell below it.
            EXPECT_TRUE(reach.count({lever.PosX, d + 1})) << label;
            EXPECT_EQ(T, Deco(x, d)) << label;
            EXPECT_EQ(T + 3, Deco(x, d - 1)) << label;
            ASSERT_EQ(2u, lever.TilesOn.size()) << label;
            EXPECT_TRUE(lever.TilesOn[0].TemplateID == 110000065 && lever.TilesOn[0].PosX == x &&
                        lever.TilesOn[0].PosY == d)
                << label;
            EXPECT_TRUE(lever.TilesOff[1].TemplateID == T + 3 && lever.TilesOff[1].PosY == d - 1) << label;
        }
        EXPECT_EQ(m_Gen.m_Levers.size(), ids.size()) << label;
    }
}

TEST_F(DesertTempleRooms, WallsOf494PutEveryLeverDoorOneRowLower)
{
    for (unsigned int seed : {2u, 9u})
    {
        Enter(k_DesertTower, seed);
        std::vector<s_GenerateLever> plain = m_Gen.m_Levers;
        Enter(k_LowDesertTower, seed);
        ASSERT_EQ(plain.size(), m_Gen.m_Levers.size()) << seed;
        for (size_t i = 0; i < plain.size(); i++)
        {
            EXPECT_EQ(plain[i].PosX, m_Gen.m_Levers[i].PosX) << seed;
            EXPECT_EQ(plain[i].PosY + 1, m_Gen.m_Levers[i].PosY) << seed;
        }
        EXPECT_EQ(18, m_Gen.m_Levers.back().PosY) << seed;
        EXPECT_EQ(17, plain.back().PosY) << seed;
    }
}

TEST_F(DesertTempleRooms, StairsAndChestsFollowTheDoor)
{
    struct
    {
        const char* label;
        int templ;
        int artifact;
        int floor;
        int stairsTemplate;  // 0 none, -1 a deep desert labyrinth
        bool chests;
    } cases[] = {
        {"desert tower, no artifact", k_DesertTower, -1, 0, 0, true},
        {"desert tower, final artifact", k_DesertTower, 8008, 0, 0, false},
        {"desert tower, artifact, top floor", k_DesertTower, 8003, 0, -1, false},
        {"desert tower, artifact, deeper floor", k_DesertTower, 8003, 2, 0, false},
        {"final desert, no artifact", k_FinalDesert, -1, 0, 150020, false},
        {"final desert, artifact, top floor", k_FinalDesert, 8003, 0, -1, false},
    };
    for (const auto& c : cases)
    {
        int chests = 0;
        // Seeds 1 to 8 (srand).
        for (unsigned int seed = 1; seed <= 8; seed++)
        {
            Enter(c.templ, seed, c.artifact, c.floor);
            chests += Chests();
            for (int u = 0; u < 3; u++)
                for (int r = 0; r < 6; r++)
                {
                    int chest = Deco(7 + 11 * u, 18 + 12 * r);
                    if (chest == 4013000 || chest == 4015000)
                    {
                        EXPECT_TRUE(Links(u, r) == 1 && !(u == 1 && r == 0)) << c.label;
                    }
                }
            if (c.stairsTemplate == 0)
            {
                EXPECT_TRUE(m_Gen.m_Entrances.empty()) << c.label;
                EXPECT_EQ(-1, Wall(18, 10)) << c.label;
                continue;
            }
            ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << c.label;
            const s_Entrances& stairs = m_Gen.m_Entrances[0];
            EXPECT_EQ(110000002, Wall(18, 10)) << c.label;
            EXPECT_TRUE(stairs.x == 18 && stairs.y == 10 && stairs.MapLevel == 5 && stairs.Artifact == c.artifact)
                << c.label;
            EXPECT_TRUE(stairs.leadToX >= 6 && stairs.leadToX < stairs.SizeX - 6) << c.label;
            EXPECT_TRUE(stairs.leadToY >= 8 && stairs.leadToY < stairs.SizeY / 2 - 12) << c.label;
            if (c.stairsTemplate > 0)
            {
                EXPECT_EQ(c.stairsTemplate, stairs.TemplateID) << c.label;
                EXPECT_TRUE(stairs.SizeX == 65 && stairs.SizeY == 65) << c.label;
                continue;
            }
            const c_MapTemplate* next = g_Game->GetMapTemplate(stairs.TemplateID);
            ASSERT_TRUE(next) << c.label;
            EXPECT_TRUE(next->m_Type == MapTemplateType_DesertLabyrinth && next->m_Deep && next->m_Level == 5)
                << c.label;
            EXPECT_EQ(g_Game->GetMapTemplate(c.templ)->m_TileWall, next->m_TileWall) << c.label;
            EXPECT_TRUE(stairs.SizeX >= 40 && stairs.SizeX <= 50 && stairs.SizeY >= 60 && stairs.SizeY <= 65)
                << c.label;
        }
        EXPECT_EQ(c.chests, chests > 0) << c.label;
    }
}

TEST(DesertMaze, RoomsLinkedOnlyToEachOtherAreJoinedToTheRest)
{
    // The walk went up column 0; the completion joined the middle and right
    // rooms of rows 1 to 4 among themselves alone.
    s_DesertMaze maze;
    maze.doorway[5][0] = maze.doorway[5][1] = maze.doorway[0][0] = true;
    for (int r = 0; r < 5; r++)
        maze.leverDoor[0][r] = true;
    maze.leverDoor[1][1] = maze.leverDoor[1][2] = maze.leverDoor[1][3] = true;
    maze.doorway[2][1] = maze.doorway[1][1] = true;
    maze.leverDoor[2][0] = maze.leverDoor[2][2] = maze.leverDoor[2][3] = true;
    bool reached[3][6];
    maze.Reached(reached);
    EXPECT_FALSE(reached[1][1]);
    EXPECT_FALSE(reached[2][0]);
    s_DesertMaze joined = maze;
    joined.Connect();
    joined.Reached(reached);
    for (int u = 0; u < 3; u++)
        for (int r = 0; r < 6; r++)
            EXPECT_TRUE(reached[u][r]) << u << "," << r;
    // A maze already joined is left alone.
    s_DesertMaze again = joined;
    again.Connect();
    EXPECT_EQ(0, memcmp(&again, &joined, sizeof(joined)));
}
