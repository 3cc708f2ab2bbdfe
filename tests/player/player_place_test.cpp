// Placing structures: the footprint by facing, the rotation's template
// blocks, the house's door, zone and respawn point, the storage chest's
// record, the lever and the ward.
#include <cstring>
#include <string>

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player_structures_fixture.h"
#include "records/game_data.h"
#include "world/levers.h"

namespace
{
// Adds nothing to the shared fixture but gives these tests a suite of their own. The expected
// cells all follow from the avatar's start on (10, 10), so moving that start shifts nearly every
// coordinate below.
class PlayerPlaceTest : public PlayerStructureTest
{
};

// House kit 2000 (3 x 2, nothing on the second layer) and the market stall
// 3013 (3 x 2, its top row on the second layer only).
TEST_F(PlayerPlaceTest, TheFootprintFollowsTheFacing)
{
    struct s_Case
    {
        const char* name;
        int item;
        int kind;
        int direction;
        int left, top, right, bottom;
    };
    // Facing up, a 3 x 2 kit covers columns 9 to 11 and rows 8 to 9, just above the avatar. Facing
    // right it starts at column 11, and its lower row is the avatar's row 10.
    const s_Case cases[] = {
        {"up: centred, the rows above", 2000, 1, 0, 9, 8, 11, 9},
        {"right: beside, the avatar's row the lower one", 2000, 1, 1, 11, 9, 13, 10},
        {"down: below the avatar", 2000, 1, 2, 9, 11, 11, 12},
        {"down with a second-layer top: the top row on the avatar's", 3013, 5, 2, 9, 10, 11, 11},
        {"left: beside", 2000, 1, 3, 7, 9, 9, 10},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int mark = Place(c.item, c.kind, c.direction);
        EXPECT_EQ(Rectangle(c.left, c.top, c.right, c.bottom), Marked(mark));
        // Place returns the next id as read before the work, so this shows that one structure uses
        // one id, however many cells it covers.
        EXPECT_EQ(mark + 1, m_Map->m_NextObjectOnMapID) << "consecutive ids";
        // Removes the structure again so that the next row builds on open ground. Work kind 2
        // undoes a house placed with kind 1, and 6 undoes what kind 5 placed.
        Work(c.kind == 1 ? 2 : 6, 0, c.left, c.bottom);
        EXPECT_TRUE(Marked(mark).empty());
    }
}

TEST_F(PlayerPlaceTest, TheRotationPicksItsTemplateBlocks)
{
    c_ObjectList* stall = g_Game->m_Objects.at(3013);
    m_Hud->m_PlaceRotation = 1;
    Place(3013, 5, 0);
    // Rotation 1 of a 3 x 2 grid starts 12 ids on: block A, then block B.
    EXPECT_EQ(stall->m_Tiles + 12, Tile(9, 9)->m_Childs.m_DecorationID) << "bottom left";
    // Within a block the bottom row comes first: offsets 0 to 2 are the bottom, 3 to 5 the top.
    // The top right cell is therefore 3 + 2 = 5.
    EXPECT_EQ(stall->m_Tiles + 12 + 5, Tile(11, 8)->m_Childs.m_DecorationID) << "top right";
    c_Tile* roof = m_Map->GetTile2(10, 8);
    ASSERT_NE(nullptr, roof);
    // Block B follows the six cells of block A, and the top middle cell has offset 3 + 1 = 4, so
    // the id lies 12 + 6 + 4 = 22 past the first. This block is read from the second layer.
    EXPECT_EQ(stall->m_Tiles + 12 + 6 + 4, roof->m_Childs.m_WallID);

    // The bridge built sideways uses its crosswise grid, 18 on (its middle
    // row, 21 .. 23, is the deck).
    m_Hud->m_PlaceRotation = 0;
    // Moves the avatar to (3, 5), clear of the stall, so a bridge built to the right begins at
    // column 4.
    g_Player->SetPlayerPosX(3);
    g_Player->SetPlayerPosY(5);
    Place(501, 13, 1);
    c_ObjectList* bridge = g_Game->m_Objects.at(501);
    EXPECT_EQ(bridge->m_Tiles + 18 + 3, Tile(4, 5)->m_Childs.m_DecorationID);
    EXPECT_EQ(bridge->m_Tiles + 18 + 5, Tile(6, 5)->m_Childs.m_DecorationID);
}

TEST_F(PlayerPlaceTest, AHouseGetsItsDoorZoneAndRespawnPoint)
{
    // Sets the counter so that the name of the door's zone is known in advance.
    g_GameData->SetNextZoneIDName(7);
    int mark = Place(2000, 1, 0);
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(2000));
    // The door is the middle of the bottom row, directly above the avatar.
    c_Tile* door = Tile(10, 9);
    ASSERT_TRUE(door->m_IsTransition);
    EXPECT_STREQ("Zone7", door->m_TransitionName);
    EXPECT_EQ(8, g_GameData->GetNextZoneIDName()) << "one zone for one door";
    EXPECT_EQ(19, door->m_LeadToX);
    EXPECT_EQ(23, door->m_LeadToY);
    EXPECT_EQ(38, door->m_TransitionSizeX);
    EXPECT_EQ(33, door->m_TransitionSizeY);
    EXPECT_EQ(11, door->m_TransitionTemplateID);
    EXPECT_TRUE(door->m_SubsequentEntranceGenerated);
    // These cells form a cross around (10, 10), the cell in front of the door. The first pair is
    // spelled out because it gives the braced list its element type.
    for (auto cell : {std::make_pair(10, 9), {10, 10}, {10, 11}, {11, 10}, {9, 10}})
    {
        EXPECT_TRUE(Tile(cell.first, cell.second)->m_NoMonster);
        EXPECT_TRUE(Tile(cell.first, cell.second)->m_NoObject);
    }
    EXPECT_TRUE(Tile(9, 8)->m_Blocking);
    EXPECT_EQ(mark, Mark(9, 8));
    EXPECT_STREQ("worldmap", g_GamePlayerData->m_RespawnMap);
    // Both respawn points, the plain and the outside one, are the cell in front of the door, not
    // the door itself.
    EXPECT_EQ(10, g_GamePlayerData->m_RespawnPositionX);
    EXPECT_EQ(10, g_GamePlayerData->m_RespawnPositionY);
    EXPECT_EQ(10, g_GamePlayerData->m_RespawnOutsidePositionX);
    EXPECT_EQ(10, g_GamePlayerData->m_RespawnOutsidePositionY);
    EXPECT_EQ("code_68", LastTip());
    EXPECT_TRUE(g_GameData->IsFirstHousePlaced());
    Snapshot("player_house_placed");
}

TEST_F(PlayerPlaceTest, AChestGetsItsRecordAndTheLeverKitItsLever)
{
    Place(4101, 5, 0);
    c_Chest* chest = g_GameData->GetChest("worldmap", 10, 9);
    ASSERT_NE(nullptr, chest);
    EXPECT_EQ(1, chest->m_Type);
    EXPECT_EQ(4101, chest->m_BagItemID);

    // Three facings keep the three one-cell structures apart: the chest above at (10, 9), the
    // lever below at (10, 11), the ward on the right at (11, 10).
    Place(1005, 5, 2);
    ASSERT_NE(nullptr, Tile(10, 11)->m_Lever);
    const c_Levers& lever = *Tile(10, 11)->m_Lever;
    EXPECT_EQ(100100502, lever.m_TileOn);
    EXPECT_EQ(100100500, lever.m_TileOff);
    EXPECT_TRUE(lever.m_Repeat);
    EXPECT_EQ(-1, lever.m_ObjectRequired);

    Place(4019, 5, 1);
    // The ward's own cell and its four direct neighbours, the avatar's cell among them.
    for (auto cell : {std::make_pair(11, 10), {12, 10}, {10, 10}, {11, 11}, {11, 9}})
        EXPECT_TRUE(Tile(cell.first, cell.second)->m_NoMonster);
}

TEST_F(PlayerPlaceTest, NothingHeldIsReportedAndPlacesNothing)
{
    g_GamePlayerData->m_CurrentItem = -1;
    // An unchanged counter shows that no id was used up, beyond the one cell checked for a mark.
    int next = m_Map->m_NextObjectOnMapID;
    Work(5, 0, 10, 9);
    EXPECT_EQ(next, m_Map->m_NextObjectOnMapID);
    EXPECT_EQ(-1, Mark(10, 9));
}
}
