/*
 * Starts the whole shell without a display and checks its loading, its services, its reaction to
 * background and foreground, and its end. The headless engine boots the app, and step runs frames:
 * 150 of them complete the loading, in which the services are created one after another. The order
 * is read back from the shell's log lines, and loaded sheets from the sprite frame cache, which
 * outlives a single engine. Tests that need the finished shell step 160 frames; the engine's
 * destructor ends the app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "app/input.h"
#include "app/sound.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "generator/map_generator.h"
#include "inventory/main_interface.h"
#include "online/ad_manager.h"
#include "online/game_network_listener.h"
#include "online/network.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "render/draw_tiles.h"
#include "support/game_fixture.h"
#include "support/harness.h"
#include "ui/resources.h"
#include "ui/scene_manager.h"
#include "ui/sprite.h"

namespace
{
// The app is started, but no loading frame is run here; each test steps the loading itself and can
// stop part of the way.
test_support::s_HeadlessOptions Started()
{
    test_support::s_HeadlessOptions options;
    options.startGame = true;
    return options;
}

// The shell's own log lines ("main"), in order.
std::vector<std::string> MainLines()
{
    std::vector<std::string> lines;
    for (const eng::LogLine& line : eng::LogSink::lines())
    {
        // Other parts of the engine log under their own tags, which would upset the comparison of
        // the order.
        if (line.tag == "main")
            lines.push_back(line.text);
    }
    return lines;
}

bool SheetLoaded(const char* plist) { return eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(plist); }

// Both sexes have a sheet for each of these, named girl_ or boy_ plus the kind.
const char* const k_CharacterKinds[] = {"marche", "attack", "work", "obtient", "grapin", "tools"};
}

TEST(ShellStart, TheLoadingTakes150FramesAndMakesTheServicesInTheirOrder)
{
    eng::LogSink::setEcho(false);
    test_support::Headless engine("shell-start", Started());
    ASSERT_TRUE(engine.booted()) << engine.error();
    ASSERT_NE(nullptr, g_Hollowmere);
    EXPECT_EQ(0, g_Hollowmere->m_LoadingStep);
    EXPECT_NE(nullptr, g_Hollowmere->m_LoadingBar);
    // The last frame is stepped on its own, because the bar and its end cap exist only until it
    // has run.
    engine.step(149);
    EXPECT_EQ(149, g_Hollowmere->m_LoadingStep);
    EXPECT_FALSE(g_Hollowmere->m_LoadingEnd->isVisible()) << "the end cap goes before the last step";
    engine.step(1);
    // -1 means that no loading is under way, whereas 0 is a loading that has not begun its first
    // step. The bar's pointers are nulled along with it.
    EXPECT_EQ(-1, g_Hollowmere->m_LoadingStep);
    EXPECT_EQ(nullptr, g_Hollowmere->m_LoadingBar);
    EXPECT_EQ(nullptr, g_Hollowmere->m_LoadingTitle);

    // Compared as a whole list, so a missing, repeated or misplaced service fails the test. The
    // user data is created before the account is loaded into it.
    std::vector<std::string> expected = {"created g_Sound",         "created g_GlobalDrawTile",
                                         "created g_GlobalMapGenerator", "created g_Resources",
                                         "created g_Network",       "created g_LeaderboardNetwork",
                                         "created g_SceneManager",  "created introscreen",
                                         "created g_UserData",      "created g_GlobalStats",
                                         "account loaded",          "created g_Input",
                                         "created g_GlobalAdManager"};
    std::vector<std::string> created;
    int steps = 0;
    for (const std::string& line : MainLines())
    {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (line.rfind("created ", 0) == 0 || line == "account loaded")
            created.push_back(line);
        // The comparison adds 1 or 0, which counts the step lines: one for each of the 150 frames.
        steps += line.rfind("loading step ", 0) == 0;
    }
    EXPECT_EQ(expected, created);
    EXPECT_EQ(150, steps);
    EXPECT_TRUE(eng::LogSink::contains("loading ended"));

    EXPECT_TRUE(eng::JavaBridge::wasCalled("com/vantorel/hollowmere/DeviceInfo/deviceinfo", "InitSDKs"));
    EXPECT_TRUE(eng::JavaBridge::wasCalled("org/tessaly/cpp/Cloud/Cloud", "jnicall_Init"));
    EXPECT_NE(nullptr, g_Hollowmere->m_Cloud);
    for (const char* sheet : {"kvol_res/main0.plist", "kvol_res/main_gameplay0.plist", "kvol_res/hud0.plist",
                              "kvol_res/front0.plist", "kvol_res/village0.plist", "kvol_res/book0.plist",
                              "kvol_res/player0.plist", "kvol_res/wheel0.plist",
                              "kvol_res/candle.plist", "kvol_res/monster0.plist", "kvol_res/npc.plist",
                              "kvol_res/tiles.plist", "kvol_res/items.plist"})
        EXPECT_TRUE(SheetLoaded(sheet)) << sheet;
    // This start has no character, so the boy's sheets are loaded as the default and the girl's
    // are not.
    for (const char* kind : k_CharacterKinds)
    {
        EXPECT_FALSE(SheetLoaded((std::string("kvol_res/girl_") + kind + ".plist").c_str())) << "no character yet";
        EXPECT_TRUE(SheetLoaded((std::string("kvol_res/boy_") + kind + ".plist").c_str())) << "the default's";
    }
    ASSERT_NE(nullptr, g_Hollowmere->m_NetworkListener);
    NetworkListener* listener = g_Hollowmere->m_NetworkListener;
    // Both networks answer to the one listener that the shell holds.
    EXPECT_EQ(listener, g_Network->GetListener());
    EXPECT_EQ(listener, g_LeaderboardNetwork->GetListener());
    EXPECT_STREQ("1.4.2", g_Hollowmere->m_Version) << "the intro screen's scene file sets the version";
}

TEST(ShellStart, TheCharacterSheetsFollowTheAccountsSex)
{
    eng::LogSink::setEcho(false);
    // A stored value outside 1 and 2 (no character yet, a damaged save) loads the default's.
    for (int sexe : {1, 2, 0, 7})
    {
        // The start of another test may have loaded either sex's sheets.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        // Built anew in each round and destroyed at its end, so each value gets a complete start
        // of its own.
        test_support::Headless engine("shell-sheets", Started());
        ASSERT_TRUE(engine.booted()) << engine.error();
        // After 85 frames the account exists but the character sheets are not yet chosen. The
        // value has to be changed in between; the other 65 frames complete the 150.
        engine.step(85);
        ASSERT_NE(nullptr, g_UserData);
        g_UserData->m_Sexe = sexe;
        engine.step(65);
        for (const char* kind : k_CharacterKinds)
        {
            std::string girl = std::string("kvol_res/girl_") + kind + ".plist";
            std::string boy = std::string("kvol_res/boy_") + kind + ".plist";
            // Only 1 gives the girl's sheets; 2, 0 and 7 all give the boy's. Both sets are
            // checked, so loading the two together fails as well.
            EXPECT_EQ(sexe == 1, SheetLoaded(girl.c_str())) << girl << " " << sexe;
            EXPECT_EQ(sexe != 1, SheetLoaded(boy.c_str())) << boy << " " << sexe;
            // The cache is shared by the whole process, so the sheets are dropped again before
            // another start looks for them.
            eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(girl);
            eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(boy);
        }
    }
}

TEST(ShellStart, BackgroundPausesTheSoundAndTheEndDeletesEveryService)
{
    eng::LogSink::setEcho(false);
    {
        // The inner block ends the engine's life at its closing brace, so the checks after it see
        // the globals as the app's end leaves them.
        test_support::Headless engine("shell-end", Started());
        ASSERT_TRUE(engine.booted()) << engine.error();
        // The 150 loading frames and ten ordinary ones.
        engine.step(160);
        ASSERT_NE(nullptr, g_Sound);
        engine.background();
        EXPECT_TRUE(g_Sound->m_Paused);
        engine.foreground();
        EXPECT_FALSE(g_Sound->m_Paused);
    }
    // A null pointer shows that the end also cleared the global, so a later start in the same
    // process does not find a dangling one.
    EXPECT_EQ(nullptr, g_Hollowmere);
    EXPECT_EQ(nullptr, g_Sound);
    EXPECT_EQ(nullptr, g_Input);
    EXPECT_EQ(nullptr, g_UserData);
    EXPECT_EQ(nullptr, g_GlobalStats);
    EXPECT_EQ(nullptr, g_Network);
    EXPECT_EQ(nullptr, g_LeaderboardNetwork);
    EXPECT_EQ(nullptr, g_Resources);
    EXPECT_EQ(nullptr, g_GlobalAdManager);
    EXPECT_EQ(nullptr, g_GlobalDrawTile);
    EXPECT_EQ(nullptr, g_GlobalMapGenerator);
    EXPECT_EQ(nullptr, g_SceneManager);
}

TEST(ShellStart, TheDelegateSetsUpTheViewAndTheDirectorAndRunsTheShell)
{
    eng::LogSink::setEcho(false);
    test_support::Headless engine("shell-delegate", Started());
    ASSERT_TRUE(engine.booted()) << engine.error();
    // The attributes are static on the view class, so they can be read back after the start
    // without a real GL context.
    eng::GLContextAttrs attrs = eng::GLView::getGLContextAttrs();
    EXPECT_EQ(8, attrs.redBits);
    EXPECT_EQ(8, attrs.greenBits);
    EXPECT_EQ(8, attrs.blueBits);
    EXPECT_EQ(8, attrs.alphaBits);
    EXPECT_EQ(24, attrs.depthBits);
    EXPECT_EQ(8, attrs.stencilBits);
    EXPECT_EQ(0, attrs.multisamplingCount);
    eng::Director* director = eng::Director::getInstance();
    // No frame has been stepped yet, so this is the interval set at the start, before any measure
    // could lower the rate.
    EXPECT_DOUBLE_EQ(1.0 / 60.0, director->getAnimationInterval());
    EXPECT_EQ(eng::Director::Projection::_2D, director->getProjection());
    EXPECT_FLOAT_EQ(1.0f, director->getOpenGLView()->getContentScaleFactor());
    EXPECT_TRUE(eng::Device::isKeepScreenOn());
    // The shell is itself the running scene, not a child of one.
    EXPECT_EQ(g_Hollowmere, director->getRunningScene());
    EXPECT_TRUE(eng::LogSink::contains("hollowmere_main"));
}

TEST(ShellStart, TheReturnToTheForegroundHasTheHudAskForTheServerTimeAgain)
{
    eng::LogSink::setEcho(false);
    test_support::Headless engine("shell-foreground", Started());
    ASSERT_TRUE(engine.booted()) << engine.error();
    engine.step(160);
    // Declared after the engine and so destroyed before it: the game goes while the shell's
    // services still exist.
    test_support::c_GameFixture game;
    c_MainInterface* hud = new c_MainInterface();
    g_Game->m_Interface = hud;
    // Any value but 0 would do; it makes the reset visible.
    hud->m_FrameCounter = 500;
    engine.background();
    // Going to the background leaves the counter alone, so the reset below comes from the return.
    EXPECT_EQ(500, hud->m_FrameCounter);
    engine.foreground();
    EXPECT_EQ(0, hud->m_FrameCounter);
    EXPECT_EQ(0.0f, g_Game->m_ReconnectTimer) << "a game still loading does not retry its links";
}
