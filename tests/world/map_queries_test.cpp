/*
 * Checks what a loaded c_Map answers about its cells: where a spawn may go, what counts as shore,
 * where treasure lies, whether the balloon can fly, what fish bites and how an entrance is named.
 * The tests store and load a fixture map, change single cells or the global player, and compare
 * answers. Random numbers come through the shared source of eng::Random, replaced here by fixed or
 * seeded draws so that a search has a predictable result. The last test plays the same searches
 * twice, with and without kept results, and expects equal picks.
 */
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"

using test_support::c_FixtureMap;
using test_support::StatSentWith;
using test_support::StatsSent;

namespace
{
const int k_Branch = 3000;
const int k_Flint = 4201;

test_support::s_FixtureCell Ground(int id)
{
    test_support::s_FixtureCell cell;
    cell.id = id;
    return cell;
}

// Pins down random searches. Pick installs a constant draw and leaves it installed when it
// returns, so later calls in the same test still draw that number until another source is set.
class MapQueries : public WorldTest
{
protected:
    void TearDown() override
    {
        // The source outlives the fixture, so one left behind would feed its draws to the next
        // test.
        eng::Random::setSource(nullptr);
        WorldTest::TearDown();
    }

    // The cell a search picks when rand() gives that number.
    static bool Pick(c_Map* map, int draw, const std::vector<TileList>& tiles, bool inRectangle, int x1, int y1,
                     int x2, int y2, bool forMonster, int id, int& x, int& y)
    {
        eng::Random::setSource([draw] { return draw; });
        return map->FindRandomTile(tiles, x, y, inRectangle, x1, y1, x2, y2, forMonster, id);
    }
};
}

TEST_F(MapQueries, CandidatesAreTakenColumnByColumnAndOneIsDrawn)
{
    c_FixtureMap zone = c_FixtureMap::Zone(1, 20, 20, 0);
    c_Map* map = StoreAndLoad(zone);
    std::vector<TileList> none;
    int x = -1;
    int y = -1;
    // A free 3 x 3 rectangle: nine candidates, (10, 10), (10, 11), (10, 12), (11, 10) …
    ASSERT_TRUE(Pick(map, 4, none, true, 10, 10, 12, 12, false, k_Branch, x, y));
    // Column 10 takes indexes 0 to 2, (11, 10) is 3, and so draw 4 names (11, 11).
    EXPECT_EQ(11, x);
    EXPECT_EQ(11, y);
    ASSERT_TRUE(Pick(map, 5 + 9, none, true, 10, 10, 12, 12, false, k_Branch, x, y));
    EXPECT_EQ(11, x) << "the draw modulo the number of candidates";
    EXPECT_EQ(12, y);
    // A taken cell is no candidate: the ones after it move up.
    map->CreateNewObject(nullptr, FindObjectDefinition(4200), 10, 11, 1, 0, true);
    ASSERT_TRUE(Pick(map, 1, none, true, 10, 10, 12, 12, false, k_Branch, x, y));
    EXPECT_EQ(10, x);
    EXPECT_EQ(12, y);
    // Cells that no spawn takes.
    At(map, 11, 10)->m_NPC = reinterpret_cast<c_NPC*>(1);
    At(map, 11, 11)->m_NoObject = true;
    At(map, 11, 12)->m_Childs.m_VisualObjectID = 3010000;
    At(map, 12, 10)->m_Childs.m_DecorationID = 100000341;
    At(map, 12, 11)->m_TileID = 54;
    ASSERT_TRUE(Pick(map, 1, none, true, 10, 10, 12, 12, false, k_Branch, x, y));
    EXPECT_EQ(10, x) << "lava next to (12, 12) too";
    EXPECT_EQ(12, y);
    At(map, 11, 10)->m_NPC = nullptr;
    At(map, 11, 12)->m_Childs.m_VisualObjectID = -1;
    // A monster may stand by an object; a wall refuses it without a list.
    ASSERT_TRUE(Pick(map, 0, none, true, 9, 11, 9, 11, true, 1, x, y));
    // The same single cell is asked four times, so the answer turns on what changed in between:
    // the wall refuses it, a list naming that wall admits it again, and m_NoMonster refuses it in
    // spite of the list.
    At(map, 9, 11)->m_Childs.m_WallID = 201;
    EXPECT_FALSE(Pick(map, 0, none, true, 9, 11, 9, 11, true, 1, x, y));
    ASSERT_TRUE(Pick(map, 0, {TileList{201, -1}}, true, 9, 11, 9, 11, true, 1, x, y));
    At(map, 9, 11)->m_NoMonster = true;
    EXPECT_FALSE(Pick(map, 0, {TileList{201, -1}}, true, 9, 11, 9, 11, true, 1, x, y));
}

TEST_F(MapQueries, WhatStandsAroundACellDecidesByTheObjectsSize)
{
    c_Map* map = StoreAndLoad(c_FixtureMap::Zone(1, 30, 12, 0));
    auto place = [map](int object, int x, int y) { map->CreateNewObject(nullptr, FindObjectDefinition(object), x, y, 1, 0, true); };
    place(4200, 3, 5);   // a stone: one tile wide
    place(3012, 9, 5);   // the big tree: two tiles wide, its crown above
    At(map, 16, 5)->m_Childs.m_DecorationID = 100000341;
    At(map, 21, 3)->m_Childs.m_WallID = 201;
    place(4200, 26, 4);
    map->CreateTileLayer2(27, 8, 100000201);
    // Each case searches a rectangle of one cell, so the result says whether that very cell is
    // accepted. The branch at (10, 6) touches the tree at (9, 5) by a corner and is refused; at
    // (11, 4) it is two columns off and passes. For the wide 3012 a wall or upper cell counts up
    // to two cells away: the wall at (21, 3) bars row 5 but not row 6, and the upper cell at (27,
    // 8) bars (25, 10).
    const struct
    {
        int object;
        int x;
        int y;
        bool accepted;
        const char* why;
    } cases[] = {{k_Branch, 4, 5, true, "a small object beside a small one"},
                 {k_Branch, 10, 6, false, "a small object beside a wide one"},
                 {k_Branch, 11, 4, true, "two cells from the wide one"},
                 {3012, 4, 6, false, "a wide object beside any object"},
                 {3012, 17, 6, false, "a wide object beside a decoration"},
                 {3012, 18, 5, true, "two cells from the decoration"},
                 {3012, 21, 5, false, "a wall in the 5 x 5 square"},
                 {3012, 21, 6, true, "three rows from the wall"},
                 {3015, 26, 5, false, "an upper half over an object"},
                 {3011, 27, 9, false, "a tall object under an upper cell"},
                 {k_Branch, 27, 9, true, "a small object under it"},
                 {3012, 25, 10, false, "an upper cell in the 5 x 5 square"}};
    for (const auto& check : cases)
    {
        int x = 0;
        int y = 0;
        EXPECT_EQ(check.accepted, Pick(map, 0, {}, true, check.x, check.y, check.x, check.y, false, check.object, x, y))
            << check.why;
    }
}

TEST_F(MapQueries, TheAllowedGroundsDecide)
{
    c_FixtureMap zone = c_FixtureMap::Zone(1, 12, 12, 0);
    // In search order the dirt cells are (2, 2), (2, 3), (3, 2) and (3, 3), so draw 3 gives (3, 3)
    // out of a rectangle of 25 cells.
    zone.Rows(2, 2, {"22", "22"}, {{'2', Ground(2)}});
    c_Map* map = StoreAndLoad(zone);
    int x = 0;
    int y = 0;
    std::vector<TileList> dirt = {TileList{2, -1}};
    ASSERT_TRUE(Pick(map, 3, dirt, true, 1, 1, 5, 5, false, k_Branch, x, y));
    EXPECT_EQ(3, x);
    EXPECT_EQ(3, y) << "the fourth of the four dirt cells";
    // A wall entry: only cells with that wall.
    At(map, 8, 8)->m_Childs.m_WallID = 201;
    // With inRectangle false the zero corners do not confine the search, which finds the one
    // walled cell at (8, 8).
    ASSERT_TRUE(Pick(map, 0, {TileList{201, -1}}, false, 0, 0, 0, 0, true, 1, x, y));
    EXPECT_EQ(8, x);
    EXPECT_EQ(8, y);
}

TEST_F(MapQueries, OnTheOverworldTheRespawnPointKeepsSpawnsAwayButFlint)
{
    c_FixtureMap world("worldmap", 30, 30);
    world.m_MapInfoAttributes = " RespawnX=\"15\" RespawnY=\"15\"";
    c_Map* map = StoreAndLoad(world);
    std::vector<TileList> none;
    int x = 0;
    int y = 0;
    // The rectangle reaches two cells each way from (15, 15), and a branch is refused in the whole
    // of it, corners included.
    EXPECT_FALSE(Pick(map, 0, none, true, 13, 13, 17, 17, false, k_Branch, x, y));
    // Flint may lie next to it: 24 candidates, never the point itself.
    for (int draw = 0; draw < 24; ++draw)
    {
        ASSERT_TRUE(Pick(map, draw, none, true, 13, 13, 17, 17, false, k_Flint, x, y));
        EXPECT_FALSE(x == 15 && y == 15);
    }
    // 25 cells less the respawn point leave 24 candidates, so draw 24 is index 0. Were the point a
    // candidate too, the same draw would give (17, 17).
    ASSERT_TRUE(Pick(map, 24, none, true, 13, 13, 17, 17, false, k_Flint, x, y));
    EXPECT_EQ(13, x) << "24 wraps to the first";
    EXPECT_EQ(13, y);
}

TEST_F(MapQueries, ImpossibleAreasAndTheBorderCaveAreReported)
{
    c_FixtureMap zone = c_FixtureMap::Zone(1, 12, 12, 0);
    zone.m_TemplateID = 200002;
    c_Map* map = StoreAndLoad(zone);
    int x = 0;
    int y = 0;
    // Here x2 lies left of x1, and the next call reaches column 2000 on a map 12 wide. Each gives
    // false and one report.
    EXPECT_FALSE(map->FindRandomTile({}, x, y, true, 5, 5, 2, 8, true, 1));
    EXPECT_FALSE(map->FindRandomTile({}, x, y, true, 0, 0, 2000, 8, true, 1));
    EXPECT_EQ(2, StatsSent("FindRandomLoopInfinite"));
    // A monster drawn at the border columns is refused and counted.
    EXPECT_FALSE(Pick(map, 0, {}, true, 3, 3, 9, 9, true, 1, x, y));
    // Draw 0 took the first candidate, (3, 3). The border check follows the draw and ends the
    // search: (7, 3) in the same rectangle would have passed, yet no second draw is made.
    EXPECT_TRUE(StatSentWith("MonsterAtBorder", "LoadingMobWrongX_X_3_Y_3_Monster_1"));
    EXPECT_TRUE(Pick(map, 0, {}, true, 7, 3, 9, 9, true, 1, x, y));
}

TEST_F(MapQueries, ShoreLandLiesNextToDeepWater)
{
    c_FixtureMap zone = c_FixtureMap::Zone(1, 10, 6, 0);
    zone.Rows(0, 0, {"..5...4...", "..........", "...x......"},
              {{'5', Ground(5)}, {'4', Ground(4)},
               {'x', Ground(52)}});
    zone.Cell(3, 1).id = 5;
    c_Map* map = StoreAndLoad(zone);
    // Neighbours count diagonally: (4, 2) is shore because of the 5 at (3, 1). The cell (2, 0) is
    // itself a 5, (3, 2) holds 52 and is refused though a 5 lies right above it, and (6, 1) lies
    // below a 4, which does not count. A position off the map, (-1, 0), gives false.
    const struct
    {
        int x;
        int y;
        bool shore;
    } cases[] = {{1, 0, true},  {2, 1, true},  {3, 2, false}, {2, 0, false},
                 {6, 1, false}, {9, 5, false}, {-1, 0, false}, {4, 2, true}};
    for (const auto& cell : cases)
        EXPECT_EQ(cell.shore, map->MustHaveBeachTile(cell.x, cell.y)) << cell.x << ", " << cell.y;
}

TEST_F(MapQueries, RegionLevelsRiseFromTheCentreToTheCorners)
{
    c_Map* map = StoreAndLoad(c_FixtureMap("worldmap", 168, 168));
    EXPECT_EQ(1, map->CalculateRegionLevel(84, 84));
    EXPECT_EQ(8, map->CalculateRegionLevel(0, 0));
    EXPECT_EQ(8, map->CalculateRegionLevel(167, 167));
}

TEST_F(MapQueries, ATreasureLiesOnPlainGroundNearLandmarks)
{
    c_Map* small = StoreAndLoad(c_FixtureMap::Zone(1, 10, 10, 0));
    // Both start at 9 so that the zero sum below shows them overwritten; (0, 0) is the answer for
    // no place.
    int x = 9;
    int y = 9;
    small->GetTreasureMapLocation(3, x, y, 0);
    EXPECT_EQ(0, x + y);
    EXPECT_EQ(1, StatsSent("ProblemNoPlaceForTreasureMap"));
    delete small;
    g_Game->m_CurrentMap = nullptr;

    // Ground 0 everywhere, two walls in one spot: only the cells near them qualify.
    c_FixtureMap world("worldmap", 40, 40);
    world.Cell(10, 20).wall = 201;
    world.Cell(11, 20).wall = 201;
    c_Map* map = StoreAndLoad(world);
    // Forty draws sample the accepted cells, which must lie in columns 5 to 15 and rows 18 to 22.
    // x is asserted against 0 first, because 0 means that no place was found.
    for (int draw = 0; draw < 40; ++draw)
    {
        eng::Random::setSource([draw] { return draw; });
        map->GetTreasureMapLocation(8, x, y, 1);
        ASSERT_NE(0, x);
        EXPECT_LE(std::abs(x - 10), 5);
        EXPECT_LE(std::abs(y - 20), 2);
        EXPECT_FALSE(y == 20 && (x == 10 || x == 11)) << "not on a wall";
    }
    // Too easy a level for the far region: nothing.
    map->GetTreasureMapLocation(1, x, y, 0);
    EXPECT_EQ(0, x);
}

TEST_F(MapQueries, TheBalloonTakesOffBelowRowFourAndLandsOnFreeGround)
{
    // CanUseBalloon judges two things, depending on m_IsInBalloon: taking off from where the
    // player stands, or landing two rows below.
    c_FixtureMap world("worldmap", 20, 20);
    world.Cell(5, 12).id = 5;
    c_Map* map = StoreAndLoad(world);
    g_Player->SetPlayerPosX(5);
    g_Player->SetPlayerPosY(4);
    EXPECT_FALSE(map->CanUseBalloon());
    g_Player->SetPlayerPosY(5);
    EXPECT_TRUE(map->CanUseBalloon());
    // The monster lives on this test's stack, so the tile must let go of it before the test ends.
    c_MapMonster monster(nullptr);
    At(map, 6, 6)->m_Monster = &monster;
    EXPECT_FALSE(map->CanUseBalloon()) << "a monster next to the player";
    At(map, 6, 6)->m_Monster = nullptr;
    g_Player->m_IsForcedMoving = true;
    EXPECT_FALSE(map->CanUseBalloon());
    g_Player->m_IsForcedMoving = false;

    g_GamePlayerData->m_IsInBalloon = true;
    EXPECT_TRUE(map->CanUseBalloon()) << "land two rows below";
    At(map, 5, 7)->m_Blocking = true;
    EXPECT_FALSE(map->CanUseBalloon());
    // The landing cell is now (5, 12), the water. It is refused first as blocking and, once that
    // is cleared, for want of item 504 in the backpack.
    g_Player->SetPlayerPosY(10);
    EXPECT_FALSE(map->CanUseBalloon()) << "our water blocks";
    At(map, 5, 12)->m_Blocking = false;
    EXPECT_FALSE(map->CanUseBalloon()) << "water, no boat";
    g_GamePlayerData->GetBackpack()->AddItem(504, 1, -1, -1, false);
    EXPECT_TRUE(map->CanUseBalloon());
}

TEST_F(MapQueries, FishingTakesTheFirstWaterAroundThePlayer)
{
    c_FixtureMap world("worldmap", 10, 10);
    world.Cell(4, 3).id = 4;
    // At the water used here the entries differ in what rules them out: 2835 asks for type 3, 4201
    // takes any water but needs rod 2813, and 4200 fits but bites at chance 50.
    world.m_MapInfoChildren = "<fish id=\"2835\" chance=\"100\" WaterType=\"3\" LowestFishingRod=\"0\"/>"
                              "<fish id=\"4201\" chance=\"100\" WaterType=\"-1\" LowestFishingRod=\"2813\"/>"
                              "<fish id=\"4200\" chance=\"50\" WaterType=\"2\" LowestFishingRod=\"0\"/>";
    c_Map* map = StoreAndLoad(world);
    ASSERT_EQ(3u, map->m_FishID.size());
    g_Player->SetPlayerPosX(4);
    g_Player->SetPlayerPosY(4);
    g_Player->m_Direction = 1;
    // A catch needs a draw below the chance, so 49 catches at 50 and 50 does not.
    eng::Random::setSource([] { return 49; });
    EXPECT_EQ(4200, map->FindFish()) << "the water above, though the player faces right";
    eng::Random::setSource([] { return 50; });
    EXPECT_EQ(-1, map->FindFish());
    // The draw is still 50, which fails 4200 but is below the 100 of 4201.
    g_GamePlayerData->m_CurrentItem = 2813;
    EXPECT_EQ(4201, map->FindFish()) << "a rod reaches the drop of any water";
}

TEST_F(MapQueries, ANewEntranceTakesTheNextZoneName)
{
    c_Map* map = StoreAndLoad(c_FixtureMap("worldmap", 10, 10));
    g_GameData->SetNextZoneIDName(7);
    map->GenerateEntrance(3, 3, 5, 6, 1, 40, 30, 2);
    c_Tile* door = At(map, 3, 3);
    EXPECT_TRUE(door->m_IsTransition);
    EXPECT_STREQ("Zone7", door->m_TransitionName);
    EXPECT_TRUE(door->m_TowardCave);
    EXPECT_EQ(40, door->m_TransitionSizeX);
    EXPECT_EQ(2, door->m_TransitionArtifact);
    EXPECT_EQ(8, g_GameData->GetNextZoneIDName());
    // Doors are stored in the MainInfo row, so a new door has to mark that row to be saved.
    EXPECT_TRUE(map->m_MainInfoDirty);
    // Column 30 is off the map, which is 10 wide, so there is no cell for a door, yet the number 8
    // is used up.
    map->GenerateEntrance(30, 3, 5, 6, 1, 40, 30, 2);
    EXPECT_EQ(9, g_GameData->GetNextZoneIDName()) << "counted before the cell is looked up";
}

// A spawn pass's searches keep what they learnt of the cells; with the cells
// changing under them (plain objects, wide and upper-part objects, objects
// taken away) they answer as searches that read every cell. Draws: a
// minstd_rand seeded 2024, the same for both runs.
TEST_F(MapQueries, KeptSearchesAnswerAsSearchesOfEveryCell)
{
    c_FixtureMap world("worldmap", 40, 30, 0);
    for (int y = 0; y < 30; ++y)
    {
        for (int x = 0; x < 40; ++x)
        {
            test_support::s_FixtureCell& cell = world.Cell(x, y);
            // Spreads the kinds of cell without chance: (2, 3) gives 23 % 23 = 0, a decoration,
            // and (4, 0) gives 28 % 23 = 5 with x divisible by 4, a wall.
            int pattern = (x * 7 + y * 3) % 23;
            if (pattern == 0)
                cell.deco = 100000341;
            else if (pattern == 5 && x % 4 == 0)
                cell.wall = 201;
            else if (pattern == 9)
                cell.id = 2;
            else if (pattern == 13 && y > 20)
                cell.id = 5;
            else if (pattern == 17 && x < 6)
                cell.id = 54;
            else if (pattern == 19)
                cell.layer2 = 100000201;
        }
    }
    Store(world);
    struct s_Kind
    {
        int id;
        bool forMonster;
    };
    // Flint may lie by the respawn point and a plank on a ground transition:
    // their kinds share nothing with the branch's, though their tiles may.
    const s_Kind kinds[] = {{k_Branch, false}, {3012, false}, {3015, false}, {4200, false},
                            {1, true},         {k_Flint, false}, {3002, false}};
    auto run = [&](bool keep) {
        c_Map* map = Load("worldmap");
        std::minstd_rand draws(2024);
        eng::Random::setSource([&draws] { return static_cast<int>(draws() & 0x7fffffff); });
        if (keep)
            map->KeepTileSearches();
        std::vector<int> picked;
        std::vector<std::pair<int, int>> placed;
        for (int i = 0; i < 400; ++i)
        {
            const s_Kind& kind = kinds[i % 7];
            c_ObjectList* definition = kind.forMonster ? nullptr : FindObjectDefinition(kind.id);
            const std::vector<TileList> none;
            const std::vector<TileList>& tiles = definition ? definition->m_TilePossible : none;
            // left is at most 29 and top at most 19, so with 9 added the rectangle stays inside 40
            // x 30. For i = 5 it runs from (5, 15) to (14, 24).
            int left = (i * 7) % 30;
            int top = (i * 11) % 20;
            int x = -1;
            int y = -1;
            bool found = map->FindRandomTile(tiles, x, y, i % 3 != 0, left, top, left + 9, top + 9, kind.forMonster,
                                             kind.id);
            // Packs a cell into one number, (12, 7) as 1207, unique while y stays below 100; -1
            // marks a failed search.
            picked.push_back(found ? x * 100 + y : -1);
            if (found && definition)
            {
                map->CreateNewObject(nullptr, definition, x, y, 1, 0, true);
                placed.emplace_back(x, y);
            }
            // Every 17th step frees the oldest placed cell, so kept results must also learn that a
            // taken cell may be free again.
            if (i % 17 == 16 && !placed.empty())
            {
                c_Tile* tile = At(map, placed.front().first, placed.front().second);
                tile->GiveUpObject();
                placed.erase(placed.begin());
            }
        }
        // Kept results and both game pointers are let go before the delete, so that the next run
        // starts without ties to this map.
        map->ForgetTileSearches();
        g_Game->m_CurrentMap = g_Game->m_WorldMap = nullptr;
        delete map;
        return picked;
    };
    std::vector<int> plain = run(false);
    std::vector<int> kept = run(true);
    EXPECT_EQ(plain, kept);
    EXPECT_GT(std::count(plain.begin(), plain.end(), -1), 0) << "some searches find nothing";
    // Over half of the 400 searches must succeed, or equal lists would prove little.
    EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](int cell) { return cell >= 0; }), 200);
}
