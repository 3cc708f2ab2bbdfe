/*
 * Checks what the shell works out from screen size and frame time, and what it does in a running
 * or loading frame. The frame measure lives in globals, so the tests that use it reset it before
 * and after. The shell tests drive RefillEnergy and update on a clock fixed at k_Now, which makes
 * due times exact, and they recognize a save by save.db appearing in the folder. Answers from the
 * Java side come from methods registered on the bridge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/display_scale.h"
#include "app/frame_rate.h"
#include "app/hollowmere.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "support/harness.h"

namespace
{
// The director's interval is reset with the globals because stepping the rate down changes both. A
// poll counter of 0 makes the next running frame ask for the connection.
void ResetFrameMeasure()
{
    g_FrameTimeCount = 0;
    g_FrameTimeSum = 0.0f;
    g_FrameTimeMean = 0.0f;
    g_TargetFrameRate = 60;
    g_ConnectivityPollCounter = 0;
    eng::Director::getInstance()->setAnimationInterval(1.0 / 60.0);
}

// Returns only what the last frame was handed, or 0 if count is 0.
float Frames(int count, float dt)
{
    float handed = 0.0f;
    for (int i = 0; i < count; ++i)
        handed = AdaptFrameRate(dt);
    return handed;
}
}

TEST(DisplayScale, InterfaceScaleGameScaleAndTileSizeBySize)
{
    // 1824x1248 and 1824x1249 differ by a single row and lie either side of a change: the
    // interface scale goes from 1 to 2 while the other two values stay.
    struct s_Case
    {
        int width;
        int height;
        int interface;
        int game;
        int tile;
    } cases[] = {
        {1920, 1080, 2, 1, 96}, {1280, 720, 1, 1, 64},  {2560, 1440, 2, 2, 64}, {3840, 2160, 4, 2, 96},
        {1824, 1248, 1, 1, 96}, {1824, 1249, 2, 1, 96}, {800, 480, 1, 1, 64},   {2800, 1700, 3, 2, 64},
        {7680, 4320, 4, 3, 96},
    };
    for (const s_Case& c : cases)
    {
        // Cleared so that a size left by the previous case cannot pass for a result.
        g_TileSize = 0;
        ChooseDisplayScale(c.width, c.height);
        EXPECT_EQ(c.interface, g_GlobalScalingInterface) << c.width << "x" << c.height;
        EXPECT_EQ(c.game, g_GlobalScalingGame) << c.width << "x" << c.height;
        EXPECT_EQ(c.tile, g_TileSize) << c.width << "x" << c.height;
    }
    // The scales are globals, so the test leaves those of 1280x720 behind: 1, 1 and 64.
    ChooseDisplayScale(1280, 720);
}

TEST(FrameRate, SlowFramesStepTheRateDownTwiceAndNeverBackUp)
{
    ResetFrameMeasure();
    eng::Director* director = eng::Director::getInstance();
    // Pauses are not measured: 600 frames and a pause are not yet enough.
    Frames(600, 0.04f);
    EXPECT_FLOAT_EQ(0.05f, AdaptFrameRate(0.3f)) << "a pause is handed on cut to 0.05 s";
    // The pause added nothing to the count, so one long gap cannot push a fast device to a lower
    // rate.
    EXPECT_EQ(600, g_FrameTimeCount);
    EXPECT_EQ(60, g_TargetFrameRate);

    // The frame that changes the rate is handed the new interval, not its own time: 0.04 s goes in
    // and 1/30 s comes out.
    EXPECT_FLOAT_EQ(1.0f / 30.0f, AdaptFrameRate(0.04f)) << "the 601st frame steps down";
    EXPECT_EQ(30, g_TargetFrameRate);
    EXPECT_DOUBLE_EQ(1.0 / 30.0, director->getAnimationInterval());
    EXPECT_EQ(0, g_FrameTimeCount);
    // The mean comes from a sum of 601 floats, so rounding needs a tolerance.
    EXPECT_NEAR(0.04f, g_FrameTimeMean, 1e-4) << "the mean survives the restart";

    // The same 0.04 s that was too slow at 60 now completes a second measure without a change, so
    // the limit depends on the current rate.
    EXPECT_FLOAT_EQ(0.04f, Frames(601, 0.04f)) << "0.04 s is fast enough for 30 frames a second";
    EXPECT_EQ(30, g_TargetFrameRate);
    EXPECT_EQ(0, g_FrameTimeCount);

    // At 30 the limit lies between 0.04 and 0.046 s. The frame that steps down is again handed the
    // new interval, 0.05 s.
    EXPECT_FLOAT_EQ(0.05f, Frames(601, 0.046f));
    EXPECT_EQ(20, g_TargetFrameRate);
    EXPECT_DOUBLE_EQ(0.05, director->getAnimationInterval());

    // 1202 frames are two full measures at 1 ms each, so the rate had two chances to rise and took
    // neither.
    Frames(1202, 0.001f);
    EXPECT_EQ(20, g_TargetFrameRate);
    ResetFrameMeasure();
}

TEST(FrameRate, FastDevicesKeepSixtyAndTheStepIsBounded)
{
    ResetFrameMeasure();
    // A mean of 0.029 s still keeps 60, while 0.04 s does not, so the limit lies between them.
    Frames(601, 0.029f);
    EXPECT_EQ(60, g_TargetFrameRate);
    EXPECT_EQ(0, g_FrameTimeCount);
    // A step of zero is replaced by 1/60 s, so time still moves on; anything over 0.05 s is cut,
    // and 0.02 s passes unchanged.
    EXPECT_FLOAT_EQ(1.0f / 60.0f, AdaptFrameRate(0.0f));
    EXPECT_FLOAT_EQ(0.05f, AdaptFrameRate(0.07f));
    EXPECT_FLOAT_EQ(0.02f, AdaptFrameRate(0.02f));
    ResetFrameMeasure();
}

// A shell on its own writable folder with an account record, a fixed clock and
// the Java side answering the connectivity poll.
class ShellFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::LogSink::setEcho(false);
        eng::LogSink::clear();
        // Methods registered by an earlier test would otherwise still answer.
        eng::JavaBridge::reset();
        m_Folder = test_support::FreshWritableFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        eng::FileUtils::getInstance()->setWritablePath(m_Folder);
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        test_support::KeepRequestsLocal();
        ResetFrameMeasure();
        ASSERT_TRUE(m_Shell.init());
        // Ends the loading at once, so update runs ordinary frames. The account and statistics
        // records are then made by hand.
        m_Shell.StopLoading();
        g_UserData = new c_UserData();
        g_UserData->Init();
        g_GlobalStats = new c_GlobalStats();
        eng::Clock::setFixedTime(k_Now);
    }

    void TearDown() override
    {
        eng::Clock::setFixedTime(0);
        // m_Shell is a member and is destroyed after TearDown, so the pointers are nulled lest its
        // destructor meets deleted records.
        delete g_UserData;
        g_UserData = nullptr;
        delete g_GlobalStats;
        g_GlobalStats = nullptr;
        eng::JavaBridge::reset();
        ResetFrameMeasure();
    }

    // Tells only that the file exists, so a test has to remove it before the call it wants to
    // judge.
    bool Saved() const { return std::filesystem::exists(m_Folder + "save.db"); }

    static const time_t k_Now = 1700000000;
    std::string m_Folder;
    Hollowmere m_Shell;
};

TEST_F(ShellFrame, EnergyRefillsOnePointPer900SecondsUpToTwentyFive)
{
    struct s_Case
    {
        int energy;
        // Seconds from k_Now to the next point, negative when overdue. With 3 energy and -2700,
        // three points fall due at 900 s each, giving 6 and a due time of 0, which is not yet
        // past, so no fourth is added. With 24 and -1000 the first point fills the store and the
        // remaining -100 is left.
        int64_t dueIn;
        int energyAfter;
        int64_t dueInAfter;
        bool saved;
    } cases[] = {
        {24, -1000, 25, -100, false},   // the point falls due; the rest waits for the next frame
        {25, -100, 25, 900, false},     // full: the next point is a period away
        {26, 50, 26, 900, false},
        {10, -1, 11, 899, false},
        {3, -2700, 6, 0, false},
        {10, 2000, 10, 900, false},     // clock turned back: pulled in, not saved
        {10, 5000, 10, 5000, false},    // left alone, and not saved every frame
        {10, 86400, 10, 86400, false},
        {10, 200000, 10, 86400, true},  // clamped to a day, and saved
        {-3, 123, 0, 123, false},
    };
    for (const s_Case& c : cases)
    {
        std::filesystem::remove(m_Folder + "save.db");
        g_UserData->m_Energy = c.energy;
        g_UserData->m_LastEnergyGen = k_Now + c.dueIn;
        m_Shell.RefillEnergy();
        EXPECT_EQ(c.energyAfter, g_UserData->m_Energy) << c.energy << " due in " << c.dueIn;
        EXPECT_EQ(k_Now + c.dueInAfter, g_UserData->m_LastEnergyGen) << c.energy << " due in " << c.dueIn;
        EXPECT_EQ(c.saved, Saved()) << c.energy << " due in " << c.dueIn;
    }
}

TEST_F(ShellFrame, AClampedDueTimeIsSavedOnceNotEveryFrame)
{
    g_UserData->m_Energy = 10;
    g_UserData->m_LastEnergyGen = k_Now + 200000;
    m_Shell.RefillEnergy();
    ASSERT_TRUE(Saved());
    std::filesystem::remove(m_Folder + "save.db");
    for (int frame = 0; frame < 120; ++frame)
    {
        // The clock moves on while the due time stays, so the distance shrinks from 86400 to 86280
        // and the clamp has no reason to act again.
        eng::Clock::advance(1);
        m_Shell.RefillEnergy();
    }
    EXPECT_FALSE(Saved());
    EXPECT_EQ(k_Now + 86400, g_UserData->m_LastEnergyGen);
}

TEST_F(ShellFrame, ConnectivityIsPolledOnTheFirstAndEvery300thRunningFrame)
{
    // Captured by reference, so the test can change the answer without registering the method
    // again.
    bool online = true;
    int asked = 0;
    eng::JavaBridge::registerStaticMethod("com/vantorel/hollowmere/connection/Connectivity", "isConnectedToInternet",
                                          "()Z", [&](const eng::JavaArgs&) {
                                              ++asked;
                                              return eng::JavaValue::Boolean(online);
                                          });
    m_Shell.update(1.0f / 60.0f);
    EXPECT_EQ(1, asked);
    EXPECT_TRUE(m_Shell.m_IsConnectedToInternet);
    EXPECT_TRUE(eng::LogSink::contains("is connected: 1"));
    online = false;
    // These are frames 1 to 299 after the first. The shell keeps the old answer through all of
    // them although the connection is already gone.
    for (int frame = 1; frame < 300; ++frame)
        m_Shell.update(1.0f / 60.0f);
    EXPECT_EQ(1, asked);
    EXPECT_TRUE(m_Shell.m_IsConnectedToInternet);
    m_Shell.update(1.0f / 60.0f);
    EXPECT_EQ(2, asked);
    EXPECT_FALSE(m_Shell.m_IsConnectedToInternet);

    eng::JavaBridge::reset();
    m_Shell.m_IsConnectedToInternet = true;
    // 600 is a multiple of 300, so the very next frame polls. The flag is set to true first, so
    // that false can only come from that poll.
    g_ConnectivityPollCounter = 600;
    m_Shell.update(1.0f / 60.0f);
    EXPECT_FALSE(m_Shell.m_IsConnectedToInternet) << "a missing method reads as offline";
}

TEST_F(ShellFrame, LoadingFramesRunNothingButTheirStep)
{
    eng::JavaBridge::registerStaticMethod("com/vantorel/hollowmere/DeviceInfo/deviceinfo", "InitSDKs", "()V",
                                          [](const eng::JavaArgs&) { return eng::JavaValue(); });
    // A second shell is needed because the fixture's own has already stopped loading.
    Hollowmere loading;
    ASSERT_TRUE(loading.init());
    EXPECT_EQ(0, loading.m_LoadingStep);
    EXPECT_EQ(150, loading.m_LoadingSteps);
    ASSERT_NE(nullptr, loading.m_LoadingBar);
    // One refill would raise -3 to 0, so the value staying negative shows that none ran.
    g_UserData->m_Energy = -3;
    for (int frame = 0; frame < 79; ++frame)
        loading.update(1.0f / 60.0f);
    EXPECT_EQ(79, loading.m_LoadingStep);
    EXPECT_EQ(-3, g_UserData->m_Energy) << "no energy refill while loading";
    EXPECT_EQ(0, g_ConnectivityPollCounter) << "no poll while loading";
    EXPECT_TRUE(eng::JavaBridge::wasCalled("com/vantorel/hollowmere/DeviceInfo/deviceinfo", "InitSDKs"));
}
