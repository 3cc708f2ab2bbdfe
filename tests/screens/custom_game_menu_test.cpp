/*
 * Checks the custom world screen: its level scales, its area and hardcore switches, the dimming by
 * world type and the scrolling of its rows. The screen is opened over a new-game screen that
 * carries the world type, and the tests then call its handlers directly. Results are read from
 * members, marker positions, opacities and the log of the audio engine.
 */
#include "app/input.h"
#include "engine/audio_engine.h"
#include "screens/custom_game_menu.h"
#include "screens/new_game_menu.h"
#include "screens_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

namespace
{
// Counts the click sounds among the logged audio calls, each match adding 1. The log may already
// hold earlier clicks, so callers compare two counts instead of expecting a fixed one.
int Clicks()
{
    int clicks = 0;
    for (const eng::AudioCall& call : eng::AudioEngine::calls())
        clicks += call.op == "play" && call.path.find("sound_menu_click") != std::string::npos;
    return clicks;
}
}

class CustomGameMenuTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Boot(1280, 720);
        m_SceneManager.init();
        // Gives the click sound its path, the text that Clicks() looks for in the log.
        g_Resources->LoadResource("sound_menu_click", "sounds/sound_menu_click.wav", 2);
    }

    // The custom screen over a new-game screen of that world type.
    c_CustomGameMenu* Open(int worldType)
    {
        // The new-game screen must be there with its type set before the custom screen is pushed
        // on top, as the type decides which controls are dimmed.
        c_NewGameMenu* newGame = Push<c_NewGameMenu>("menunewgame");
        newGame->ChangeGameType(worldType);
        return Push<c_CustomGameMenu>("menucustommap", 0, true);
    }

    // Where the marker stands on the screen (the rows lie in a window).
    float MarkerX(c_CustomGameMenu* menu, const char* marker)
    {
        // A button's position is relative to its parent, so it is the parent that converts it to
        // the screen.
        c_InterfaceTouch* button = menu->FindButton(marker);
        return button->getParent()->convertToWorldSpace(button->getPosition()).x;
    }
};

TEST_F(CustomGameMenuTest, TheScaleReadsTheLevelUnderTheFinger)
{
    // Level 0 stands at x = 624 and the levels are 42 apart, so a touch goes to the nearest one:
    // level 1 begins at 624 + 21 = 645, and 644 is still level 0. Touches left or right of the
    // scale give its ends, 0 and 6.
    struct s_Case
    {
        int x;
        int level;
    } cases[] = {{603, 0}, {644, 0}, {645, 1}, {687, 2}, {0, 0}, {1279, 6}};
    for (const s_Case& c : cases)
        EXPECT_EQ(c.level, c_CustomGameMenu::LevelAt(c.x)) << c.x;

    c_CustomGameMenu* menu = Open(2);
    EXPECT_FLOAT_EQ(640.0f + 110.0f, MarkerX(menu, "ScaleMarkerMontains")) << "level 3 from the options";
    int before = Clicks();
    // 645 sets level 1 and clicks, 650 is still level 1 and stays silent, and 1279 sets level 6
    // and clicks again: two clicks for three calls.
    menu->ChangeMountainLevel(645);
    menu->ChangeMountainLevel(650);
    menu->ChangeMountainLevel(1279);
    EXPECT_EQ(6, menu->m_MountainLevel);
    EXPECT_FLOAT_EQ(640.0f + 236.0f, MarkerX(menu, "ScaleMarkerMontains"));
    EXPECT_EQ(before + 2, Clicks()) << "one click a change of level";
    // The plus and minus steps stop at the ends as well: 6 + 1 stays 6, and -4 lands on 0 with the
    // marker at 624.
    menu->AddMountains(1);
    EXPECT_EQ(6, menu->m_MountainLevel);
    menu->AddForests(-4);
    EXPECT_EQ(0, menu->m_ForestLevel);
    EXPECT_FLOAT_EQ(640.0f - 16.0f, MarkerX(menu, "ScaleMarkerForest"));
}

TEST_F(CustomGameMenuTest, AreasAndHardcoreToggleTogether)
{
    c_CustomGameMenu* menu = Open(2);
    ASSERT_TRUE(menu->m_RandomArea);
    // Single areas can be combined, but choosing one ends the random choice, and choosing random
    // clears the single areas.
    menu->SetForceDino();
    menu->SetForceSnow();
    EXPECT_TRUE(menu->m_ForceDino && menu->m_ForceSnow);
    EXPECT_FALSE(menu->m_RandomArea);
    EXPECT_STREQ("toggle_on", menu->FindButton("SnowImageCheckBox")->m_ResourceName);
    menu->SetForceRandom();
    EXPECT_TRUE(menu->m_RandomArea);
    EXPECT_FALSE(menu->m_ForceDino || menu->m_ForceSnow || menu->m_ForceDesert);
    EXPECT_STREQ("toggle_off", menu->FindButton("DinoImageCheckBox")->m_ResourceName);
    // A second call switches random off without bringing any area back.
    menu->SetForceRandom();
    EXPECT_FALSE(menu->m_RandomArea);

    // Hardcore forces the monster level to its maximum of 6 and dims its controls; switching it
    // off restores the opacity but not the earlier level.
    menu->SetHardcore();
    EXPECT_EQ(6, menu->m_MonsterLevel);
    EXPECT_FLOAT_EQ(640.0f + 236.0f, MarkerX(menu, "ScaleMarkerMonsters"));
    EXPECT_NEAR(0.4f, menu->FindButton("PlusMonsters")->GetOpacity(), 0.01f);
    menu->SetHardcore();
    EXPECT_EQ(6, menu->m_MonsterLevel) << "leaving hardcore keeps the level";
    EXPECT_NEAR(1.0f, menu->FindLabel("text_Monsters")->GetOpacity(), 0.01f);
}

TEST_F(CustomGameMenuTest, TheWorldTypeDimsTheControlsItDoesNotUse)
{
    struct s_Case
    {
        int type;
        const char* dimmed;
        const char* kept;
    } cases[] = {{0, "ScaleIslands", "ScaleRivers"}, {1, "DinoImageCheckBox", "ScaleIslands"},
                 {1, "text_Rivers", "text_Islands"}};
    for (const s_Case& c : cases)
    {
        c_CustomGameMenu* menu = Open(c.type);
        // The dimmed name may belong to a button or to a label, so it is looked up as a plain
        // element first to choose which one to ask. GetOpacity() gives a fraction, while
        // getOpacity() on the element below gives 0 to 255.
        EXPECT_NEAR(0.4f, menu->FindElement(c.dimmed) == menu->FindButton(c.dimmed)
                              ? menu->FindButton(c.dimmed)->GetOpacity()
                              : menu->FindLabel(c.dimmed)->GetOpacity(),
                    0.01f)
            << c.type << " " << c.dimmed;
        EXPECT_EQ(255, menu->FindElement(c.kept)->getOpacity()) << c.type << " " << c.kept;
        m_SceneManager.RemoveAllMenus();
        Frame();
    }
}

TEST_F(CustomGameMenuTest, TheRowsScrollBetweenTheTopAndFourHundredUnitsUp)
{
    c_CustomGameMenu* menu = Open(2);
    float top = menu->FindButton("Hardcore")->getPositionY();
    float fixed = menu->FindButton("AcceptButton")->getPositionY();
    // Nothing was touched: no drag scrolls.
    g_Input->m_DeltaY[0] = -100;
    menu->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(0.0f, menu->m_ScrollOffset);
    // A drag counts only once a touched item is set. Ten updates of -100 would make -1000, but the
    // page stops at -400, and the accept button stays put because it does not scroll with the
    // rows.
    c_Interface::m_LastTouchItem = menu->FindButton("popup_background");
    for (int i = 0; i < 10; i++)
        menu->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(-400.0f, menu->m_ScrollOffset);
    EXPECT_FLOAT_EQ(top - 400.0f, menu->FindButton("Hardcore")->getPositionY());
    EXPECT_FLOAT_EQ(fixed, menu->FindButton("AcceptButton")->getPositionY());
    g_Input->m_DeltaY[0] = 1000;
    menu->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(0.0f, menu->m_ScrollOffset);
    EXPECT_FLOAT_EQ(top, menu->FindButton("Hardcore")->getPositionY());
    // A drag that starts on a marker moves the marker, not the page.
    c_Interface::m_LastTouchItem = menu->FindButton("ScaleMarkerForest");
    g_Input->m_DeltaY[0] = -50;
    menu->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(0.0f, menu->m_ScrollOffset);
    // The touched item is static and would go on pointing at a button of this menu after the test;
    // the drag is cleared for the same reason, as input is global.
    c_Interface::m_LastTouchItem = nullptr;
    g_Input->m_DeltaY[0] = 0;
}
