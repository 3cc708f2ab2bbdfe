// The action button: the order of its acts, taps against held frames, the
// timed work and the cool-down, and the acts of its own (talking, the pet,
// the cracked wall, the altar, mining, hoeing, fishing, the bed), planting,
// treasure chests and the reset.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "player_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "ui/interface.h"
#include "village/npc.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_pet.h"
#include "world/tile.h"

namespace
{
// Seven columns by five rows without water or furniture. Most tests here stand at (3, 2), its
// middle, so each neighbouring cell lies inside the map.
const std::vector<std::string> k_Field = {
    ".......", ".......", ".......", ".......", ".......",
};

// Drives Action() and its neighbours on small maps and reads the result from tiles, backpack, tips
// and timers. Directions run 0 up, 1 right, 2 down, 3 left, and y grows downwards: from (3, 2),
// direction 1 faces (4, 2) and direction 0 faces (3, 1).
class PlayerActionTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        // The pressed time is static and would otherwise carry held frames over from an earlier
        // test, so it starts at zero here.
        PlayerTest::SetUp();
        c_Interface::m_TimePressed = 0.0f;
    }
    void TearDown() override
    {
        // The tiles hold plain pointers to villagers this fixture owns. They are cleared first,
        // while both sides still exist; then the villagers are freed, and the base fixture is torn
        // down last.
        for (auto& placed : m_NPCs)
            placed.first->m_NPC = nullptr;
        m_NPCs.clear();
        PlayerTest::TearDown();
    }
    void Tap() { g_Player->Action(true, k_Frame); }
    // Held frames as the input gives them: the pressed time first.
    void Hold(int frames)
    {
        // The pressed time adds up over several calls, and Tap() does not reset it here: Hold(12)
        // followed by Hold(1) counts as 13 frames.
        for (int i = 0; i < frames; ++i)
        {
            c_Interface::m_TimePressed += k_Frame;
            g_Player->Action(false, k_Frame);
        }
    }
    void HoldItem(int item, int amount = 1)
    {
        // An amount of 0 gives nothing and just makes the item current, for when the backpack
        // holds it already.
        if (amount > 0)
            Give(item, amount);
        g_GamePlayerData->m_CurrentItem = item;
        // The new item's own tip is not the act's.
        m_Hud->m_ExplanationText.clear();
    }
    // The fixture keeps ownership and the tile gets a plain pointer. A second villager on the same
    // cell replaces the first there, while the first lives on until TearDown(). The returned
    // reference stays good when m_NPCs grows, as the villagers are allocated separately.
    c_NPC& PutNPC(int x, int y, int id, int type)
    {
        m_NPCs.push_back({Tile(x, y), std::make_unique<c_NPC>(id)});
        c_NPC& npc = *m_NPCs.back().second;
        npc.m_NPCType = type;
        Tile(x, y)->m_NPC = &npc;
        return npc;
    }
    // Makes a plot ready for planting: m_ObjectTaken is set, and a successful PlantSeed() clears
    // it again. The fixture keeps no pointer of its own to the plot.
    c_SeedList* Plot(int x, int y)
    {
        c_SeedList* plot = new c_SeedList();
        plot->Init(x, y);
        plot->m_ObjectTaken = 1;
        Tile(x, y)->m_Seed = plot;
        return plot;
    }
    // The name counts only while a menu is waiting to be created, so clearing m_CreatePending is
    // enough to forget the last menu.
    std::string Menu() const { return m_SceneManager.m_CreatePending ? m_SceneManager.m_MenuName : ""; }

    std::vector<std::pair<c_Tile*, std::unique_ptr<c_NPC>>> m_NPCs;
};

TEST_F(PlayerActionTest, TalkingOpensTheShopTheOwnLinesOrTheReadyQuest)
{
    Load(k_Field, 3, 2);
    g_Player->m_Direction = 1;
    struct s_Case
    {
        int id;
        int type;
        const char* menu;
        long value;
    };
    // A shop is opened with the villager's id as it is. The own lines use -(id + 1), so id 0 gives
    // -1 and id 12 gives -13, which keeps id 0 distinct from a shop's value.
    const s_Case cases[] = {
        {7, 1, "menunpcshop", 7}, {8, 4, "menunpcshop", 8}, {9, 7, "menunpcshop", 9},
        {0, 5, "dialog", -1},     {12, 5, "dialog", -13},
        // A quest giver without a ready quest is talked to and opens nothing.
        {3, 0, "", 0},
    };
    for (const s_Case& row : cases)
    {
        SCOPED_TRACE(row.id);
        // Without this, the menu of the row before would still be reported, and the row that opens
        // nothing would fail.
        m_SceneManager.m_CreatePending = false;
        PutNPC(4, 2, row.id, row.type);
        EXPECT_TRUE(g_Player->TalkToNPC(4, 2));
        EXPECT_EQ(row.menu, Menu());
        if (row.menu[0])
        {
            EXPECT_EQ(row.value, m_SceneManager.m_MenuValue);
        }
    }
    m_SceneManager.m_CreatePending = false;
    // The player stands to the left of (4, 2), so edge 3 of that tile is the one between the two.
    // The villager of the last row is still there, which leaves the edge as the reason for the
    // refusal.
    Tile(4, 2)->m_CantCross[3] = true;
    EXPECT_FALSE(g_Player->TalkToNPC(4, 2)) << "a closed edge";
    EXPECT_FALSE(g_Player->TalkToNPC(3, 1)) << "nobody there";
    EXPECT_EQ("", Menu());
}

TEST_F(PlayerActionTest, ATapOnAVillagerTalksAndPlacesNothing)
{
    Load(k_Field, 3, 2);
    g_Player->m_Direction = 1;
    PutNPC(4, 2, 7, 1);
    HoldItem(500, 5);
    Tap();
    EXPECT_EQ("menunpcshop", Menu());
    EXPECT_EQ(5, Backpack().GetItemAmountTotal(500));
    EXPECT_EQ(-1, Tile(4, 2)->m_Childs.m_DecorationID);
    // Half a second is also the base figure that the attack speed test divides by the bonus.
    EXPECT_FLOAT_EQ(0.5f, g_Player->m_ActionTimer);
}

TEST_F(PlayerActionTest, HoldingSparesAChickenThatATapHits)
{
    Load(k_Field, 3, 2);
    g_Player->m_Direction = 1;
    c_MapMonster* chicken = PutMonster(4, 2, 6);
    // With this many hit points the chicken should outlive the blow, so the same pointer can be
    // read after the tap.
    int hp = chicken->m_HP = 1000;
    HoldItem(2835, 1);
    Hold(3);
    EXPECT_EQ(hp, chicken->m_HP);
    // The held frames start no cool-down either, so the tap that follows is free to strike at
    // once.
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_ActionTimer);
    Tap();
    EXPECT_LT(chicken->m_HP, hp);
    EXPECT_NEAR(0.65f, g_Player->m_ActionTimer, 1e-6) << "the attack's cool-down";
}

TEST_F(PlayerActionTest, TheCrackedWallOpensOnlyFacingUpWithTheExplosive)
{
    Load(k_Field, 3, 2, "Zone3", 1);
    int entrance = CurrentMapTemplate()->m_TileEntrance;
    // The same cracked wall stands above and to the right, so that the direction is the one thing
    // that differs between the two taps.
    Tile(3, 1)->SetWallID(202900);
    Tile(4, 2)->SetWallID(202900);
    HoldItem(2831, 2);
    g_Player->m_Direction = 1;
    Tap();
    EXPECT_EQ(Text("Explosive_tooltip"), Tip());
    EXPECT_EQ(202900, Tile(4, 2)->m_Childs.m_WallID);
    g_Player->m_Direction = 0;
    // Cleared so that the cool-down of the first tap cannot hold up the second.
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    // The opened wall becomes the entrance tile of the map's own template, read before the taps,
    // and one of the two explosives is used up.
    EXPECT_EQ(entrance, Tile(3, 1)->m_Childs.m_WallID);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(2831));
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM Players")) << "saved";
}

TEST_F(PlayerActionTest, TheAltarOpensWhenTheLastOfTheFourStonesIsLaid)
{
    Load({"........", "........", "........", "........", "........"}, 4, 3);
    g_Player->m_Direction = 0;
    // The altar is the faced cell, and its gate stands one column to the left and one row up. On
    // opening, the gate moves from x 3 to x 1 and its old cell is emptied.
    Tile(4, 2)->SetDecorationID(103000921);
    Tile(3, 1)->SetDecorationID(777);
    HoldItem(2801);
    // Something that is not a stone gets the hint and leaves the altar closed.
    Tap();
    EXPECT_EQ(Text("code_43"), Tip());
    // The stones are laid out of number order, as the order does not matter. Each is used up and
    // completes its own special condition, counted from 8100: stone 8103 completes condition 3.
    for (int stone : {8103, 8100, 8102, 8101})
    {
        SCOPED_TRACE(stone);
        // Checked before each stone is laid, so the last check is made with three stones down and
        // one to go.
        EXPECT_EQ(103000921, Tile(4, 2)->m_Childs.m_DecorationID) << "closed until the last";
        HoldItem(stone);
        g_Player->m_ActionTimer = 0.0f;
        Tap();
        EXPECT_EQ(0, Backpack().GetItemAmountTotal(stone));
        EXPECT_TRUE(g_GameData->IsSpecialConditionCompleted(stone - 8100));
    }
    EXPECT_EQ(110000000, Tile(4, 2)->m_Childs.m_DecorationID);
    EXPECT_EQ(777, Tile(1, 1)->m_Childs.m_DecorationID) << "the gate slid two columns left";
    EXPECT_EQ(-1, Tile(3, 1)->m_Childs.m_DecorationID);
}

TEST_F(PlayerActionTest, ALockedDoorWantsTheKey)
{
    Load(k_Field, 3, 3, "Zone3", 1);
    // The door's decoration is built from the template's wall tile, and unlocking adds one: with a
    // wall tile of 200 the locked door would be 200050 and the open one 200051.
    int locked = CurrentMapTemplate()->m_TileWall * 1000 + 50;
    g_Player->m_Direction = 0;
    // Facing up, the door may stand one further up.
    Tile(3, 1)->SetDecorationID(locked);
    // An item other than the key gets the hint; the key 502 then opens the door and is used up.
    HoldItem(2801);
    Tap();
    EXPECT_EQ(Text("code_42"), Tip());
    HoldItem(502, 1);
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    EXPECT_EQ(locked + 1, Tile(3, 1)->m_Childs.m_DecorationID);
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(502));
}

// Which work a tap starts with the held item: the kind given to the work,
// -1 when none was started.
class PlayerPlacingTest : public PlayerActionTest
{
protected:
    // Moves the player to a cell, taps once with the item in hand and reports which kind of work
    // was started. It looks at the log of deeds kept by player_rules instead of the map.
    int Placed(int item, int x, int y, int direction)
    {
        g_Player->m_PosX = x;
        g_Player->m_PosY = y;
        g_Player->m_Direction = direction;
        g_Player->m_ActionTimer = 0.0f;
        // Gives one piece only when the backpack has none. Repeated calls therefore keep the count
        // at 1, which the wall test relies on at its end.
        HoldItem(item, player_rules::BackpackCount(item) ? 0 : 1);
        // The placement runs at once: its work is the last deed.
        int before = player_rules::LastDeed();
        Tap();
        const player_rules::s_Deed* work = player_rules::DeedNumber(player_rules::LastDeed());
        // An unchanged deed number means the tap started nothing. Otherwise the first value of the
        // newest deed is the kind of work.
        return player_rules::LastDeed() == before || !work ? -1 : work->m_A;
    }
};

TEST_F(PlayerPlacingTest, TheWallPieceKeepsThreeColumnsFromEitherSide)
{
    // The piece goes to the faced cell, one column right of the player. On 20 columns the first
    // allowed is 3, with 0 to 2 free on its left, and the last is 16, with 17 to 19 free on its
    // right.
    Load(std::vector<std::string>(20, "...................."), 1, 5);
    EXPECT_EQ(-1, Placed(500, 1, 5, 1)) << "column 2";
    EXPECT_EQ(5, Placed(500, 2, 5, 1)) << "column 3";
    EXPECT_EQ(5, Placed(500, 15, 5, 1)) << "column 16";
    EXPECT_EQ(-1, Placed(500, 16, 5, 1)) << "column 17 of 20";
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(500)) << "the work takes it, not the tap";
}

TEST_F(PlayerPlacingTest, AHouseWithAnInteriorStandsOnlyOnTheWorldMap)
{
    Load(std::vector<std::string>(20, "...................."), 4, 5);
    c_ObjectList* house = g_Game->m_Objects.at(500);
    // This alters the shared definition of item 500 in place. The wall test gets kind 5 from that
    // item; with type 10 and an interior template it is placed as kind 1 instead.
    house->m_Type = 10;
    house->m_MapTemplateID = 11;
    // Both attempts use the same cell and direction, so the map's template alone decides: 1 is
    // refused and 0, the world map, is accepted.
    m_Map->m_TemplateID = 1;
    EXPECT_EQ(-1, Placed(500, 4, 5, 1)) << "in a cave";
    m_Map->m_TemplateID = 0;
    EXPECT_EQ(1, Placed(500, 4, 5, 1));
}

TEST_F(PlayerPlacingTest, TheBridgeSpansOnlyAChannelOneCellWide)
{
    std::vector<std::string> rows(20, "....................");
    // The water fills column 8 from row 2 to row 8. Crossed from the left it is one cell wide;
    // entered from above, at (8, 1) facing down, the same water is seven cells long, and the
    // bridge is refused.
    for (int y = 2; y <= 8; ++y)
        rows[y][8] = '1';
    Load(rows, 6, 5);
    EXPECT_EQ(13, Placed(501, 6, 5, 1)) << "its own rule, never as a plain decoration";
    EXPECT_EQ(-1, Placed(501, 8, 1, 2));
}

// Sets the player in a dungeon, facing down at a rock one cell below, at (5, 6). Each test then
// needs just a pickaxe in hand.
class PlayerMiningTest : public PlayerActionTest
{
protected:
    void SetUp() override
    {
        PlayerActionTest::SetUp();
        std::vector<std::string> rows(12, "............");
        Load(rows, 5, 5, "Zone3", 1);
        m_Map->m_Dungeon = true;
        // The rock below gets the same number as the template's m_TileEmpty. This has to follow
        // Load(), as CurrentMapTemplate() depends on the map that is loaded.
        CurrentMapTemplate()->m_TileEmpty = 306;
        Tile(5, 6)->SetWallID(306);
        g_Player->m_Direction = 2;
        g_Stats->m_NbWallDestroyed = 10;
    }
};

TEST_F(PlayerMiningTest, APickaxeTooWeakSaysSoAfterAFifthOfASecond)
{
    HoldItem(2808);
    // A frame lasts a sixtieth of a second, so 12 frames make exactly 0.2 s and the 13th is the
    // first one beyond it.
    Hold(12);
    EXPECT_EQ("", Tip()) << "0.2 s not yet over";
    Hold(1);
    EXPECT_EQ(Text("code_37"), Tip());
    // Two more seconds, longer than the 1.5 s a rock takes, would be enough to break it had the
    // work begun.
    Hold(120);
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_WorkingTimer) << "never starts";
    EXPECT_EQ(306, Tile(5, 6)->m_Childs.m_WallID);
}

TEST_F(PlayerMiningTest, AStrongEnoughPickaxeWorksTheRockAndATapCancels)
{
    HoldItem(2809);
    Hold(1);
    // The frame that starts the work takes nothing off it, so the timer still shows the full 1.5
    // s. The ten frames after it are subtracted one by one.
    EXPECT_FLOAT_EQ(1.5f, g_Player->m_WorkingTimer);
    EXPECT_EQ(0, g_Player->m_WorkKind);
    EXPECT_EQ(3, g_Player->m_WorkUses);
    EXPECT_EQ(5, g_Player->m_WorkX);
    EXPECT_EQ(6, g_Player->m_WorkY);
    EXPECT_TRUE(g_Player->SameAnimationNoDir("Pickaxe"));
    Hold(10);
    EXPECT_NEAR(1.5f - 10 * k_Frame, g_Player->m_WorkingTimer, 1e-4);
    // A running cool-down is set on purpose: the tap must cancel the work in spite of it, and the
    // cancelling clears the cool-down as well.
    g_Player->m_ActionTimer = 0.3f;
    Tap();
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_WorkingTimer) << "cancelled";
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_ActionTimer);
    EXPECT_TRUE(g_Player->SameAnimation("Arret_Devant"));

    // Held to the end, the work runs and a second's cool-down follows.
    Hold(1);
    int frames = 0;
    // The limit of 200 keeps the test from looping for ever if the work does not end. At 60 frames
    // a second 1.5 s takes 90 frames, and rounding may shift that by one.
    while (g_Player->m_WorkingTimer > 0.0f && frames < 200)
    {
        Hold(1);
        ++frames;
    }
    EXPECT_NEAR(90, frames, 1);
    EXPECT_FLOAT_EQ(1.0f, g_Player->m_ActionTimer);
    // The kind and the target of the work are still readable once it is over.
    EXPECT_EQ(0, g_Player->m_WorkKind);
    EXPECT_EQ(6, g_Player->m_WorkY);
}

TEST_F(PlayerMiningTest, NoRockIsWorkedBesideAnEntranceOrNearTheEdge)
{
    HoldItem(2811);
    // The square is centred on the rock, not on the player. From (5, 6) the entrance at (7, 8) is
    // two columns and two rows away, the very corner of the square; from the player at (5, 5) it
    // would be three rows away.
    Tile(7, 8)->SetWallID(CurrentMapTemplate()->m_TileEntrance);
    Hold(1);
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_WorkingTimer) << "within the 5 x 5 square";
    Tile(7, 8)->SetWallID(-1);
    Tile(5, 6)->m_Object = nullptr;
    // The entrance is gone by now, so the dungeon flag is what stops the work. Setting it again
    // lets the very next held frame start.
    m_Map->m_Dungeon = false;
    Hold(1);
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_WorkingTimer) << "not a dungeon";
    m_Map->m_Dungeon = true;
    Hold(1);
    EXPECT_FLOAT_EQ(1.5f, g_Player->m_WorkingTimer);
}

TEST_F(PlayerActionTest, TheHoeLeavesTheWorldsArrivalSquareAlone)
{
    // On 11 by 11 cells the centre is (5, 5), and the square kept free runs from 3 to 7 on both
    // axes. What counts is the faced cell, not where the player stands.
    std::vector<std::string> rows(11, "...........");
    Load(rows, 5, 5);
    HoldItem(2816);
    struct s_Case
    {
        int x;
        int y;
        int direction;
        bool tills;
    };
    // The centre is (5, 5).
    const s_Case cases[] = {
        {5, 3, 2, false}, {5, 8, 0, false}, {2, 5, 1, false}, {8, 5, 3, false},
        {7, 6, 2, false}, {8, 6, 2, true},  {2, 2, 1, true},
    };
    for (const s_Case& row : cases)
    {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        // A tap while work is running cancels it, so a timer left from the row before would spoil
        // this one.
        g_Player->m_WorkingTimer = 0.0f;
        g_Player->m_PosX = row.x;
        g_Player->m_PosY = row.y;
        g_Player->m_Direction = row.direction;
        Tap();
        EXPECT_EQ(row.tills ? 1.0f : 0.0f, g_Player->m_WorkingTimer);
        // The kind of work keeps its last value when nothing starts, so it is compared just for
        // the rows that till.
        if (row.tills)
        {
            EXPECT_EQ(9, g_Player->m_WorkKind);
        }
        g_Player->m_ActionTimer = 0.0f;
    }
}

TEST_F(PlayerActionTest, TheBedRefusesOnlyStrictlyInsideTheDay)
{
    Load({".......", "...b...", "......."}, 3, 2);
    g_Player->m_Direction = 0;
    // As seconds of the day these are 6:00 and 20:00, then one second inside each. The two limits
    // themselves still allow sleep; 21601 and 71999 do not.
    for (float t : {21600.0f, 72000.0f, 21601.0f, 71999.0f})
    {
        SCOPED_TRACE(t);
        g_Game->m_Clock = t;
        // An accepted tap starts a forced move. It is cleared so that the next time of day is
        // judged on its own.
        g_Player->m_IsForcedMoving = false;
        m_Hud->m_ExplanationText.clear();
        g_Player->m_ActionTimer = 0.0f;
        Tap();
        bool day = t > 21600.0f && t < 72000.0f;
        EXPECT_EQ(!day, g_Player->m_IsForcedMoving);
        EXPECT_EQ(day ? Text("code_14") : "", Tip());
    }
}

TEST_F(PlayerActionTest, FishingCastsAtWaterAndAnyOtherActEndsTheCast)
{
    Load({".......", "...1...", ".......", "......."}, 3, 2);
    // The water is above the player, who looks down. The tap has to find it and turn the player
    // round, even when there is nothing to catch.
    g_Player->m_Direction = 2;
    HoldItem(2813);
    Tap();
    EXPECT_EQ(Text("code_7"), Tip()) << "nothing to catch in this water";
    // No water ahead: the avatar turned to it.
    EXPECT_EQ(0, g_Player->m_Direction);
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_FishingTimer);
    // The four lists belong together by index, so each gets one entry: the fish, its kind of
    // water, the weakest rod that takes it and its chance.
    m_Map->m_FishID = {8750};
    m_Map->m_FishWaterType = {2};
    m_Map->m_FishLowestFishingRod = {2813};
    m_Map->m_FishChance = {100};
    g_Player->m_Direction = 2;
    g_Player->m_ActionTimer = 0.0f;
    // A fixed seed makes the wait repeatable. The check still accepts both 3 and 4 seconds, so it
    // does not hang on which of them this seed draws.
    eng::Random::seed(3);
    Tap();
    EXPECT_EQ(0, g_Player->m_Direction);
    ASSERT_GT(g_Player->m_FishingTimer, 0.0f);
    EXPECT_TRUE(g_Player->m_IsForcedMoving) << "snapped to its cell";
    float wait = g_Player->m_FishingTimer;
    EXPECT_TRUE(wait == 3.0f || wait == 4.0f) << wait;
    // A villager to the left gives the next tap something else to do while the cast is still
    // running.
    PutNPC(2, 2, 7, 1);
    g_Player->m_Direction = 3;
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    EXPECT_EQ("menunpcshop", Menu());
    EXPECT_FLOAT_EQ(0.0f, g_Player->m_FishingTimer) << "talking ended the cast";
}

TEST_F(PlayerActionTest, AnEmptySeedPlotWantsWaterHeld)
{
    Load(k_Field, 3, 2);
    g_Player->m_Direction = 1;
    Plot(4, 2);
    HoldItem(2801);
    Tap();
    EXPECT_EQ(Text("code_16"), Tip());
    HoldItem(2827, 1);
    Tap();
    EXPECT_NE(Text("code_16"), Tip());
}

TEST_F(PlayerActionTest, ReleasingThePetChecksTheBackpackFirst)
{
    Load(k_Field, 3, 2);
    g_Player->m_Direction = 1;
    // The chicken as a pet that always leaves its animal item.
    const int pet = 6;
    // The shared definition of the monster is changed, with one chance for each drop, so that the
    // pet leaves 5103 for certain and not by luck.
    g_Game->m_Monsters.at(pet)->m_DropID = {5103};
    g_Game->m_Monsters.at(pet)->m_DropChance = {100};
    // The pet's kind must be in the player's record before CreateNewPet() is called, which is
    // given no kind of its own.
    g_GamePlayerData->m_Pet = pet;
    ASSERT_TRUE(m_Map->CreateNewPet());
    // The new pet is moved to the faced cell, where the tap looks for it.
    m_Map->m_Pet->SetPosX(4);
    m_Map->m_Pet->SetPosY(2);
    HoldItem(2835, 2);
    // Full: no room, and two nets mean no slot frees.
    for (int slot = 0; slot < Backpack().m_BagSize; ++slot)
        if (Backpack().SlotItem(slot) == -1)
            Backpack().AddItem(3002, 99, -1, slot, true);
    Tap();
    // The refusal comes before anything is spent: the pet, its entry in the record and both nets
    // are as they were.
    EXPECT_EQ(Text("code_24"), Tip());
    EXPECT_NE(nullptr, m_Map->m_Pet) << "the pet stays";
    EXPECT_EQ(2, Backpack().GetItemAmountTotal(2835));
    EXPECT_EQ(pet, g_GamePlayerData->m_Pet);
    // Taking one stack of 99 away frees a slot, and that is enough for the animal item. The
    // release then uses one net and leaves one.
    Backpack().RemoveItem(3002, 99, -1, false);
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    EXPECT_EQ(nullptr, m_Map->m_Pet);
    EXPECT_EQ(-1, g_GamePlayerData->m_Pet);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(2835));
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(5103));
}

TEST_F(PlayerActionTest, ALeverSwitchesWhenItsKeyIsHeldAndOnlyOnceUnlessItRepeats)
{
    Load(k_Field, 3, 2);
    g_Player->m_Direction = 1;
    // The lever lives on the stack and the tile holds a plain pointer to it, so the pointer is
    // taken back at the end, before the map is torn down.
    c_Levers lever;
    lever.m_PosX = 4;
    lever.m_PosY = 2;
    lever.m_TileOn = 110000041;
    lever.m_TileOff = -1;
    lever.m_ObjectRequired = 502;
    Tile(4, 2)->m_Lever = &lever;
    HoldItem(2801);
    Tap();
    EXPECT_FALSE(lever.m_Activated) << "without its key";
    // Two keys are given and the first switch takes one. The key that remains shows that the next
    // tap fails because the lever does not repeat, not for want of a key.
    HoldItem(502, 2);
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    EXPECT_TRUE(lever.m_Activated);
    EXPECT_EQ(110000041, Tile(4, 2)->m_Childs.m_DecorationID);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(502)) << "a key a switch";
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    EXPECT_TRUE(lever.m_Activated) << "a lever that does not repeat stays on";
    lever.m_Repeat = true;
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    EXPECT_FALSE(lever.m_Activated);
    Tile(4, 2)->m_Lever = nullptr;
}

TEST_F(PlayerActionTest, AFlaskFillsAtWaterWhenTheBackpackTakesIt)
{
    Load({".......", "...1...", "......."}, 3, 2);
    g_Player->m_Direction = 0;
    // Just one flask is held, so filling it would free its slot. The tap is refused all the same
    // while every slot is taken; the room must be there beforehand.
    HoldItem(2826, 1);
    for (int slot = 0; slot < Backpack().m_BagSize; ++slot)
        if (Backpack().SlotItem(slot) == -1)
            Backpack().AddItem(3002, 99, -1, slot, true);
    Tap();
    EXPECT_EQ(Text("code_24"), Tip());
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(2826));
    // The player's own cell is looked at too: a filled flask that does not fit is not dropped
    // there.
    EXPECT_EQ(nullptr, Tile(3, 2)->m_Object) << "nothing made";
    Backpack().RemoveItem(3002, 99, -1, false);
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(2826));
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(2827));
    EXPECT_TRUE(g_Player->SameAnimation("Attack_Arriere"));
}

TEST_F(PlayerActionTest, DiggingATreasureMovesItOnOrPutsItsChestDown)
{
    Load(std::vector<std::string>(12, "............"), 4, 4);
    g_Player->m_Direction = 1;
    // The map points at (5, 4), the cell ahead of the player, and is at the first of its two
    // parts.
    s_TreasureMap* treasure = new s_TreasureMap{3, 5, 4, 2, 1};
    g_GamePlayerData->m_TreasureMaps.push_back(treasure);
    // A pickaxe does not dig: it brings up the tooltip of the right tool, 2801, and the map stays
    // at part 1.
    HoldItem(2809);
    Tap();
    EXPECT_EQ(Text(FindObjectDefinition(2801)->m_Tooltip), Tip()) << "the digging tool's tooltip";
    EXPECT_EQ(1, treasure->CurrentPart);

    HoldItem(2801, 1);
    g_Player->m_ActionTimer = 0.0f;
    Tap();
    EXPECT_EQ(2, treasure->CurrentPart) << "the next part of the map";
    EXPECT_TRUE(g_Game->m_HasNewTreasureMap);
    // The last part, put back ahead; holding the map up turned the avatar.
    g_Player->m_Direction = 1;
    // The spot is set again because finding part 1 moved it on. The copies x and y are used for
    // the lookup afterwards, when the map is no longer in the record.
    int x = treasure->PosX = 5;
    int y = treasure->PosY = 4;
    size_t chests = g_GameData->m_Chests.size();
    g_Player->m_ActionTimer = 0.0f;
    int found = g_Stats->m_NbTreasureFound;
    Tap();
    EXPECT_EQ(nullptr, g_GamePlayerData->GetTreasureMap(x, y)) << "dug up";
    EXPECT_EQ(chests + 1, g_GameData->m_Chests.size());
    EXPECT_EQ(found + 1, g_Stats->m_NbTreasureFound);
    EXPECT_FLOAT_EQ(0.5f, g_Player->m_ActionTimer);
}

TEST_F(PlayerActionTest, TheAttackSpeedBonusShortensTheCoolDownUnlessItIsNonsense)
{
    Load(k_Field, 3, 2);
    g_Player->m_Direction = 1;
    PutNPC(4, 2, 7, 1);
    int ring = -1;
    // Looks through the definitions for an item that has a bonus, so the test names no particular
    // ring. If several have one, the last found is taken.
    for (const auto& entry : g_Game->m_Objects)
        if (entry.second && entry.second->m_AttackSpeedIncrease > 0)
            ring = entry.first;
    ASSERT_NE(-1, ring);
    Equip(7, ring);
    c_ObjectList& bonus = *g_Game->m_Objects.at(ring);
    // The record adds its own 15 to the ring's bonus.
    for (int percent : {25, -115, -150})
    {
        SCOPED_TRACE(percent);
        bonus.m_AttackSpeedIncrease = percent;
        int total = g_GamePlayerData->GetAttackSpeedIncrease();
        g_Player->m_ActionTimer = 0.0f;
        Tap();
        float expected = total > -100 ? 0.5f / ((total + 100) / 100.0f) : 0.5f;
        EXPECT_NEAR(expected, g_Player->m_ActionTimer, 1e-5);
    }
}

class PlayerPlantingTest : public PlayerActionTest
{
protected:
    void SetUp() override
    {
        PlayerActionTest::SetUp();
        Load(k_Field, 3, 2);
        g_Player->m_Direction = 1;
        // An empty hot bar makes it plain which slot the water takes, so the test can look for the
        // flask in slot 0 afterwards.
        for (int& slot : g_GamePlayerData->m_HotBarItems)
            slot = -1;
        // Two seeds, so that one is left after a planting and a test can also plant twice.
        Give(3104, 2);
    }
    // Reads the amount back from storage through a fresh record, so the answer is what was saved
    // and not what is in memory. It returns -1 when there is no backpack, to tell that from an
    // amount of 0.
    int Saved(int item)
    {
        c_GamePlayerData stored;
        stored.Init();
        stored.LoadGameData(k_Game);
        return stored.GetBackpack() ? stored.GetBackpack()->GetItemAmountTotal(item) : -1;
    }
};

TEST_F(PlayerPlantingTest, WaterPlantsTheSeedAndSavesOnceWithTheFlaskBack)
{
    c_SeedList* plot = Plot(4, 2);
    HoldItem(2827, 1);
    g_Player->PlantSeed(3104);
    EXPECT_EQ(3104, plot->m_SeedID);
    // The plant, its number of steps and its timer come with the seed: 3104 grows into 3004 in 3
    // steps, with the timer at 600.
    EXPECT_EQ(3004, plot->m_Plant);
    EXPECT_EQ(3, plot->m_NbSteps);
    EXPECT_EQ(600, plot->m_PlantTimer);
    EXPECT_FALSE(plot->m_ObjectTaken);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(2826));
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(2827));
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(3104));
    // The empty flask takes over the hot bar slot of the water it came from.
    EXPECT_EQ(2826, g_GamePlayerData->m_HotBarItems[0]);
    // The save holds the flask, and neither the water nor the seed.
    EXPECT_EQ(1, Saved(2826));
    EXPECT_EQ(0, Saved(2827));
    EXPECT_EQ(1, Saved(3104));
}

TEST_F(PlayerPlantingTest, NothingIsUsedWithoutAPlotOrWaterOrRoom)
{
    HoldItem(2827, 1);
    g_Player->PlantSeed(3104);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(2827)) << "no plot: the water stays";
    EXPECT_EQ(2, Backpack().GetItemAmountTotal(3104));
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(2826));
    // A refused planting does not save either, so no player row is written.
    EXPECT_EQ(0, QueryInt("SELECT COUNT(*) FROM Players"));

    c_SeedList* plot = Plot(4, 2);
    HoldItem(2801, 1);
    g_Player->PlantSeed(3104);
    EXPECT_EQ(-1, plot->m_SeedID) << "not a water container, silently";
    EXPECT_EQ("", Tip());

    // The water given at the start is still in the backpack, so it is merely taken in hand again.
    // Every free slot is then filled, and the empty flask would have nowhere to go.
    HoldItem(2827, 0);
    for (int slot = 0; slot < Backpack().m_BagSize; ++slot)
        if (Backpack().SlotItem(slot) == -1)
            Backpack().AddItem(3002, 99, -1, slot, true);
    g_Player->PlantSeed(3104);
    EXPECT_EQ(Text("code_24"), Tip());
    EXPECT_EQ(-1, plot->m_SeedID);
}

TEST_F(PlayerPlantingTest, FacingLeftWatersUnmirrored)
{
    for (int direction : {3, 1})
    {
        SCOPED_TRACE(direction);
        g_Player->m_Direction = direction;
        int x = direction == 3 ? 2 : 4;
        Plot(x, 2);
        // Each round brings its own water, while the two seeds from SetUp() are just enough for
        // both directions.
        HoldItem(2827, 1);
        g_Player->PlantSeed(3104);
        // An ASSERT, because the next line reads through this pointer.
        ASSERT_NE(nullptr, Tile(x, 2)->Dressing().m_PourSprite);
        // Compares only the sign of the scale, whatever its size: positive facing left, negative
        // and so mirrored facing right.
        EXPECT_EQ(direction == 3 ? 1.0f : -1.0f, Tile(x, 2)->Dressing().m_PourSprite->getScaleX() > 0 ? 1.0f : -1.0f);
    }
}

TEST_F(PlayerActionTest, ATreasureChestHoldsItsCoinsDiamondsPotionsAndLesson)
{
    Load(k_Field, 3, 2);
    g_Player->m_Direction = 1;
    s_TreasureMap map{10, 0, 0, 5, 5};
    bool lessonSeen = false;
    // What the chest holds is partly drawn at random. Forty fixed seeds cover the different
    // outcomes and give the same chests on each run.
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        eng::Random::seed(seed);
        ASSERT_TRUE(g_Player->CreateTreasureChest(&map));
        ASSERT_FALSE(g_GameData->m_Chests.empty());
        c_Chest* chest = g_GameData->m_Chests.back();
        EXPECT_EQ(4, chest->m_PosX) << "the faced cell first";
        EXPECT_EQ(2, chest->m_Type);
        EXPECT_EQ(208, chest->m_Coin);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(40, chest->SlotItem(slot));
        EXPECT_EQ(10, chest->SlotItem(4));
        // There are three or six potions. A lesson goes with three, so six are found only in a
        // chest whose slot 5 is empty.
        EXPECT_TRUE(chest->SlotAmount(4) == 3 || chest->SlotAmount(4) == 6);
        int lesson = chest->SlotItem(5);
        if (lesson != -1)
        {
            lessonSeen = true;
            EXPECT_TRUE(lesson == 8070 || lesson == 8072 || lesson == 8075);
            EXPECT_EQ(3, chest->SlotAmount(4)) << "the potions beside the lesson";
        }
        for (int slot : {6, 7})
            EXPECT_TRUE(chest->SlotItem(slot) >= 8301 && chest->SlotItem(slot) <= 8304);
        // The chest is removed and the cells are cleared, or the next one could not stand on the
        // faced cell again and the check for x 4 would fail.
        g_GameData->DestroyChest(chest->m_Type, chest->m_PosX, chest->m_PosY, m_Map->getName().c_str());
        for (c_Tile* cell : m_Map->m_Tiles)
        {
            cell->GiveUpObject();
            cell->SetVisualObjectID(-1);
            cell->m_ObjectOnMapID = -1;
            cell->m_Blocking = false;
        }
    }
    // Makes sure the branch for the lesson ran at least once; without a lesson in any of the forty
    // chests its checks would pass unseen.
    EXPECT_TRUE(lessonSeen);
}

TEST_F(PlayerActionTest, TheResetTakesTheWorldsCentreOrTheFirstFreeCellOut)
{
    // With nine columns and nine rows the centre is (4, 4), away from the player's start at (1,
    // 1), so arriving there is a real move.
    std::vector<std::string> rows(9, ".........");
    Load(rows, 1, 1);
    g_Player->ResetLocation();
    EXPECT_DOUBLE_EQ(3600.0, g_GamePlayerData->m_ResetLocationTimer);
    EXPECT_TRUE(g_Game->m_InTransit);
    EXPECT_EQ(4, g_Game->m_TransitX);
    EXPECT_EQ(4, g_Game->m_TransitY);

    g_Game->m_InTransit = false;
    // No cell has the coordinate -7, so finding it unchanged shows that no target was written at
    // all.
    g_Game->m_TransitX = g_Game->m_TransitY = -7;
    for (c_Tile* cell : m_Map->m_Tiles)
        cell->m_Blocking = true;
    g_Player->ResetLocation();
    EXPECT_FALSE(g_Game->m_InTransit) << "an all-blocked world: no move";
    EXPECT_EQ(-7, g_Game->m_TransitX);
}

TEST_F(PlayerActionTest, ALearnedRecipeHidesTheMarkAndRestartsItsTimer)
{
    Load(k_Field, 3, 2);
    g_Player->LearnedRecipe(4);
    // The recipe's number is the index of its bit among the new recipes.
    EXPECT_TRUE(g_Game->m_NewRecipes.test(4));
    EXPECT_FLOAT_EQ(0.5f, m_Hud->m_ExclamationTimer);
}
}
