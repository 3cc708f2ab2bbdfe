#include <gtest/gtest.h>

#include "inventory/menu_item_detail.h"
#include "records/user_data.h"
#include "scene_flow.h"
#include "ui/sprite.h"

using Names = std::vector<std::string>;

TEST_F(SceneFlowTest, TheFirstSwitchShowsTheIntroAtOnceAndFadesIn)
{
    Step();
    EXPECT_EQ(m_Intro, m_Manager->m_CurrentScene);
    EXPECT_TRUE(Shown("introscreen"));
    // Its activation asks for the title menu, served in the same update.
    EXPECT_EQ((Names{"introscreen", "mainmenu"}), Screens());
    EXPECT_EQ(1, m_Manager->m_MenuCount);
    EXPECT_EQ(m_Manager->m_TopFilter, m_Manager->getChildren().back());
    EXPECT_EQ(255, m_Manager->m_TopFilter->getOpacity());
    // The copy of the versions from the intro's scene file.
    EXPECT_STRNE("0.0.0", g_Hollowmere->m_Version);

    Step(24);
    EXPECT_TRUE(m_Manager->m_Fading);
    Step();
    EXPECT_FALSE(m_Manager->m_Fading);
    EXPECT_EQ(0, m_Manager->m_TopFilter->getOpacity());
    EXPECT_TRUE(m_Manager->m_TopFilter->isVisible());
    Step();
    EXPECT_FALSE(m_Manager->m_TopFilter->isVisible());
}

TEST_F(SceneFlowTest, RequestsAreServedAfterTheChildrenUpdateAndTheLastOneWins)
{
    SettleFade();
    m_Manager->PushMenu("credits", 0, true, false, nullptr);
    m_Manager->PushMenu("menufaq", 0, true, true, nullptr);
    EXPECT_EQ((Names{"introscreen", "mainmenu"}), Screens());
    Step();
    EXPECT_EQ((Names{"introscreen", "mainmenu", "menufaq"}), Screens());
    EXPECT_TRUE(Shown("mainmenu"));  // kept under the new one

    m_Manager->PushMenu("credits", 0, true, false, nullptr);
    Step();
    EXPECT_EQ((Names{"introscreen", "mainmenu", "menufaq", "credits"}), Screens());
    c_Scene* below = m_Manager->Find("menufaq");
    EXPECT_FALSE(below->isVisible() || below->m_Active);

    // Two pops of 1 in a frame close one menu; the one below comes back.
    m_Manager->PopMenu(1);
    m_Manager->PopMenu(1);
    Step();
    EXPECT_EQ((Names{"introscreen", "mainmenu", "menufaq"}), Screens());
    EXPECT_TRUE(Shown("menufaq"));
    EXPECT_EQ(m_Manager->Find("menufaq"), m_Manager->GetTopScene());

    // Names without a row (letter case counts) open nothing and report nothing.
    m_Manager->PushMenu("Credits", 0, true, false, nullptr);
    Step();
    m_Manager->PushMenu("nosuchmenu", 0, true, false, nullptr);
    Step();
    EXPECT_EQ(3u, Screens().size());
    EXPECT_EQ(0, test_support::StatsSent("MenuIsNull"));

    // A negative count closes nothing (and ends).
    m_Manager->PopMenu(-1);
    Step();
    EXPECT_EQ(2, m_Manager->m_MenuCount);
}

TEST_F(SceneFlowTest, ASubMenuOpensOnTopInTheSameUpdateWithTheSameValue)
{
    SettleFade();
    m_Manager->PushMenu("equipment", 0, true, true, "backpack");
    Step();
    EXPECT_EQ((Names{"introscreen", "mainmenu", "equipment", "backpack"}), Screens());
    EXPECT_EQ(3, m_Manager->m_MenuCount);
    EXPECT_TRUE(Shown("equipment"));
    EXPECT_TRUE(Shown("backpack"));

    // A class of several names builds the screen of the name asked for.
    m_Manager->PushMenu("detailartifact", 8500, true, true, nullptr);
    Step();
    EXPECT_NE(nullptr, dynamic_cast<c_MenuItemDetail*>(m_Manager->Find("detailartifact")));
    EXPECT_EQ(nullptr, m_Manager->Find("detailitem"));
}

TEST_F(SceneFlowTest, AnyOpenMenuPausesTheGameAndClosingTheLastResumesIt)
{
    ASSERT_TRUE(RunGame());
    EXPECT_EQ(0, m_Manager->m_MenuCount);
    EXPECT_FALSE(g_Game->m_Paused);

    m_Manager->PushMenu("paused", 0, true, false, nullptr);
    Step();
    EXPECT_TRUE(g_Game->m_Paused);
    EXPECT_TRUE(Shown("game"));  // the scene below the first menu is paused, not hidden
    m_Manager->PopMenu(3);
    Step();
    EXPECT_EQ(0, m_Manager->m_MenuCount);
    EXPECT_FALSE(g_Game->m_Paused);

    m_Manager->PushMenu("equipment", 0, true, true, "backpack");
    Step();
    EXPECT_TRUE(g_Game->m_Paused);
    m_Manager->RemoveAllMenus();
    Step();
    EXPECT_EQ((Names{"introscreen", "game"}), Screens());
    EXPECT_FALSE(g_Game->m_Paused);
}

TEST_F(SceneFlowTest, EnteringAGameSwitchesAtTheTwentyFifthFrameWithTheRecordsLoaded)
{
    SettleFade();
    // Records of an earlier game still around are replaced (a leak fails the run).
    g_GameData = new c_GameData();
    g_GamePlayerData = new c_GamePlayerData();
    g_Stats = new c_Stats();
    c_GameData* earlier = g_GameData;
    StoreWorld();

    m_Manager->SwitchTo("game");
    Step(24);
    EXPECT_EQ(nullptr, g_Game);
    EXPECT_EQ(earlier, g_GameData);
    EXPECT_TRUE(Shown("mainmenu"));
    Step();
    ASSERT_NE(nullptr, g_Game);
    EXPECT_EQ((Names{"introscreen", "game"}), Screens());
    EXPECT_EQ(g_Game, m_Manager->m_CurrentScene);
    // Shown, but active only once its loading is over.
    EXPECT_TRUE(g_Game->isVisible());
    EXPECT_TRUE(g_Game->IsLoadingRunning());
    EXPECT_FALSE(m_Intro->isVisible() || m_Intro->m_Active);
    EXPECT_NE(nullptr, g_GamePlayerData->GetBackpack());
    EXPECT_NE(nullptr, g_Stats);
    // A game without its row is saved once the player has loaded, which needs
    // the world record loaded before it.
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM Games"));
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM Players"));
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    // The loading keeps the screen covered; the fade-in follows its last step.
    EXPECT_EQ(-0.04f, m_Manager->m_FadeStep);
    Step(15);
    EXPECT_TRUE(Shown("game"));
    EXPECT_TRUE(m_Manager->m_Fading);
    EXPECT_EQ(254, m_Manager->m_TopFilter->getOpacity());
    Step(25);
    EXPECT_FALSE(m_Manager->m_Fading);
}

TEST_F(SceneFlowTest, LeavingAGameRemovesItsMenusAndRecordsAndSavesTheAccount)
{
    ASSERT_TRUE(RunGame());
    m_Manager->PushMenu("equipment", 0, true, true, "backpack");
    Step();
    Exec("DELETE FROM UserData");

    m_Manager->SwitchTo("introscreen");
    Step(24);
    EXPECT_NE(nullptr, g_Game);
    Step();
    EXPECT_EQ(nullptr, g_Game);
    EXPECT_EQ(nullptr, g_GameData);
    EXPECT_EQ(nullptr, g_GamePlayerData);
    EXPECT_EQ(nullptr, g_Stats);
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM UserData"));
    EXPECT_TRUE(Shown("introscreen"));
    // The intro's activation opens the title menu again.
    EXPECT_EQ((Names{"introscreen", "mainmenu"}), Screens());
}

TEST_F(SceneFlowTest, ASwitchDuringAFadeInTurnsBackFromWhereItStands)
{
    ASSERT_TRUE(RunGame());
    m_Manager->SwitchTo("introscreen");
    Step(25);
    ASSERT_EQ(nullptr, g_Game);
    Step(10);  // opacity 0.6 on the way back in
    StoreWorld();
    m_Manager->SwitchTo("game");
    Step(9);
    EXPECT_EQ(nullptr, g_Game);
    Step();
    EXPECT_NE(nullptr, g_Game);
}

TEST_F(SceneFlowTest, PagesScrollTheTopmostMenuAndTheTopTwoCanSwap)
{
    SettleFade();
    EXPECT_EQ(m_Manager->Find("mainmenu"), m_Manager->GetTopScene());
    m_Manager->PushMenu("credits", 0, true, true, nullptr);
    Step();
    c_Menu* credits = dynamic_cast<c_Menu*>(m_Manager->Find("credits"));
    c_Menu* title = dynamic_cast<c_Menu*>(m_Manager->Find("mainmenu"));
    m_Manager->NextPage();
    m_Manager->NextPage();
    m_Manager->PreviousPage();
    EXPECT_EQ(1, credits->m_CurrentPage);
    EXPECT_EQ(0, title->m_CurrentPage);

    m_Manager->SwapTopScenes();
    EXPECT_EQ(title, m_Manager->GetTopScene());
    EXPECT_EQ(m_Manager->m_TopFilter, m_Manager->getChildren().back());
}

TEST_F(SceneFlowTest, ReplacingAScreenThatIsNoChildChangesNothing)
{
    SettleFade();
    c_Scene* stranger = new c_Scene("stranger");
    stranger->autorelease();
    c_Scene* replacement = new c_Scene("replacement");
    replacement->autorelease();
    m_Manager->ReplaceScene(replacement, stranger);
    EXPECT_EQ((Names{"introscreen", "mainmenu"}), Screens());
    EXPECT_FALSE(m_Manager->m_CreatePending);

    // A child: it and everything above it go, the title menu is asked for.
    m_Manager->ReplaceScene(replacement, m_Intro);
    EXPECT_EQ((Names{"replacement"}), Screens());
    EXPECT_EQ(0, m_Manager->m_MenuCount);
    EXPECT_STREQ("mainmenu", m_Manager->m_MenuName);
    EXPECT_EQ(m_Manager->m_TopFilter, m_Manager->getChildren().back());
}

namespace
{
class FailingMenu : public c_Menu
{
public:
    explicit FailingMenu(const char* name) : c_Menu(name) {}
    bool init(long, bool) override { return false; }
};
}

TEST_F(SceneFlowTest, AMenuWhoseSetUpFailsIsDeletedAtOnce)
{
    EXPECT_EQ(nullptr, CreateMenu<FailingMenu>("credits", 0, true));
    c_Menu* made = CreateMenu<c_Menu>("credits", 0, true);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(1u, made->getReferenceCount());  // in the pool until a parent holds it
}

TEST_F(SceneFlowTest, SwitchingToTheGameFromAGameEntersAFreshOne)
{
    ASSERT_TRUE(RunGame());
    // Past the first launch: no movement choice opens after the loading.
    g_UserData->m_FirstLaunch = 1;
    m_Manager->SwitchTo("game");
    Step(25);
    // The old game scene is gone with its switch; the fade ends on a new one,
    // which loads its stored world.
    ASSERT_NE(nullptr, g_Game);
    EXPECT_EQ(g_Game, m_Manager->m_CurrentScene);
    Step(16);
    EXPECT_TRUE(Shown("game"));
    EXPECT_EQ((Names{"introscreen", "game"}), Screens());
}
