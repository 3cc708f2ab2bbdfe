// The avatar's set-up, fog of discovery and work timer, and its frame: the
// shake, sleep and its respawn point, damage cells, the fishing catch, the
// treasure beep and the saving request.
#include <cmath>
#include <cstdio>

#include "app/hollowmere.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "player_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "ui/interface_touch.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const std::vector<std::string> k_Open = {
    "........", "........", "........", "........", "........", "........",
};

// Adds up the bytes rather than counting the non-zero ones, so the sum equals the number of
// explored cells only while a mark is stored as 1. The fog test checks that value on one cell of
// each case.
int CellMarks(const c_Map& map)
{
    int marked = 0;
    for (unsigned char byte : map.m_Discovered)
        marked += byte;
    return marked;
}

// Matches on a part of the path, so a caller gives the bare sound name without folder or
// extension. The call log keeps growing until it is reset, so a test that counts several times has
// to reset it in between.
int Plays(const std::string& sound)
{
    int plays = 0;
    for (const eng::AudioCall& call : eng::AudioEngine::calls())
        plays += call.op == "play" && call.path.find(sound) != std::string::npos;
    return plays;
}
}

class PlayerUpdateTest : public PlayerTest
{
protected:
    // Marks add up from one UpdateFog to the next, so a test that counts the cells of one position
    // has to clear the map first.
    void ClearFog() { std::fill(std::begin(m_Map->m_Discovered), std::end(m_Map->m_Discovered), 0); }

    // The assertion only leaves this helper, not the test that called it: after a failed placement
    // the test goes on without the object.
    void PutObject(int x, int y, int id)
    {
        m_Map->CreateNewObject(nullptr, FindObjectDefinition(id), x, y, 1, 0, true);
        ASSERT_NE(nullptr, Tile(x, y)->m_Object);
    }

    c_InterfaceTouch* BeepButton() { return m_Hud->FindButton("beep"); }
};

TEST_F(PlayerUpdateTest, SetUpRaisesAnEmptyHeartAndEndsAStoredFlightOffTheWorldMap)
{
    // Both values go into the record before Load, because the set-up done while loading is what
    // must correct them: 0 HP becomes 1 and the flight flag is dropped.
    g_GamePlayerData->m_Hp = 0;
    g_GamePlayerData->m_IsInBalloon = true;
    test_support::c_FixtureMap cave = test_support::c_FixtureMap::Zone(3, 10, 10);
    Load(cave, 4, 4);
    EXPECT_TRUE(g_Player->m_IsReady);
    EXPECT_EQ(1, g_GamePlayerData->m_Hp);
    EXPECT_FALSE(g_GamePlayerData->m_IsInBalloon) << "only the world map lets the balloon land";
    EXPECT_FALSE(g_Player->m_InBossCombat);
    ASSERT_NE(nullptr, g_Player->m_SleepSprite);
    EXPECT_EQ(g_Player->m_BottomNode, g_Player->m_SleepSprite->getParent());
    EXPECT_FLOAT_EQ(1.5f, g_Player->m_SleepSprite->getGlobalZOrder());
    EXPECT_FLOAT_EQ(0.9f, g_Player->m_HitSprite->getGlobalZOrder());
}

TEST_F(PlayerUpdateTest, FogMarksTheSquareAroundTheAvatarInCellsOfTwoTiles)
{
    // 168 columns make 167 the last valid x, and 20 rows leave room for the widest square: y 10
    // with a reach of 8 covers rows 2..18 without being clipped.
    test_support::c_FixtureMap wide("worldmap", 168, 20, 0);
    Load(wide, 0, 0);
    struct s_Case
    {
        // The reach is 4 tiles each way, clipped at the map's edge and then halved into cells. For
        // (167, 5) the columns 163..167 give cells 81..83 and the rows 1..9 give cells 0..4, hence
        // 3 * 5.
        int x, y;
        bool map;
        int marked;      // explored cells in all
        int cellX, cellY;  // one of them
    } cases[] = {
        {0, 0, false, 3 * 3, 2, 2},     // tiles 0..4: cells 0..2
        {10, 10, false, 5 * 5, 7, 7},   // tiles 6..14: cells 3..7
        {10, 10, true, 9 * 9, 9, 9},    // 17 x 17 tiles with the map: cells 1..9
        {167, 5, false, 3 * 5, 83, 4},  // the last column's cell
    };
    for (const s_Case& c : cases)
    {
        ClearFog();
        if (c.map)
            Give(8000, 1);
        g_Player->m_PosX = c.x;
        g_Player->m_PosY = c.y;
        g_Player->UpdateFog();
        EXPECT_EQ(c.marked, CellMarks(*m_Map)) << c.x << "," << c.y << (c.map ? " with the map" : "");
        // Cells lie row after row, so the index is the cell's x plus its y times the side of the
        // bitmap.
        EXPECT_EQ(1, m_Map->m_Discovered[c.cellX + c.cellY * c_Map::k_DiscoveredSide]) << c.x;
        // The item has to leave the backpack again, or the next case would be measured with the
        // wide reach.
        if (c.map)
            Backpack().RemoveItem(8000, 1, -1, false);
    }
    // No tile of these cases fell outside the bitmap, the clipped ones at the edges included.
    EXPECT_EQ(0, Stats("WrongDiscovered%20Map2"));
}

TEST_F(PlayerUpdateTest, CancellingTimedWorkStandsUpUnlessAnAttackRuns)
{
    Load(k_Open, 3, 3);
    // The direction decides which standing picture comes back: 1 goes with the "Droit" pictures.
    g_Player->m_Direction = 1;
    g_Player->SetAllImage("Axe_Droit", false, true);
    g_Player->ResetWorkingTimer();
    EXPECT_STREQ("Axe_Droit", g_Player->m_CurrentAnim) << "no work runs: nothing changes";

    // A timer above 0 is what counts as running work. The same call that did nothing before now
    // clears it and replaces the axe picture with the standing one.
    g_Player->m_WorkingTimer = 1.0f;
    g_Player->ResetWorkingTimer();
    EXPECT_EQ(0.0f, g_Player->m_WorkingTimer);
    EXPECT_STREQ("Arret_Droit", g_Player->m_CurrentAnim);

    // The attack picture has to survive the reset although the timer is still cleared, so that
    // cancelling work does not cut a blow short.
    g_Player->SetAllImage("Attack_Droit", false, false);
    g_Player->m_WorkingTimer = 1.0f;
    g_Player->ResetWorkingTimer();
    EXPECT_EQ(0.0f, g_Player->m_WorkingTimer);
    EXPECT_STREQ("Attack_Droit", g_Player->m_CurrentAnim);

    // Stopping while an item is held up keeps the picture but not the rest.
    g_Player->SetAllImage("Obtient_Devant", false, false);
    g_Player->m_IsWalking = true;
    // The number only has to differ from -1, the value that stands for no walking sound after the
    // stop.
    g_Player->m_WalkSoundID = 7;
    g_Player->m_WorkingTimer = 1.0f;
    g_Player->StopMoving();
    EXPECT_STREQ("Obtient_Devant", g_Player->m_CurrentAnim);
    EXPECT_FALSE(g_Player->m_IsWalking);
    EXPECT_EQ(-1, g_Player->m_WalkSoundID);
    EXPECT_EQ(0.0f, g_Player->m_WorkingTimer);
}

TEST_F(PlayerUpdateTest, AHitShakesTheLayersEveryOtherFrameAndPutsThemBack)
{
    Load(k_Open, 3, 3);
    // Taken before the shake starts, so that each frame is compared with the resting place and not
    // with the frame before. An offset that was added twice or never taken back would show up
    // here.
    float x0 = g_Player->m_BottomNode->getPositionX();
    g_Player->m_ShakeFrames = 11;
    const int a = 3;  // 64-pixel tiles at scale 1
    // The sign changes after each pair of frames, so 11 frames give five pairs, and the last
    // frame, on which the counter reaches 0, puts the layers back at offset 0.
    const int expected[11] = {-a, -a, a, a, -a, -a, a, a, -a, -a, 0};
    for (int frame = 0; frame < 11; ++frame)
    {
        Frames(1);
        EXPECT_FLOAT_EQ(x0 + expected[frame], g_Player->m_BottomNode->getPositionX()) << "frame " << frame + 1;
        // The avatar is drawn on two layers, and they have to move by the same amount or its
        // picture would come apart.
        EXPECT_FLOAT_EQ(g_Player->m_BottomNode->getPositionX(), g_Player->m_TopNode->getPositionX());
    }
    EXPECT_EQ(0, g_Player->m_ShakeOffset);
    EXPECT_EQ(0, g_Player->m_ShakeFrames);
}

TEST_F(PlayerUpdateTest, SleepHealsAFourthPartAtOnceThenEveryThreeTenths)
{
    // The avatar starts on the bed itself, column 3 of row 1.
    Load({"........", "...b....", "........"}, 3, 1);
    g_GamePlayerData->m_MaxHP = 100;
    g_GamePlayerData->m_Hp = 50;
    g_Player->Sleep();
    EXPECT_TRUE(g_Player->m_IsSleeping);
    EXPECT_TRUE(g_Player->m_SleepSprite->isVisible());
    EXPECT_STREQ("Arret_Devant", g_Player->m_CurrentAnim);
    // Each heal adds 4 HP with this maximum of 100. The first comes with the first frame (50 to
    // 54), the next ones after two further frames of 0.15 seconds each, on the third frame (58)
    // and the fifth (62).
    const int expected[] = {54, 54, 58, 58, 62};
    for (int hp : expected)
    {
        Frames(1, 0.15f);
        EXPECT_EQ(hp, g_GamePlayerData->m_Hp);
    }
    g_Player->SetSleep(false);
    // Three frames make 0.45 seconds, longer than the 0.3 between two heals, so an unchanged 62
    // shows that waking has stopped the healing.
    Frames(3, 0.15f);
    EXPECT_EQ(62, g_GamePlayerData->m_Hp);
    EXPECT_FALSE(g_Player->m_SleepSprite->isVisible());
}

TEST_F(PlayerUpdateTest, TheRespawnPointIsBesideTheBedOrOnItWhenAllSidesAreClosed)
{
    // The bed stands in the middle, at (2, 2), so all four of its neighbours exist and start open.
    Load({".....", ".....", "..b..", ".....", "....."}, 2, 2);
    struct s_Case
    {
        // Closed sides stay closed for the later cases. The order of choice is therefore below (2,
        // 3), right (3, 2), left (1, 2) and at last the bed's own tile, although (2, 1) above it
        // is still open.
        int closeX, closeY;  // the side closed before this sleep (-1: none)
        int x, y;
    } cases[] = {{-1, -1, 2, 3}, {2, 3, 3, 2}, {3, 2, 1, 2}, {1, 2, 2, 2}};  // up is never taken
    for (const s_Case& c : cases)
    {
        if (c.closeX >= 0)
            Tile(c.closeX, c.closeY)->m_Blocking = true;
        g_Player->Sleep();
        EXPECT_STREQ("worldmap", g_GamePlayerData->m_RespawnMap);
        EXPECT_EQ(c.x, g_GamePlayerData->m_RespawnPositionX) << c.closeX << "," << c.closeY;
        EXPECT_EQ(c.y, g_GamePlayerData->m_RespawnPositionY) << c.closeX << "," << c.closeY;
        // Wakes the avatar so that the next round starts a new sleep and chooses the point afresh.
        g_Player->SetSleep(false);
    }
}

TEST_F(PlayerUpdateTest, AWorldMapBedSavesWithTheOutsidePointBesideTheBed)
{
    // The world map has no light respawn point (0, 0), which the player
    // record refuses: the bed's side stands in for it.
    Load({"........", "........", "...b....", "........", "........"}, 3, 2);
    // The case depends on the map having no point of its own; with one, the checks below would
    // test the other branch.
    ASSERT_EQ(0, m_Map->m_LightRespawnX);
    g_Player->Sleep();
    EXPECT_EQ(Text("code_68"), Tip());
    // The bed is at (3, 2) and the tile below it is open, so the outside point becomes (3, 3).
    EXPECT_EQ(3, g_GamePlayerData->m_RespawnOutsidePositionX);
    EXPECT_EQ(3, g_GamePlayerData->m_RespawnOutsidePositionY);
    EXPECT_EQ(0, Stats("SavingBadFile"));
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());

    // A map with its own point keeps it.
    m_Map->m_LightRespawnX = 20;
    m_Map->m_LightRespawnY = 30;
    g_Player->SetSleep(false);
    g_Player->Sleep();
    EXPECT_EQ(20, g_GamePlayerData->m_RespawnOutsidePositionX);
    EXPECT_EQ(30, g_GamePlayerData->m_RespawnOutsidePositionY);
}

TEST_F(PlayerUpdateTest, ADamageCellTicksAtOnceOnceATransitIsOver)
{
    Load(k_Open, 3, 3);
    g_GamePlayerData->m_MaxHP = 100;
    g_GamePlayerData->m_Hp = 100;
    Tile(3, 3)->m_DoT = true;
    Tile(3, 3)->m_DoTDamage = 20;
    // During a transit the cell does no harm, and the 30 frames are not saved up as a debt either:
    // the first frame afterwards costs one tick of 20, from 100 to 80.
    g_Game->m_InTransit = true;
    Frames(30);
    EXPECT_EQ(100, g_GamePlayerData->m_Hp);
    g_Game->m_InTransit = false;
    Frames(1);
    EXPECT_EQ(80, g_GamePlayerData->m_Hp);
    EXPECT_EQ(1, Plays("sound_poison_cloud"));
    // A second is about sixty default frames, so 59 more stay just short of the next tick. The two
    // that follow step over the border with one to spare, which keeps rounding of the frame time
    // from deciding the result.
    Frames(59);
    EXPECT_EQ(80, g_GamePlayerData->m_Hp) << "the next tick waits a second";
    Frames(2);
    EXPECT_EQ(60, g_GamePlayerData->m_Hp);
}

TEST_F(PlayerUpdateTest, TheCatchRisesWobblesAndLandsThreeOfAFish)
{
    Load(k_Open, 3, 3);
    g_Player->m_Direction = 2;
    g_Player->m_CaughtItemID = 3030;  // a fish (Type 14)
    // The timer counts down. A step of 0.2 takes it from 1.9 to 1.7, where the catch appears; the
    // loop further down sets 1.7 directly for the same reason.
    g_Player->m_FishingTimer = 1.9f;
    Frames(1, 0.2f);
    ASSERT_TRUE(g_Player->m_FishCaught);
    EXPECT_TRUE(g_Player->m_CaughtItemSprite->isVisible());
    EXPECT_TRUE(g_Player->m_FishingSprite->isVisible());
    // The catch's base position; the cases give offsets from it.
    float x0 = static_cast<float>(g_Player->m_CaughtItemX);
    float y0 = static_cast<float>(g_Player->m_CaughtItemY);
    struct s_Case
    {
        // At 1.6 the movement is still under way: 23 - 65 * 0.2 = 10, and 10 * 64 / 96 is about
        // 6.67 pixels. At 1.3 and 1.0 the offset has reached 17 and the picture stands one pixel
        // to either side; later it is centred again.
        float t;
        float dx, dy;
    } cases[] = {
        {1.6f, 0.0f, -(23.0f - 65.0f * 0.2f) * 64.0f / 96.0f},
        {1.3f, 1.0f, -17.0f},
        {1.0f, -1.0f, -17.0f},
        {0.6f, 0.0f, -17.0f},
        {0.3f, 0.0f, -18.0f},
    };
    for (const s_Case& c : cases)
    {
        g_Player->m_FishingTimer = c.t;
        // A frame of zero length redraws the catch for exactly the time just set, without counting
        // it down.
        Frames(1, 0.0f);
        EXPECT_NEAR(x0 + c.dx, g_Player->m_CaughtItemSprite->getPositionX(), 1e-3) << c.t;
        EXPECT_NEAR(y0 + c.dy, g_Player->m_CaughtItemSprite->getPositionY(), 1e-3) << c.t;
    }
    int fished = g_Stats->m_NbFishCaptured;
    // The last case left the timer at 0.3, so a step of 0.5 runs it out and the catch lands.
    Frames(1, 0.5f);
    EXPECT_EQ(0.0f, g_Player->m_FishingTimer);
    EXPECT_FALSE(g_Player->m_FishCaught);
    EXPECT_EQ(3, Backpack().GetItemAmountTotal(3030));
    EXPECT_EQ(fished + 3, g_Stats->m_NbFishCaptured);
    EXPECT_EQ(nullptr, Tile(3, 3)->m_Object) << "taken at once";
    EXPECT_FALSE(g_Player->m_CaughtItemSprite->isVisible());

    // Anything else lands one; a catch the game does not define counts one
    // and shows nothing.
    for (int id : {3031, 987654})
    {
        g_Player->m_CaughtItemID = id;
        g_Player->m_FishingTimer = 1.7f;
        Frames(1, 0.0f);
        // The first frame shows the catch, and this one is longer than the 1.7 seconds left, so it
        // lands in a single step.
        Frames(1, 2.0f);
        EXPECT_FALSE(g_Player->m_CaughtItemSprite->isVisible());
    }
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(3031));
    // Three for the fish, one for 3031 and one for the undefined item make five, so the statistic
    // counts a catch even when nothing reaches the backpack.
    EXPECT_EQ(fished + 5, g_Stats->m_NbFishCaptured);
}

TEST_F(PlayerUpdateTest, TheDetectorBeepsFasterNearerTheTreasure)
{
    Load({"...........", "...........", "...........", "...........", "...........", "..........."}, 0, 2);
    // The detector sits in equipment slot 11 and its battery in slot 12; the beep needs both.
    Equip(11, 2829);
    Equip(12, 5014);
    PutObject(6, 2, 4248);
    struct s_Case
    {
        // The object lies at (6, 2) on the avatar's row, so the distance is 6 - x. Distance 0
        // beeps every 0.1 seconds, 1 every 0.5, 2 every second, 3 and 4 every two seconds, and
        // from 5 on the button is hidden.
        int x;
        float interval;  // 0: off
        bool sound;
    } cases[] = {{6, 0.1f, true}, {5, 0.5f, false}, {4, 1.0f, false}, {3, 2.0f, false},
                 {2, 2.0f, false}, {1, 0.0f, false}};
    for (const s_Case& c : cases)
    {
        // Empties the call log so that each case counts only its own beep.
        eng::AudioEngine::reset();
        g_Player->m_PosX = c.x;
        g_Player->SetBeep();
        ASSERT_NE(nullptr, BeepButton());
        EXPECT_EQ(c.interval != 0.0f, BeepButton()->isVisible()) << c.x;
        if (c.interval != 0.0f)
        {
            EXPECT_FLOAT_EQ(c.interval, BeepButton()->m_AnimationDuration) << c.x;
        }
        EXPECT_EQ(c.sound ? 1 : 0, Plays("sound_Beep_0_1")) << c.x;
    }
    // Without the battery the detector is silent.
    Equip(12, -1);
    // Back on the treasure's tile, where the signal was strongest, so that only the missing
    // battery can explain the silence.
    g_Player->m_PosX = 6;
    g_Player->SetBeep();
    EXPECT_FALSE(BeepButton()->isVisible());
}

TEST_F(PlayerUpdateTest, ASaveRequestWaitsUntilNoKeyIsHeld)
{
    Load(k_Open, 1, 2);
    g_Player->m_SaveRequested = true;
    // The direction is held for the whole of these 30 frames, so the request must still be pending
    // afterwards.
    Walk(1.0f, 0.0f, 30);
    EXPECT_TRUE(g_Player->m_SaveRequested);
    Frames(2);  // the stop, then the save
    EXPECT_FALSE(g_Player->m_SaveRequested);
    EXPECT_EQ(1, QueryInt("SELECT count(*) FROM Games"));
    EXPECT_EQ(0, Stats("SavingBadFile"));
}

TEST_F(PlayerUpdateTest, AShortStoredEquipmentWalksDrawsAndSaves)
{
    // A save whose Equipment holds three slots: every slot past them reads as empty.
    delete g_GamePlayerData->m_Equipment;
    g_GamePlayerData->m_Equipment = new c_Chest(0, 3);
    g_GamePlayerData->m_Equipment->m_Type = 3;
    Load({"........", "........", "....b...", "........"}, 1, 1);
    g_Game->m_Clock = 80000.0f;
    Walk(1.0f, 0.0f, 60);
    g_Player->SetAllImage("Attack_Droit", false, false);
    EXPECT_FALSE(g_Player->m_HelmTop->isVisible());
    EXPECT_FALSE(g_Player->m_ToolTop->isVisible());
    // The detector and its battery belong in slots 11 and 12, both far beyond the three slots
    // here.
    g_Player->SetBeep();
    g_Player->ForceMovePlayer(4, 2, false);
    // The limit of 120 frames turns a forced move that never ends into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 120 && g_Player->m_IsForcedMoving; ++i)
        Frames(1);
    EXPECT_TRUE(g_Player->m_IsSleeping);
    // Reaching the bed at (4, 2) starts the sleep, and the sleep saves, so one player row shows
    // that the short equipment could be written too.
    EXPECT_EQ(1, QueryInt("SELECT count(*) FROM Players"));
}

TEST_F(PlayerUpdateTest, FogBeyondTheBitmapsReachMarksNothingInTheNextRow)
{
    Load(k_Open, 2, 2);
    // A map wider than the 480 tiles the bitmap reaches (not loaded: only its size counts).
    c_Map* wide = new c_Map("wide");
    wide->m_SizeX = 500;
    wide->m_SizeY = 500;
    g_Game->m_CurrentMap = wide;
    // With a reach of 4 the avatar sees columns 474..482 and rows 6..14, so columns 480, 481 and
    // 482 lie on the map but past the bitmap.
    g_Player->m_PosX = 478;
    g_Player->m_PosY = 10;
    g_Player->UpdateFog();
    EXPECT_EQ(1, wide->m_Discovered[239 + 5 * c_Map::k_DiscoveredSide]);
    // Column 480 would be cell 240, and a row has 240 cells. Without a bounds check, cell 240 of
    // row 5 would have the same index as cell 0 of row 6.
    EXPECT_EQ(0, wide->m_Discovered[0 + 6 * c_Map::k_DiscoveredSide]) << "column 480 is not the next row's first";
    // One report for each refused tile: three columns times nine rows.
    EXPECT_EQ(3 * 9, Stats("WrongDiscovered%20Map2"));
    // The fixture's map goes back in place before the other is deleted, so that the game never
    // points at freed memory.
    g_Game->m_CurrentMap = m_Map;
    delete wide;
}

TEST_F(PlayerUpdateTest, ABedOnAMapWithATooLongNameKeepsTheRespawnPointAndSaysSoOnce)
{
    Load({".....", "..b..", "....."}, 2, 1);
    // A valid point with values that cannot come from this bed, so any overwriting would be seen.
    snprintf(g_GamePlayerData->m_RespawnMap, sizeof(g_GamePlayerData->m_RespawnMap), "%s", "worldmap");
    g_GamePlayerData->m_RespawnPositionX = 7;
    g_GamePlayerData->m_RespawnPositionY = 8;
    // Renamed only after loading, so that the long name meets nothing but the sleep.
    m_Map->setName(std::string(50, 'z'));
    for (int night = 0; night < 2; ++night)
    {
        g_Player->Sleep();
        g_Player->SetSleep(false);
    }
    // Name and position are kept or replaced together. New coordinates beside the old name would
    // put the respawn at a wrong place on another map.
    EXPECT_STREQ("worldmap", g_GamePlayerData->m_RespawnMap);
    EXPECT_EQ(7, g_GamePlayerData->m_RespawnPositionX);
    EXPECT_EQ(8, g_GamePlayerData->m_RespawnPositionY);
    EXPECT_EQ(1, Stats("SleepMapNameTooLong"));
}
