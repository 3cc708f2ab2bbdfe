/*
 * Checks the host's script parser on plain text, and a headless session inside the test's own
 * process. The session tests build a small stack of named screens under the running scene, put
 * listeners or a text box on it, and act through the engine's taps, keys and typing. They then
 * compare what the listeners heard, the frame counter, the error text and the lines the session
 * told. A session lives as long as its Headless object, and it notices changes of screens,
 * requests and saves when it is stepped.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/file_utils.h"
#include "engine/node.h"
#include "engine/scale9_sprite.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "host/host_script.h"
#include "support/blocked_lookup.h"
#include "support/harness.h"

using test_support::Headless;

namespace
{
// The parent owns the node once it is added; the pointer returned is only borrowed and is good
// while the node stays in the scene.
eng::Node* Named(eng::Node* parent, const std::string& name)
{
    eng::Node* node = eng::Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

// The screen stack as the game lays it out: screens, then the fade filter.
struct s_Screens
{
    // The parent of the other three. All four pointers are borrowed from the running scene and end
    // with it.
    eng::Node* manager;
    eng::Node* intro;
    eng::Node* menu;
    eng::Node* filter;
};

// Needs a booted engine, as it hangs the screens under the running scene. The order of the calls
// is the order of the children, which decides which screen is on top: mainmenu over introscreen.
s_Screens BuildScreens()
{
    s_Screens screens;
    screens.manager = Named(eng::Director::getInstance()->getRunningScene(), "");
    screens.intro = Named(screens.manager, "introscreen");
    screens.menu = Named(screens.manager, "mainmenu");
    screens.filter = Named(screens.manager, "_TopFilter");
    return screens;
}
}

TEST(HostScript, ParsesEveryCommandAndNamesTheBadLine)
{
    std::vector<host::s_ScriptCommand> commands;
    std::string error;
    // The spaces around "tap Play", the double space after "type" and the capital W are there on
    // purpose: the checks below want the texts trimmed and both spellings of the key to give
    // KEY_W.
    ASSERT_TRUE(host::ParseScript("wait 3\n  tap Play  \ntouch 1.5 -2\ndrag 0 0 10 20 5\nkeydown w\nkeyup W\nkey back\n"
                                  "type  Hello world \nreturn\nbackground\nforeground\nexpect-scene game\n"
                                  "expect-menu mainmenu\n# comment\n\nquit\n",
                                  commands, error))
        << error;
    // Sixteen lines give fourteen commands, as the comment and the blank line make none.
    ASSERT_EQ(14u, commands.size());
    EXPECT_EQ(3, commands[0].count);
    EXPECT_EQ("Play", commands[1].text);
    EXPECT_EQ("tap Play", commands[1].source);
    EXPECT_FLOAT_EQ(-2.0f, commands[2].point[1]);
    EXPECT_EQ(5, commands[3].count);
    EXPECT_EQ(eng::KeyCode::KEY_W, commands[4].key);
    EXPECT_EQ(eng::KeyCode::KEY_W, commands[5].key);
    EXPECT_EQ("Hello world", commands[7].text);
    EXPECT_EQ(16, commands[13].line);

    struct Case
    {
        const char* script;
        const char* error;
    } bad[] = {
        {"wait\n", "script line 1: wait takes 1 argument"},
        {"wait 2\nwait -1\n", "script line 2: wait wants a frame count"},
        {"touch 1\n", "script line 1: touch takes 2 arguments"},
        {"touch 1 y\n", "script line 1: touch wants numbers"},
        {"drag 0 0 1 1 0\n", "script line 1: drag wants a step count"},
        {"key hyper\n", "script line 1: unknown key \"hyper\""},
        {"type\n", "script line 1: type wants a text"},
        {"\n\nquit now\n", "script line 3: quit takes 0 arguments"},
        {"tap\n", "script line 1: tap takes 1 argument"},
        {"tap-in backpack\n", "script line 1: tap-in takes 2 arguments"},
        {"hold-in backpack Coin\n", "script line 1: hold-in takes 3 arguments"},
        {"hold-in backpack Coin 0\n", "script line 1: hold-in wants a frame count of 1 or more"},
        {"fly 1\n", "script line 1: unknown command \"fly\""},
    };
    for (const Case& c : bad)
    {
        // Empties the list so that nothing from an earlier script is left in it.
        commands.clear();
        EXPECT_FALSE(host::ParseScript(c.script, commands, error)) << c.script;
        // The message must begin with the text expected; what may follow it is left open.
        EXPECT_EQ(0u, error.find(c.error)) << error;
    }
}

TEST(HostScript, TapInAndHoldInNameTheScreenFirst)
{
    std::vector<host::s_ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(host::ParseScript("tap-in backpack InterfaceSlot_3\nhold-in personalchest plus 25\n", commands, error))
        << error;
    ASSERT_EQ(2u, commands.size());
    EXPECT_EQ(host::s_ScriptCommand::Kind::TapIn, commands[0].kind);
    EXPECT_EQ("backpack", commands[0].text);
    EXPECT_EQ("InterfaceSlot_3", commands[0].second);
    // A tap-in has no frame count of its own and gets 1, so it can be played as a hold of a single
    // frame.
    EXPECT_EQ(1, commands[0].count);
    EXPECT_EQ(host::s_ScriptCommand::Kind::HoldIn, commands[1].kind);
    EXPECT_EQ("plus", commands[1].second);
    EXPECT_EQ(25, commands[1].count);
}

// Two nodes with one name lie on two screens, and only the lower one has a listener. Had the name
// been looked up from the top, the touch would have gone to the other node, 400 further right.
TEST(HostSession, TapInReachesTheNodeOfTheNamedScreenAndHoldInKeepsItDown)
{
    Headless engine("session-tap-in");
    ASSERT_TRUE(engine.booted()) << engine.error();
    s_Screens screens = BuildScreens();
    // The same name on two screens: the lower one is asked for by name.
    eng::Node* below = Named(screens.intro, "InterfaceSlot_0");
    eng::Node* above = Named(screens.menu, "InterfaceSlot_0");
    below->setContentSize(eng::Size(60, 60));
    below->setPosition(100, 100);
    above->setContentSize(eng::Size(60, 60));
    above->setPosition(500, 100);
    std::vector<eng::Vec2> began;
    unsigned long endedAt = 0;
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* touch, eng::Event*) {
        // Records where the touch fell, which tells the two nodes apart.
        began.push_back(touch->getLocation());
        return true;
    };
    // Notes the session's frame at the moment of release, so the length of the hold can be
    // measured from outside.
    listener->onTouchEnded = [&](eng::Touch*, eng::Event*) { endedAt = engine.session().frame(); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);

    std::string error;
    ASSERT_TRUE(engine.session().tapIn("introscreen", "InterfaceSlot_0", 1, error)) << error;
    ASSERT_EQ(1u, began.size());
    // The touch goes to the middle of the node: its left edge at 100 plus half its width of 60.
    EXPECT_FLOAT_EQ(130.0f, began[0].x);
    unsigned long pressed = engine.session().frame();
    ASSERT_TRUE(engine.session().tapIn("introscreen", "InterfaceSlot_0", 30, error)) << error;
    // The release comes 30 frames after the press, and one more frame runs after it, so the call
    // returns at pressed + 31. A script's frame count depends on that extra frame.
    EXPECT_EQ(pressed + 30, endedAt) << "released after the frames held";
    EXPECT_EQ(pressed + 31, engine.session().frame());

    // A screen that is not open and a node that is not visible are told apart, so a failed script
    // step says which of the two names was wrong.
    EXPECT_FALSE(engine.session().tapIn("backpack", "InterfaceSlot_0", 1, error));
    EXPECT_EQ("no open screen named \"backpack\"", error);
    below->setVisible(false);
    EXPECT_FALSE(engine.session().tapIn("introscreen", "InterfaceSlot_0", 1, error));
    EXPECT_EQ("no visible node named \"InterfaceSlot_0\" on introscreen", error);
}

TEST(HostSession, TapReachesTheNamedNodeOfTheTopmostScreen)
{
    Headless engine("session-tap");
    ASSERT_TRUE(engine.booted()) << engine.error();
    s_Screens screens = BuildScreens();
    // Both screens have a "Play"; the menu is on top, so its button is tapped.
    eng::Node* hidden = Named(screens.intro, "Play");
    // Added to the menu, which comes after the intro among the manager's children. The search must
    // prefer it although the intro's node of the same name was made first.
    eng::Node* play = Named(screens.menu, "Play");
    play->setContentSize(eng::Size(100, 40));
    play->setPosition(200, 300);
    hidden->setPosition(0, 0);

    std::vector<eng::Vec2> began;
    int ended = 0;
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* touch, eng::Event*) {
        began.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchEnded = [&](eng::Touch*, eng::Event*) { ++ended; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, play);

    unsigned long before = engine.session().frame();
    ASSERT_TRUE(engine.tap("Play")) << engine.error();
    ASSERT_EQ(1u, began.size());
    // The centre of the node: 200 + 100 / 2 = 250 across and 300 + 40 / 2 = 320 up.
    EXPECT_FLOAT_EQ(250.0f, began[0].x);
    EXPECT_FLOAT_EQ(320.0f, began[0].y);
    EXPECT_EQ(1, ended);
    // A tap takes two frames, one with the touch down and one after its release.
    EXPECT_EQ(before + 2, engine.session().frame());

    play->setVisible(false);
    // With the menu's own button hidden the search goes on to the screen below, so a name can be
    // found on a lower screen while the menu above is still open.
    EXPECT_EQ(hidden, engine.find("Play"));
    screens.menu->setVisible(false);
    hidden->setVisible(false);
    EXPECT_FALSE(engine.tap("Play"));
    EXPECT_EQ("no visible node named \"Play\"", engine.error());
}

TEST(HostSession, TellsScreensRequestsUrlsAndSaves)
{
    Headless engine("session-tell");
    ASSERT_TRUE(engine.booted());
    s_Screens screens = BuildScreens();
    // Steps once, so the session looks at the screens just added; the lines checked below are told
    // in a step.
    engine.step();
    EXPECT_EQ("introscreen", engine.scene());
    // Just mainmenu: the fade filter lies above it but must not be reported as a menu.
    EXPECT_EQ((std::vector<std::string>{"mainmenu"}), engine.menus());
    EXPECT_TRUE(engine.toldAbout("scene introscreen"));
    EXPECT_TRUE(engine.toldAbout("menu mainmenu opened"));

    screens.manager->removeChild(screens.menu, true);
    Named(screens.manager, "game");
    // Hidden but not removed, so the session has to go by visibility to name game as the scene.
    screens.intro->setVisible(false);
    engine.step();
    EXPECT_EQ("game", engine.scene());
    EXPECT_TRUE(engine.toldAbout("menu mainmenu closed"));

    for (const char* url : {"http://127.0.0.1:9/sendstats2.php?statname=NoSoundName&statvalue=music_13&statos=Android",
                            "http://127.0.0.1:9/gettime.php"})
    {
        auto* request = new eng::HttpRequest;
        request->setUrl(url);
        // Tells the two addresses apart by one letter: character 23 is the second "s" of
        // sendstats2 in the first and the "i" of gettime in the second. The statistic is sent as
        // Get and the time request as Post. Another host or port in the addresses would shift the
        // place.
        request->setRequestType(url[23] == 's' ? eng::HttpRequest::Type::Get : eng::HttpRequest::Type::Post);
        eng::HttpClient::getInstance()->send(request);
        // Gives up the reference that came with new; the test does not touch the request after
        // this.
        request->release();
    }
    eng::Device::openURL("https://example.org/privacy");
    eng::FileUtils::getInstance()->writeDataToFile({1, 2, 3}, "save.db");
    engine.step();
    EXPECT_TRUE(engine.toldAbout("stat NoSoundName=music_13"));
    EXPECT_TRUE(engine.toldAbout("request POST http://127.0.0.1:9/gettime.php"));
    EXPECT_TRUE(engine.toldAbout("url opened https://example.org/privacy"));
    EXPECT_TRUE(engine.toldAbout("save save.db (3 bytes)"));
    EXPECT_TRUE(engine.waitForReplies());
    // The statistic is counted apart from other requests: two were sent, and the summary has one
    // of each.
    EXPECT_NE(std::string::npos, engine.session().summary().find("stats=1 requests=1 saves=1")) << engine.session().summary();
}

// The second keyDown arrives while W is still held and must not be heard as a new press, so four
// entries come from five key events: two for W and two for the back key, which key() presses and
// releases in one call.
TEST(HostSession, KeysReachKeyboardListenersOncePerPress)
{
    Headless engine("session-keys");
    std::vector<std::string> seen;
    eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](eng::KeyCode code, eng::Event*) { seen.push_back(std::string("down ") + eng::keyCodeName(code)); };
    keys->onKeyReleased = [&](eng::KeyCode code, eng::Event*) { seen.push_back(std::string("up ") + eng::keyCodeName(code)); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, eng::Director::getInstance()->getRunningScene());
    engine.keyDown(eng::KeyCode::KEY_W);
    engine.keyDown(eng::KeyCode::KEY_W);
    engine.keyUp(eng::KeyCode::KEY_W);
    engine.key(eng::KeyCode::BACK);
    EXPECT_EQ((std::vector<std::string>{"down w", "up w", "down back", "up back"}), seen);
}

namespace
{
// Writes down both kinds of call in one list, so their order can be checked as well as their
// texts.
struct s_Typing : eng::EditBoxDelegate
{
    std::vector<std::string> heard;
    void editBoxTextChanged(eng::EditBox*, const std::string& text) override { heard.push_back("changed " + text); }
    void editBoxReturn(eng::EditBox* box) override { heard.push_back("return " + box->getText()); }
};
}

TEST(HostSession, TypedTextAndReturnReachTheShownTextBox)
{
    Headless engine("session-type");
    // Tried before any box exists: typing must then fail with a message and not drop the text
    // silently.
    EXPECT_FALSE(engine.type("nobody"));
    EXPECT_EQ("no text box is being edited or shown", engine.error());

    s_Screens screens = BuildScreens();
    eng::EditBox* box = eng::EditBox::create(eng::Size(200, 40), eng::Scale9Sprite::create());
    // "Ana Lee" has 7 characters, so with a limit of 8 only the dash of "-Smith" still fits and
    // the box ends up with "Ana Lee-". It also shows that a second type() adds to the text and
    // does not replace it.
    box->setMaxLength(8);
    s_Typing typing;
    box->setDelegate(&typing);
    screens.menu->addChild(box);
    ASSERT_TRUE(engine.type("Ana Lee")) << engine.error();
    ASSERT_TRUE(engine.type("-Smith"));
    ASSERT_TRUE(engine.pressReturn());
    EXPECT_EQ("Ana Lee-", box->getText());
    ASSERT_FALSE(typing.heard.empty());
    EXPECT_EQ("changed Ana Lee", typing.heard.front());
    // The return must be heard last and carry the shortened text, not what was typed.
    EXPECT_EQ("return Ana Lee-", typing.heard.back());
    // The box keeps a plain pointer to typing, which is declared after the engine and so is
    // destroyed before it. Clearing the pointer keeps the box from calling a dead object while the
    // engine is taken down.
    box->setDelegate(nullptr);
}

// The host ends at once on a quit while a request is still looking up its
// server's name (a name server that does not answer): the session goes while
// the lookup is still blocked.
TEST(HostSession, EndsWhileARequestIsStillLookingUpItsName)
{
    // Declared outside the inner block, so the name stays blocked while the host is taken down and
    // can still be asked about afterwards.
    test_support::c_BlockedLookup lookup("stuck.test");
    {
        test_support::s_HeadlessOptions options;
        // The request has to get as far as the name lookup, so this session is not run offline.
        options.offline = false;
        Headless host("host-quit-lookup", options);
        ASSERT_TRUE(host.booted());
        eng::HttpRequest* request = new eng::HttpRequest();
        request->setUrl("http://stuck.test/gettime.php");
        eng::HttpClient::getInstance()->send(request);
        request->release();
        host.step(2);
        // The lookup must have begun before the host ends; without that the test would pass with
        // nothing pending.
        ASSERT_TRUE(lookup.WaitUntilBlocked(30));
    }
    // The host's destructor has run by now. If it had waited for the request, the lookup would
    // have had to end first and would no longer be blocked here.
    EXPECT_TRUE(lookup.StillBlocked()) << "the host's end waited for the lookup";
}
