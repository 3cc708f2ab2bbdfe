/*
 * Drives a c_IntroScreen on a booted shell and checks what its two steps leave behind. First
 * init() copies version texts from the scene file into the shell. Then SetActive(true) settles the
 * language, requests the title menu and starts the ambient music. The device language and replaced
 * package files are set before Boot.
 */
#include "screens/intro_screen.h"

#include "app/localization.h"
#include "screens_fixture.h"

namespace
{
c_IntroScreen* NewIntro()
{
    c_IntroScreen* intro = new c_IntroScreen("introscreen");
    intro->autorelease();
    return intro;
}
}

using IntroScreenTest = ScreensTest;

TEST_F(IntroScreenTest, InitCopiesTheThreeVersionTextsOfItsSceneFile)
{
    Boot(1280, 720);
    c_IntroScreen* intro = NewIntro();
    // Read before init(), so that the 1.4.2 below can have come only from init().
    EXPECT_STREQ("0.0.0", m_Shell->m_Version);
    ASSERT_TRUE(intro->init());
    EXPECT_EQ("introscreen", intro->getName());
    EXPECT_STREQ("1.4.2", m_Shell->m_Version);
    EXPECT_STREQ("1.4.0", m_Shell->m_MinOnlineVersion);
    EXPECT_STREQ("1.4.2", m_Shell->m_LastReleaseNoteVersion);
    EXPECT_NE(nullptr, g_Resources->FindResourceByName("music_13")) << "its resources are registered";
    EXPECT_FALSE(intro->m_Active);
}

TEST_F(IntroScreenTest, ElementsWithoutAValueLeaveTheirFieldAndLongTextsAreCut)
{
    std::string longText(150, '7');
    // The first version element has no value and the second one has, while the element for the
    // online version is absent. An absent element leaves its field as empty as it was.
    PackageWith("introscreen.data", "<root><version/><version value=\"9.9.9\"/>"
                                    "<LastReleaseNoteVersion value=\"" + longText + "\"/></root>");
    Boot(1280, 720);
    ASSERT_TRUE(NewIntro()->init());
    EXPECT_STREQ("0.0.0", m_Shell->m_Version) << "only the first element counts";
    EXPECT_STREQ("", m_Shell->m_MinOnlineVersion);
    EXPECT_EQ(std::string(99, '7'), m_Shell->m_LastReleaseNoteVersion);
}

TEST_F(IntroScreenTest, ActivationSettlesTheLanguageOpensTheTitleMenuAndPlaysItsMusic)
{
    eng::Device::setCurrentLanguage(2);
    Boot(1280, 720);
    c_IntroScreen* intro = NewIntro();
    ASSERT_TRUE(intro->init());
    // -1 stands for no choice yet; from there activation takes the device's 2.
    ASSERT_EQ(-1, g_UserData->m_Language);
    intro->SetActive(true);
    EXPECT_TRUE(intro->m_Active);
    EXPECT_EQ(2, g_UserData->m_Language);
    EXPECT_TRUE(Saved()) << "the chosen language is saved before the texts load";
    EXPECT_STREQ("Jouer", g_Localization->GetString("Play"));
    EXPECT_EQ("mainmenu", Requested());
    EXPECT_EQ(0, m_SceneManager.m_MenuValue);
    EXPECT_TRUE(m_SceneManager.m_MenuFlag);
    EXPECT_FALSE(m_SceneManager.m_KeepPrevious);
    EXPECT_STREQ("music_13", g_Sound->m_CurrentAmbient);
    EXPECT_EQ(80, g_Sound->m_AmbientVolume);
}

TEST_F(IntroScreenTest, AChosenLanguageIsKeptAndDeactivationOpensNothing)
{
    eng::Device::setCurrentLanguage(2);
    Boot(1280, 720);
    c_IntroScreen* intro = NewIntro();
    ASSERT_TRUE(intro->init());
    // 0 is a real choice, English, so it must not be taken for "unset" and replaced by the
    // device's 2.
    g_UserData->m_Language = 0;
    intro->SetActive(false);
    EXPECT_EQ("", Requested());
    intro->SetActive(true);
    EXPECT_EQ(0, g_UserData->m_Language);
    EXPECT_FALSE(Saved());
    EXPECT_STREQ("Play", g_Localization->GetString("Play"));
}
