// The avatar's movement on ASCII maps: the step's length, the joystick, the
// sliding collision against walls, margins, fences, corners and the map's
// rim, the edge rules (water, monsters, the tower gate, caves, dungeons, boss
// combat, the bed) and forced walks.
#include <cmath>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/sound.h"
#include "engine/audio_engine.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "player_fixture.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// The avatar's square: 26 pixels left and up of its position, 27 right and down.
const float k_Low = 26.0f;
// The box is 53 pixels wide and one pixel longer to the right and down. Resting positions are
// therefore not symmetrical: subtract k_High from an edge on the right or below, and add k_Low to
// one on the left or above.
const float k_High = 27.0f;

// A cell's near edges in map pixels (64-pixel tiles).
float LeftEdge(int x) { return static_cast<float>(x * 64 - 32); }
// A cell's position times 64 is its centre, not its corner, so it reaches 32 pixels each way.
// Column 6 begins at 352, which is also where column 5 ends.
float TopEdge(int y) { return static_cast<float>(y * 64 - 32); }
float RightEdge(int x) { return static_cast<float>(x * 64 + 32); }
float BottomEdge(int y) { return static_cast<float>(y * 64 + 32); }

// The 8 by 5 cells hold no obstacle, so whatever stops the avatar here is the rim or something the
// test itself put in place. The last cell is (7,4).
const std::vector<std::string> k_Open = {
    "........",
    "........",
    "........",
    "........",
    "........",
};
}

class PlayerMovementTest : public PlayerTest
{
protected:
    // Puts the avatar on a pixel position of its map.
    void PlaceAt(float x, float y)
    {
        // Pixel and tile positions are separate fields and have to agree. The tile is the one
        // whose centre is nearest, so x 164 gives 2.56 and column 3. Nothing is checked for
        // collision, so the caller picks a free place.
        g_Player->m_PixelX = x;
        g_Player->m_PixelY = y;
        g_Player->m_PosX = static_cast<int>(std::round(x / 64.0f));
        g_Player->m_PosY = static_cast<int>(std::round(y / 64.0f));
    }

    // Defines a pair of boots of that speed bonus in slot 8 (25 % comes free).
    void WearBoots(int speed)
    {
        // The same id is redefined on each call, by replacing the entry in m_Objects through the
        // reference. The bonus passed here comes on top of the free 25 %, so a total of 45 needs a
        // speed of 20.
        c_ObjectList*& boots = g_Game->m_Objects[9975];
        delete boots;
        boots = new c_ObjectList(9975);
        boots->m_Type = 6;
        boots->m_SpeedIncrease = speed;
        Equip(8, 9975);
    }

    // The walk ends when the avatar clears its forced flag. The frame limit keeps a walk that
    // never arrives from hanging the test, so callers still have to check the flag or the position
    // afterwards.
    void RunForcedWalk(int frames = 240)
    {
        for (int i = 0; i < frames && g_Player->m_IsForcedMoving; ++i)
            Frames(1);
    }
};

// The expected lengths follow 4.1 * (1 + bonus / 100) * 60 * dt * scale * tile / 96. With a bonus
// of 25 at a 60th of a second this is 4.1 * 1.25 * 64 / 96 = 3.41667. The cap keeps one step from
// advancing the avatar more than one tile along an axis.
TEST_F(PlayerMovementTest, TheStepIsTheSpeedTimesTheFrameCappedBelowHalfATile)
{
    Load(k_Open, 2, 2);
    struct s_Case
    {
        int scale, tile;
        float dt;
        int bonus;
        float pixels;
    } cases[] = {
        {1, 64, 1.0f / 60.0f, 25, 3.41667f},
        {2, 64, 1.0f / 60.0f, 25, 6.83333f},
        {1, 64, 0.25f, 25, 20.5f},  // the frame counts for 0.1 s at most
        {3, 96, 0.1f, 100, 141.0f}, // 147.6 is cut to 47/96 of the tile
        {1, 64, 1.0f / 60.0f, 45, 3.96333f},
    };
    for (const s_Case& c : cases)
    {
        g_GlobalScalingGame = c.scale;
        g_TileSize = c.tile;
        WearBoots(c.bonus - 25);
        EXPECT_NEAR(c.pixels, g_Player->StepLength(c.dt, false), 1e-3) << c.scale << " " << c.tile << " " << c.bonus;
        EXPECT_NEAR(c.pixels, g_Player->StepLength(c.dt, true), 1e-3) << "on land both paths agree";
    }
    // The edge helpers above assume tiles of 64 pixels at scale 1, so both globals are put back
    // after the loop has changed them.
    g_GlobalScalingGame = 1;
    g_TileSize = 64;
}

TEST_F(PlayerMovementTest, OnWaterTheShipSpeedsTheJoystickOnlyAndKeysGoDiagonallyAtAFraction)
{
    Load({"........", "..1111..", "........"}, 3, 1);
    Give(505, 1);
    // The second argument of StepLength selects the joystick. With the ship on water its base
    // speed is 5.0 instead of 4.1, about 4.17 pixels a frame against 3.42 for the keys.
    float land = 4.1f * 1.25f * 60.0f / 60.0f * 64.0f / 96.0f;
    EXPECT_NEAR(5.0f * 1.25f * 64.0f / 96.0f, g_Player->StepLength(k_Frame, true), 1e-3);
    EXPECT_NEAR(land, g_Player->StepLength(k_Frame, false), 1e-3);

    float x0 = g_Player->m_PixelX;
    float y0 = g_Player->m_PixelY;
    Walk(1.0f, 1.0f, 1);
    // A diagonal by keys gives each axis the step divided by 1.41, here 3.417 / 1.41 = 2.423
    // pixels. The divisor is the rounded 1.41, not the exact square root of 2, so expected values
    // must use the same number.
    EXPECT_NEAR(land / 1.41f, g_Player->m_PixelX - x0, 1e-3);
    EXPECT_NEAR(land / 1.41f, g_Player->m_PixelY - y0, 1e-3);
    EXPECT_TRUE(g_Player->m_IsWalking);
}

TEST_F(PlayerMovementTest, TheJoystickCentreTurnsDownAndADiagonalTouchGoesVertical)
{
    Load(k_Open, 3, 2);
    float cx = m_Hud->m_JoystickCentreX;
    float cy = m_Hud->m_JoystickCentreY;
    // The avatar first faces right, so that the turn to 2, down, is visible. A touch on the exact
    // centre has no direction to follow: it picks the walking picture but moves nothing and leaves
    // m_IsWalking false.
    g_Player->m_Direction = 1;
    float x0 = g_Player->m_PixelX;
    float y0 = g_Player->m_PixelY;
    g_Player->UpdatePlayerMovement(false, cx, cy, k_Frame);
    EXPECT_EQ(2, g_Player->m_Direction);
    EXPECT_STREQ("Marche_Devant", g_Player->m_CurrentAnim);
    EXPECT_EQ(x0, g_Player->m_PixelX);
    EXPECT_EQ(y0, g_Player->m_PixelY);
    EXPECT_FALSE(g_Player->m_IsWalking);

    // Equal offsets on both axes are a tie, which goes to the vertical. The x part is dropped from
    // the movement and from the knob alike, and a smaller y means up.
    g_Player->UpdatePlayerMovement(false, cx + 50.0f, cy - 50.0f, k_Frame);
    EXPECT_EQ(x0, g_Player->m_PixelX) << "45 degrees snap to the vertical";
    EXPECT_LT(g_Player->m_PixelY, y0);
    EXPECT_EQ(0, g_Player->m_Direction);
    EXPECT_EQ(0.0f, m_Hud->m_JoystickOffsetX);
    EXPECT_LT(m_Hud->m_JoystickOffsetY, 0.0f);

    // Far out the knob stops at 105 interface pixels a scale.
    g_Player->UpdatePlayerMovement(false, cx + 900.0f, cy, k_Frame);
    EXPECT_FLOAT_EQ(105.0f * m_Hud->m_JoystickScale, m_Hud->m_JoystickOffsetX);
    EXPECT_GT(g_Player->m_PixelX, x0);

    // The free joystick walks slower near its centre; a HUD not laid out yet
    // (no scale) walks at full speed and leaves the knob unclamped.
    g_UserData->m_Use360Movement = true;
    float step = g_Player->StepLength(k_Frame, true);
    float scale = m_Hud->m_JoystickScale;
    // With a scale of zero the next touch would land on the centre itself and the half-step check
    // would mean nothing, so the test stops here in that case.
    ASSERT_GT(scale, 0.0f);
    float xs = g_Player->m_PixelX;
    // 17.5 units are a sixth of the knob's 105, yet they already give half a step. Speed is
    // therefore not proportional to the knob's full travel; the slow zone is much smaller.
    g_Player->UpdatePlayerMovement(false, cx + 17.5f * scale, cy, k_Frame);
    EXPECT_NEAR(xs + step * 0.5f, g_Player->m_PixelX, 1e-3);
    // Clamping to 105 times a zero scale would pin the knob at 0. The expected offset of 900 shows
    // the clamp is skipped, and the full step shows that the slow zone is skipped too.
    m_Hud->m_JoystickScale = 0.0f;
    xs = g_Player->m_PixelX;
    g_Player->UpdatePlayerMovement(false, cx + 900.0f, cy, k_Frame);
    EXPECT_NEAR(xs + step, g_Player->m_PixelX, 1e-3);
    EXPECT_FLOAT_EQ(900.0f, m_Hud->m_JoystickOffsetX);
}

TEST_F(PlayerMovementTest, WallsStopTheBoxAtTheirEdgeAndMarginsLetItNearer)
{
    Load({"........", "........", "......#.", "........", "...r....", "........"}, 3, 2);
    // Sixty frames at 3.417 pixels cover about 205, more than the 133 up to the wall. The avatar
    // therefore pushes against it for many frames and must stay at 352 - 27 = 325, which still
    // rounds to column 5.
    Walk(1.0f, 0.0f, 60);
    EXPECT_FLOAT_EQ(LeftEdge(6) - k_High, g_Player->m_PixelX) << "the box's right edge meets the wall";
    EXPECT_EQ(5, g_Player->m_PosX);
    EXPECT_EQ(2, g_Player->m_PosY);

    PlaceAt(3 * 64.0f, 2 * 64.0f);
    Walk(0.0f, 1.0f, 60);
    // The rock's cell begins at 224 and its margin of 16 pixels lowers the solid top to 240, so
    // the avatar rests at 240 - 27 = 213. A full wall would have held it at 197.
    EXPECT_FLOAT_EQ(4 * 64.0f - 16.0f - k_High, g_Player->m_PixelY) << "the rock's top margin is 8/32 of a tile";
    EXPECT_EQ(3, g_Player->m_PosY);
    EXPECT_FLOAT_EQ(3 * 64.0f, g_Player->m_PixelX);
}

TEST_F(PlayerMovementTest, ASideClosedEastRefusesEastAndFromItsEastNeighbourWest)
{
    // The 'f' cell at (3,1) is closed on its east side only. The avatar stops inside that cell at
    // 224 - 27 = 197, while the checks towards the south and west still pass.
    Load({"........", "...f....", "........"}, 3, 1);
    Walk(1.0f, 0.0f, 40);
    EXPECT_FLOAT_EQ(LeftEdge(4) - k_High, g_Player->m_PixelX);
    EXPECT_EQ(3, g_Player->m_PosX);
    EXPECT_FALSE(g_Player->CanMoveTo(1, 0));
    EXPECT_TRUE(g_Player->CanMoveTo(0, 1));
    EXPECT_TRUE(g_Player->CanMoveTo(-1, 0));

    // The closed side belongs to cell 3, but it must also hold when approached from cell 4. Coming
    // west the box stops at 224 + 26 = 250. The last argument of CanMoveToDirection is the facing:
    // 1 right, 2 down, 3 left.
    PlaceAt(5 * 64.0f, 64.0f);
    Walk(-1.0f, 0.0f, 60);
    EXPECT_FLOAT_EQ(RightEdge(3) + k_Low, g_Player->m_PixelX);
    EXPECT_EQ(4, g_Player->m_PosX);
    EXPECT_FALSE(g_Player->CanMoveToDirection(4, 1, -1, 0, 3));
    EXPECT_TRUE(g_Player->CanMoveToDirection(4, 1, 0, 1, 2));
}

TEST_F(PlayerMovementTest, CornersAreRoundedTowardsTheOpenSideUnlessAnObjectStands)
{
    const std::vector<std::string> rows = {"........", "........", "........", "........", "...r....", "........",
                                           "........", "........"};
    Load(rows, 3, 2);
    // The rock's box reaches 24 pixels either side of its centre at 192.
    struct s_Case
    {
        float x;
        bool object;
        // A zero means there is no bound to check on that side. At x 164 the box overlaps the
        // rock's left part and has to slide to 168 - 27 = 141 or less; at x 220 it has to reach
        // 216 + 26 = 242 or more.
        float passedLeftOf, passedRightOf;
    } cases[] = {{164.0f, false, 168.0f - k_High, 0.0f}, {220.0f, false, 0.0f, 216.0f + k_Low}, {164.0f, true, 0.0f, 0.0f}};
    // The object case has to come last, because the object put on the rock's cell is not removed
    // again. It switches the rounding off, so the avatar is held at 213 with its x unchanged.
    for (const s_Case& c : cases)
    {
        if (c.object)
            m_Map->CreateNewObject(nullptr, g_Game->m_Objects[4200], 3, 4, 1, 0, true);
        PlaceAt(c.x, 128.0f);
        // The keys are set by hand and the frames run one at a time, so that the overlap can be
        // checked after each step. A check at the end alone would miss an avatar that cut through
        // the rock's corner.
        g_Player->m_KeyMoving = true;
        g_Player->m_KeyMoveY = 1.0f;
        g_Player->m_KeyMoveX = 0.0f;
        for (int frame = 0; frame < 80; ++frame)
        {
            Frames(1);
            // The comparisons are strict, so a box that just touches the rock does not count as
            // overlapping. Only an overlap on both axes at once means the avatar is inside it.
            bool overlapX = g_Player->m_PixelX + k_High > 168.0f && g_Player->m_PixelX - k_Low < 216.0f;
            bool overlapY = g_Player->m_PixelY + k_High > 240.0f && g_Player->m_PixelY - k_Low < 288.0f;
            ASSERT_FALSE(overlapX && overlapY) << "frame " << frame << " x " << c.x;
        }
        g_Player->m_KeyMoving = false;
        if (c.object)
        {
            EXPECT_FLOAT_EQ(240.0f - k_High, g_Player->m_PixelY) << "held above the rock";
            EXPECT_FLOAT_EQ(c.x, g_Player->m_PixelX);
            continue;
        }
        EXPECT_GT(g_Player->m_PixelY, 300.0f) << c.x;
        if (c.passedLeftOf > 0.0f)
        {
            EXPECT_LE(g_Player->m_PixelX, c.passedLeftOf);
        }
        if (c.passedRightOf > 0.0f)
        {
            EXPECT_GE(g_Player->m_PixelX, c.passedRightOf);
        }
    }
}

TEST_F(PlayerMovementTest, ADiagonalIntoAnInsideCornerStopsOnBothWalls)
{
    // Walls above and to the right: the corner of the two.
    Load({"........", "...###..", "...#.#..", "........"}, 4, 2);
    // From the centre at (256,128) only 5 pixels are free to the right and 6 upwards. Each axis is
    // stopped at its own wall, giving 261 and 122, and the many frames left over must not push the
    // box through the corner.
    Walk(1.0f, -1.0f, 60);
    EXPECT_FLOAT_EQ(LeftEdge(5) - k_High, g_Player->m_PixelX);
    EXPECT_FLOAT_EQ(BottomEdge(1) + k_Low, g_Player->m_PixelY);
    EXPECT_EQ(4, g_Player->m_PosX);
    EXPECT_EQ(2, g_Player->m_PosY);
}

TEST_F(PlayerMovementTest, WithAKeyboardAStoppedDiagonalSlidesOnAtFullSpeed)
{
    Load({"........", "........", "......#.", "........", "........"}, 5, 2);
    float against = LeftEdge(6) - k_High;
    float diagonal = g_Player->StepLength(k_Frame, false) / 1.41f;
    for (bool keyboard : {false, true})
    {
        m_Shell->m_HasKeyboard = keyboard;
        // The avatar starts exactly against the wall at 325, so the x part is refused from the
        // first frame and only y can change.
        PlaceAt(against, 128.0f);
        Walk(1.0f, 1.0f, 1);
        EXPECT_FLOAT_EQ(against, g_Player->m_PixelX);
        // The diagonal share is 2.423 pixels. With a keyboard, 2.423 * (1 - 1 / 1.41) = 0.705 is
        // added for the blocked axis, so y advances by 3.128 instead of 2.423.
        float expected = 128.0f + diagonal + (keyboard ? diagonal * (1.0f - 1.0f / 1.41f) : 0.0f);
        EXPECT_NEAR(expected, g_Player->m_PixelY, 1e-3) << "keyboard " << keyboard;
    }
}

TEST_F(PlayerMovementTest, TheMapsRimHoldsTheAvatarOnItsFirstAndLastCells)
{
    Load(k_Open, 0, 0);
    // The counter is read before walking and compared at the end, so reports sent earlier do not
    // matter. The rim has to be decided from the coordinates, before a tile outside the map is
    // requested.
    int before = Stats("WouldnormallySendNULLTile");
    Walk(-1.0f, 0.0f, 30);
    Walk(0.0f, -1.0f, 30);
    // Cell 0 begins at -32, so the box rests at -6 on both axes. A negative pixel position is
    // normal here and still rounds to tile 0.
    EXPECT_FLOAT_EQ(LeftEdge(0) + k_Low, g_Player->m_PixelX);
    EXPECT_FLOAT_EQ(TopEdge(0) + k_Low, g_Player->m_PixelY);
    EXPECT_EQ(0, g_Player->m_PosX);
    EXPECT_EQ(0, g_Player->m_PosY);
    PlaceAt(7 * 64.0f, 4 * 64.0f);
    Walk(1.0f, 1.0f, 60);
    EXPECT_FLOAT_EQ(RightEdge(7) - k_High, g_Player->m_PixelX);
    EXPECT_FLOAT_EQ(BottomEdge(4) - k_High, g_Player->m_PixelY);
    EXPECT_EQ(7, g_Player->m_PosX);
    EXPECT_EQ(4, g_Player->m_PosY);
    EXPECT_EQ(before, Stats("WouldnormallySendNULLTile")) << "off-map cells are never asked for";
}

TEST_F(PlayerMovementTest, WaterNeedsABoatOfItsDepthAndLilyPadsNone)
{
    // The digits are depths, with depth d at column d. The canoe carries over 1 and 2 and the ship
    // over 1 to 3, while depth 4 stops both. On the lily row the expected column 8 lies just past
    // the map, so its edge is simply the rim.
    Load({"........", ".1234...", ".l......", "........"}, 0, 1);
    struct s_Case
    {
        int row;
        bool canoe, ship;
        int stopsBefore;
    } cases[] = {
        {1, false, false, 1}, {1, true, false, 3}, {1, false, true, 4}, {1, true, true, 4}, {2, false, false, 8},
    };
    for (const s_Case& c : cases)
    {
        Backpack().RemoveItem(504, Backpack().GetItemAmountTotal(504), -1, false);
        Backpack().RemoveItem(505, Backpack().GetItemAmountTotal(505), -1, false);
        if (c.canoe)
            Give(504, 1);
        if (c.ship)
            Give(505, 1);
        PlaceAt(0.0f, c.row * 64.0f);
        // 150 frames are enough to cross all eight columns, so where the avatar ends is set by the
        // obstacle and not by the time allowed.
        Walk(1.0f, 0.0f, 150);
        EXPECT_FLOAT_EQ(LeftEdge(c.stopsBefore) - k_High, g_Player->m_PixelX)
            << "row " << c.row << " canoe " << c.canoe << " ship " << c.ship;
    }
}

TEST_F(PlayerMovementTest, MonstersBlockButAPlainChickenDoesNot)
{
    Load(k_Open, 1, 2);
    PutMonster(3, 2, 6);
    // The query names its own start cell, (2,2), while the avatar still stands at (1,2). The rules
    // can thus be asked about without walking there.
    EXPECT_TRUE(g_Player->CanMoveToDirection(2, 2, 1, 0, 1)) << "a chicken";
    Tile(3, 2)->m_Monster = nullptr;
    PutMonster(3, 2, 6, true);
    EXPECT_FALSE(g_Player->CanMoveToDirection(2, 2, 1, 0, 1)) << "a variant chicken";
    Tile(3, 2)->m_Monster = nullptr;
    PutMonster(3, 2, 1);
    EXPECT_FALSE(g_Player->CanMoveToDirection(2, 2, 1, 0, 1)) << "a slime";
    Walk(1.0f, 0.0f, 60);
    EXPECT_EQ(2, g_Player->m_PosX);
}

TEST_F(PlayerMovementTest, TheTowerGateClosesBesideAMonsterInItsMiddle)
{
    test_support::c_FixtureMap floor("Tower", 20, 8, 0);
    // The template id is set before Load, so the map is a tower floor from the start. The first
    // check, without a monster, shows the gate's cells are open by themselves.
    floor.m_TemplateID = 300001;
    Load(floor, 12, 5);
    EXPECT_TRUE(g_Player->CanMoveToDirection(13, 5, 1, 0, 1));
    PutMonster(15, 5, 1);
    // With the monster at (15,5) the cells on both sides of it close: 14 when coming from 13, and
    // 16 when coming from 17. Going down from 13 stays possible, so only the way through is shut.
    EXPECT_FALSE(g_Player->CanMoveToDirection(13, 5, 1, 0, 1));
    EXPECT_FALSE(g_Player->CanMoveToDirection(17, 5, -1, 0, 3));
    EXPECT_TRUE(g_Player->CanMoveToDirection(13, 5, 0, 1, 2));
}

TEST_F(PlayerMovementTest, CavesWantALightAndDungeonsAWeapon)
{
    Load(k_Open, 2, 2);
    Tile(3, 2)->m_TowardCave = true;
    struct s_Case
    {
        int light, oil;
        bool open;
    } cases[] = {{-1, -1, false}, {4001, -1, true}, {4005, -1, false}, {4005, 5012, true}};
    for (const s_Case& c : cases)
    {
        // Slot 10 takes the light and slot 13 its oil, with -1 for empty. Light 4001 is enough
        // alone, while 4005 opens the cave only together with 5012. The tip is cleared each time,
        // as an earlier refusal would otherwise still be showing.
        Equip(10, c.light);
        Equip(13, c.oil);
        m_Hud->m_ExplanationText.clear();
        EXPECT_EQ(c.open, g_Player->CanMoveToDirection(2, 2, 1, 0, 1)) << c.light << " " << c.oil;
        EXPECT_EQ(c.open ? "" : Text("code_13"), Tip()) << c.light << " " << c.oil;
    }
    // The cave mark is taken off before the transition is set, so the next refusal comes from the
    // weapon rule alone. Its tip, code_26, differs from the cave's.
    Tile(3, 2)->m_TowardCave = false;
    Tile(3, 2)->m_IsTransition = true;
    Tile(3, 2)->m_TransitionTemplateID = 1;
    m_Hud->m_ExplanationText.clear();
    EXPECT_FALSE(g_Player->CanMoveToDirection(2, 2, 1, 0, 1));
    EXPECT_EQ(Text("code_26"), Tip());
    Equip(0, 51);
    EXPECT_TRUE(g_Player->CanMoveToDirection(2, 2, 1, 0, 1));
}

TEST_F(PlayerMovementTest, InBossCombatTheAvatarOnlyTurns)
{
    Load(k_Open, 3, 2);
    g_Player->SetInBossCombat(true);
    float x0 = g_Player->m_PixelX;
    Walk(1.0f, 0.0f, 10);
    EXPECT_EQ(x0, g_Player->m_PixelX);
    EXPECT_EQ(1, g_Player->m_Direction);
    EXPECT_STREQ("Arret_Droit", g_Player->m_CurrentAnim);
    EXPECT_EQ(Text("code_11"), Tip()) << "nothing to fight ahead";
    EXPECT_FALSE(g_Player->CanMoveToDirection(3, 2, 0, 1, 2));

    PutMonster(4, 2, 5);
    m_Hud->m_ExplanationText.clear();
    g_Player->SetAllImage("Attack_Droit", false, false);
    g_Player->m_IsAttacking = true;
    // The action timer of half a second outlasts the three frames walked below. The attack is
    // therefore still running throughout, and the movement code must not replace its picture with
    // the standing one.
    g_Player->m_ActionTimer = 0.5f;  // the attack's cooldown keeps it attacking
    Walk(1.0f, 0.0f, 3);
    EXPECT_EQ("", Tip());
    EXPECT_STREQ("Attack_Droit", g_Player->m_CurrentAnim) << "the attack keeps running";
}

TEST_F(PlayerMovementTest, ASleeperPushedUpStaysInBedAndOtherwiseWalksOneTileOut)
{
    Load({"........", "........", "...b....", "........", "........"}, 3, 2);
    // The clock must lie in the night for sleeping; 80000 is past the evening limit of 72000. The
    // assertion after Sleep stops the test if the avatar did not fall asleep, since the rest would
    // then only test ordinary walking.
    g_Game->m_Clock = 80000.0f;
    g_Player->Sleep();
    ASSERT_TRUE(g_Player->m_IsSleeping);
    Walk(0.0f, -1.0f, 20);
    EXPECT_TRUE(g_Player->m_IsSleeping);
    EXPECT_EQ(2, g_Player->m_PosY);
    EXPECT_FLOAT_EQ(128.0f, g_Player->m_PixelY);

    // A single frame downwards wakes the avatar and hands over to a forced walk. That walk goes on
    // without keys to the centre of (3,3), so the avatar does not stop halfway off the bed.
    Walk(0.0f, 1.0f, 1);
    EXPECT_FALSE(g_Player->m_IsSleeping);
    EXPECT_FALSE(g_Player->m_SleepSprite->isVisible());
    EXPECT_TRUE(g_Player->m_IsForcedMoving);
    RunForcedWalk();
    EXPECT_FLOAT_EQ(3 * 64.0f, g_Player->m_PixelX);
    EXPECT_FLOAT_EQ(3 * 64.0f, g_Player->m_PixelY) << "exactly one tile out";
    EXPECT_EQ(3, g_Player->m_PosY);
}

// Night starts at exactly 72000, as 71999 does not count, and wraps round to the early hours,
// where 21600 still does. The values 40000 and 50000 are day.
TEST_F(PlayerMovementTest, ArrivingOnABedAtNightPutsThePlayerToSleep)
{
    Load({"........", "........", "...b....", "........"}, 1, 2);
    struct s_Case
    {
        float clock;
        bool sleeps;
    } cases[] = {{72000.0f, true}, {21600.0f, true}, {50000.0f, false}, {71999.0f, false}};
    for (const s_Case& c : cases)
    {
        // A case that ended asleep would carry over into the next one, so the sleep is ended and
        // the start position restored before the clock is set.
        g_Player->SetSleep(false);
        g_Player->SetPlayerPosX(1);
        g_Player->SetPlayerPosY(2);
        g_Game->m_Clock = c.clock;
        g_Player->ForceMovePlayer(3, 2, false);
        RunForcedWalk();
        EXPECT_FALSE(g_Player->m_IsForcedMoving);
        EXPECT_EQ(c.sleeps, g_Player->m_IsSleeping) << c.clock;
    }
    // Walking over it by day does not.
    g_Player->SetSleep(false);
    g_Game->m_Clock = 40000.0f;
    g_Player->SetPlayerPosX(1);
    Walk(1.0f, 0.0f, 60);
    EXPECT_FALSE(g_Player->m_IsSleeping);
}

TEST_F(PlayerMovementTest, ForcedWalksArriveExactlyAndThePortalOpensItsMenu)
{
    Load({"........", "........", "........", ".....p..", "........"}, 1, 1);
    g_Player->ForceMovePlayer(6, 2, false);
    RunForcedWalk();
    EXPECT_FALSE(g_Player->m_IsForcedMoving);
    EXPECT_FLOAT_EQ(6 * 64.0f, g_Player->m_PixelX);
    EXPECT_FLOAT_EQ(2 * 64.0f, g_Player->m_PixelY);
    EXPECT_EQ(6, g_Player->m_PosX);
    EXPECT_FALSE(m_SceneManager.m_CreatePending);

    // Keys onto the portal: the walk to its centre keeps the picture, then the menu.
    g_Player->SetPlayerPosX(5);
    g_Player->SetPlayerPosY(1);
    // The tile changes after about 96 pixels, some 29 frames, so the limit of 40 leaves room.
    // Stepping singly stops the keys as soon as the portal takes over, and the forced walk then
    // does the rest.
    for (int frame = 0; frame < 40 && !g_Player->m_IsForcedMoving; ++frame)
        Walk(0.0f, 1.0f, 1);
    EXPECT_TRUE(g_Player->m_ForcedMoveKeepsAnim);
    // The menu was not pending after the first forced walk, which ended on plain ground. It is
    // requested here because the walk ends on the portal's centre, at y 192.
    RunForcedWalk();
    EXPECT_EQ(5, g_Player->m_PosX);
    EXPECT_EQ(3, g_Player->m_PosY);
    EXPECT_FLOAT_EQ(3 * 64.0f, g_Player->m_PixelY);
    EXPECT_TRUE(m_SceneManager.m_CreatePending);
    EXPECT_STREQ("portal", m_SceneManager.m_MenuName);
    EXPECT_STREQ("Arret_Devant", g_Player->m_CurrentAnim);
}

TEST_F(PlayerMovementTest, TheTowerDoorStartsTheFloorOnce)
{
    test_support::c_FixtureMap floor("Tower", 24, 28, 0);
    floor.m_TemplateID = 300001;
    Load(floor, 15, 26);
    // The recorded calls are cleared so that the count below covers only the walk through the
    // door. One press of the button has to give one sound, though the walk lasts many frames.
    eng::AudioEngine::reset();
    Walk(0.0f, -1.0f, 20);
    EXPECT_TRUE(g_Game->m_TowerTimerRunning);
    RunForcedWalk();
    EXPECT_EQ(15, g_Player->m_PosX);
    EXPECT_EQ(24, g_Player->m_PosY);
    EXPECT_FLOAT_EQ(24 * 64.0f, g_Player->m_PixelY);
    EXPECT_EQ(602030, Tile(15, 25)->m_Childs.m_WallID);
    ASSERT_NE(nullptr, m_Map->GetTile2(15, 24));
    EXPECT_EQ(602029, m_Map->GetTile2(15, 24)->m_Childs.m_WallID);
    int pushes = 0;
    for (const eng::AudioCall& call : eng::AudioEngine::calls())
        pushes += call.op == "play" && call.path.find("sound_push_button") != std::string::npos;
    EXPECT_EQ(1, pushes);

    // Setting the timer by hand makes a second start visible, because a restart would lose the 12.
    // Walking back onto cell 25 must leave the avatar there under the keys' control.
    g_Game->m_TowerTimer = 12.0f;
    Walk(0.0f, 1.0f, 20);
    EXPECT_EQ(25, g_Player->m_PosY);
    EXPECT_FALSE(g_Player->m_IsForcedMoving) << "once the timer runs the door is a floor";
    EXPECT_FLOAT_EQ(12.0f, g_Game->m_TowerTimer);
}

TEST_F(PlayerMovementTest, TheBalloonStaysOverTheWorldAwayFromItsRim)
{
    test_support::c_FixtureMap world("worldmap", 20, 20, 0);
    Load(world, 5, 5);
    g_GamePlayerData->m_IsInBalloon = true;
    // The 20 by 20 map has cells 0 to 19. The balloon is held to x 3 to 16 and y 3 to 14, so it
    // keeps three cells from the west, north and east rims and five from the south.
    Walk(-1.0f, -1.0f, 120);
    EXPECT_FLOAT_EQ(3 * 64.0f, g_Player->m_PixelX);
    EXPECT_FLOAT_EQ(3 * 64.0f, g_Player->m_PixelY);
    Walk(1.0f, 1.0f, 600);
    EXPECT_FLOAT_EQ(16 * 64.0f, g_Player->m_PixelX);
    EXPECT_FLOAT_EQ(14 * 64.0f, g_Player->m_PixelY);
    EXPECT_TRUE(g_GamePlayerData->m_IsInBalloon);
}

TEST_F(PlayerMovementTest, EveryTileStepCountsMarksAndRecordsThePosition)
{
    Load(k_Open, 1, 2);
    int walked = g_Stats->m_NbWalkedTile;
    int account = g_GlobalStats->m_NbWalkedTile;
    // About 205 pixels from 64 end near 269, in column 4. Three tile changes are counted although
    // 60 frames ran, so the counters follow tiles and not frames. The game's and the account's
    // totals rise together.
    Walk(1.0f, 0.0f, 60);
    EXPECT_EQ(4, g_Player->m_PosX);
    EXPECT_EQ(walked + 3, g_Stats->m_NbWalkedTile);
    EXPECT_EQ(account + 3, g_GlobalStats->m_NbWalkedTile);
    EXPECT_EQ(4, g_GamePlayerData->m_PlayerPosX);
    EXPECT_EQ(2, g_GamePlayerData->m_PlayerPosY);
    // One mark covers two by two tiles. Tile (4,2) becomes mark (2,1), stored row by row at 2 + 1
    // * k_DiscoveredSide.
    EXPECT_EQ(1, m_Map->m_Discovered[4 / 2 + 2 / 2 * c_Map::k_DiscoveredSide]);
    EXPECT_STREQ("Marche_Droit", g_Player->m_CurrentAnim);
    // Let go: the avatar stands facing its way.
    Frames(1);
    EXPECT_STREQ("Arret_Droit", g_Player->m_CurrentAnim);
    EXPECT_FALSE(g_Player->m_IsWalking);
}
