/*
 * Opens the title menu on a booted shell and checks its pictures, visible parts, positions and the
 * screens it requests. The account, the free disk space and the keyboard answer are prepared
 * before the menu opens, since most checks read the result straight after init(). Where a position
 * depends on the scene file, the same file is also opened as a plain c_Interface and the two are
 * compared. Tests that loop over whole boots call TearDown and SetUp themselves between passes.
 */
#include "screens/main_menu.h"

#include "app/localization.h"
#include "screens_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

class MainMenuTest : public ScreensTest
{
protected:
    // A title menu as the registry makes it, on the running shell.
    c_MainMenu* Open()
    {
        c_MainMenu* menu = new c_MainMenu("mainmenu");
        menu->autorelease();
        m_Shell->addChild(menu);
        menu->init(0, true);
        return menu;
    }

    // The same scene file built as a plain screen: where the file puts things.
    c_Interface* Plain()
    {
        // The base class adds none of the menu's own moves, so the difference between the two
        // screens is what c_MainMenu shifted.
        c_Interface* plain = new c_Interface("mainmenu");
        plain->autorelease();
        m_Shell->addChild(plain);
        plain->init(0, true);
        return plain;
    }
};

TEST_F(MainMenuTest, TitlePictureByLanguage)
{
    // Codes without a picture of their own, here 0, 6, 10, 12 and 17, share "title" with the
    // out-of-range -1 and 99.
    struct s_Case
    {
        int language;
        const char* image;
    } cases[] = {
        {0, "title"},          {1, "title_chinese"}, {2, "title_french"},     {3, "title_italian"},
        {4, "title_german"},   {5, "title_spanish"}, {6, "title"},            {7, "title_russian"},
        {8, "title_korean"},   {9, "title_japanese"}, {10, "title"},          {11, "title_portuguese"},
        {12, "title"},         {14, "title_polish"}, {15, "title_turkish"},   {17, "title"},
        {20, "title_thai"},    {21, "title_indonesian"}, {-1, "title"},       {99, "title"},
    };
    for (const s_Case& c : cases)
        EXPECT_STREQ(c.image, c_MainMenu::TitleImage(c.language)) << c.language;

    Boot(1280, 720);
    // Set before Open(), because the button is checked without an update in between.
    g_UserData->m_Language = 2;
    c_MainMenu* menu = Open();
    EXPECT_STREQ("title_french", menu->FindButton("Title")->m_ResourceName);
}

TEST_F(MainMenuTest, FirstStartShowsPlayAndACharacterShowsContinueFromTheNextFrame)
{
    Boot(1280, 720);
    c_MainMenu* menu = Open();
    EXPECT_TRUE(Shown(menu, "play_background"));
    EXPECT_FALSE(Shown(menu, "continue_background"));
    // 360 is half of the 720 units of height; the label lies 20 from that middle.
    EXPECT_FLOAT_EQ(360.0f + 20.0f, menu->FindLabel("menu_play")->getPositionY());
    for (const char* hidden : {"multiplayer", "iconegame1", "menuitemyes", "menufacebooklikeMainMenu",
                               "menuinstagramMainMenu", "discord", "textTryGame1", "exit"})
        EXPECT_FALSE(Shown(menu, hidden)) << hidden;
    EXPECT_EQ(std::string("Version: ") + g_Hollowmere->m_Version, menu->FindLabel("game_version")->getString());

    // The character appears while the menu is already open, so init() cannot have seen it; one
    // update has to swap the two backgrounds.
    g_UserData->m_Sexe = 2;
    menu->update(1.0f / 60.0f);
    EXPECT_FALSE(Shown(menu, "play_background"));
    EXPECT_TRUE(Shown(menu, "continue_background"));
    for (const char* hidden : {"iconegame1", "discord", "textTryGame1"})
        EXPECT_FALSE(Shown(menu, hidden)) << hidden;
}

TEST_F(MainMenuTest, AnExistingCharacterGetsThePlayTextAndContinue)
{
    Boot(1280, 720);
    g_UserData->m_Sexe = 1;
    c_MainMenu* menu = Open();
    EXPECT_FALSE(Shown(menu, "play_background"));
    EXPECT_TRUE(Shown(menu, "continue_background"));
    EXPECT_EQ(g_Localization->GetString("Play"), menu->FindLabel("menu_play")->getString());
}

TEST_F(MainMenuTest, UnreadReleaseNotesOpenOverTheMenu)
{
    Boot(1280, 720);
    // The version text becomes a number that can be compared, so newest - 1 below stands for a
    // reader who is one step behind.
    int newest = Hollowmere::GetVersionInt(m_Shell->m_LastReleaseNoteVersion);
    g_UserData->m_LastReadReleaseNoteVersion = newest;
    Open();
    EXPECT_EQ("", Requested());
    g_UserData->m_LastReadReleaseNoteVersion = newest - 1;
    Open();
    EXPECT_EQ("releasenotes", Requested());
    EXPECT_EQ(1, m_SceneManager.m_MenuValue);
    EXPECT_TRUE(m_SceneManager.m_MenuFlag);
    EXPECT_TRUE(m_SceneManager.m_KeepPrevious);
}

TEST_F(MainMenuTest, StorageShortOfFiveMegabytesIsReported)
{
    // The limit is 5 * 1024 * 1024 = 5242880 bytes: one byte less warns, the exact value does not.
    // Zero and negative values give no warning either, although they are below the limit.
    struct s_Case
    {
        long long free;
        bool warned;
    } cases[] = {{5242879, true}, {5242880, false}, {1, true}, {0, false}, {-5, false}};
    for (const s_Case& c : cases)
    {
        Boot(1280, 720);
        test_support::KeepRequestsLocal();
        m_SceneManager.m_CreatePending = false;
        // With the notes marked as read the menu does not request "releasenotes", which would hide
        // whether the disk warning was requested.
        g_UserData->m_LastReadReleaseNoteVersion = Hollowmere::GetVersionInt(m_Shell->m_LastReleaseNoteVersion);
        FreeDiskSpace(c.free);
        Open();
        EXPECT_EQ(c.warned ? "popuplowdiskspace" : "", Requested()) << c.free;
        EXPECT_EQ(c.warned ? 1 : 0, test_support::StatsSent("lowmemory")) << c.free;
        // The next pass boots again and needs a fresh fixture. The last SetUp is paired with the
        // TearDown that the test framework runs after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(MainMenuTest, TallScreensSpreadTheTitleAndTheSettings)
{
    // 1320 is 40 more than 1280: the title and its background move by -40 and the settings label
    // by 120, three times as much. At 1280 nothing moves from the file's places.
    struct s_Case
    {
        int height;
        float titleShift;
        float settingShift;
    } cases[] = {{1320, -40.0f, 120.0f}, {1280, 0.0f, 0.0f}};
    for (const s_Case& c : cases)
    {
        Boot(2400, c.height);
        ASSERT_EQ(2, g_GlobalScalingInterface);
        c_Interface* plain = Plain();
        c_MainMenu* menu = Open();
        EXPECT_FLOAT_EQ(plain->FindButton("Title")->getPositionY() + c.titleShift,
                        menu->FindButton("Title")->getPositionY())
            << c.height;
        EXPECT_FLOAT_EQ(plain->FindButton("background2")->getPositionY() + c.titleShift,
                        menu->FindButton("background2")->getPositionY())
            << c.height;
        EXPECT_FLOAT_EQ(plain->FindLabel("menu_setting")->getPositionY() + c.settingShift,
                        menu->FindLabel("menu_setting")->getPositionY())
            << c.height;
        // Half of the 2400 width is 1200, and each side piece lies 1024 from there at both
        // heights.
        EXPECT_FLOAT_EQ(1200.0f - 1024.0f, menu->FindButton("background_left")->getPositionX());
        EXPECT_FLOAT_EQ(1200.0f + 1024.0f, menu->FindButton("background_right")->getPositionX());
        TearDown();
        SetUp();
    }
}

TEST_F(MainMenuTest, AKeyboardRaisesTheSideDecorAndKeepsTheExitButton)
{
    // Registered before Boot, as the shell already holds the answer right after it. "()Z" is the
    // JNI signature of a method that takes nothing and returns a boolean.
    eng::JavaBridge::registerStaticMethod("com/vantorel/hollowmere/DeviceInfo/deviceinfo", "HasKeyboard", "()Z",
                                          [](const eng::JavaArgs&) { return eng::JavaValue::Boolean(true); });
    Boot(1280, 720);
    ASSERT_TRUE(m_Shell->m_HasKeyboard);
    c_MainMenu* menu = Open();
    // The first-start test, which registers no keyboard, finds this button hidden.
    EXPECT_TRUE(Shown(menu, "exit"));
    EXPECT_FLOAT_EQ(360.0f - 30.0f, menu->FindButton("background_left")->getPositionY());
    EXPECT_FLOAT_EQ(360.0f - 30.0f, menu->FindButton("background_right")->getPositionY());
}
