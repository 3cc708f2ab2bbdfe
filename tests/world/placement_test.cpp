/*
 * Loads small 20 x 20 maps and checks where a held object may be placed, what the preview shows
 * and where an item may be dropped. Most tests pick a cell and facing with Stand, then compare the
 * answer of CanPlaceItem with the expected one. Map, player and object definitions are shared
 * through globals, so Stand has to precede the placement query it is meant for, and an altered
 * definition has to be put back.
 */
#include <string>
#include <vector>

#include "engine/image.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

using test_support::c_FixtureMap;
using test_support::StatsSent;

namespace
{
const int k_Table = 3010;
const int k_Stall = 3013;  // 3 x 2, rotates, a roof on its upper row
const int k_Torch = 3016;  // 1 x 1, nothing on the second layer
const int k_WallPiece = 500;
const int k_Bridge = 501;
const int k_Water1 = 4;

class Placement : public WorldTest
{
protected:
    c_Map* World(int size = 20)
    {
        c_FixtureMap world("worldmap", size, size, 0);
        return StoreAndLoad(world);
    }

    c_Map* SubMap(int templateId)
    {
        c_FixtureMap zone = c_FixtureMap::Zone(1, 20, 20, 2);
        zone.m_TemplateID = templateId;
        return StoreAndLoad(zone);
    }

    // Writes the fields directly, so no walking rules apply and a test may even put the player on
    // water. Directions are 0 up, 1 right, 2 down and 3 left; rows grow downwards.
    static void Stand(int x, int y, int direction)
    {
        g_Player->m_PosX = x;
        g_Player->m_PosY = y;
        g_Player->m_Direction = direction;
    }

    // Looks the definition up on each call, so a changed m_Tiles counts from the next one.
    static bool Fits(c_Map* map, int item)
    {
        c_ObjectList* object = FindObjectDefinition(item);
        return map->CanPlaceItem(object, object->m_TilePossible, object->m_SizeX, object->m_SizeY);
    }

    // The torch only lends its definition and 1 x 1 size; the hand-made list decides, entry by
    // entry, at the one target tile.
    static bool FitsWith(c_Map* map, const std::vector<TileList>& tiles)
    {
        return map->CanPlaceItem(FindObjectDefinition(k_Torch), tiles, 1, 1);
    }

    static void Hold(int item)
    {
        g_GamePlayerData->GetBackpack()->AddItem(item, 1, -1, -1, false);
        g_GamePlayerData->m_CurrentItem = item;
    }
};
}

TEST_F(Placement, TheFootprintFollowsTheFacing)
{
    World();
    const struct
    {
        int item;
        int direction;
        // Leftmost column and lowest row expected. The stall is centred when facing up or down, so
        // from column 10 it covers 9 to 11; facing left it must end at column 9 and starts at 10 -
        // 3 = 7.
        int v;
        int w;
    } cases[] = {
        {k_Torch, 0, 10, 9},  {k_Torch, 1, 11, 10}, {k_Torch, 2, 10, 11}, {k_Torch, 3, 9, 10},
        // The stall's roof stands on its upper row: facing down it starts a row nearer.
        {k_Stall, 0, 9, 9},   {k_Stall, 1, 11, 10}, {k_Stall, 2, 9, 11},  {k_Stall, 3, 7, 10},
    };
    for (const auto& c : cases)
    {
        Stand(10, 10, c.direction);
        c_ObjectList* object = FindObjectDefinition(c.item);
        int v = 0;
        int w = 0;
        ASSERT_TRUE(g_Game->m_CurrentMap->PlacementFootprint(object, object->m_TilePossible, object->m_SizeX,
                                                             object->m_SizeY, v, w));
        EXPECT_EQ(c.v, v) << c.item << " facing " << c.direction;
        EXPECT_EQ(c.w, w) << c.item << " facing " << c.direction;
    }
}

TEST_F(Placement, TheMapsEdgesAndCentreRefuse)
{
    // The wall piece: one tile, nothing above it.
    c_Map* map = World();
    // The tile next to the player is tested. (18, 5) facing right aims at column 19, part of the
    // refused outer ring. (10, 13) facing up aims at (10, 12), too near the centre, while (10, 14)
    // aims at (10, 13) and fits.
    const struct
    {
        int x;
        int y;
        int direction;
        bool fits;
    } cases[] = {
        {5, 5, 0, true},   {1, 1, 0, false},  {18, 5, 1, false}, {5, 18, 2, false},
        {1, 5, 3, false},  {10, 13, 0, false}, {10, 14, 0, true}, {7, 10, 1, false},
    };
    for (const auto& c : cases)
    {
        Stand(c.x, c.y, c.direction);
        EXPECT_EQ(c.fits, Fits(map, k_WallPiece)) << c.x << ", " << c.y << " facing " << c.direction;
    }
    // The stall: its footprint reaches the ring on the left.
    Stand(3, 5, 3);
    // Facing left from column 3 the stall covers columns 0 to 2; from column 5 it covers 2 to 4.
    EXPECT_FALSE(Fits(map, k_Stall));
    Stand(5, 5, 3);
    EXPECT_TRUE(Fits(map, k_Stall));
    EXPECT_EQ(0, StatsSent("WouldnormallySendNULLTile"));
}

TEST_F(Placement, AnExitToTheWorldMapKeepsItsSurroundingsFree)
{
    c_Map* map = SubMap(1);
    // The exit lies right beside the target (5, 4): the table is refused there, the wall piece is
    // not.
    At(map, 6, 4)->SetTransition("worldmap", 5, 5, false, false, 0, 0, 0, 0, 0, false);
    Stand(5, 5, 0);
    EXPECT_FALSE(Fits(map, k_Table));
    EXPECT_TRUE(Fits(map, k_WallPiece)) << "the wall piece may close an exit";
    Stand(8, 5, 0);
    EXPECT_TRUE(Fits(map, k_Table));
    // Two rows above a sub-map's exit.
    At(map, 12, 6)->SetTransition("worldmap", 5, 5, false, false, 0, 0, 0, 0, 0, false);
    Stand(12, 5, 0);
    EXPECT_FALSE(Fits(map, k_WallPiece));
}

TEST_F(Placement, ABridgeSpansOneTileOfWaterBothWays)
{
    c_FixtureMap world("worldmap", 20, 20, 0);
    for (int x = 0; x < 20; ++x)
        world.Cell(x, 6).id = k_Water1;
    for (int y = 10; y < 20; ++y)
        world.Cell(6, y).id = k_Water1;
    c_Map* map = StoreAndLoad(world);
    // Over the river that runs across: facing up, lengthwise.
    Stand(5, 8, 0);
    // The bridge takes rows 7, 6 and 5 of column 5: bank, water, bank.
    EXPECT_TRUE(Fits(map, k_Bridge));
    // Over the river that runs down: facing right, crosswise.
    Stand(4, 13, 1);
    EXPECT_TRUE(Fits(map, k_Bridge));
    // Along a river it would not reach the other bank.
    Stand(6, 18, 0);
    EXPECT_FALSE(Fits(map, k_Bridge));
    Stand(2, 6, 1);
    EXPECT_FALSE(Fits(map, k_Bridge));
    // A blocked end.
    At(map, 5, 5)->m_Blocking = true;
    Stand(5, 8, 0);
    EXPECT_FALSE(Fits(map, k_Bridge));
}

TEST_F(Placement, WallLevelsByKindOfMap)
{
    // The player stands at (5, 6) facing up, so the bottom row is 5. At castle level 1 a wall in
    // row 5 fits, but one in row 6 as well makes the face too tall. At cave level 2 the face fills
    // rows 4 to 6, and a fourth cell in row 7 refuses.
    const struct
    {
        const char* name;
        int templateId;
        int level;
        std::vector<std::pair<int, int>> walls;  // rows 4 .. (row, wall) in column 5
        bool fits;
    } cases[] = {
        // Tipi: level 0 looks at the row above the bottom row.
        {"tipi 0", 10, 0, {{4, 260006}}, true},
        {"tipi 0 other piece", 10, 0, {{4, 260003}}, false},
        {"tipi 2", 10, 2, {{4, 260001}}, true},
        // Castle: level 1 ends the face below the bottom row.
        {"castle 1", 23, 1, {{5, 325}}, true},
        {"castle 1 taller", 23, 1, {{5, 325}, {6, 325}}, false},
        {"castle 0", 23, 0, {{4, 325}}, true},
        // Other sub-maps: level 2 is three cells of face (the row is one higher).
        {"cave 2", 1, 2, {{4, 250}, {5, 250}, {6, 250}}, true},
        {"cave 2 taller", 1, 2, {{4, 250}, {5, 250}, {6, 250}, {7, 250}}, false},
        {"cave 0", 1, 0, {{5, 250}}, true},
    };
    for (const auto& c : cases)
    {
        // Each case needs its own map. The pointer is cleared so that nothing reaches the deleted
        // map while the next one loads.
        delete g_Game->m_CurrentMap;
        g_Game->m_CurrentMap = nullptr;
        c_Map* map = SubMap(c.templateId);
        for (const auto& wall : c.walls)
            At(map, 5, wall.first)->m_Childs.m_WallID = wall.second;
        Stand(5, 6, 0);
        int t = c.templateId == 23 ? 325 : 250;
        EXPECT_EQ(c.fits, FitsWith(map, {TileList{t, c.level}})) << c.name;
    }
}

TEST_F(Placement, OnTheOverworldTheSideWallsDecide)
{
    c_Map* map = World();
    Stand(5, 6, 0);
    // The target (5, 5) carries the face, with walls at columns 4 and 6. Once a face is found, the
    // wall entry gives the final answer and needs both sides; only without a face does the check
    // move on to the next entry.
    At(map, 5, 5)->m_Childs.m_WallID = 201002;
    At(map, 4, 5)->m_Childs.m_WallID = 201;
    At(map, 6, 5)->m_Childs.m_WallID = 201;
    EXPECT_TRUE(FitsWith(map, {TileList{201, 1}}));
    At(map, 6, 5)->m_Childs.m_WallID = -1;
    EXPECT_FALSE(FitsWith(map, {TileList{201, 1}, TileList{0, -1}})) << "decided at once, the ground entry unread";
    // Without a face the next entry is tried.
    At(map, 5, 5)->m_Childs.m_WallID = -1;
    EXPECT_TRUE(FitsWith(map, {TileList{201, 1}, TileList{0, -1}}));
}

TEST_F(Placement, APieceWithoutTemplateRefuses)
{
    c_Map* map = World();
    Stand(5, 5, 0);
    c_ObjectList* table = FindObjectDefinition(k_Table);
    int tiles = table->m_Tiles;
    // The definition is shared, so the old value must go back. The checks in between are EXPECT,
    // which carry on after a failure; a failing ASSERT would return before the restore.
    table->m_Tiles = 999990000;
    EXPECT_FALSE(Fits(map, k_Table));
    Hold(k_Table);
    map->GenerateVisualDepositObject();
    EXPECT_EQ(1, StatsSent("GenerateVisualDepositObjectWrong"));
    EXPECT_EQ(nullptr, map->m_DepositImage);
    table->m_Tiles = tiles;
    // A grid whose last ids would pass the largest id a file can hold.
    c_ObjectList* stall = FindObjectDefinition(k_Stall);
    tiles = stall->m_Tiles;
    stall->m_Tiles = 2147483640;
    EXPECT_FALSE(Fits(map, k_Stall));
    Hold(k_Stall);
    map->GenerateVisualDepositObject();
    EXPECT_EQ(nullptr, map->m_DepositImage);
    stall->m_Tiles = tiles;
}

TEST_F(Placement, ThePreviewShowsWhetherTheObjectFits)
{
    c_Map* map = World();
    Stand(5, 5, 0);
    Hold(k_Stall);
    map->UpdateDepositObject(0.0f);
    ASSERT_TRUE(map->m_DepositPreview->isVisible());
    EXPECT_EQ(0, map->m_DepositPreview->getColor().r);
    EXPECT_EQ(255, map->m_DepositPreview->getColor().g);
    EXPECT_FLOAT_EQ(0.15f, map->m_DepositPreview->getGlobalZOrder()) << "behind the player facing up";
    ASSERT_NE(nullptr, map->m_DepositImage);
    EXPECT_EQ(3 * 64, map->m_DepositImage->getWidth());
    EXPECT_EQ(2 * 64, map->m_DepositImage->getHeight());
    // Facing down into a villager: red, over the player.
    At(map, 5, 6)->m_NPC = reinterpret_cast<c_NPC*>(1);
    Stand(5, 5, 2);
    map->UpdateDepositObject(0.0f);
    EXPECT_EQ(255, map->m_DepositPreview->getColor().r);
    EXPECT_FLOAT_EQ(1.2f, map->m_DepositPreview->getGlobalZOrder());
    At(map, 5, 6)->m_NPC = nullptr;
    // In the balloon nothing shows.
    g_GamePlayerData->m_IsInBalloon = true;
    map->UpdateDepositObject(0.0f);
    EXPECT_FALSE(map->m_DepositPreview->isVisible());
}

TEST_F(Placement, DroppingNeedsAFreeNeighbourOfTheSameKind)
{
    c_FixtureMap world("worldmap", 20, 20, 0);
    world.Cell(7, 5).id = k_Water1;
    c_Map* map = StoreAndLoad(world);
    Stand(2, 2, 2);
    // The last two arguments are the step to the neighbour: (5, 5) with (0, 1) tests (5, 6). The
    // player waits at (2, 2), in the way of the final query only.
    EXPECT_TRUE(map->CanDropItemTo(5, 5, 0, 1));
    EXPECT_FALSE(map->CanDropItemTo(6, 5, 1, 0)) << "water beside land";
    At(map, 5, 6)->m_CantCross[0] = true;
    EXPECT_FALSE(map->CanDropItemTo(5, 5, 0, 1));
    EXPECT_FALSE(map->CanDropItemTo(2, 1, 0, 1)) << "the player's own tile";
}
