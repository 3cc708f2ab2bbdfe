// Removing placed structures: found whole from any cell, the item given
// back, the refusals that leave the map as it was, the chest record of a
// wide chest, the freed interior and the respawn point moved out of it.
#include <string>
#include <vector>

#include "game/game.h"
#include "inventory/chest.h"
#include "player_structures_fixture.h"
#include "records/game_data.h"

namespace
{
class PlayerRemoveTest : public PlayerStructureTest
{
protected:
    // Fills the backpack with full stacks of planks.
    void FillBackpack()
    {
        for (int slot = 0; slot < Backpack().m_BagSize; ++slot)
            if (Backpack().SlotItem(slot) == -1)
                Backpack().AddItem(3002, 99, -1, slot, true);
    }
};

TEST_F(PlayerRemoveTest, AHouseIsFoundWholeFromAnyOfItsCells)
{
    for (int y = 8; y <= 9; ++y)
    {
        for (int x = 9; x <= 11; ++x)
        {
            SCOPED_TRACE("worked cell " + std::to_string(x) + "," + std::to_string(y));
            int mark = Place(2000, 1, 0);
            ASSERT_EQ(0, Backpack().GetItemAmountTotal(2000));
            Hold(2801, 0);
            Work(2, 1, x, y);
            EXPECT_TRUE(Marked(mark).empty());
            EXPECT_EQ(1, Backpack().GetItemAmountTotal(2000));
            for (int cy = 8; cy <= 9; ++cy)
                for (int cx = 9; cx <= 11; ++cx)
                {
                    EXPECT_EQ(-1, Tile(cx, cy)->m_Childs.m_WallID);
                    EXPECT_FALSE(Tile(cx, cy)->m_Blocking);
                }
            EXPECT_FALSE(Tile(10, 9)->m_IsTransition);
            EXPECT_FALSE(Tile(10, 10)->m_NoMonster);
            Backpack().RemoveItem(2000, 1, -1, false);
        }
    }
}

TEST_F(PlayerRemoveTest, ARefusalLeavesTheMapAsItWas)
{
    // One coin left in the chest.
    int chestMark = Place(4101, 5, 2);
    g_GameData->GetChest("worldmap", 10, 11)->m_Coin = 1;
    Hold(2801, 2);
    Work(6, 1, 10, 11);
    EXPECT_EQ("code_5", LastTip());
    EXPECT_EQ(Rectangle(10, 11, 10, 11), Marked(chestMark));
    EXPECT_NE(nullptr, g_GameData->GetChest("worldmap", 10, 11));

    // No room for the house kit.
    int houseMark = Place(2000, 1, 0);
    FillBackpack();
    Work(2, 0, 10, 9);
    EXPECT_EQ("code_24", LastTip());
    EXPECT_EQ(Rectangle(9, 8, 11, 9), Marked(houseMark));
    EXPECT_TRUE(Tile(10, 9)->m_IsTransition);
    EXPECT_EQ(2000000, Tile(9, 9)->m_Childs.m_WallID);
}

// The wide chest's record is made at its left cell; every look-up uses the
// one record inside the chest, whichever cell is worked or faced.
TEST_F(PlayerRemoveTest, AWideChestUsesItsOneRecordFromEitherCell)
{
    int mark = Place(4102, 5, 0);
    ASSERT_EQ(Rectangle(10, 9, 11, 9), Marked(mark));
    c_Chest* chest = g_GameData->GetChest("worldmap", 10, 9);
    ASSERT_NE(nullptr, chest);
    chest->m_Coin = 1;
    for (int x : {10, 11})
    {
        Work(6, 0, x, 9);
        EXPECT_EQ("code_5", LastTip()) << "cell " << x;
        EXPECT_EQ(Rectangle(10, 9, 11, 9), Marked(mark));
    }
    chest->m_Coin = 0;
    size_t chests = g_GameData->GetChestList().size();
    Work(6, 0, 11, 9);
    EXPECT_TRUE(Marked(mark).empty());
    EXPECT_EQ(chests - 1, g_GameData->GetChestList().size()) << "no record is left behind";
    EXPECT_EQ(nullptr, g_GameData->GetChest("worldmap", 10, 9));
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(4102));
}

TEST_F(PlayerRemoveTest, ADecorationHungOnAWallIsFoundFromTheCellBelow)
{
    int mark = Place(1005, 5, 0);
    ASSERT_EQ(Rectangle(10, 9, 10, 9), Marked(mark));
    ASSERT_NE(nullptr, Tile(10, 9)->m_Lever);
    size_t levers = m_Map->m_Levers.size();
    Work(6, 0, 10, 10);
    EXPECT_TRUE(Marked(mark).empty());
    EXPECT_EQ(nullptr, Tile(10, 9)->m_Lever);
    EXPECT_EQ(levers - 1, m_Map->m_Levers.size());
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(1005));
}

// World size 1 centres the search on (124, 124) of a world map that big.
class PlayerRemoveHouseTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Load(std::vector<std::string>(130, std::string(130, '.')), 20, 20);
        g_GameData->SetWorldSize(1);
    }
};

TEST_F(PlayerRemoveHouseTest, TheRespawnPointLeavesARemovedHouse)
{
    Give(2000, 1);
    g_GamePlayerData->m_CurrentItem = 2000;
    g_Player->m_Direction = 0;
    g_Player->DoWorking(1, 0, 0, 0);
    const char* interior = Tile(20, 19)->m_TransitionName;
    ASSERT_NE(nullptr, interior);
    snprintf(g_GamePlayerData->m_RespawnMap, sizeof(g_GamePlayerData->m_RespawnMap), "%s", interior);
    // The centre itself blocks: the next ring's first free cell wins.
    Tile(124, 124)->SetBlocking(true);
    g_Player->DoWorking(2, 0, 19, 18);
    EXPECT_STREQ("worldmap", g_GamePlayerData->m_RespawnMap);
    EXPECT_EQ(123, g_GamePlayerData->m_RespawnPositionX);
    EXPECT_EQ(123, g_GamePlayerData->m_RespawnPositionY);
    EXPECT_EQ(123, g_GamePlayerData->m_RespawnOutsidePositionX);
    EXPECT_EQ(123, g_GamePlayerData->m_RespawnOutsidePositionY);
}
}
