/*
 * Checks how buttons find, take and drop touches, with screens built directly on a shell. Touch
 * sets the input state, Frame runs one update of a screen, and the tests then read the tint, the
 * visibility or the last touched button. The flag g_TouchProcessed carries a claimed touch from
 * one screen to the next within a frame; Frame clears it, so a second screen of the same frame
 * must be updated directly. Other tests cover clipped hit areas, tooltips, typed text, removal by
 * name, the hold timers and walking by tap. The hold timer and the last touched button are static
 * and are set by hand where a test depends on them.
 */
#include <string>
#include <vector>

#include "engine/edit_box.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "ui/action_words.h"
#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui_fixture.h"

namespace
{
// A screen that records the confirmed text entries.
class c_EntryScreen : public c_Interface
{
public:
    using c_Interface::c_Interface;
    // Called when an entry is confirmed; it reads the label, which must already hold the new text
    // by then.
    void TextInputEnded(c_InterfaceLabel* label) override { m_Entered.push_back(label->getString()); }
    std::vector<std::string> m_Entered;
};

const eng::Color3B k_Tint(149, 149, 149);

// Looks at the colour alone, so a screen's own choice of the same grey counts as tinted too. One
// test below makes use of that.
bool Tinted(const eng::Node* node)
{
    return node->getColor().r == 149 && node->getColor().g == 149 && node->getColor().b == 149;
}
}

class ButtonTest : public UiTest
{
protected:
    // Puts a screen on the shell and makes it active. Given a ready-made screen it ignores the
    // name, which may then be null.
    c_Interface* Screen(const char* name, c_Interface* screen = nullptr)
    {
        if (!screen)
            screen = new c_Interface(name);
        m_Shell->addChild(screen);
        // Gives up the creator's reference after the shell has taken its own. The other order
        // would destroy the screen before it is added.
        screen->release();
        screen->init(0, false);
        screen->SetActive(true);
        return screen;
    }

    // One frame for a single screen. To play two screens in the same frame, call Frame for the
    // upper one and update for the lower one.
    void Frame(c_Interface* screen, float dt = 1.0f / 60.0f)
    {
        g_TouchProcessed = false;
        screen->update(dt);
    }
};

TEST_F(ButtonTest, TheLaterOfTwoOverlappingButtonsTakesTheTouchAndStopsLaterScreens)
{
    c_Interface* screen = Screen("plain");
    screen->CreateButton(nullptr, "first", "BackMenu", "button_medium", 100, 100, 0, 3, 0, 0, nullptr, nullptr, 0,
                         false, false, false, false);
    // Shifted by 20 and 10 from the first button, so the two overlap and the test point lies on
    // both.
    screen->CreateButton(nullptr, "second", "BackMenu", "button_medium", 120, 110, 0, 3, 0, 0, nullptr, nullptr, 0,
                         false, false, false, false);
    c_Interface* below = Screen("below");
    below->CreateButton(nullptr, "under", "BackMenu", "button_medium", 100, 100, 0, 3, 0, 0, nullptr, nullptr, 0,
                        false, false, false, false);
    // A point on both: x 130, y-down 120 (engine y 960).
    Touch(0, 130, 960, true);
    Frame(screen);
    EXPECT_TRUE(g_TouchProcessed);
    EXPECT_EQ(screen->FindButton("second"), c_Interface::m_LastTouchItem);
    EXPECT_TRUE(Tinted(screen->FindButton("second")));
    EXPECT_FALSE(Tinted(screen->FindButton("first")));
    // A plain update leaves the flag set by the upper screen, as happens within one real frame.
    below->update(1.0f / 60.0f);
    EXPECT_FALSE(Tinted(below->FindButton("under"))) << "a screen later in the frame routes nothing";
    // A touch that no button of the upper screen takes reaches the one below.
    Touch(0, 1500, 100, true);
    Frame(screen);
    EXPECT_FALSE(g_TouchProcessed);
    below->update(1.0f / 60.0f);
    EXPECT_FALSE(g_TouchProcessed) << "nothing there either";
}

TEST_F(ButtonTest, APressedTintLastsAtMostTenUpdatesAndSkipsChangedLargeAndDraggedButtons)
{
    c_Interface* screen = Screen("plain");
    // Adds a button at x 0 and the given y, far enough apart that a press on one does not hit the
    // next.
    auto add = [&](const char* name, const char* resource, int y, bool scroll) {
        screen->CreateButton(nullptr, name, "BackMenu", resource, 0, y, 0, 3, 0, 0, nullptr, nullptr, 0, false, false,
                             false, scroll);
        return screen->FindButton(name);
    };
    c_InterfaceTouch* plain = add("plain", "button_medium", 0, false);
    c_InterfaceTouch* dimmed = add("dimmed", "button_medium", 100, false);
    // Set before the press: a button whose opacity the screen has changed gets no pressed tint.
    dimmed->SetOpacity(0.5f);
    c_InterfaceTouch* large = add("large", "button_large", 200, false);
    c_InterfaceTouch* scroll = add("scroll", "button_medium", 400, true);
    screen->CreateButton(nullptr, "slot_InterfaceSlot_3", "BackMenu", "button_medium", 0, 500, 0, 3, 0, 0, nullptr,
                         nullptr, 0, false, false, false, false);
    // Presses the middle of a button and runs one frame of the plain screen, so a single update
    // has passed on return.
    auto pressAt = [&](c_InterfaceTouch* button) {
        eng::Rect box = button->getBoundingBox();
        Touch(0, static_cast<int>(box.getMidX()), static_cast<int>(box.getMidY()), true);
        Frame(screen);
    };
    pressAt(plain);
    EXPECT_TRUE(Tinted(plain));
    // The finger is up from here on, so what remains is the tint running out. The press made one
    // update and the loop makes eight, nine in all; the tenth clears it.
    Touch(0, 0, 0, false);
    for (int i = 0; i < 8; ++i)
        Frame(screen);
    EXPECT_TRUE(Tinted(plain)) << "nine updates";
    Frame(screen);
    EXPECT_FALSE(Tinted(plain)) << "cleared at the tenth";
    pressAt(dimmed);
    EXPECT_FALSE(Tinted(dimmed));
    pressAt(large);
    EXPECT_FALSE(Tinted(large));
    g_Input->m_Dragging[0] = true;
    pressAt(scroll);
    EXPECT_FALSE(Tinted(scroll));
    // Taken back so that the slot below is judged by its name and not by a drag.
    g_Input->m_Dragging[0] = false;
    pressAt(screen->FindButton("slot_InterfaceSlot_3"));
    EXPECT_FALSE(Tinted(screen->FindButton("slot_InterfaceSlot_3")));
    // The slot did take the touch; it just shows no tint.
    EXPECT_TRUE(g_TouchProcessed);
    // A colour the screen chose is never reset.
    dimmed->setColor(k_Tint);
    for (int i = 0; i < 10; ++i)
        Frame(screen);
    EXPECT_TRUE(Tinted(dimmed));

    // The HUD's buttons are never tinted.
    c_MainInterface* hud = new c_MainInterface();
    Screen("interface", hud);
    hud->CreateButton(nullptr, "hud_button", "BackMenu", "button_medium", 0, 0, 0, 3, 0, 0, nullptr, nullptr, 0,
                      false, false, false, false);
    pressAt(hud->FindButton("hud_button"));
    // pressAt ran a frame of the plain screen, not of the HUD. The finger is still down, so this
    // frame is the one that routes the touch to the HUD's button.
    Frame(hud);
    EXPECT_FALSE(Tinted(hud->FindButton("hud_button")));
}

TEST_F(ButtonTest, RealActionsAndTheReleaseWordsOfTheFramework)
{
    c_Interface* screen = Screen("plain");
    struct s_Case
    {
        const char* name;
        const char* action;
        // The match is case-sensitive: DoNothing counts as real and donothing does not. A missing
        // word counts as real, while a slot name makes even MenuItemClick not real.
        bool real;
    } cases[] = {
        {"a", "DoNothing", true},      {"b", "donothing", false}, {"c", nullptr, true},
        {"InterfaceSlot_1", "MenuItemClick", false}, {"d", "WriteText", true},
    };
    for (const s_Case& c : cases)
    {
        c_InterfaceTouch button(c.name, c.action, 0, 0, nullptr, nullptr, screen, "button_medium", 1, true, false);
        EXPECT_EQ(c.real, button.HasRealAction()) << c.name;
    }
    screen->CreateButton(nullptr, "quiet", "donothing", "button_medium", 0, 0, 0, 3, 0, 0, nullptr, nullptr, 0, false,
                         false, false, false);
    // Has no word at all, unlike the button above, whose word does nothing but still lets it claim
    // touches.
    screen->CreateButton(nullptr, "bare", nullptr, "button_medium", 0, 100, 0, 3, 0, 0, nullptr, nullptr, 0, false,
                         false, false, false);
    c_InterfaceTouch* quiet = screen->FindButton("quiet");
    c_InterfaceTouch* bare = screen->FindButton("bare");
    eng::Rect box = quiet->getBoundingBox();
    unsigned x = static_cast<unsigned>(box.getMidX());
    unsigned y = static_cast<unsigned>(box.getMidY());
    Touch(0, x, y, true);
    EXPECT_TRUE(quiet->CheckforTouch(x, y, 0, 0.016f)) << "a held touch is kept by a button with a word";
    // Finger up and release flag set: this is the one state in which a button may act on a
    // release.
    Touch(0, x, y, false, true);
    EXPECT_TRUE(quiet->CheckforTouch(x, y, 0, 0.016f));
    EXPECT_FALSE(g_Input->m_TouchReleased[0]) << "the release is dropped";
    // The call before dropped the release flag, so the same release cannot trigger a second button
    // or a second call.
    EXPECT_FALSE(quiet->CheckforTouch(x, y, 0, 0.016f)) << "seen once";
    box = bare->getBoundingBox();
    x = static_cast<unsigned>(box.getMidX());
    y = static_cast<unsigned>(box.getMidY());
    Touch(0, x, y, true);
    EXPECT_FALSE(bare->CheckforTouch(x, y, 0, 0.016f)) << "no word, no touch";
    quiet->setVisible(false);
    // Touches the place where the button still is, so being hidden is the sole reason for the
    // refusal.
    Touch(0, static_cast<int>(quiet->getBoundingBox().getMidX()), static_cast<int>(quiet->getBoundingBox().getMidY()),
          true);
    EXPECT_FALSE(quiet->CheckforTouch(g_Input->m_TouchX[0], g_Input->m_TouchY[0], 0, 0.016f)) << "hidden";
    // An unknown word gives null, so a caller has to check before using the result.
    EXPECT_EQ(nullptr, FindActionWord("NoSuchWord"));
}

TEST_F(ButtonTest, HitTestsIncludeTheEdgesAndKeepInsideTheirWindow)
{
    Boot(1920, 1080, 2);
    c_Interface* screen = Screen("richscene");
    c_InterfaceTouch* button = screen->FindButton("left_top");
    eng::Rect box = button->getBoundingBox();
    struct s_Case
    {
        float x;
        float y;
        // The corners themselves count as hits and one pixel outside does not.
        bool hit;
    } edges[] = {
        {box.getMinX(), box.getMinY(), true}, {box.getMaxX(), box.getMaxY(), true},
        {box.getMinX() - 1, box.getMidY(), false}, {box.getMidX(), box.getMaxY() + 1, false},
    };
    for (const s_Case& c : edges)
        EXPECT_EQ(c.hit, button->HitTest(static_cast<int>(c.x), static_cast<int>(c.y))) << c.x << "," << c.y;

    // In the backpack window (centre 760, y-down 640, 600 x 400 at scale 2 = 1200 x 800 half 600 x 400):
    // the slot spans 0..50 of the window, so 100 pixels from the window's x.
    c_InterfaceTouch* inside = screen->FindButton("in_window");
    // 440, the top of the window measured from the bottom of the screen. Points inside the window
    // therefore lie below it, hence the subtractions.
    int engineTop = 1080 - 640;
    EXPECT_TRUE(inside->HitTest(760, engineTop - 10));
    EXPECT_TRUE(inside->HitTest(860, engineTop - 100));
    // The slot covers x 760 to 860 with both ends included, so 861 and 759 are the first misses on
    // either side.
    EXPECT_FALSE(inside->HitTest(861, engineTop - 10));
    EXPECT_FALSE(inside->HitTest(759, engineTop - 10));
    // Scrolled out of the window: the box still holds the point, the window does not.
    inside->setPosition(0, -450);
    EXPECT_FALSE(inside->HitTest(760, engineTop + 890));

    // Built with a screen but never added as a child, so it has no parent to measure against. The
    // test expects a miss and one report, not a crash.
    c_InterfaceTouch loose("loose", "BackMenu", 0, 0, nullptr, nullptr, screen, "button_medium", 1, true, false);
    EXPECT_FALSE(loose.HitTest(static_cast<int>(loose.getBoundingBox().getMidX()),
                               static_cast<int>(loose.getBoundingBox().getMidY())));
    EXPECT_EQ(1, test_support::StatsSent("Interfacetouchparentnull"));
}

TEST_F(ButtonTest, TooltipsShowWhileTheirButtonIsHeld)
{
    c_Interface* screen = Screen("richscene");
    c_InterfaceTouch* info = screen->FindButton("info");
    // The parts are tied together by name: the button info, its label tooltip_info and that
    // label's background tooltip_info_tooltip.
    c_InterfaceLabel* tip = screen->FindLabel("tooltip_info");
    c_InterfaceTouch* background = screen->FindButton("tooltip_info_tooltip");
    eng::Rect box = info->getBoundingBox();
    Touch(0, static_cast<int>(box.getMidX()), static_cast<int>(box.getMidY()), true);
    Frame(screen);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(background->isVisible());
    // Same place with the finger up, so it is the end of the hold that hides both parts.
    Touch(0, static_cast<int>(box.getMidX()), static_cast<int>(box.getMidY()), false);
    Frame(screen);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(background->isVisible());
}

TEST_F(ButtonTest, TypedTextReachesTheLabelOfAWriteTextBox)
{
    c_EntryScreen* screen = new c_EntryScreen("richscene");
    // The name is null because the screen is already built with its own.
    Screen(nullptr, screen);
    c_InterfaceTouch* box = screen->FindButton("name_box");
    ASSERT_NE(nullptr, box->m_EditBox);
    EXPECT_EQ(1, box->m_EditBox->getInputFlag());
    EXPECT_EQ(6, box->m_EditBox->getInputMode());
    EXPECT_EQ(1, box->m_EditBox->getReturnType());
    // The edit box is 8 smaller than its button each way: 292 by 42.
    EXPECT_EQ(eng::Size(300 - 8, 50 - 8), box->m_EditBox->getContentSize());
    c_InterfaceLabel* label = screen->FindLabel("name_label");
    box->m_EditBox->openKeyboard();
    EXPECT_EQ("", label->getString()) << "emptied when editing begins";
    box->m_EditBox->insertText("Wren");
    // Typed text stays in the edit box until return is pressed; then it reaches the label and the
    // screen is told.
    EXPECT_EQ("", label->getString());
    box->m_EditBox->pressReturn();
    EXPECT_EQ("Wren", label->getString());
    EXPECT_EQ(std::vector<std::string>{"Wren"}, screen->m_Entered);

    box->m_EditBox->setMaxLength(10);
    box->FillTextInputText("abcdefghijklmnopqrstuvwxyz0123");
    // The limit of 10 cuts what the label shows, while the edit box keeps all 30 characters.
    EXPECT_EQ("abcdefghij", label->getString());
    EXPECT_EQ("abcdefghijklmnopqrstuvwxyz0123", box->m_EditBox->getText());
    box->m_EditBox->setMaxLength(-1);
    // Three characters in five bytes of UTF-8. With the limit at -1 the text has to arrive whole,
    // with no letter cut between its bytes.
    box->FillTextInputText("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", label->getString());
}

TEST_F(ButtonTest, RemovingANameTakesItsFirstElementAndTheLookup)
{
    c_Interface* screen = Screen("richscene");
    size_t strips = 0;
    for (c_InterfaceTouch* button : screen->m_ButtonList)
        strips += button->getName() == "strip";
    // Several elements share this name, and the lookup by name leads to one of them.
    c_InterfaceTouch* first = screen->FindButton("strip");
    // Set by hand to show that a removed button does not stay behind as a dangling last touched
    // item.
    c_Interface::m_LastTouchItem = first;
    screen->RemoveButton("strip");
    EXPECT_EQ(nullptr, c_Interface::m_LastTouchItem) << "cleared by the button's end";
    // The name can no longer be looked up although further strips are still in the list, so the
    // others are reached through m_ButtonList.
    EXPECT_EQ(nullptr, screen->FindButton("strip"));
    size_t left = 0;
    for (c_InterfaceTouch* button : screen->m_ButtonList)
        left += button->getName() == "strip";
    EXPECT_EQ(strips - 1, left);
    // Must pass without effect, as callers remove names that may not be there.
    screen->RemoveButton("no_such_button");
    screen->RemoveLabel("text_left");
    EXPECT_EQ(nullptr, screen->FindLabel("text_left"));
    size_t sameName = 0;
    for (c_InterfaceLabel* label : screen->m_LabelList)
        sameName += label->getName() == "text_left";
    EXPECT_EQ(1u, sameName) << "the second label of the name stays";
}

TEST_F(ButtonTest, HoldTimingOfRepeatsAndLongPresses)
{
    // 64 frames a second keep the sums exact.
    const float dt = 1.0f / 64.0f;
    // The timer is static and may hold time from another test, which would bring the first step
    // forward.
    c_Interface::m_TimePressed = 0;
    std::vector<int> steps;
    for (int frame = 1; frame <= 64; ++frame)
        if (hold_timing::RepeatStep(dt))
            steps.push_back(frame);
    // The first once 0.3 s are held (20 frames), then every 0.03 s: two frames
    // of adding from 0.27 s, and the step.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(21, steps.front());
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(3, steps[i] - steps[i - 1]) << i;
    // Frames 21, 24 and so on up to 63: (63 - 21) / 3 + 1 = 15.
    EXPECT_EQ(15u, steps.size());

    c_Interface::m_TimePressed = 0;
    int fired = 0;
    for (int frame = 1; frame <= 30 && !fired; ++frame)
        if (hold_timing::LongPress(dt))
            fired = frame;
    // 19 frames give 0.297 s and 20 give 0.3125 s. The long press fires in the very call that
    // passes the limit, one frame sooner than the first repeat step.
    EXPECT_EQ(20, fired) << "acts once the timer exceeds 0.3 s";
}

TEST_F(ButtonTest, AnUnclaimedTapBecomesAWalkTargetOnKeyboardDevices)
{
    c_Game* game = new c_Game("game");
    g_Game = game;
    g_Player = new c_Player();
    // The walk target is tested with a keyboard reported; the screen has no buttons, so the tap is
    // left unclaimed.
    m_Shell->m_HasKeyboard = true;
    c_Interface* screen = Screen("plain");
    Touch(0, 400, 300, true);
    Frame(screen);
    EXPECT_TRUE(g_Player->m_TouchMoving);
    EXPECT_FLOAT_EQ(400.0f, g_Player->m_TouchMoveX);
    // The y is turned to count from the top and moved up by 55: 1080 - 300 - 55 = 725.
    EXPECT_FLOAT_EQ(1080.0f - 300.0f - 55.0f, g_Player->m_TouchMoveY);
    // Each update clears the request first; no touch down resets the work timer.
    g_Player->m_WorkingTimer = 2.0f;
    Touch(0, 400, 300, false);
    Frame(screen);
    EXPECT_FALSE(g_Player->m_TouchMoving);
    EXPECT_EQ(0.0f, g_Player->m_WorkingTimer);
    // During a map transit nothing is routed and releases are dropped.
    game->m_InTransit = true;
    // Finger down and release flag together, so both the routing and the dropping of releases are
    // tested in one frame.
    Touch(0, 400, 300, true, true);
    Frame(screen);
    EXPECT_FALSE(g_Player->m_TouchMoving);
    EXPECT_FALSE(g_Input->m_TouchReleased[0]);
    // The globals are cleared along with the objects, so that nothing run later finds a deleted
    // player or game.
    delete g_Player;
    g_Player = nullptr;
    g_Game = nullptr;
    delete game;
}
