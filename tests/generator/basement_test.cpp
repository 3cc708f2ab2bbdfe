// The castle basement: its rooms and the way up, the lever room, the monster
// door, the spike rooms checked on the levers' own tile lists, and the final
// basement's stairs.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "population_fixture.h"
#include "support/interior_layouts.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
// Template IDs given to the door. Both lead to the same levers and condition, and only the final
// basement adds an entrance.
const int k_CastleBasement = 18;
const int k_FinalBasement = 21;
// Decoration tiles of the spikes in their two states. A raised spike blocks the way.
const int k_Lowered = 110000070;
const int k_Raised = 110000072;

using CellSet = std::set<std::pair<int, int>>;

// Generates a basement behind a made-up door and gives the tests its tile layers, levers,
// conditions and entrances through m_Gen.
class CastleBasement : public PopulationTest
{
protected:
    void Enter(int templateID, unsigned int seed)
    {
        // The seed is set before anything is built, so that a test gets the same layout each time
        // it names the same number.
        eng::Random::seed(seed);
        test_support::MakeCurrentMap("Zone7", 200000, 0);
        test_support::s_DoorFields fields;
        fields.templateID = templateID;
        fields.sizeX = 18;
        fields.sizeY = 71;
        fields.leadToX = 3;
        fields.leadToY = 65;
        fields.mapLevel = 3;
        fields.artifact = 8008;
        c_Tile* door = test_support::MakeDoor(10, 6, fields);
        ASSERT_TRUE(test_support::BeginInteriorCanvas(m_Gen, door));
        // The counters are set back on each call, so the IDs are known even when a test enters
        // twice: levers from 100, the condition 40 and the zone name 30.
        g_GameData->SetNextLeverID(100);
        g_GameData->SetNextMonsterConditionID(40);
        g_GameData->SetNextZoneIDName(30);
        m_Gen.GenerateCastleBasement();
    }

    // First tile of the door object. The tests count from it: T and T + 3 are the lower and upper
    // half of the closed door, T + 7 the upper half of the open one.
    int DoorTiles() { return FindObjectDefinition(6145)->m_Tiles; }
};

// Turns a tile list into text such as "110000065@3,46 ", so that one comparison covers order and
// length too, and a failure prints both lists.
std::string Tiles(const std::vector<s_GenerateLeverTile>& tiles)
{
    std::string text;
    for (const s_GenerateLeverTile& tile : tiles)
        text += std::to_string(tile.TemplateID) + "@" + std::to_string(tile.PosX) + "," + std::to_string(tile.PosY) +
                " ";
    return text;
}
}

TEST_F(CastleBasement, TwentyLeversOneConditionAndStairsOnlyInTheFinalBasement)
{
    for (int templ : {k_CastleBasement, k_FinalBasement})
    {
        Enter(templ, 3);
        std::string label = "template " + std::to_string(templ);
        ASSERT_EQ(20u, m_Gen.m_Levers.size()) << label;
        for (size_t i = 0; i < 20; i++)
            EXPECT_EQ(100 + (int)i, m_Gen.m_Levers[i].ID) << label;
        EXPECT_EQ(120, g_GameData->GetNextLeverID()) << label;
        EXPECT_EQ(41, g_GameData->GetNextMonsterConditionID()) << label;
        ASSERT_EQ(1u, m_Gen.m_MonstersConditions.size()) << label;
        const s_GenerateMonstersCondition& condition = m_Gen.m_MonstersConditions[0];
        // The last lever, ID 119, has no place on the map (-1, -1). It is worked by the monster
        // condition, whose ActionID names it and whose rectangle spans the monster room.
        const s_GenerateLever& door = m_Gen.m_Levers.back();
        EXPECT_EQ(40, condition.ID) << label;
        EXPECT_EQ(door.ID, condition.ActionID) << label;
        EXPECT_EQ(0, condition.ActionType) << label;
        EXPECT_TRUE(condition.TopLeftX == 3 && condition.TopLeftY == 47 && condition.BottomRightX == 10 &&
                    condition.BottomRightY == 53)
            << label;
        EXPECT_TRUE(door.PosX == -1 && door.PosY == -1 && door.TileOn == 110000065 && door.TileOff == 110000065)
            << label;
        int T = DoorTiles();
        EXPECT_EQ(Tiles({{110000065, 3, 46}, {T + 7, 3, 45}}), Tiles(door.TilesOn)) << label;
        EXPECT_EQ(Tiles({{T, 3, 46}, {T + 3, 3, 45}}), Tiles(door.TilesOff)) << label;
        if (templ == k_CastleBasement)
        {
            EXPECT_TRUE(m_Gen.m_Entrances.empty()) << label;
            EXPECT_EQ(-1, Wall(8, 6)) << label;
            continue;
        }
        ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << label;
        const s_Entrances& stairs = m_Gen.m_Entrances[0];
        EXPECT_EQ(110000002, Wall(8, 6));
        EXPECT_TRUE(stairs.x == 8 && stairs.y == 6 && stairs.leadToX == 9 && stairs.leadToY == 14);
        EXPECT_TRUE(stairs.SizeX == 19 && stairs.SizeY == 24 && stairs.TemplateID == 150040);
        // Level and artifact are handed on from the door that led here, and the name takes number
        // 30 from the zone counter, which moves on to 31.
        EXPECT_TRUE(stairs.MapLevel == 3 && stairs.Artifact == 8008 && stairs.Lit == 0);
        EXPECT_STREQ("Zone30", stairs.name);
        EXPECT_EQ(31, g_GameData->GetNextZoneIDName());
    }
}

TEST_F(CastleBasement, OnlyTheFifthWallLeverOpensTheDoor)
{
    Enter(k_CastleBasement, 4);
    int T = DoorTiles();
    for (int i = 0; i < 7; i++)
    {
        const s_GenerateLever& lever = m_Gen.m_Levers[i];
        int x = 4 + i;
        EXPECT_TRUE(lever.PosX == x && lever.PosY == 27 && lever.Repeat == 0 && lever.ObjectRequired == -1) << x;
        EXPECT_TRUE(lever.TileOn == 103000915 && lever.TileOff == 103000917) << x;
        EXPECT_EQ(103000917, Deco(x, 27)) << x;
        // The levers stand at x 4 to 10, so the fifth, index 4, is at x 8. The others only play
        // the "wrong" sound and change no tiles.
        if (x != 8)
        {
            EXPECT_STREQ("wrong", lever.Sound) << x;
            EXPECT_TRUE(lever.TilesOn.empty() && lever.TilesOff.empty()) << x;
            continue;
        }
        EXPECT_STREQ("sound_push_button", lever.Sound);
        EXPECT_EQ(Tiles({{110000065, 3, 26}, {T + 7, 3, 25}}), Tiles(lever.TilesOn));
        EXPECT_EQ(Tiles({{T, 3, 26}, {T + 3, 3, 25}}), Tiles(lever.TilesOff));
    }
    // The two doors stand closed on their passages.
    EXPECT_EQ(T, Deco(3, 26));
    EXPECT_EQ(T + 3, Deco(3, 25));
    EXPECT_EQ(T, Deco(3, 46));
    EXPECT_EQ(T + 3, Deco(3, 45));
}

TEST_F(CastleBasement, EachSpikeRoomIsCrossedInExactlyOneLeverCombination)
{
    // Seeds 1 to 6 (srand).
    for (unsigned int seed = 1; seed <= 6; seed++)
    {
        Enter(k_CastleBasement, seed);
        for (int k : {0, 2, 4})
        {
            // Rooms lie ten rows apart from row 18, so the spike rooms start at rows 18, 38 and
            // 58. Rooms 1 and 3, at 28 and 48, are the lever room and the monster room.
            int R = 18 + 10 * k;
            std::string label = "seed " + std::to_string(seed) + " room " + std::to_string(k);
            for (int x = 6; x <= 9; x++)
                EXPECT_EQ(k_Raised, Deco(x, R + 5)) << label;
            // The levers carry no room number, so those of a room are picked by their column and
            // rows. The wall levers and the door's hidden lever do not match.
            for (const s_GenerateLever& lever : m_Gen.m_Levers)
                if (lever.PosX == 4 && lever.PosY >= R && lever.PosY <= R + 4)
                {
                    EXPECT_EQ(1, lever.Repeat) << label;
                    EXPECT_EQ(110000076, Deco(4, lever.PosY)) << label;
                }
            EXPECT_EQ(1, test_support::SpikeCrossings(m_Gen, R)) << label;
        }
    }
    // The lever and monster rooms have no spikes.
    for (int y : {28, 33, 48, 53})
        for (int x = 6; x <= 9; x++)
            EXPECT_TRUE(Deco(x, y) != k_Raised && Deco(x, y) != k_Lowered) << x << "," << y;
}

TEST_F(CastleBasement, OneWayLeadsFromTheEntryThroughEveryRoomToTheHall)
{
    Enter(k_CastleBasement, 2);
    // The walk starts at 3, 65, the cell where the entrance door puts the player.
    CellSet reach = test_support::OpenReach(m_Gen, 3, 65);
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(reach.count({3, 18 + 10 * i}) && reach.count({10, 23 + 10 * i})) << "room " << i;
    EXPECT_TRUE(reach.count({8, 6}) && reach.count({6, 5}) && reach.count({10, 9}));
    int open = Count(m_Gen.m_Wall, -1);
    // Equal totals mean that no open cell is cut off from the entry.
    EXPECT_EQ(open, (int)reach.size());
    for (int y = 0; y < 71; y++)
        for (int x = 0; x < 18; x++)
        {
            if (Wall(x, y) == -1)
            {
                // Open cells must keep clear of the canvas edges, or the basement would lack an
                // outer wall.
                EXPECT_TRUE(x >= 3 && x <= 13 && y >= 5 && y <= 65) << x << "," << y;
            }
        }
    // Both door passages, the door's two cells and one more on either side, must be barred to
    // monsters.
    for (int y : {24, 25, 26, 27, 44, 45, 46, 47})
        EXPECT_EQ(1, m_Gen.m_NoMonster[m_Gen.Index(3, y)]) << y;
}
