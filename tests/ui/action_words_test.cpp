/*
 * Checks what the action words of buttons do when a finger taps, holds or drags on them, by
 * driving the scene manager frame by frame. A test opens a menu, adds a button that carries a
 * word, plays touches through the fixture and then reads the manager, the account, the opened
 * pages or the database. Small subclasses override the handlers and note the calls instead of
 * doing the work; the steppers among them share one global log, which SetUp empties. Buttons are
 * stacked on the same spot in several tests, so an earlier one shows whether a touch leaks past
 * the later one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "engine/device.h"
#include "inventory/menu_sell.h"
#include "inventory/personal_chest.h"
#include "scene_flow.h"
#include "village/buy_quantity.h"
#include "village/menu_creation_detail.h"

namespace
{
// Stand-ins of the menus the steppers act on: they note each step.
struct s_Steps
{
    std::vector<std::pair<int, int>> calls;  // (frame, amount)
    // Raised by Keep before the frame runs, so the first held frame is 1 and a call made before
    // any Keep carries 0.
    int frame = 0;
};
// Global, so the overrides reach it without a pointer to the test. It outlives a test, and a test
// that counts steps has to start from an empty log.
s_Steps g_Steps;

class CountingDetail : public c_MenuCreationDetail
{
public:
    using c_MenuCreationDetail::c_MenuCreationDetail;
    // The base version is not called, so the menu's own number does not move and the log shows the
    // bare rhythm of the word.
    void AddCreationNumber(int step, int) override { g_Steps.calls.push_back({g_Steps.frame, step}); }
};

class CountingQuantity : public c_BuyQuantity
{
public:
    using c_BuyQuantity::c_BuyQuantity;
    void AddCreationNumber(int step, int) override { g_Steps.calls.push_back({g_Steps.frame, step}); }
};

class CountingSell : public c_MenuSell
{
public:
    using c_MenuSell::c_MenuSell;
    void AddSellItem(int step) override { g_Steps.calls.push_back({g_Steps.frame, step}); }
};

// Notes the amount of a coin step together with the hold time at that moment, so that a test can
// check one against the other.
class CountingChest : public c_PersonalChest
{
public:
    using c_PersonalChest::c_PersonalChest;
    void AddCoinInChest(int amount) override
    {
        g_Steps.calls.push_back({g_Steps.frame, amount});
        // Read inside the call, because the total goes on growing and would no longer match the
        // step once the frame is over.
        totals.push_back(c_Interface::m_TotalTimePressed);
    }
    // Runs parallel to g_Steps.calls: entry i belongs to call i. Clearing the log alone breaks
    // this pairing.
    std::vector<float> totals;
};

class CountingMenu : public c_Menu
{
public:
    using c_Menu::c_Menu;
    void MenuItemClick(int item) override { clicks.push_back(item); }
    std::vector<int> clicks;
};

// Notes the action calls instead of performing them, so holding the button changes nothing in the
// running game.
class ActingPlayer : public c_Player
{
public:
    void Action(bool single, float dt) override { actions.push_back({single, dt}); }
    std::vector<std::pair<bool, float>> actions;
};

class WordsTest : public SceneFlowTest
{
protected:
    void SetUp() override
    {
        SceneFlowTest::SetUp();
        // The log still holds the steps of the test before; without this the frame numbers would
        // go on from there.
        g_Steps = s_Steps();
        SettleFade();
    }

    // Holds the finger on the middle of the screen for that many exact frames.
    void Hold(int frames)
    {
        Press();
        Keep(frames);
    }

    // Exact frames while the finger stays where it is.
    void Keep(int frames)
    {
        for (int i = 0; i < frames; i++)
        {
            // Counted before the frame runs, so a step made during the frame is noted under its
            // own number.
            g_Steps.frame++;
            StepExact();
        }
    }

    // Drops the amounts and keeps the frame numbers in call order, ready to compare with an
    // expected rhythm. A frame with two steps would appear twice.
    std::vector<int> StepFrames() const
    {
        std::vector<int> frames;
        for (const auto& call : g_Steps.calls)
            frames.push_back(call.first);
        return frames;
    }

    // Counts how many open screens bear the name, so a test can tell a single opening from a
    // double one; 0 means it is not open.
    int Opened(const char* name) const
    {
        int count = 0;
        for (const std::string& screen : Screens())
            count += screen == name;
        return count;
    }
};
}

TEST_F(WordsTest, SteppersRepeatFromThreeTenthsOfASecondWhileHeld)
{
    // 20 frames of 1/64 s pass 0.3 s; then a step every third frame, as each
    // step sets the timer back to 0.27 s.
    std::vector<int> expected;
    // After frame 20 the timer stands at 20/64 = 0.3125 s, and frame 21 makes the first step. From
    // 0.27 s two frames give 0.30125 s and the third steps again: 24, 27 and so on to 63, fifteen
    // steps in 64 frames.
    for (int frame = 21; frame <= 64; frame += 3)
        expected.push_back(frame);
    struct s_Case
    {
        const char* word;
        const char* screen;
    } cases[] = {{"AddCreation", "detailcreation"}, {"AddQuantity", "buyquantity"}, {"AddSellItem", "detailsell"}};
    for (const s_Case& c : cases)
    {
        // Restarts the frame count as well as the calls, since the expected frames are counted
        // from the start of this hold.
        g_Steps = s_Steps();
        c_Menu* menu = nullptr;
        // The class to open is a template argument and cannot come from the table, so the screen
        // name selects it. The std::string makes the comparison go by letters, not by pointer.
        if (c.screen == std::string("detailcreation"))
            menu = Open<CountingDetail>(c.screen, -1);
        else if (c.screen == std::string("buyquantity"))
            menu = Open<CountingQuantity>(c.screen);
        else
            menu = Open<CountingSell>(c.screen);
        // The 3 is the button's value and must arrive unchanged as the step amount.
        AddButton(menu, "stepper", c.word, 3, 0);
        Hold(64);
        EXPECT_EQ(expected, StepFrames()) << c.word;
        EXPECT_EQ(3, g_Steps.calls.front().second) << c.word;
        Lift();
        Step();
        // A tap makes no held step, and exactly one on its release.
        g_Steps = s_Steps();
        Tap();
        EXPECT_EQ(1u, g_Steps.calls.size()) << c.word;
        // Takes the menu away so that the next word starts without this one on top.
        m_Manager->PopMenu(1);
        Step();
    }
}

TEST_F(WordsTest, TheCoinStepperGrowsWithTheHoldTimeOfItsScreen)
{
    // The window shows the world chest of index 0 (without one it closes).
    g_GameData = new c_GameData();
    // Has to exist before the window opens, which is why it is made ahead of Open.
    g_GameData->CreateNewChest(4100, 1, 1, "worldmap", 1, 5);
    CountingChest* chest = Open<CountingChest>("personalchest");
    AddButton(chest, "coins", "AddChestCoin", 2);
    Step();  // the backpack window opens beside it
    // 400 frames are 6.25 s, long enough to go well past the 4 s mark. At a step every third frame
    // from frame 21 that makes 127 steps, which the lower bound of 100 allows for.
    Hold(400);
    ASSERT_GT(g_Steps.calls.size(), 100u);
    // Steps of 2 below 2 s of accumulated hold, of 10 below 4 s, of 50 after.
    for (size_t i = 0; i < g_Steps.calls.size(); i++)
    {
        float total = chest->totals[i];
        // The bounds belong to the larger step: a total of exactly 2 s already gives 10, and
        // exactly 4 s gives 50.
        int expected = total < 2.0f ? 2 : (total < 4.0f ? 10 : 50);
        EXPECT_EQ(expected, g_Steps.calls[i].second) << "step " << i << " at " << total;
    }
    EXPECT_EQ(2, g_Steps.calls.front().second);
    EXPECT_EQ(50, g_Steps.calls.back().second);
    // A second hold on the same screen goes on from the total so far.
    Lift();
    Step();
    // The chest's totals are not cleared along with the log, so from here on the two lists no
    // longer match by index; only the amounts are read below.
    g_Steps.calls.clear();
    Hold(30);
    ASSERT_FALSE(g_Steps.calls.empty());
    // The first hold left the total above 4 s. Had it been reset between holds, this step would be
    // 2.
    EXPECT_EQ(50, g_Steps.calls.front().second);
}

TEST_F(WordsTest, ALongPressOpensTheDetailOnceAndADragRefusesIt)
{
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    // The slot button below carries the value 2, and the item number 50 put here has to come out
    // as the menu value.
    g_GamePlayerData->m_HotBarItems[2] = 50;
    c_Menu* bar = Open<c_Menu>("paused");
    // Added first, so it lies under the slot and gets the touch only if the slot lets it go.
    c_InterfaceTouch* below = AddButton(bar, "below", "donothing");
    AddButton(bar, "slot", "SelectHotBarItem", 2);
    // 19 frames are 0.297 s, just short of the 0.3 s limit; the one frame added next makes 0.3125
    // s and opens the detail.
    Hold(19);
    EXPECT_EQ(0, Opened("detailitem"));
    Keep(1);
    EXPECT_EQ(1, Opened("detailitem"));
    EXPECT_EQ(50, m_Manager->m_MenuValue);
    Keep(20);  // the opening ended the touch
    // No game: the item has no definition, which is reported; the popup
    // shows it for a frame and closes itself, reporting it too.
    EXPECT_EQ(0, Opened("detailitem"));
    EXPECT_EQ(1, test_support::StatsSent("WrongItemfutureDisplayName"));
    EXPECT_EQ(1, test_support::StatsSent("WrongItemDisplayName"));
    Lift();
    Step();

    // Dragging: the hot-bar slot lets the touch go to the button below it.
    c_Interface::m_TimePressed = 0;
    Press(950, 540);
    Step();
    MoveTo(970, 540);
    // 30 frames are 0.47 s, beyond the long-press limit, so it is the 20 pixel drag and not a
    // short hold that keeps the detail shut.
    StepExact(30);
    EXPECT_EQ(0, Opened("detailitem"));
    EXPECT_EQ(below, c_Interface::m_LastTouchItem);
    Lift(970, 540);
    Step();
}

TEST_F(WordsTest, LoadMenuRefusesDriftsAndDrags)
{
    c_Menu* menu = Open<c_Menu>("paused");
    AddButton(menu, "map", "LoadMenu", 0, 0, "menumap");
    // A drag of 50 pixels ending on the button opens no map list.
    Press(935, 540);
    Step();
    MoveTo(985, 540);
    Step();
    Lift(985, 540);
    // A second frame gives a late opening the chance to show up before the check.
    Step(2);
    EXPECT_EQ(0, Opened("menumap"));

    // Both buttons sit on the same spot, so the old one goes first and cannot take part in the
    // book's touches.
    menu->RemoveButton("map");
    AddButton(menu, "book", "LoadMenu", 7, 1, "menubook");
    // A small slip is no drag: the book opens, keeping the menu below.
    Press(955, 540);
    Step();
    MoveTo(960, 540);
    Step();
    Lift(960, 540);
    Step();
    EXPECT_EQ(1, Opened("menubook"));
    // The 7 given to the button is handed on as the menu value.
    EXPECT_EQ(7, m_Manager->m_MenuValue);
    EXPECT_TRUE(Shown("paused"));
    m_Manager->PopMenu(1);
    Step();
    // Dragged (more than 10 pixels): refused.
    Press(945, 540);
    Step();
    MoveTo(960, 540);
    Step();
    Lift(960, 540);
    Step(2);
    EXPECT_EQ(0, Opened("menubook"));
}

TEST_F(WordsTest, BackAndCloseAfterADragTakeTheTouchAndCloseNothing)
{
    c_Menu* lower = Open<CountingMenu>("credits");
    // Waits under the back button: if the refused drag left its release behind, this item would
    // record a click.
    AddButton(lower, "item", "MenuItemClick", 4);
    c_Menu* upper = Open<c_Menu>("menufaq");
    AddButton(upper, "back", "BackMenu");
    Press(945, 540);
    Step();
    MoveTo(965, 540);
    Step();
    Lift(965, 540);
    Step(2);
    // Nothing was closed by the drag; the tap that follows takes off exactly one menu, to 2.
    EXPECT_EQ(3, m_Manager->m_MenuCount);
    // The cast holds because the menu was opened as a CountingMenu.
    EXPECT_TRUE(static_cast<CountingMenu*>(lower)->clicks.empty());
    Tap();
    Step();
    EXPECT_EQ(2, m_Manager->m_MenuCount);

    upper = Open<c_Menu>("menufaq");
    AddButton(upper, "close", "CloseMenu");
    Tap();
    Step();
    // CloseMenu brings the count to 0, where BackMenu only went down by one.
    EXPECT_EQ(0, m_Manager->m_MenuCount);
    EXPECT_TRUE(std::any_of(eng::AudioEngine::calls().begin(), eng::AudioEngine::calls().end(),
                            [](const eng::AudioCall& call) { return call.path.find("sound_close_menu") != std::string::npos; }));
}

TEST_F(WordsTest, AReleaseIsSeenByOneScreenInOneFrame)
{
    CountingMenu* lower = Open<CountingMenu>("credits");
    AddButton(lower, "item", "MenuItemClick", 4);
    CountingMenu* upper = Open<CountingMenu>("menufaq");
    AddButton(upper, "item", "MenuItemClick", 9);
    Tap();
    // More frames than the tap needs, so a release that was seen twice would show as a second 9 or
    // as a click below.
    Step(3);
    EXPECT_EQ(std::vector<int>{9}, upper->clicks);
    EXPECT_TRUE(lower->clicks.empty());

    // A release no button takes is gone after its frame.
    Press(100, 100);
    Step();
    Lift(100, 100);
    EXPECT_TRUE(g_Input->m_TouchReleased[0]);
    Step();
    EXPECT_FALSE(g_Input->m_TouchReleased[0]);
}

TEST_F(WordsTest, RatingTakesTheTouchSoNothingBelowReacts)
{
    // A known start: 35 afterwards means the answer 2 paid 25.
    g_UserData->m_Diamonds = 10;
    c_Menu* popup = Open<c_Menu>("popuprategame");
    // Added before the rate button and so under it; if the touch went on once the popup closes,
    // the book would open.
    AddButton(popup, "below", "LoadMenu", 0, 0, "menubook");
    AddButton(popup, "rate", "Rate", 2);
    Tap();
    Step();
    EXPECT_EQ(2, g_UserData->m_RateState);
    EXPECT_EQ(35, g_UserData->m_Diamonds);
    EXPECT_EQ(nullptr, m_Manager->Find("popuprategame"));
    EXPECT_EQ(0, Opened("menubook"));
    EXPECT_EQ(std::vector<std::string>{Settings::Get(Settings::Address::PageRate)}, eng::Device::openedURLs());

    struct s_Case
    {
        int answer;
        int state;
    } cases[] = {{0, 2}, {1, 1}};
    // The other two answers pay nothing, so the diamonds stay at 35. Answer 0 ends in state 2, the
    // same as answer 2, and answer 1 in state 1.
    for (const s_Case& c : cases)
    {
        g_UserData->m_RateState = 0;
        popup = Open<c_Menu>("popuprategame");
        AddButton(popup, "rate", "Rate", c.answer);
        Tap();
        Step();
        EXPECT_EQ(c.state, g_UserData->m_RateState) << c.answer;
        EXPECT_EQ(35, g_UserData->m_Diamonds);
    }
}

TEST_F(WordsTest, OutsidePagesOpenTheirSettingsAddresses)
{
    struct s_Case
    {
        const char* word;
        Settings::Address page;
    } cases[] = {
        {"PrivacyPolicy", Settings::Address::PagePrivacy},
        {"LaunchDiscord", Settings::Address::PageDiscord},
        {"Launchgame1", Settings::Address::PageDeveloper},
        {"FacebookLike", Settings::Address::PageFacebookApp},
        {"InstagramLike", Settings::Address::PageInstagramApp},
    };
    c_Menu* menu = Open<c_Menu>("mainsettings");
    for (const s_Case& c : cases)
    {
        // The list of opened pages keeps growing otherwise, and the check expects exactly one
        // entry.
        eng::Device::clearOpenedURLs();
        // On the first pass there is no such button yet, and removing an unknown name does
        // nothing.
        menu->RemoveButton("page");
        AddButton(menu, "page", c.word);
        Tap();
        EXPECT_EQ(std::vector<std::string>{Settings::Get(c.page)}, eng::Device::openedURLs()) << c.word;
    }
    EXPECT_TRUE(g_UserData->m_FaceBookLiked);
    // Without an app link the web address opens.
    ASSERT_TRUE(Settings::Override("page-instagram-app", ""));
    eng::Device::clearOpenedURLs();
    // The button of the last case, InstagramLike, is still on the menu, so this tap runs the same
    // word with the link emptied.
    Tap();
    EXPECT_EQ(std::vector<std::string>{Settings::Get(Settings::Address::PageInstagram)}, eng::Device::openedURLs());
}

TEST_F(WordsTest, SettingsFlipAndAreSavedAtOnce)
{
    c_Menu* menu = Open<c_Menu>("mainsettings");
    struct s_Case
    {
        const char* word;
        // Points straight into the account record, so g_UserData must not be replaced while the
        // loop runs.
        bool* setting;
    } cases[] = {
        {"ToggleSound", &g_UserData->m_SoundOn},
        {"ToggleMusic", &g_UserData->m_MusicOn},
        {"ToggleWeather", &g_UserData->m_HasWeather},
        {"ToggleControl", &g_UserData->m_ControlSwapped},
        {"ToggleCaveInfo", &g_UserData->m_ShowCaveElements},
    };
    for (const s_Case& c : cases)
    {
        menu->RemoveButton("setting");
        AddButton(menu, "setting", c.word);
        bool before = *c.setting;
        Tap();
        EXPECT_NE(before, *c.setting) << c.word;
        // The second tap puts the setting back, which proves a flip rather than a fixed value and
        // leaves the account as it was.
        Tap();
        EXPECT_EQ(before, *c.setting) << c.word;
    }
    // Ten taps leave a single row: saving replaces the record instead of adding another.
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM UserData"));

    c_Menu* choice = Open<c_Menu>("popupchoosecavedetail");
    AddButton(choice, "yes", "SelectShowCaveInfo", 1);
    Tap();
    Step();
    EXPECT_TRUE(g_UserData->m_ShowCaveElements);
    EXPECT_EQ(nullptr, m_Manager->Find("popupchoosecavedetail"));
}

TEST_F(WordsTest, TabsCloseEverythingAndOpenWithTheirSubMenus)
{
    c_Menu* menu = Open<c_Menu>("paused");
    struct s_Case
    {
        const char* tab;
        std::vector<std::string> opened;
    } cases[] = {
        {"menucreation", {"introscreen", "menucreation", "detailcreation"}},
        {"detailsell", {"introscreen", "detailsell", "backpack"}},
        {"menuachievement", {"introscreen", "menuachievement", "menubook"}},
        {"menuquest", {"introscreen", "menuquest"}},
    };
    for (const s_Case& c : cases)
    {
        AddButton(menu, "tab", "LoadTabMenu", 7, 0, c.tab);
        Tap();
        Step();
        // Compares the whole list in order, so a menu left over from the case before would fail it
        // too.
        EXPECT_EQ(c.opened, Screens()) << c.tab;
        EXPECT_EQ(7, m_Manager->m_MenuValue);
        // The tab closed the menu that held the button, so the old pointer must not be used again;
        // the next button goes on the new top menu.
        menu = dynamic_cast<c_Menu*>(m_Manager->GetTopScene());
        ASSERT_NE(nullptr, menu);
    }
}

TEST_F(WordsTest, TheHudMenuButtonReopensTheLastTab)
{
    ASSERT_TRUE(RunGame());
    m_Manager->PushMenu("menumap", 0, true, false, nullptr);
    Step();
    m_Manager->RemoveAllMenus();
    Step();
    // The number outlives the closing of all menus, and the button below relies on it to find
    // menumap again.
    EXPECT_EQ(3, g_Game->m_LastInventoryMenu);
    AddButton(g_Game->m_Interface, "menu", "OpenMainMenu");
    Tap();
    Step();
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"introscreen", "game", "menumap"}), Screens());
    // Refused while a menu is open: nothing more opens.
    Tap();
    Step();
    EXPECT_EQ(1, m_Manager->m_MenuCount);
}

TEST_F(WordsTest, HeldPlayWordsActEveryFrame)
{
    // The game is built with the recording player, which makes the cast on the next line valid.
    ASSERT_TRUE((RunGame<c_MainInterface, ActingPlayer>()));
    ActingPlayer* player = static_cast<ActingPlayer*>(g_Player);
    c_MainInterface* hud = g_Game->m_Interface;
    AddButton(hud, "move", "MovePlayer");
    Press(950, 530);
    StepExact(3);
    EXPECT_TRUE(g_Player->m_TouchMoving);
    EXPECT_EQ(950.0f, g_Player->m_TouchMoveX);
    // Touches count y from the bottom and the move target from the top: 1080 - 530 = 550.
    EXPECT_EQ(1080.0f - 530.0f, g_Player->m_TouchMoveY);
    Lift(950, 530);
    Step();

    // Both buttons would lie under the finger, and this test wants the action word alone.
    hud->RemoveButton("move");
    AddButton(hud, "action", "Action");
    c_Interface::m_TimePressed = 0;
    Hold(4);
    EXPECT_EQ(4u, player->actions.size());
    EXPECT_FALSE(player->actions.front().first);
    EXPECT_EQ(k_ExactFrame, player->actions.front().second);
    // Four frames of 1/64 s add up without rounding, so the exact comparison holds.
    EXPECT_EQ(4 * k_ExactFrame, c_Interface::m_TimePressed);
}

TEST_F(WordsTest, ChangingSceneFadesAndSavesARunningGame)
{
    ASSERT_TRUE(RunGame());
    // With the table emptied, a row found later can only come from the save made on the way out.
    Exec("DELETE FROM Games");
    m_Manager->PushMenu("paused", 0, true, false, nullptr);
    Step();
    c_Menu* pause = dynamic_cast<c_Menu*>(m_Manager->GetTopScene());
    AddButton(pause, "quit", "ChangeScene", 0, 0, "introscreen");
    Tap();
    EXPECT_TRUE(m_Manager->m_Fading);
    // The whole-game save wrote the game's row again.
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM Games"));
    // The scene changes when the fade is through, not at the tap, so the frames have to run first.
    Step(26);
    EXPECT_EQ("introscreen", m_Manager->m_CurrentScene->getName());
}
