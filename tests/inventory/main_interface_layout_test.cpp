/*
 * Checks that the HUD can be laid out from its scene file: the widgets the code looks up exist,
 * buttons carry their action words, and sizes, sides and settings put widgets where expected. The
 * first test walks a table of widget names through the live HUD, then searches the text listing of
 * the scene for button words. The later tests read positions, scales, visibility and pictures
 * after the HUD is built or partly redrawn. They change the shared user data and shell, so a
 * setting has to be followed by a restart or a redraw call before its effect is checked.
 */
#include <string>
#include <vector>

#include "host/scene_listing.h"
#include "hud_fixture.h"
#include "ui/widget_name.h"

namespace
{
// The widgets the HUD addresses, by kind: "%i" stands for the numbers given.
struct s_Family
{
    // Passed to WidgetName together with an index. A format without "%i" has a count of 1, so it
    // is looked up once, with index 0.
    const char* format;
    // Numbers run from 0 to count - 1: "heart%i" with 20 covers heart0 to heart19, and
    // "HungerBar%i" with 39 ends at HungerBar38.
    int count;
    // Chooses the lookup: true goes through FindLabel, false through FindButton. Pictures and
    // backgrounds count as buttons here, so a wrong flag fails even when the widget exists.
    bool label;
};

// A widget added to or renamed in the scene file needs its row changed here too. The tooltips of
// the seeds take two rows: the text is a label "seedtooltip%i", its frame a button
// "seedtooltip%i_tooltip".
const s_Family k_Widgets[] = {
    {"Gold", 1, false},          {"Diamond", 1, false},         {"help", 1, false},
    {"Gold_amount", 1, true},    {"Diamond_amount", 1, true},   {"Level", 1, true},
    {"heart%i", 20, false},      {"HungerBackground", 1, false}, {"HungerImage", 1, false},
    {"HungerBarProgress", 1, false}, {"HungerBar%i", 39, false}, {"mapicon", 1, false},
    {"mapiconlight", 1, false},  {"mapicondetector", 1, false}, {"detectorbackground", 1, false},
    {"detectorhp", 1, false},    {"teleportorb", 1, false},     {"beep", 1, false},
    {"Candle_amount", 1, true},  {"Battery_amount", 1, true},   {"HotBarBackground%i", 8, false},
    {"HotBarItem%i", 8, false},  {"Hotbar_hp_background%i", 8, false}, {"HotBar_item_hp%i", 8, false},
    {"HotBarAmount%i", 8, true}, {"action_button", 1, false},   {"action_buttonItem", 1, false},
    {"action_buttonMagnet", 1, false}, {"action_buttonFly", 1, false}, {"action_hp_background", 1, false},
    {"action_item_hp", 1, false}, {"Balloon", 1, false},        {"Action_button_Number", 1, true},
    {"FoodBackground", 1, false}, {"FoodItem", 1, false},       {"emptyfood", 1, false},
    {"FoodGreyed", 1, false},    {"FoodSelector", 1, false},    {"CloseFoodSelector", 1, false},
    {"food%i", 9, false},        {"foodselector%i", 9, false},  {"FoodNumber", 1, true},
    {"foodamount%i", 9, true},   {"SeedSelector", 1, false},    {"CloseSeedselector", 1, false},
    {"seed%i", 6, false},        {"seedselector%i", 6, false},  {"seedtooltip%i_tooltip", 6, false},
    {"seedamount%i", 6, true},   {"seedtooltip%i", 6, true},    {"joystick_background", 1, false},
    {"joystick_finger", 1, false}, {"weather", 1, false},       {"sleepclock", 1, false},
    {"sleepclockbackground", 1, false}, {"clockhour", 1, true}, {"sleepclockhour", 1, true},
    {"mappotions", 1, false},    {"potion_tooltip_tooltip", 1, false}, {"potion_tooltip", 1, true},
    {"Exclamation", 1, false},   {"menu_exclamation_items", 1, false}, {"QuestCompletedMark", 1, false},
    {"Backpack", 1, false},      {"nointernet", 1, false},      {"tower_score_background", 1, false},
    {"tower_help", 1, false},    {"Score_image", 1, false},     {"Rank_image", 1, false},
    {"ExtraAttackIcon", 1, false}, {"ExtraAttackDefenseIcon", 1, false}, {"TokenIcon", 1, false},
    {"tower_timer", 1, false},   {"tower_timer_icon", 1, false}, {"tower_monster", 1, false},
    {"Score", 1, true},          {"Rank", 1, true},             {"ExtraAttack", 1, true},
    {"ExtraDefense", 1, true},   {"TokenAmount", 1, true},      {"Timer", 1, true},
    {"NbMonsterLeft", 1, true},  {"FreeWatchVideo", 1, false},  {"WatchVideo", 1, false},
    {"NewAd", 1, false},         {"multiplayer", 1, false},     {"FreeGiftText", 1, true},
    {"Position", 1, true},       {"Explanation", 1, true},      {"Explanation_background", 1, false},
    {"RotateLeft", 1, false},    {"RotateRight", 1, false},
};

// Matches the text anywhere in a line, so it also accepts a longer name that starts with it. An
// empty listing gives false.
bool Listed(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}
}

// Adds nothing to HudTest; the class of its own gives these tests their own suite name.
class HudLayoutTest : public HudTest
{
};

TEST_F(HudLayoutTest, TheSceneFileHoldsEveryWidgetAndTheWordsOfItsButtons)
{
    for (const s_Family& family : k_Widgets)
    {
        for (int i = 0; i < family.count; ++i)
        {
            // The name is built once and serves both the lookup and the failure message, which
            // then shows the number, such as "food4".
            s_WidgetName name = WidgetName(family.format, i);
            if (family.label)
                EXPECT_NE(nullptr, m_Hud->FindLabel(name)) << name.text;
            else
                EXPECT_NE(nullptr, m_Hud->FindButton(name)) << name.text;
        }
    }
    std::vector<std::string> lines = host::ListScene("interface");
    // Stops the test on an empty listing, which would otherwise fail once for each pair below and
    // hide the real cause.
    ASSERT_FALSE(lines.empty());
    // Pairs of widget name and action word. The space after "action_button " matters: without it
    // the search would also accept action_buttonItem, action_buttonMagnet or action_buttonFly.
    const char* words[][2] = {{"HotBarBackground3", "action=SelectHotBarItem"}, {"FoodItem ", "action=FoodItem"},
                              {"food4", "action=SelectFood"},  {"seed5", "action=SelectSeed"},
                              {"CloseFoodSelector", "action=CloseFoodSelector"},
                              {"CloseSeedselector", "action=CloseSeedSelector"},
                              {"RotateLeft", "action=RotateObjectLeft"}, {"RotateRight", "action=RotateObjectRight"},
                              {"Balloon", "action=Balloon"},   {"action_button ", "action=Action"},
                              {"Backpack", "action=OpenMainMenu"}};
    for (const auto& word : words)
    {
        bool found = false;
        // Name and word must stand on the same line. The space put before the name keeps it from
        // matching the tail of a longer one.
        for (const std::string& line : lines)
            found = found || (line.find(std::string(" ") + word[0]) != std::string::npos &&
                              line.find(word[1]) != std::string::npos);
        EXPECT_TRUE(found) << word[0] << " " << word[1];
    }
    // The hot bar buttons share one action word, so the parameter is what tells them apart: button
    // 3 carries 3.
    EXPECT_EQ(3, Button("HotBarBackground3").m_Parameter1);
    // The tooltip is held as a name, and it has to equal the label name from the table,
    // "seedtooltip%i" with 2.
    EXPECT_STREQ("seedtooltip2", Button("seed2").m_Tooltip);
    EXPECT_TRUE(Listed(lines, "label FreeGiftText"));
}

TEST_F(HudLayoutTest, InitHidesWhatShowsOnlyOnDemandAndPlacesTheHearts)
{
    // Numbered families are sampled, often at their last member: food8 of nine, seed5 of six,
    // HungerBar38 of thirty-nine. A hiding loop that stops one short is caught there.
    for (const char* hidden : {"FreeWatchVideo", "multiplayer", "WatchVideo", "NewAd", "beep", "joystick_finger",
                               "sleepclock", "sleepclockbackground", "FoodSelector", "CloseFoodSelector", "food8",
                               "foodselector0", "SeedSelector", "CloseSeedselector", "seed5", "seedselector2",
                               "potion_tooltip_tooltip", "HungerBackground", "HungerBar38", "HungerBarProgress"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_FALSE(Label("sleepclockhour").isVisible());
    EXPECT_FLOAT_EQ(1.5f, Button("FoodItem").getScale());
    EXPECT_FLOAT_EQ(3.0f, Button("seed0").getScale());
    EXPECT_EQ(2.0f, m_Hud->m_HungerTimer);
    EXPECT_EQ(0u, m_Hud->m_ServerTime.load());
    // 1280 x 720, s = 1: p = min((1280 - 350) / 20, 35) = 35.
    EXPECT_FLOAT_EQ(145.0f, Button("heart0").getPositionX());
    // 145 + 19 * 35 = 810 for the last of the twenty hearts, so an error in the step shows up
    // nineteen times enlarged.
    EXPECT_FLOAT_EQ(145.0f + 19 * 35, Button("heart19").getPositionX());
    // Has to stop the test on null, as the next line dereferences the pointer.
    ASSERT_NE(nullptr, m_Hud->m_RewardIcon);
    EXPECT_FALSE(m_Hud->m_RewardIcon->isVisible());
}

TEST_F(HudLayoutTest, NarrowAndShortScreensMoveTheirWidgets)
{
    struct s_Case
    {
        int width, height;
        // Narrow screens lose hot bar slots at both ends: 0 and 7 are hidden, while 3 in the
        // middle stays.
        bool narrow;
        // min((width - 350) / 20, 35) with the fraction dropped: 900 gives 550 / 20 = 27, not
        // 27.5, and 1280 gives 46, capped to 35.
        float heartStep;
        // Depends on height alone, so 1280 x 600 is lowered though it is not narrow.
        bool lowered;
    };
    // 1280 x 720: wide and tall; 900 x 540: narrow, and 540 < 640 lowers the hot
    // bar; 1280 x 600 only lowers it.
    const s_Case cases[] = {
        {1280, 720, false, 35.0f, false}, {900, 540, true, 27.0f, true}, {1280, 600, false, 35.0f, true}};
    for (const s_Case& c : cases)
    {
        // Builds the HUD anew for this size; the checks below read the new widgets.
        Start(c.width, c.height);
        // Adds the size to failure messages, which would otherwise look alike for the three cases.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(!c.narrow, Shown("HotBarBackground0"));
        EXPECT_EQ(!c.narrow, Shown("HotBarBackground7"));
        EXPECT_EQ(!c.narrow, Label("HotBarAmount7").isVisible());
        EXPECT_TRUE(Shown("HotBarBackground3"));
        // With the step of 27 heart2 stands at 145 + 54 = 199, with 35 at 145 + 70 = 215.
        EXPECT_FLOAT_EQ(145.0f + 2 * c.heartStep, Button("heart2").getPositionX());
        // The hot bar's top edge: 74 above the bottom in the scene file.
        float top = static_cast<float>(c.height - 74 + (c.lowered ? 10 : 0));
        // Y counts down from the top here, so adding 10 moves the bar lower: 646 at height 720,
        // 476 at 540 and 536 at 600.
        EXPECT_FLOAT_EQ(top, Button("HotBarBackground3").getPositionY());
        if (c.narrow)
        {
            // On 900 this is 685 for Gold and 775 for help, both measured from the right edge.
            EXPECT_FLOAT_EQ(c.width - 215.0f, Button("Gold").getPositionX());
            EXPECT_FLOAT_EQ(c.width - 125.0f, Button("help").getPositionX());
        }
    }
}

TEST_F(HudLayoutTest, ActionButtonsAndJoystickFollowTheControlSide)
{
    // a = 720 / 800 = 0.9: the joystick centre is 150 a + 35 from its side and
    // 150 a + 40 above the bottom.
    EXPECT_FLOAT_EQ(1280 - 180.0f, Button("action_button").getPositionX());
    EXPECT_FLOAT_EQ(1280 - 153.0f, Button("FoodBackground").getPositionX());
    // Both layouts add two steps of 65 for food5: here 1280 + 130 - 388 = 1022, and 180 + 130 =
    // 310 once the sides are swapped.
    EXPECT_FLOAT_EQ(1280 + (65 * 2 - 388.0f), Button("food5").getPositionX());
    EXPECT_FLOAT_EQ(170.0f, m_Hud->m_JoystickCentreX);
    // 720 - 135 - 40 = 545, counted from the top.
    EXPECT_FLOAT_EQ(720 - 135 - 40.0f, m_Hud->m_JoystickCentreY);
    EXPECT_FLOAT_EQ(0.9f, m_Hud->m_JoystickScale);
    EXPECT_FLOAT_EQ(0.9f, Button("joystick_background").getScale());
    // The background's position is 360 left of the joystick centre, at -190, which is beyond the
    // screen's left edge.
    EXPECT_FLOAT_EQ(170.0f - 360.0f, Button("joystick_background").getPositionX());

    // The flag is followed by DrawActionButtons, which lays the widgets out again in the running
    // HUD without a restart.
    g_UserData->m_ControlSwapped = true;
    m_Hud->DrawActionButtons();
    EXPECT_FLOAT_EQ(30.0f, Button("action_button").getPositionX());
    EXPECT_FLOAT_EQ(57.0f, Button("FoodBackground").getPositionX());
    EXPECT_FLOAT_EQ(180.0f + 65 * 2, Button("food5").getPositionX());
    EXPECT_FLOAT_EQ(79.0f, Label("Action_button_Number").getPositionX());
    // The joystick goes to the other side as the buttons do: 1280 - 135 - 35 = 1110, the same 170
    // from the right edge as before from the left.
    EXPECT_FLOAT_EQ(static_cast<float>(static_cast<int>(1280 - 135.0f - 35.0f)), m_Hud->m_JoystickCentreX);
}

TEST_F(HudLayoutTest, AKeyboardHidesTheJoystickAndTheFreeAngleSettingShowsIt)
{
    // Set before the restart, so the HUD is built with the fixed-direction picture from the
    // beginning.
    g_UserData->m_Use360Movement = false;
    RestartGame();
    EXPECT_EQ("MovementPad", PictureOf("joystick_background"));
    EXPECT_NEAR(0.6f, Button("joystick_background").GetOpacity(), 0.01f);

    // The keyboard is reported by the shell, and the HUD is rebuilt before its effect is checked.
    m_Shell->m_HasKeyboard = true;
    RestartGame();
    EXPECT_FALSE(Shown("joystick_background"));

    g_UserData->m_Use360Movement = true;
    // Swaps the picture in place. Both directions are tried, so a change that works only once
    // would fail.
    m_Hud->SetMovementButtonVisual();
    EXPECT_EQ("joystick", PictureOf("joystick_background"));
    g_UserData->m_Use360Movement = false;
    m_Hud->SetMovementButtonVisual();
    EXPECT_EQ("MovementPad", PictureOf("joystick_background"));
}
