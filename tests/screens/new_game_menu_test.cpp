/*
 * Drives the new game screen with the scene manager and the save database: a test pushes the menu,
 * calls its methods directly, then reads back its fields, labels and button images, the shell's
 * world options and the rows written to the save file. The shell, the account and the save file
 * are shared between the menu and the test. Opening the menu resets the shell's options, so a
 * value meant to survive is set after Open, and a value meant to be overwritten is set before it.
 */
#include <string>

#include "app/localization.h"
#include "records/user_data.h"
#include "save_file.h"
#include "screens/custom_game_menu.h"
#include "screens/new_game_menu.h"
#include "screens_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

namespace
{
// The button must exist, because the result of the lookup is dereferenced directly; the same holds
// for Label.
const char* Image(c_Interface* menu, const char* button) { return menu->FindButton(button)->m_ResourceName; }

std::string Label(c_Interface* menu, const char* label) { return menu->FindLabel(label)->getString(); }

// Answers the Java memory query with a fixed number. The value is captured by copy, since the
// handler runs long after this function has returned.
void TotalRam(int answer)
{
    eng::JavaBridge::registerStaticMethod("com/vantorel/hollowmere/memory/memory", "GetTotalRam", "()I",
                                          [answer](const eng::JavaArgs&) { return eng::JavaValue::Int(answer); });
}
}

class NewGameMenuTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Boot(1280, 720);
        m_SceneManager.init();
        // Language 0 fixes the name limits to 3 to 35 bytes unless a test picks another language.
        g_UserData->m_Language = 0;
    }

    c_NewGameMenu* Open() { return Push<c_NewGameMenu>("menunewgame"); }
};

TEST_F(NewGameMenuTest, OpeningResetsTheOptionsAndNamesTheNextGame)
{
    // These three values differ from the defaults, so the checks after Open prove a reset and not
    // untouched state.
    m_Shell->SetMonsterLevel(6);
    m_Shell->SetHardcore(1);
    m_Shell->SetRandomArea(0);
    c_NewGameMenu* menu = Open();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(1, menu->m_WorldSize);
    EXPECT_EQ(2, menu->m_WorldType);
    EXPECT_EQ(0, menu->m_Difficulty);
    EXPECT_FALSE(menu->m_GameCreated);
    EXPECT_EQ(1, m_Shell->GetMonsterLevel());
    EXPECT_FALSE(m_Shell->GetHardcore());
    EXPECT_TRUE(m_Shell->GetRandomArea());
    EXPECT_EQ(3, m_Shell->GetMountainLevel());
    // A fresh file: no Games table yet.
    EXPECT_EQ("Game 1", Label(menu, "menu_GameNameResult"));
    // The halves of the 1280 x 720 view, 640 and 360, are the centre the backgrounds are placed
    // from.
    EXPECT_FLOAT_EQ(640.0f - 512.0f, menu->FindButton("background_left")->getPositionX());
    EXPECT_FLOAT_EQ(360.0f - 30.0f, menu->FindButton("background_right")->getPositionY());

    // The names hold no digits, so the 4 can come only from the three rows plus one.
    ASSERT_TRUE(save_file::Exec(std::string(SaveSchema::k_CreateGames) +
                                "INSERT INTO Games (id,name) VALUES ('a','A'),('b','B'),('c','C');"));
    EXPECT_EQ(4, c_NewGameMenu::NextGameNumber());
    ASSERT_TRUE(save_file::Exec("DROP TABLE Games; CREATE TABLE Games (id TEXT);"));
    EXPECT_EQ(1, c_NewGameMenu::NextGameNumber()) << "a table without names counts as none";
}

TEST_F(NewGameMenuTest, TheDeviceDecidesTheLargeWorldAndReportsLowStorage)
{
    // The first two rows sit on either side of both limits: 1023 against 1024 for the large world,
    // 5242879 against 5242880 for the storage report. In the third row a free size of 0 is below
    // the limit and still sends no report.
    struct s_Case
    {
        int ram;
        long long free;
        bool large;
        int lowMemory;
    } cases[] = {{1023, 5242879, false, 1}, {1024, 5242880, true, 0}, {4096, 0, true, 0}};
    for (const s_Case& c : cases)
    {
        TotalRam(c.ram);
        FreeDiskSpace(c.free);
        // The expected counts are per case, 1 then 0 then 0, so this precedes each Open, which is
        // what sends the report.
        test_support::KeepRequestsLocal();
        c_NewGameMenu* menu = Open();
        EXPECT_EQ(c.large, Shown(menu, "Large_Check")) << c.ram;
        EXPECT_EQ(c.lowMemory, test_support::StatsSent("lowmemory")) << c.free;
        // Clears the screen so that the next case opens a new menu under the new memory and
        // storage answers.
        m_SceneManager.RemoveAllMenus();
        Frame();
    }
}

TEST_F(NewGameMenuTest, NamesAreCountedInBytesForTheAccountsLanguage)
{
    // Both sides of the limits are tried: 2 and 3 bytes at the low end, 35 and 36 at the high end
    // for language 0, 45 and 46 for language 9.
    struct s_Case
    {
        int language;
        std::string name;
        bool valid;
    } cases[] = {
        {0, "ab", false},          {0, "abc", true},          {0, std::string(35, 'x'), true},
        {0, std::string(36, 'x'), false}, {9, std::string(45, 'x'), true}, {9, std::string(46, 'x'), false},
        // Twelve characters of three bytes each: 36 bytes, too long in English.
        {0, "ééééééééééééééééää", false},
    };
    c_NewGameMenu* menu = Open();
    for (const s_Case& c : cases)
    {
        // The language changes while the menu is already open, so ValidateName has to read it at
        // the time of the call.
        g_UserData->m_Language = c.language;
        menu->FindLabel("menu_GameNameResult")->setString(c.name);
        EXPECT_EQ(c.valid, menu->ValidateName()) << c.language << " " << c.name.size();
    }
}

TEST_F(NewGameMenuTest, MarkersFollowTheChoicesAndDifficultySetsTheMonsters)
{
    c_NewGameMenu* menu = Open();
    menu->ChangeWorldSize(0);
    EXPECT_STREQ("map_small", Image(menu, "Small_Check"));
    EXPECT_STREQ("map_medium_off", Image(menu, "Medium_Check"));
    // The type is stored as given, even when no marker matches it.
    menu->ChangeGameType(7);
    EXPECT_EQ(7, menu->m_WorldType);
    EXPECT_STREQ("screenshot_mixed_off", Image(menu, "Mix_Check")) << "a value outside the choices selects none";
    // Picking a difficulty must also switch hardcore off, and the monster level follows the
    // choice: 2 gives 5, and 0 gives 1.
    m_Shell->SetHardcore(1);
    menu->ChangeGameDifficulty(2);
    EXPECT_STREQ("difficulty3", Image(menu, "Challenge_Check"));
    EXPECT_EQ(5, m_Shell->GetMonsterLevel());
    EXPECT_FALSE(m_Shell->GetHardcore());
    menu->ChangeGameDifficulty(0);
    EXPECT_EQ(1, m_Shell->GetMonsterLevel());
    // The custom screen's hardcore shows on the difficulty markers.
    m_Shell->SetHardcore(1);
    // The shell was changed behind the menu's back, so the markers catch up in update. Hardcore
    // wins over the chosen difficulty 0: Normal goes off and the Challenge button shows a fourth
    // image.
    menu->update(1.0f / 60.0f);
    EXPECT_STREQ("difficulty1_off", Image(menu, "Normal_Check"));
    EXPECT_STREQ("difficulty4", Image(menu, "Challenge_Check"));
}

TEST_F(NewGameMenuTest, AcceptingMakesOneGameThenTheIntroOrTheGame)
{
    c_NewGameMenu* menu = Open();
    // Two bytes are one short of the minimum, so Accept stops at the name check and writes its
    // explanation.
    menu->FindLabel("menu_GameNameResult")->setString("ab");
    menu->Accept();
    EXPECT_FALSE(menu->m_GameCreated);
    EXPECT_EQ(LocalizedText("code_27"), Label(menu, "Explanation"));
    // The schema is asked, not the table, because Games must not exist yet at this point.
    EXPECT_EQ(0, save_file::Number("SELECT count(*) FROM sqlite_master WHERE name='Games'"));

    menu->FindLabel("menu_GameNameResult")->setString("My world");
    menu->Accept();
    // The second Accept must find m_GameCreated set and add no second row.
    menu->Accept();
    EXPECT_TRUE(menu->m_GameCreated);
    EXPECT_EQ(1, save_file::Number("SELECT count(*) FROM Games"));
    EXPECT_EQ("My world", save_file::Text("SELECT name FROM Games"));
    EXPECT_EQ("intro", Requested()) << "the account's first game starts with the intro";

    m_SceneManager.RemoveAllMenus();
    Frame();
    g_UserData->m_IntroCompleted = true;
    menu = Open();
    // No name is typed here: opening has already filled in the next one, which with one saved game
    // is number 2.
    menu->Accept();
    EXPECT_EQ(2, save_file::Number("SELECT count(*) FROM Games"));
    EXPECT_TRUE(m_SceneManager.m_Fading) << "the game is entered at once";
    EXPECT_EQ("", Requested());
}

TEST_F(NewGameMenuTest, AFailedCreationLeavesTheScreenReadyToTryAgain)
{
    // A Players table with the wrong columns makes the creation fail partway.
    ASSERT_TRUE(save_file::Exec("CREATE TABLE 'Players' ('other' TEXT);"));
    c_NewGameMenu* menu = Open();
    menu->Accept();
    // Had the flag stayed set, a later Accept would be ignored.
    EXPECT_FALSE(menu->m_GameCreated);
    EXPECT_EQ("popupwarningunabletosave", Requested());
    EXPECT_FALSE(m_SceneManager.m_Fading);
}

TEST_F(NewGameMenuTest, TheCustomScreensAcceptCreatesTheGameWithItsOptions)
{
    c_NewGameMenu* newGame = Open();
    // The size is chosen on the lower menu and must reach the saved row as MapSize 0, although
    // Accept is pressed on the custom screen.
    newGame->ChangeWorldSize(0);
    c_CustomGameMenu* custom = Push<c_CustomGameMenu>("menucustommap", 0, true);
    ASSERT_NE(nullptr, custom);
    // Opening left the mountains at 3, so one step gives the 4 checked below.
    custom->AddMountains(1);
    custom->SetForceSnow();
    custom->Accept();
    EXPECT_TRUE(newGame->m_GameCreated);
    EXPECT_EQ(4, m_Shell->GetMountainLevel());
    EXPECT_TRUE(m_Shell->GetForceSnow());
    EXPECT_FALSE(m_Shell->GetRandomArea());
    EXPECT_EQ(0, save_file::Number("SELECT MapSize FROM Games"));
    // The custom screen leaves the scene manager on the next frame, not inside Accept.
    Frame();
    EXPECT_EQ(nullptr, m_SceneManager.Find("menucustommap"));
}
