#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/java_bridge.h"
#include "engine/touch.h"
#include "inventory/chest.h"
#include "render/full_map.h"
#include "ui/scene_flow.h"
#include "ui/sprite.h"

using eng::KeyCode;

namespace
{
// Records slot choices and counts meals without changing the game, so a test sees exactly which
// calls the input made. A choice made for another screen is left out of the list.
class RecordingHud : public c_MainInterface
{
public:
    void SetCurrentSelectedItem(c_Interface* screen, int slot, c_Chest*) override
    {
        if (screen == this)
            slots.push_back(slot);
    }
    void Eat() override { eats++; }
    std::vector<int> slots;
    int eats = 0;
};

// Keeps the flag of each action in order: true for a single action, false for one repeated by a
// held key or button.
class ActingPlayer : public c_Player
{
public:
    void Action(bool single, float) override { actions.push_back(single); }
    std::vector<bool> actions;
};

// The test decides when the text counts as complete. SkipText just counts and does not set the
// flag, so repeated presses keep meeting an unfinished text until the test changes it.
class TypingDialog : public c_Menu
{
public:
    using c_Menu::c_Menu;
    bool IsCompleted() override { return completed; }
    void SkipText() override { skipped++; }
    bool completed = false;
    int skipped = 0;
};

class InputTest : public SceneFlowTest
{
protected:
    void SetUp() override
    {
        SceneFlowTest::SetUp();
        // Input is ignored while scenes fade, so the opening fade has to finish before a test
        // sends anything.
        SettleFade();
    }

    void TearDown() override
    {
        // A player made by a test without a game has no game to clean it up, so it is deleted
        // here. With a game running it is left to the base class.
        if (!g_Game)
        {
            delete g_Player;
            g_Player = nullptr;
        }
        SceneFlowTest::TearDown();
    }

    bool Game() { return RunGame<RecordingHud, ActingPlayer>(); }
    // This cast and the one for the player hold only after Game() has built the scene with the
    // recording classes.
    RecordingHud* Hud() { return static_cast<RecordingHud*>(g_Game->m_Interface); }
    ActingPlayer* Player() { return static_cast<ActingPlayer*>(g_Player); }

    // Press and release with no frame between, so just the effects of the events themselves take
    // place.
    static void Key(KeyCode code)
    {
        View()->handleKeyPressed(code);
        View()->handleKeyReleased(code);
    }
    static void KeyDown(KeyCode code) { View()->handleKeyPressed(code); }
    static void KeyUp(KeyCode code) { View()->handleKeyReleased(code); }

    c_Input& In() { return *g_Input; }

    // The game scene has no item definitions here: the slot is filled as is.
    static void PutInBackpack(int item, int amount)
    {
        c_Chest* backpack = g_GamePlayerData->GetBackpack();
        backpack->m_ItemID[0] = item;
        backpack->m_Nb[0] = amount;
    }
};
}

TEST_F(InputTest, TwoSlotsFollowTheirFingersAndAThirdIsIgnored)
{
    Press(100, 200, 0);
    Press(300, 400, 1);
    // The third finger finds both slots taken. Its press, move and lift must all leave the first
    // two slots' positions and flags alone.
    Press(500, 600, 2);
    EXPECT_TRUE(In().m_TouchDown[0] && In().m_TouchDown[1]);
    EXPECT_EQ(300, In().m_StartX[1]);
    EXPECT_EQ(400, In().m_TouchY[1]);
    MoveTo(505, 605, 2);
    Lift(505, 605, 2);
    EXPECT_EQ(100, In().m_TouchX[0]);
    EXPECT_EQ(300, In().m_TouchX[1]);
    EXPECT_TRUE(In().m_TouchDown[0] && In().m_TouchDown[1]);
    EXPECT_FALSE(In().m_TouchReleased[0] || In().m_TouchReleased[1]);

    // Lifting also stores the final position, so the slot moves from 100 to 110 as it is released.
    Lift(110, 210, 0);
    EXPECT_FALSE(In().m_TouchDown[0]);
    EXPECT_TRUE(In().m_TouchReleased[0]);
    EXPECT_EQ(110, In().m_TouchX[0]);
    // The pending release lasts until the scene manager's frame is over.
    Step();
    EXPECT_FALSE(In().m_TouchReleased[0]);
}

TEST_F(InputTest, DraggingBeginsBeyondTenPixelsTimesTheInterfaceScale)
{
    // The limit is exclusive and judged per axis. At scale 2, 20 pixels are not enough and 21 are;
    // (20, -20) is about 28 pixels long, yet neither axis passes 20, so no drag begins.
    struct s_Case
    {
        int scale;
        int dx;
        int dy;
        bool dragging;
    } cases[] = {
        {1, 10, 0, false}, {1, 11, 0, true}, {1, 0, -11, true}, {2, 20, -20, false}, {2, 21, 0, true}, {2, 0, 21, true},
    };
    for (const s_Case& c : cases)
    {
        g_GlobalScalingInterface = c.scale;
        Press(500, 500);
        MoveTo(500.0f + c.dx, 500.0f + c.dy);
        EXPECT_EQ(c.dragging, In().m_Dragging[0]) << c.scale << " " << c.dx << "," << c.dy;
        EXPECT_TRUE(In().m_Moved[0]);
        Lift(500.0f + c.dx, 500.0f + c.dy);
        // Twenty frames let the movement left by the lift die away, so one case's drag cannot leak
        // into the next: at two pixels a frame, even 21 is gone in eleven.
        Step(20);
    }
}

TEST_F(InputTest, DeltasDieAwayAfterTheTouchEndsAndThenTheDragStops)
{
    Press(500, 500);
    Step();
    MoveTo(517, 506);
    Step();
    EXPECT_EQ(17, In().m_DeltaX[0]);
    // The vertical delta has the opposite sign to the touch position: y grew from 500 to 506 and
    // the delta is -6.
    EXPECT_EQ(-6, In().m_DeltaY[0]);  // the finger went up
    EXPECT_TRUE(In().m_Dragging[0]);
    Lift(517, 506);
    std::vector<int> x, y;
    std::vector<bool> dragging;
    for (int i = 0; i < 9; i++)
    {
        Step();
        x.push_back(In().m_DeltaX[0]);
        y.push_back(In().m_DeltaY[0]);
        dragging.push_back(In().m_Dragging[0]);
    }
    // Each delta loses two per frame and stops at 0 without crossing it: 17 gives 15, 13, down to
    // 1, then 0. The vertical one is done by the third frame, but the drag lasts until both are 0,
    // in the ninth.
    EXPECT_EQ((std::vector<int>{15, 13, 11, 9, 7, 5, 3, 1, 0}), x);
    EXPECT_EQ((std::vector<int>{-4, -2, 0, 0, 0, 0, 0, 0, 0}), y);
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true, true, true, true, false}), dragging);
}

TEST_F(InputTest, HeldKeysGiveTheMovementVector)
{
    // Made without a game; TearDown deletes it.
    g_Player = new c_Player();
    // Two keys for the same direction count once, opposite ones cancel, and up is -1. A diagonal
    // is (1, 1), not shortened to length one. The empty case comes last to show that released keys
    // leave no movement behind.
    struct s_Case
    {
        std::vector<KeyCode> keys;
        float x;
        float y;
    } cases[] = {
        {{KeyCode::LEFT_ARROW}, -1, 0},
        {{KeyCode::LEFT_ARROW, KeyCode::KEY_A}, -1, 0},
        {{KeyCode::LEFT_ARROW, KeyCode::RIGHT_ARROW}, 0, 0},
        {{KeyCode::UP_ARROW}, 0, -1},
        {{KeyCode::KEY_S, KeyCode::DPAD_RIGHT}, 1, 1},
        {{KeyCode::KEY_W, KeyCode::DPAD_DOWN, KeyCode::KEY_D}, 1, 0},
        {{}, 0, 0},
    };
    for (const s_Case& c : cases)
    {
        for (KeyCode key : c.keys)
            KeyDown(key);
        Step();
        EXPECT_EQ(c.x, g_Player->m_KeyMoveX) << c.keys.size();
        EXPECT_EQ(c.y, g_Player->m_KeyMoveY) << c.keys.size();
        EXPECT_EQ(c.x != 0 || c.y != 0, g_Player->m_KeyMoving) << c.keys.size();
        for (KeyCode key : c.keys)
            KeyUp(key);
    }
}

TEST_F(InputTest, ATenthKeyTakesTheLastEntryAndReleasesClearEveryEntry)
{
    // Eleven keys for ten entries: the first nine keep entries 0 to 8, KEY_L takes entry 9 and
    // KEY_N then replaces it.
    const KeyCode keys[] = {KeyCode::KEY_A, KeyCode::KEY_B, KeyCode::KEY_C, KeyCode::KEY_D, KeyCode::KEY_E,
                            KeyCode::KEY_G, KeyCode::KEY_H, KeyCode::KEY_J, KeyCode::KEY_K, KeyCode::KEY_L,
                            KeyCode::KEY_N};
    for (KeyCode key : keys)
        KeyDown(key);
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(keys[i], In().m_HeldKeys[i]);
    EXPECT_EQ(KeyCode::KEY_N, In().m_HeldKeys[9]);
    KeyUp(KeyCode::KEY_N);
    // Frees entry 0 as KEY_N freed entry 9, while 1 to 8 stay taken. That is why KEY_Q lands first
    // in 0 and then in 9 below.
    KeyUp(KeyCode::KEY_A);
    EXPECT_EQ(KeyCode::NONE, In().m_HeldKeys[9]);
    EXPECT_EQ(KeyCode::NONE, In().m_HeldKeys[0]);
    // A key reported held twice has two entries; letting go clears both. (The
    // engine gives one key-down per hold: the second comes straight in.)
    KeyDown(KeyCode::KEY_Q);
    In().OnKeyPressed(KeyCode::KEY_Q, nullptr);
    EXPECT_EQ(KeyCode::KEY_Q, In().m_HeldKeys[0]);
    EXPECT_EQ(KeyCode::KEY_Q, In().m_HeldKeys[9]);
    KeyUp(KeyCode::KEY_Q);
    EXPECT_EQ(KeyCode::NONE, In().m_HeldKeys[0]);
    EXPECT_EQ(KeyCode::NONE, In().m_HeldKeys[9]);
}

TEST_F(InputTest, SpaceActsOnceWhenPressedAndEveryFrameWhileHeld)
{
    ASSERT_TRUE(Game());
    c_Interface::m_TimePressed = 0;
    KeyDown(KeyCode::SPACE);
    EXPECT_EQ(std::vector<bool>{true}, Player()->actions);
    // The press itself gave the single action. Three frames add three held ones and about 0.05
    // seconds of pressed time; after the release the count stays at four.
    Step(3);
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), Player()->actions);
    EXPECT_NEAR(3 * 0.016666f, c_Interface::m_TimePressed, 1e-6);
    KeyUp(KeyCode::SPACE);
    Step();
    EXPECT_EQ(4u, Player()->actions.size());

    // No play while a menu is open, or while the avatar steps between tiles.
    m_Manager->PushMenu("credits", 0, true, false, nullptr);
    // A pushed menu is opened by the next frame, so the key must wait for it.
    Step();
    Key(KeyCode::ENTER);
    m_Manager->RemoveAllMenus();
    Step();
    g_Player->m_IsForcedMoving = true;
    Key(KeyCode::ENTER);
    EXPECT_EQ(4u, Player()->actions.size());
}

TEST_F(InputTest, NumberKeysSelectHotBarSlotsByScreenWidth)
{
    ASSERT_TRUE(Game());
    // What counts is the width divided by the interface scale: 1280 and 960 give eight slots, 640
    // gives six. In the narrow layout the slots run from 1 to 6 and two of the eight digits select
    // nothing.
    struct s_Case
    {
        float width;
        float height;
        int scale;
        std::vector<int> slots;
    } cases[] = {
        {1280, 720, 1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {1280, 720, 2, {1, 2, 3, 4, 5, 6}},
        {640, 360, 1, {1, 2, 3, 4, 5, 6}},
        {1920, 1080, 2, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    const KeyCode digits[] = {KeyCode::KEY_1, KeyCode::KEY_2, KeyCode::KEY_3, KeyCode::KEY_4,
                              KeyCode::KEY_5, KeyCode::KEY_6, KeyCode::KEY_7, KeyCode::KEY_8};
    for (const s_Case& c : cases)
    {
        Resize(c.width, c.height);
        g_GlobalScalingInterface = c.scale;
        Hud()->slots.clear();
        for (KeyCode key : digits)
            Key(key);
        EXPECT_EQ(c.slots, Hud()->slots) << c.width << "/" << c.scale;
    }
}

TEST_F(InputTest, ShortcutsOpenTheirMenusOnlyWithNoMenuOpen)
{
    ASSERT_TRUE(Game());
    struct s_Case
    {
        KeyCode key;
        std::vector<std::string> screens;
        long value;
    } cases[] = {
        {KeyCode::TAB, {"introscreen", "game", "fullmap"}, 0},
        {KeyCode::KEY_M, {"introscreen", "game", "fullmap"}, 0},
        {KeyCode::KEY_C, {"introscreen", "game", "menucreation", "detailcreation"}, -1},
        {KeyCode::KEY_I, {"introscreen", "game", "equipment", "backpack"}, 0},
    };
    for (const s_Case& c : cases)
    {
        Key(c.key);
        // The value is set by the key press at once, while the screens appear with the next frame.
        EXPECT_EQ(c.value, m_Manager->m_MenuValue);
        Step();
        EXPECT_EQ(c.screens, Screens());
        // With a menu already open, Tab must not queue another one.
        Key(KeyCode::TAB);
        EXPECT_FALSE(m_Manager->m_CreatePending);
        m_Manager->RemoveAllMenus();
        Step();
    }
    // Page keys zoom the full map.
    Key(KeyCode::TAB);
    Step();
    c_FullMap* map = dynamic_cast<c_FullMap*>(m_Manager->Find("fullmap"));
    ASSERT_NE(nullptr, map);
    Key(KeyCode::PG_UP);
    Key(KeyCode::PG_UP);
    Key(KeyCode::PG_DOWN);
    // Two steps in and one out leave 1.1. The game holds the same zoom as the map screen.
    EXPECT_NEAR(1.1f, map->m_Zoom, 1e-5);
    EXPECT_NEAR(1.1f, g_Game->m_FullMapZoom, 1e-5);
    // A scroll of zero is reported as not handled, even with the map open.
    EXPECT_FALSE(g_Input->HandleScroll(0));
}

TEST_F(InputTest, EatingNeedsFoodAtHandAndNoMenu)
{
    ASSERT_TRUE(Game());
    // Both timers start non-zero so that their reset shows: with no menu open the key clears them
    // even though there is nothing to eat.
    c_Interface::m_TimePressed = c_Interface::m_TotalTimePressed = 1;
    g_GamePlayerData->m_FoodItem = -1;
    Key(KeyCode::KEY_F);
    EXPECT_EQ(0, Hud()->eats);
    EXPECT_EQ(0, c_Interface::m_TimePressed);
    EXPECT_EQ(0, c_Interface::m_TotalTimePressed);

    g_GamePlayerData->m_FoodItem = 50;
    Key(KeyCode::KEY_F);
    EXPECT_EQ(0, Hud()->eats);  // none in the backpack
    PutInBackpack(50, 2);
    Key(KeyCode::KEY_F);
    EXPECT_EQ(1, Hud()->eats);
    Hud()->m_FoodCooldown = 1;
    Key(KeyCode::KEY_F);
    EXPECT_EQ(1, Hud()->eats);
    Hud()->m_FoodCooldown = 0;

    // The full-heal elixir of the account counts as food 10.
    g_GamePlayerData->m_FoodItem = 10;
    // Without an elixir this press does nothing; the next one, with one in the account, brings the
    // count to two.
    Key(KeyCode::KEY_F);
    g_UserData->m_FullHealPotions = 1;
    Key(KeyCode::KEY_F);
    EXPECT_EQ(2, Hud()->eats);

    m_Manager->PushMenu("credits", 0, true, false, nullptr);
    Step();
    // Under a menu the key is ignored entirely, so the timer keeps its value too.
    c_Interface::m_TimePressed = 1;
    Key(KeyCode::KEY_F);
    EXPECT_EQ(2, Hud()->eats);
    EXPECT_EQ(1, c_Interface::m_TimePressed);
}

TEST_F(InputTest, TheMouseButtonsHoldTheActionAndEat)
{
    ASSERT_TRUE(Game());
    // The secondary button holds the action without taking a finger slot. Unlike the space key, it
    // gives held actions on the frames first and the single one on release.
    View()->handleTouchBegan(0, 500, 500, eng::Touch::BUTTON_SECONDARY);
    EXPECT_TRUE(In().m_ActionHeld);
    EXPECT_FALSE(In().m_TouchDown[0]);
    Step(2);
    EXPECT_EQ((std::vector<bool>{false, false}), Player()->actions);
    View()->handleTouchEnded(0, 500, 500, 0);
    EXPECT_FALSE(In().m_ActionHeld);
    EXPECT_EQ((std::vector<bool>{false, false, true}), Player()->actions);

    g_GamePlayerData->m_FoodItem = 50;
    PutInBackpack(50, 1);
    // The third button eats as soon as it goes down, so the count is checked before the release.
    View()->handleTouchBegan(0, 500, 500, eng::Touch::BUTTON_TERTIARY);
    EXPECT_EQ(1, Hud()->eats);
    View()->handleTouchEnded(0, 500, 500, 0);
}

TEST_F(InputTest, BackOnTheTitleScreens)
{
    int pressed = 0;
    // Takes the place of the Java method and counts the calls, so the test can tell a key handed
    // to Java from one handled here.
    eng::JavaBridge::registerStaticMethod("com/vantorel/hollowmere/DeviceInfo/deviceinfo", "PressBack", "()V",
                                          [&pressed](const eng::JavaArgs&) {
                                              pressed++;
                                              return eng::JavaValue();
                                          });
    m_Manager->PushMenu("mainsettings", 0, true, false, nullptr);
    Step();
    Key(KeyCode::BACK);
    Step();
    EXPECT_EQ(1, m_Manager->m_MenuCount);  // two menus: the top one closes
    // The title menu alone: the Java side decides on a touch device.
    Key(KeyCode::BACK);
    Step();
    EXPECT_EQ(1, pressed);
    EXPECT_EQ(1, m_Manager->m_MenuCount);
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    // While a fade runs, nothing.
    m_Manager->SwitchTo("introscreen");
    Key(KeyCode::BACK);
    EXPECT_EQ(1, pressed);
    SettleFade();
    // With a keyboard the program ends.
    g_Hollowmere->m_HasKeyboard = true;
    // The same key on the same screen now ends the director, and the Java count stays at 1.
    Key(KeyCode::BACK);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
    EXPECT_EQ(1, pressed);
}

TEST_F(InputTest, BackDuringAGame)
{
    ASSERT_TRUE(Game());
    // The family menus close all at once.
    m_Manager->PushMenu("equipment", 0, true, true, "backpack");
    Step();
    Key(KeyCode::BACK);
    Step();
    EXPECT_EQ(0, m_Manager->m_MenuCount);
    EXPECT_FALSE(g_Game->m_Paused);

    // A text still typing shows whole; a whole text turns the page.
    TypingDialog* dialog = Open<TypingDialog>("dialog");
    Key(KeyCode::BACK);
    Step();
    EXPECT_EQ(1, dialog->skipped);
    EXPECT_EQ(1, m_Manager->m_MenuCount);
    // From here the same key turns the page instead of skipping, and the dialog stays open.
    dialog->completed = true;
    Key(KeyCode::BACK);
    Step();
    EXPECT_EQ(1, dialog->m_CurrentPage);
    EXPECT_EQ(1, m_Manager->m_MenuCount);

    // Any other menu closes alone.
    m_Manager->PushMenu("credits", 0, true, true, nullptr);
    Step();
    Key(KeyCode::BACK);
    Step();
    EXPECT_EQ((std::vector<std::string>{"introscreen", "game", "dialog"}), Screens());
    m_Manager->RemoveAllMenus();
    Step();

    // In transit or under a cut-scene, nothing.
    g_Game->m_InTransit = true;
    Key(KeyCode::BACK);
    g_Game->m_InTransit = false;
    c_Sprite cover;
    // The cover counts as a cut-scene while it is visible, so hiding it is enough to let the key
    // through again.
    g_Game->m_FadeSprite = &cover;
    Key(KeyCode::BACK);
    EXPECT_FALSE(m_Manager->m_Fading);
    cover.setVisible(false);
    // No menu: back to the title screens.
    Key(KeyCode::BACK);
    EXPECT_TRUE(m_Manager->m_Fading);
    // The sprite lives on this test's stack, so the game must let go of it before the steps below
    // destroy the game.
    g_Game->m_FadeSprite = nullptr;
    // Enough frames for the fade to finish and the title scene to replace the game.
    Step(25);
    EXPECT_EQ(nullptr, g_Game);
    EXPECT_EQ("introscreen", m_Manager->m_CurrentScene->getName());
}
