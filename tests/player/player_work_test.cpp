// Finishing a tool work: the held item's wear, the single-tile kinds (a wall
// removed, a farm plot tilled and cleared) and the common ending.
#include <algorithm>
#include <string>

#include "game/game.h"
#include "game/seed_list.h"
#include "inventory/chest.h"
#include "player_structures_fixture.h"

namespace
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PlayerWorkTest : public PlayerStructureTest
{
};

TEST_F(PlayerWorkTest, AWallGoesAndAnEmptyTileOnlyEndsTheWork)
{
    Tile(10, 9)->SetWallID(201);
    Tile(10, 9)->SetBlocking(true);
    Hold(2809, 0);
    // The arguments are the kind of work, the uses it costs and the target tile. Kind 0 removes
    // the wall and has to lift the blocking with it, or the empty tile could not be entered.
    Work(0, 1, 10, 9);
    EXPECT_EQ(-1, Tile(10, 9)->m_Childs.m_WallID);
    EXPECT_FALSE(Tile(10, 9)->m_Blocking);
    EXPECT_STREQ("Arret_Arriere", g_Player->m_CurrentAnim);

    // No wall: nothing changes but the standing picture comes back.
    g_Player->SetAllImage("Pickaxe_Droit", false, false);
    Work(0, 1, 11, 9);
    EXPECT_EQ(-1, Tile(11, 9)->m_Childs.m_WallID);
    EXPECT_STREQ("Arret_Arriere", g_Player->m_CurrentAnim);
}

TEST_F(PlayerWorkTest, TheHeldItemsShareOfTheWork)
{
    // A tool goes back to full; an item without durability is used up.
    Hold(2809, 0);
    int slot = SlotOf(2809);
    Backpack().SetItemHP(slot, 3);
    Work(0, 2, 10, 9);
    EXPECT_LT(3, Backpack().GetItemHP(slot));
    // The full value is read from the item instead of being written down here, so the test does
    // not depend on the tool's definition.
    int full = Backpack().GetItemHP(slot);
    Work(0, 2, 10, 9);
    EXPECT_EQ(full, Backpack().GetItemHP(slot)) << "no worn copy: no change";

    Hold(2831, 0);
    // A second copy, so that one work leaves exactly 1 and a loss of the whole stack would be
    // noticed.
    Give(2831, 1);
    Work(0, 1, 10, 9);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(2831));
    Work(0, 0, 10, 9);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(2831)) << "uses 0 leaves the held item alone";
}

TEST_F(PlayerWorkTest, NothingHeldWithWearIsOnlyReported)
{
    int mark = Place(2000, 1, 0);
    g_GamePlayerData->m_CurrentItem = -1;
    g_Player->SetAllImage("Work_Arriere", false, false);
    // Deeds are numbered, so an unchanged last number proves that nothing was recorded.
    int works = player_rules::LastDeed();
    // The work costs one use but no item is held, so it stops before it touches the structure, the
    // picture or the trace.
    Work(2, 1, 10, 9);
    EXPECT_EQ(Rectangle(9, 8, 11, 9), Marked(mark)) << "the house stays";
    EXPECT_STREQ("Work_Arriere", g_Player->m_CurrentAnim) << "no ending at all";
    EXPECT_EQ(works, player_rules::LastDeed()) << "no work for the trace";
}

TEST_F(PlayerWorkTest, AReceivePictureIsKept)
{
    Hold(2809, 2);
    g_Player->SetAllImage("Obtient_Devant", false, false);
    Work(0, 1, 10, 11);
    EXPECT_STREQ("Obtient_Devant", g_Player->m_CurrentAnim);
}

TEST_F(PlayerWorkTest, APlotIsTilledAndClearedAgain)
{
    Hold(2816, 0);
    // The tile starts with a decoration, which the tilling has to replace with the plot's wall.
    Tile(10, 9)->SetDecorationID(100000344);
    Work(9, 1, 10, 9);
    c_Tile* plot = Tile(10, 9);
    EXPECT_EQ(110000020, plot->m_Childs.m_WallID);
    EXPECT_EQ(-1, plot->m_Childs.m_DecorationID);
    ASSERT_NE(nullptr, plot->m_Seed);
    // A fresh plot already has its seed entry, with -1 for nothing planted.
    EXPECT_EQ(-1, plot->m_Seed->m_SeedID);
    auto& seeds = g_Game->m_Seeds;
    // The tile and the game's list point to the same entry, so both must gain and lose it
    // together.
    EXPECT_NE(seeds.end(), std::find(seeds.begin(), seeds.end(), plot->m_Seed));
    const player_rules::s_Deed* deed = player_rules::DeedNumber(player_rules::LastDeed());
    ASSERT_NE(nullptr, deed);
    // The deed carries the kind of work in m_A and the tile in m_B and m_C.
    EXPECT_EQ(player_rules::e_Deed::Work, deed->m_Kind);
    EXPECT_EQ(9, deed->m_A);
    EXPECT_EQ(10, deed->m_B);
    EXPECT_EQ(9, deed->m_C);

    Work(10, 1, 10, 9);
    EXPECT_EQ(-1, plot->m_Childs.m_WallID);
    EXPECT_EQ(nullptr, plot->m_Seed);
    // Searched by position, because the tile's pointer to the entry is already gone.
    EXPECT_TRUE(std::none_of(seeds.begin(), seeds.end(), [](c_SeedList* s) { return s->m_PosX == 10 && s->m_PosY == 9; }));
}
}
