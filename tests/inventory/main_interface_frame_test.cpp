/*
 * Runs the HUD frame by frame and checks what its widgets show for a given state of player, game
 * and network. A test writes fields directly, calls the fixture's Update to run one or more
 * frames, and then reads back visibility, picture names, label texts or HUD fields. Server time
 * takes a longer path: a frame sends the request, PumpReplies delivers the answer of a fake HTTP
 * client, and the next frame acts on it. The HUD keeps its timers and pulse values between frames,
 * so the loops set the values a case depends on again before they update.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "hud_fixture.h"
#include "online/network.h"

// The two helpers work as a pair: Answer installs the reply first, then AskServerTime sends the
// request that receives it.
class HudFrameTest : public HudTest
{
protected:
    // The next server-time request is answered with that status and body.
    void Answer(int status, const std::string& body)
    {
        // Status and body are captured by value, because the responder runs later, when the
        // arguments of Answer are gone.
        eng::HttpClient::getInstance()->setResponder(
            [status, body](const eng::HttpSentRequest& sent, int& code, std::vector<char>& reply) {
                if (sent.url.find("gettime.php") == std::string::npos)
                    return false;
                code = status;
                reply.assign(body.begin(), body.end());
                return true;
            });
    }

    void AskServerTime()
    {
        // Frame 0 is one on which the time is asked, so setting the counter back forces a request
        // without running 36000 frames. The second Update lets the widgets react to the reply. A
        // failed ASSERT_TRUE leaves only this helper, not the test that called it.
        m_Hud->m_FrameCounter = 0;
        Update();
        ASSERT_TRUE(PumpReplies());
        Update();
    }
};

TEST_F(HudFrameTest, ServerTimeIsAskedOnTheFirstFrameAndEvery36000FramesWhileOnline)
{
    // Thirty minutes at 60 frames a second ask at frames 0, 36000 and 72000.
    int asked = 0;
    // The counter is set by hand to the frames on both sides of each multiple of 36000. Only 0,
    // 36000 and 72000 may ask; 107999 is one short of the next request. The request count adds up
    // over the loop, so the last value is the total.
    for (int frame : {0, 1, 35999, 36000, 36001, 71999, 72000, 107999})
    {
        m_Hud->m_FrameCounter = frame;
        Update();
        asked = Requests("gettime.php");
    }
    EXPECT_EQ(3, asked);
    for (const eng::HttpSentRequest& sent : eng::HttpClient::getInstance()->sentRequests())
    {
        if (sent.url.find("gettime.php") == std::string::npos)
            continue;
        EXPECT_EQ(eng::HttpRequest::Type::Post, sent.type);
        EXPECT_TRUE(sent.body.empty()) << "no bytes and no form fields";
    }

    // Offline nothing is asked, but the count goes on.
    m_Shell->m_IsConnectedToInternet = false;
    // 108000 is again a multiple of 36000, so only the missing connection can hold back a fourth
    // request.
    m_Hud->m_FrameCounter = 36000 * 3;
    Update();
    EXPECT_EQ(3, Requests("gettime.php"));
    EXPECT_EQ(36000 * 3 + 1, m_Hud->m_FrameCounter);
}

TEST_F(HudFrameTest, TheFreeGiftShowsOnlyForAValidReplyOnALaterDay)
{
    struct s_Case
    {
        int status;
        std::string body;
        uint64_t lastGift;
        bool shown;
    };
    // Days are whole multiples of 86400 s: 86401 / 86400 is day 1, while 86399 is the last second
    // of day 0. The gift needs the server's day to be later than the day of the last gift, not 24
    // hours to have passed, as the second case shows with 2 s between them.
    const s_Case cases[] = {
        {200, "86401", 0, true},                        // day 1 after day 0
        {200, "86401\n", 86399, true},                  // a trailing line end is not a digit
        {200, "86399", 0, false},                       // the same day
        {200, "-5", 0, false},                          // a sign is not a number
        {200, "12abc", 0, false},                       // 12 s: still day 0
        {200, "99999999999999999999999", 0, false},    // past 64 bits reads as 0
        {404, "86401", 0, false},
        {200, "", 0, false},
        {200, std::string(40, '9'), 0, false},          // longer than 32 bytes
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status) + " '" + c.body + "'");
        g_UserData->m_LastFreeGift = static_cast<int64_t>(c.lastGift);
        // Without this a rejected reply would be judged by the time the case before had stored,
        // such as the 86401 of the first one, and the gift would show.
        m_Hud->m_ServerTime = 0;
        Answer(c.status, c.body);
        AskServerTime();
        EXPECT_EQ(c.shown, Shown("FreeWatchVideo"));
        EXPECT_EQ(c.shown, Label("FreeGiftText").isVisible());
    }
    // A bad reply leaves a good time alone; an overflowing one stores 0.
    m_Hud->m_ServerTime = 200000;
    Answer(200, "-5");
    AskServerTime();
    EXPECT_EQ(200000u, m_Hud->m_ServerTime.load());
    // This is 2 to the power of 64, one more than an unsigned 64-bit number holds. It consists of
    // digits only, so it counts as a number and replaces the good time, unlike the reply with a
    // sign.
    Answer(200, "18446744073709551616");
    AskServerTime();
    EXPECT_EQ(0u, m_Hud->m_ServerTime.load());
    // Reading stops at the first character that is not a digit, so 12 is stored.
    Answer(200, "12abc");
    AskServerTime();
    EXPECT_EQ(12u, m_Hud->m_ServerTime.load());
}

TEST_F(HudFrameTest, AHudLeftWithARequestUnderWayIsFreedWithTheReply)
{
    Update();
    ASSERT_EQ(1, Requests("gettime.php"));
    // The game ends between the request and its reply, so the answer arrives when the HUD that
    // asked is gone.
    EndGame();
    EXPECT_TRUE(PumpReplies()) << "the reply finds no HUD to call";
    StartGame();
}

TEST_F(HudFrameTest, LowHealthPulsesTheHeartsEveryFrame)
{
    struct s_Case
    {
        int hp;
        int maxHP;
        bool pulses;
    };
    // 98 of 240 is 40 % in whole numbers, 99 is 41 %. Without a maximum the
    // percentage is 0; a huge health is counted in 64 bits, not wrapped.
    const s_Case cases[] = {{98, 240, true}, {99, 240, false}, {50, 0, true}, {INT_MAX, 240, false}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.maxHP));
        Player().m_Hp = c.hp;
        Player().m_MaxHP = c.maxHP;
        // Both pulse values are reset for each case. Three pulsing frames give 1 - 3 * 0.02 =
        // 0.94, clearly under 0.99, while an idle pulse stays at 1.
        m_Hud->m_HeartPulseOpacity = 1.0f;
        m_Hud->m_HeartPulseStep = -0.02f;
        Update(3);
        EXPECT_EQ(c.pulses, m_Hud->m_HeartPulseOpacity < 0.99f);
    }
}

TEST_F(HudFrameTest, ClockWeatherAndTowerTimerTexts)
{
    struct s_Clock
    {
        float time;
        const char* weather;
        const char* text;
    };
    // Minutes are rounded down to a multiple of five: 79199 s is 21:59:59 and reads 21:55, and
    // 3725 s is 01:02:05 and reads 01:00. The sun shows from 14400 s (04:00) until just before
    // 79200 s (22:00), and both limits are tested from each side.
    const s_Clock clocks[] = {{79199.0f, "sun", "21:55"}, {79200.0f, "moon", "22:00"}, {14399.0f, "moon", "03:55"},
                              {14400.0f, "sun", "04:00"}, {3725.0f, "moon", "01:00"},  {4500.0f, "moon", "01:15"}};
    for (const s_Clock& c : clocks)
    {
        g_Game->m_Clock = c.time;
        Update();
        EXPECT_EQ(c.weather, PictureOf("weather")) << c.time;
        EXPECT_EQ(c.text, TextOf("clockhour")) << c.time;
        EXPECT_EQ(c.text, TextOf("sleepclockhour")) << c.time;
    }

    EXPECT_FALSE(Label("Timer").isVisible()) << "no timer on the overworld";
    UseTemplate(300001);
    // 125 s are 2 minutes and 5 seconds. The extra half second keeps the text the same even if a
    // frame's time is taken off first.
    g_Game->m_TowerTimer = 125.5f;
    g_Game->m_TowerMonstersLeft = 7;
    Update();
    EXPECT_TRUE(Label("Timer").isVisible());
    EXPECT_TRUE(Shown("tower_timer_icon"));
    EXPECT_EQ("2:05", TextOf("Timer"));
    EXPECT_EQ("7", TextOf("NbMonsterLeft"));
}

TEST_F(HudFrameTest, TheTowerLobbyShowsItsPanel)
{
    Update();
    EXPECT_FALSE(Label("Score").isVisible());
    UseTemplate(300000);
    Player().m_TowerExtraBonusAttack = 15;
    Player().m_InfernoToken = 42;
    Player().m_InfernoScores = {100, 50};
    Update();
    EXPECT_TRUE(Label("Score").isVisible());
    EXPECT_TRUE(Shown("tower_score_background"));
    EXPECT_EQ("+15%", TextOf("ExtraAttack"));
    EXPECT_EQ("42", TextOf("TokenAmount"));
    EXPECT_EQ("175", TextOf("Score")) << "100 + 50 + 25 for the second floor";
    EXPECT_EQ("---", TextOf("Rank")) << "no rank without the leaderboard link";
    EXPECT_FALSE(Shown("nointernet")) << "shown only after 10 s";
    // 601 frames at 60 a second are a little over 10 s, just past the wait before the notice.
    Update(601);
    EXPECT_TRUE(Shown("nointernet"));
    Player().m_InfernoScores = {0};
    Update();
    EXPECT_FALSE(Shown("nointernet")) << "a player of one floor is not told";
}

TEST_F(HudFrameTest, APotionCountsDownAndEndsInTheFrameItsTimeRunsOut)
{
    Update();
    EXPECT_FALSE(Shown("mappotions"));
    Player().m_ActivePotion = 6000;
    Player().m_ActivePotionTimer = 125.0;
    Update();
    EXPECT_TRUE(Shown("mappotions"));
    EXPECT_EQ("potion_venom", PictureOf("mappotions"));
    EXPECT_EQ("02:05", TextOf("potion_tooltip"));

    // 0.01 - 0.005 leaves time on the potion, so it stays. The next step of 0.0167 s is longer
    // than the rest, and the potion and its icon must both go in that same frame.
    Player().m_ActivePotionTimer = 0.01;
    Update(1, 0.005f);
    EXPECT_EQ(6000, Player().m_ActivePotion) << "0.005 s left";
    Update(1, 0.0167f);
    EXPECT_EQ(-1, Player().m_ActivePotion);
    EXPECT_FALSE(Shown("mappotions"));

    // A stored time that is no number ends the potion at once; an unknown
    // potion shows no icon and breaks nothing.
    for (double stored : {std::nan(""), -std::numeric_limits<double>::infinity(), 1e300})
    {
        Player().m_ActivePotion = 12345;
        Player().m_ActivePotionTimer = stored;
        Update();
        // NaN and minus infinity are not finite and expect -1, no potion. 1e300 is huge but finite
        // and positive, so the potion stays although its id is unknown.
        EXPECT_EQ(std::isfinite(stored) && stored > 0 ? 12345 : -1, Player().m_ActivePotion) << stored;
    }
}

TEST_F(HudFrameTest, PositionReadOutNeedsTheCompassOnTheOverworld)
{
    Update();
    EXPECT_FALSE(Label("Position").isVisible()) << "no item 8002";
    Backpack().AddItem(8002, 1, -1, -1, false);
    g_Player->m_PosX = 3;
    g_Player->m_PosY = 15;
    Update();
    EXPECT_TRUE(Label("Position").isVisible());
    EXPECT_EQ("X=-7 Y=-5", TextOf("Position"));
    // Flying reads two rows higher; the take-off keeps the last text.
    Player().m_IsInBalloon = true;
    Update();
    EXPECT_EQ("X=-7 Y=-7", TextOf("Position"));
    g_Player->m_IsForcedMoving = true;
    // At row 2 a fresh text would show another Y, so the unchanged one proves that it is not
    // rewritten during the forced move.
    g_Player->m_PosY = 2;
    Update();
    EXPECT_EQ("X=-7 Y=-7", TextOf("Position"));
    UseTemplate(1);
    Update();
    EXPECT_FALSE(Label("Position").isVisible()) << "not inside";
}

TEST_F(HudFrameTest, TheBalloonButtonShowsWithTheBalloonOnTheOverworld)
{
    Update();
    EXPECT_FALSE(Shown("Balloon"));
    Backpack().AddItem(506, 1, -1, -1, false);
    Update();
    EXPECT_TRUE(Shown("Balloon"));
    EXPECT_EQ("balloonup", PictureOf("Balloon"));
    Player().m_IsInBalloon = true;
    g_Player->m_IsForcedMoving = true;
    // The picture follows the flying flag, while the forced move dims the button, so both are set
    // to check them in one frame.
    Update();
    EXPECT_EQ("balloondown", PictureOf("Balloon"));
    EXPECT_NEAR(0.3f, Button("Balloon").GetOpacity(), 0.01f) << "not during the take-off";
    EXPECT_EQ(100, Button("Balloon").getColor().g);
}

TEST_F(HudFrameTest, CountersMarksAndTheEatingCooldownGauge)
{
    Backpack().m_Coin = 321;
    g_UserData->m_Diamonds = 12;
    Player().m_Level = 7;
    g_Game->m_HasNewRecipe = true;
    Update();
    EXPECT_EQ("321", TextOf("Gold_amount"));
    EXPECT_EQ("12", TextOf("Diamond_amount"));
    EXPECT_EQ("7", TextOf("Level"));
    EXPECT_TRUE(Shown("menu_exclamation_items"));
    g_Game->m_HasNewRecipe = false;
    g_Game->m_NewAchievements.set(3);
    Update();
    EXPECT_TRUE(Shown("menu_exclamation_items")) << "a new achievement";
    g_Game->m_NewAchievements.reset();
    Update();
    EXPECT_FALSE(Shown("menu_exclamation_items"));

    Player().m_FoodItem = 3020;
    Backpack().AddItem(3020, 2, -1, -1, false);
    m_Hud->m_FoodCooldown = 4.0f;
    // The gauge is drawn from the cooldown before this frame's time is taken off: 0.25 * 4 gives a
    // scale of 1, where 3.5 would give 0.875.
    Update(1, 0.5f);
    EXPECT_TRUE(Shown("FoodGreyed"));
    EXPECT_FLOAT_EQ(1.0f, Button("FoodGreyed").getScaleY()) << "0.25 c s at c = 4";
    EXPECT_FLOAT_EQ(720 - 172.0f - 96.0f, Button("FoodGreyed").getPositionY());
    EXPECT_FLOAT_EQ(3.5f, m_Hud->m_FoodCooldown);
    // Eight steps of 0.5 s are 4 s, more than the 3.5 s left. The cooldown must stop at exactly 0
    // instead of reaching -0.5.
    Update(8, 0.5f);
    EXPECT_EQ(0.0f, m_Hud->m_FoodCooldown);
    EXPECT_FALSE(Shown("FoodGreyed"));
}

TEST_F(HudFrameTest, TheRewardIconFliesToItsCounterInOneSecond)
{
    m_Hud->ShowDiamondReward(40);
    ASSERT_TRUE(m_Hud->m_RewardIcon->isVisible());
    EXPECT_EQ("diamond", std::string(m_Hud->m_RewardIcon->m_ResourceName));
    EXPECT_FLOAT_EQ(640.0f, m_Hud->m_RewardIcon->getPositionX());
    Update(1, 0.5f);
    // The flight is linear and ends 12 to the right of the button's position, so after half of the
    // second the icon is halfway.
    float targetX = Button("Diamond").getPositionX() + 12.0f;
    EXPECT_FLOAT_EQ(640.0f + (targetX - 640.0f) * 0.5f, m_Hud->m_RewardIcon->getPositionX());
    EXPECT_FLOAT_EQ(2.0f, m_Hud->m_RewardIcon->getScale()) << "4 s u at u = 0.5";
    Update(1, 0.6f);
    EXPECT_FALSE(m_Hud->m_RewardIcon->isVisible());
    EXPECT_EQ(0.0f, m_Hud->m_RewardTimer);
}

TEST_F(HudFrameTest, WithoutACurrentMapTheFrameIsSkippedAndToldOnce)
{
    g_Game->m_CurrentMap = nullptr;
    int before = test_support::StatsSent("MainInterfaceUpdateWithoutCurrentGame");
    Update(3);
    // No new report is accepted as well, since one that is sent only once may already have gone
    // out earlier.
    EXPECT_LE(test_support::StatsSent("MainInterfaceUpdateWithoutCurrentGame") - before, 1);
    EXPECT_EQ(0, m_Hud->m_FrameCounter) << "nothing else ran";
    g_Game->m_CurrentMap = g_Game->m_WorldMap;
}

TEST_F(HudFrameTest, TheMovementPadPointsWhereTheFingerIs)
{
    g_UserData->m_Use360Movement = false;
    struct s_Case
    {
        bool steering;
        float dx, dy;
        const char* pad;
    };
    // The larger offset picks the direction, and Y grows downwards: (-5, 3) is left and (0, 4) is
    // bottom. Steering with no offset at all shows the top picture, and the neutral pad is kept
    // for when nobody steers.
    const s_Case cases[] = {{true, -5, 3, "MovementPad_left"}, {true, 5, -3, "MovementPad_right"},
                            {true, 0, 4, "MovementPad_bottom"}, {true, 0, -4, "MovementPad_top"},
                            {true, 0, 0, "MovementPad_top"},    {false, 0, 0, "MovementPad"}};
    for (const s_Case& c : cases)
    {
        g_Player->m_TouchMoving = c.steering;
        m_Hud->m_JoystickOffsetX = c.dx;
        m_Hud->m_JoystickOffsetY = c.dy;
        Update();
        EXPECT_EQ(c.pad, PictureOf("joystick_background")) << c.dx << "," << c.dy;
    }
    // The free-angle stick shows its finger where the offset puts it.
    g_UserData->m_Use360Movement = true;
    g_Player->m_TouchMoving = true;
    m_Hud->m_JoystickOffsetX = 20;
    m_Hud->m_JoystickOffsetY = -10;
    // The frame's own touch routing clears the flag after the widgets read it.
    m_Hud->update(1.0f / 60.0f);
    EXPECT_TRUE(Shown("joystick_finger"));
    EXPECT_FLOAT_EQ(m_Hud->m_JoystickCentreX + 20, Button("joystick_finger").getPositionX());
}

TEST_F(HudFrameTest, TheHotBarPulsesWhileHighlighted)
{
    m_Hud->ColorHotBar(true);
    Update();
    // Each slot advances the value once: slot i shows 255 - 0.4 (i + 1).
    EXPECT_EQ(254, Button("HotBarBackground0").getColor().r);
    // Colours are cut to whole numbers: slot 0 has 254.6 and shows 254, slot 7 has 251.8 and shows
    // 251. Green stays at 255, so the pulse changes the tint.
    EXPECT_EQ(251, Button("HotBarBackground7").getColor().r);
    EXPECT_EQ(255, Button("HotBarBackground7").getColor().g);
    m_Hud->ColorHotBar(false);
    Update();
    EXPECT_EQ(255, Button("HotBarBackground3").getColor().r);
}
