/*
 * Exercises the tutorial system from file to popup. A test writes a small definition file, the
 * shell parses it into a list indexed by id, and CheckForTutorial walks that list until one
 * definition reports itself ready for an event. The outcome is then read from the scene manager's
 * pending menu request, since no popup is built here. Readiness depends on the global account,
 * player and game, which the two fixtures point at their own members and clear again afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/tutorial_list.h"
#include "engine/file_utils.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "inventory/backpack.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "support/game_fixture.h"
#include "support/harness.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
// A shell on a package that holds only the tutorial file a test writes, on a
// 1920 x 1080 screen at interface scale 2.
class TutorialTest : public ::testing::Test
{
protected:
    // The interface scale has to be set before a file is loaded, because the highlight corners are
    // stored as finished pixels. The account supplies the flags for tutorials already read, and
    // the scene manager receives the menu requests.
    void SetUp() override
    {
        m_Package = test_support::FreshWritableFolder("tutorial-package");
        test_support::s_HeadlessOptions options;
        options.packageRoot = m_Package;
        options.width = 1920;
        options.height = 1080;
        m_Engine.reset(new test_support::Headless("tutorial", options));
        ASSERT_TRUE(m_Engine->booted());
        eng::FileUtils::getInstance()->setPackageRoot(m_Package);
        g_GlobalScalingInterface = 2;
        ASSERT_TRUE(m_Shell.init());
        g_UserData = &m_Account;
        m_Account.Init();
        g_SceneManager = &m_SceneManager;
    }

    // The account and the scene manager are members of the fixture, so the globals must let go of
    // them before it is destroyed. The scale returns to 1 for the tests that follow.
    void TearDown() override
    {
        g_UserData = nullptr;
        g_SceneManager = nullptr;
        g_GlobalScalingInterface = 1;
    }

    // Puts the given elements into the expected root and group, then parses at once, so the list
    // can be inspected as soon as this returns.
    void Load(const std::string& tutorials)
    {
        WriteFile("<root><tutorials>" + tutorials + "</tutorials></root>");
        m_Shell.LoadTutorials();
    }

    void WriteFile(const std::string& text)
    {
        std::string folder = m_Package + "kvol_scenes/";
        std::filesystem::create_directories(folder);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before LoadTutorials opens the file.
        std::ofstream(folder + "tutorial.data") << text;
    }

    // Copies the pointers into a vector so that tests can index by position. The definitions
    // themselves are not copied, and a null entry for an unused id stays in its place.
    std::vector<c_TutorialList*> List() { return {m_Shell.m_TutorialList.begin(), m_Shell.m_TutorialList.end()}; }

    std::string m_Package;
    std::unique_ptr<test_support::Headless> m_Engine;
    Hollowmere m_Shell;
    c_UserData m_Account;
    c_SceneManager m_SceneManager;
};

// Builds one definition whose text key is derived from its id, such as key2 for id 2. An empty
// trigger leaves the trigger element out altogether, which is different from a trigger without a
// name: the first loads with kind 0, the second is refused.
std::string Definition(int id, const std::string& trigger = "", const std::string& attributes = "")
{
    std::string text = "<tutorial id=\"" + std::to_string(id) + "\" " + attributes + "><text value=\"key" +
                       std::to_string(id) + "\"/>";
    if (!trigger.empty())
        text += "<trigger " + trigger + "/>";
    return text + "</tutorial>";
}
}

TEST_F(TutorialTest, DefinitionsKeepTheirFieldsInFileOrder)
{
    // The second definition has neither attributes nor a trigger and shows the defaults. The third
    // uses another element name and a trigger word in mixed case, so it loads but gets kind 0
    // instead of 2.
    Load(Definition(0, "name=\"firstpickup\" value=\"50\" value2=\"7\" valuetext=\"Zone3\"",
                    "Next=\"1\" posY=\"12\" noflash=\"True\" SlowOutput=\"true\"") +
         Definition(1) + "<other id=\"2\"><text value=\"key2\"/><trigger name=\"FirstPickup\"/></other>");
    std::vector<c_TutorialList*> list = List();
    ASSERT_EQ(3u, list.size());

    EXPECT_EQ(0, list[0]->m_ID);
    EXPECT_EQ(1, list[0]->m_Next);
    EXPECT_EQ(12, list[0]->m_PosY);
    EXPECT_FALSE(list[0]->m_NoFlash);  // only the exact "true" counts
    EXPECT_TRUE(list[0]->m_SlowOutput);
    EXPECT_STREQ("key0", list[0]->m_TextKey);
    EXPECT_EQ(2, list[0]->m_TriggerType);
    EXPECT_EQ(50, list[0]->m_Value);
    EXPECT_EQ(7, list[0]->m_Value2);
    EXPECT_STREQ("Zone3", list[0]->m_ValueText);
    EXPECT_FALSE(list[0]->m_HasCorners);

    // No attributes but the id, no trigger.
    EXPECT_EQ(0, list[1]->m_Next);
    EXPECT_EQ(0, list[1]->m_PosY);
    EXPECT_FALSE(list[1]->m_SlowOutput);
    EXPECT_EQ(0, list[1]->m_TriggerType);

    // Any element after the first "tutorial" counts; the word's case matters.
    EXPECT_EQ(2, list[2]->m_ID);
    EXPECT_EQ(0, list[2]->m_TriggerType);
}

TEST_F(TutorialTest, TriggerWordsAndLaterGroupsOfDefinitions)
{
    // The numbers are the event kinds that callers pass to CheckForTutorial, so a word must keep
    // its number. Matching is exact: one trailing blank already gives 0, as does a null word.
    EXPECT_EQ(1, c_TutorialList::TriggerKind("gamestart"));
    EXPECT_EQ(20, c_TutorialList::TriggerKind("hungerlevellow"));
    EXPECT_EQ(31, c_TutorialList::TriggerKind("firstplacedocoration"));
    EXPECT_EQ(37, c_TutorialList::TriggerKind("firstlesson"));
    EXPECT_EQ(0, c_TutorialList::TriggerKind("firstlesson "));
    EXPECT_EQ(0, c_TutorialList::TriggerKind(nullptr));

    // The elements before the tutorials group are passed over, and the group that follows it is
    // read as well. One definition from each makes two.
    WriteFile("<root><intro/><tutorials>" + Definition(0) + "</tutorials><more>" + Definition(1) +
              "</more></root>");
    m_Shell.LoadTutorials();
    EXPECT_EQ(2u, m_Shell.m_TutorialList.size());
}

// Offsets are measured from the chosen edge, doubled by the scale, and kept as left, top, right,
// bottom. In the second case right gives 1920 - 100 * 2 = 1720 and 1920 - 20 * 2 = 1880. Without
// an edge, or with middle, the rectangle starts from the screen centre and is moved back by half
// its size: 0 to 100 gives 960 + 0 - 100 = 860 and 960 + 200 - 100 = 1060.
TEST_F(TutorialTest, HighlightRectanglesBecomeScreenPixels)
{
    struct s_Case
    {
        const char* attributes;
        // In the last case the width 5 is halved to 2 before scaling, so the left side is 960 - 10
        // - 4 = 946 and the right side 960 - 4 = 956.
        int corner[4];
    } cases[] = {
        {"topleftX=\"0\" bottomrightX=\"100\" posxrelative=\"middle\" topleftY=\"10\" bottomrightY=\"60\" "
         "posyrelative=\"top\"",
         {860, 20, 1060, 120}},
        {"topleftX=\"100\" bottomrightX=\"20\" posxrelative=\"right\" topleftY=\"100\" bottomrightY=\"50\" "
         "posyrelative=\"bottom\"",
         {1720, 880, 1880, 980}},
        {"topleftX=\"10\" bottomrightX=\"30\" posxrelative=\"left\" topleftY=\"-20\" bottomrightY=\"20\"",
         {20, 460, 60, 540}},
        // Odd widths halve toward zero.
        {"topleftX=\"-5\" bottomrightX=\"0\" posxrelative=\"\" topleftY=\"0\" bottomrightY=\"3\" posyrelative=\"\"",
         {946, 538, 956, 544}},
    };
    std::string file;
    int id = 0;
    for (const s_Case& c : cases)
        file += Definition(id++, "", c.attributes);
    Load(file);
    std::vector<c_TutorialList*> list = List();
    ASSERT_EQ(4u, list.size());
    for (size_t i = 0; i < list.size(); i++)
    {
        ASSERT_TRUE(list[i]->m_HasCorners) << i;
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(cases[i].corner[k], list[i]->m_Corner[k]) << "case " << i << " corner " << k;
    }
}

// A definition's position in the list must equal its id, whatever the order in the file. Refusing
// one entry must not disturb the others, so the bad ones are mixed in between good ones here.
TEST_F(TutorialTest, ADefinitionThatCannotBeFoundByItsIdIsRefusedAlone)
{
    std::string longText(300, 'x');
    // Four attempts at id 2 fail first: no text element, a text without a value, a trigger without
    // a name, and a value text of 300 characters. The one with 299 is accepted. The ids -1 and 250
    // and the missing id are refused too, which leaves 0 to 5.
    Load(Definition(0) + Definition(5) + Definition(1) + "<tutorial id=\"2\"/>" +
         "<tutorial id=\"2\"><text/></tutorial>" + Definition(2, "value=\"4\"") +
         Definition(2, "name=\"enterzone\" valuetext=\"" + longText + "\"") +
         Definition(2, "name=\"enterzone\" valuetext=\"" + longText.substr(1) + "\"") + Definition(-1) +
         Definition(250) + "<tutorial><text value=\"key\"/></tutorial>" + Definition(3, "name=\"Talk\"") +
         Definition(5, "name=\"talk\"") + Definition(4));
    std::vector<c_TutorialList*> list = List();
    ASSERT_EQ(6u, list.size());
    for (int i = 0; i < 6; i++)
    {
        ASSERT_NE(nullptr, list[i]) << i;
        EXPECT_EQ(i, list[i]->m_ID);
    }
    EXPECT_EQ(299u, std::string(list[2]->m_ValueText).size());
    EXPECT_EQ(0, list[5]->m_TriggerType) << "the first of two with one id stays";
}

TEST_F(TutorialTest, AGapInTheIdsIsNoDefinition)
{
    // Id 1 has no text and is refused, but id 2 still needs position 2, so position 1 is filled
    // with null.
    Load(Definition(0, "name=\"talk\" value=\"9\"") + "<tutorial id=\"1\"/>" +
         Definition(2, "name=\"talk\" value=\"9\""));
    std::vector<c_TutorialList*> list = List();
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(nullptr, list[1]);
    // With tutorial 0 already read, the search has to step over the null entry to reach tutorial
    // 2.
    m_Account.m_TutorialsRead[0] = true;
    EXPECT_TRUE(m_Shell.CheckForTutorial(9, 9, 0, nullptr));
    EXPECT_EQ(2, m_SceneManager.m_MenuValue);
}

// Ids 0 to 249 are accepted, so the last two of these 252 are dropped and the list ends at id 249.
TEST_F(TutorialTest, AtMostTwoHundredAndFiftyDefinitions)
{
    std::string file;
    for (int id = 0; id < 252; id++)
        file += Definition(id);
    Load(file);
    ASSERT_EQ(250u, m_Shell.m_TutorialList.size());
    EXPECT_EQ(249, m_Shell.m_TutorialList.back()->m_ID);
}

TEST_F(TutorialTest, BrokenFilesLeaveTheListEmpty)
{
    // In turn: an empty file, a wrong root, a root without the tutorials group, and elements that
    // are never closed.
    const char* files[] = {"", "<notroot/>", "<root><other/></root>", "<root><tutorials>"};
    for (const char* text : files)
    {
        WriteFile(text);
        m_Shell.LoadTutorials();
        EXPECT_TRUE(m_Shell.m_TutorialList.empty()) << text;
    }
    // No file at all.
    eng::FileUtils::getInstance()->removeFile(m_Package + "kvol_scenes/tutorial.data");
    m_Shell.LoadTutorials();
    EXPECT_TRUE(m_Shell.m_TutorialList.empty());
}

TEST_F(TutorialTest, TheShippedDefinitionsAllLoad)
{
    // Replaces the test's own package with the real content, so this test fails when a shipped
    // definition is refused or an id is skipped.
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    m_Shell.LoadTutorials();
    ASSERT_GT(m_Shell.m_TutorialList.size(), 30u);
    int position = 0;
    for (c_TutorialList* tutorial : m_Shell.m_TutorialList)
    {
        // Comparing the id with the running position proves that the ids are consecutive from 0.
        EXPECT_EQ(position++, tutorial->m_ID);
        EXPECT_TRUE(tutorial->m_TextKey && *tutorial->m_TextKey);
        // A follow-up id at or above the list's size would point at no definition.
        EXPECT_TRUE(tutorial->m_Next == -1 || tutorial->m_Next < (int)m_Shell.m_TutorialList.size());
    }
}

namespace
{
// The definitions' conditions against a running game with a loaded player.
class TutorialReadyTest : public TutorialTest
{
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        g_GamePlayerData = &m_Player;
        m_Player.Init();
        // Each item suits one trigger: 60 with type 14 is for firsttimefood, 70 with type 35 for
        // firstcraftpotion, 80 with type 37 for firstlesson, and 90 can be placed for
        // firstequipplaceitem. Item 50 fits none of these and serves as the counterexample.
        m_Game.AddItem(50, 1, 10)->m_Type = 5;
        m_Game.AddItem(60, 1, 10)->m_Type = 14;
        m_Game.AddItem(70, 1, 10)->m_Type = 35;
        m_Game.AddItem(80, 1, 10)->m_Type = 37;
        m_Game.AddItem(90, 1, 10)->m_CanPlace = true;
        for (int type : {1, 2, 3, 4, 13, 18})
            g_Game->m_MapTemplates[type] = new c_MapTemplate(type, 1, false);
        // The type is made equal to the key, so the template id chosen through SetMapType is also
        // the map type a condition sees.
        for (auto& entry : g_Game->m_MapTemplates)
            entry.second->m_Type = entry.first;
        // The name is the same text that Only passes as the value text.
        g_Game->m_CurrentMap = new c_Map("Zone3");
    }

    void TearDown() override
    {
        g_GamePlayerData = nullptr;
        TutorialTest::TearDown();
    }

    // A definition of that trigger, alone.
    c_TutorialList& Only(const std::string& trigger)
    {
        // Destroys the definition from the previous call, so a reference returned earlier must not
        // be used after calling Only again.
        m_Definition.reset(new c_TutorialList());
        // Splits at the first blank: "firstpickup 50" becomes the word firstpickup and the value
        // 50. Without a blank the whole text is the word and the value is 0.
        std::string word = trigger.substr(0, trigger.find(' '));
        int value = trigger.find(' ') == std::string::npos ? 0 : std::stoi(trigger.substr(trigger.find(' ') + 1));
        // The id 3 is also the index of this definition's read flag in the account.
        m_Definition->init(3, -1, 0, false, false, "key", word.c_str(), value, 0, "Zone3");
        return *m_Definition;
    }

    void SetMapType(int type) { g_Game->m_CurrentMap->m_TemplateID = type; }

    test_support::c_GameFixture m_Game;
    c_GamePlayerData m_Player;
    std::unique_ptr<c_TutorialList> m_Definition;
};
}

TEST_F(TutorialReadyTest, ValuesAreComparedByKind)
{
    // The kind passed in must match the definition's own, so firstpickup 50 ignores kind 4 even
    // for item 50. After that the meaning of a depends on the kind: an item id for pickups and
    // crafting, or an amount as in toofar 3, which accepts 4 and rejects 2. Pickup 3000 fails
    // although both numbers agree, and the game set up here has no such item. The ids 71 and -1
    // also name no item and must simply give false.
    struct s_Case
    {
        const char* trigger;
        int kind;
        int a;
        int b;
        bool ready;
    } cases[] = {
        {"firstpickup 50", 2, 50, 0, true},    {"firstpickup 50", 2, 51, 0, false},
        {"firstpickup 3000", 2, 3000, 0, false}, {"firstpickup 50", 4, 50, 0, false},
        {"aftercreate 50", 4, 50, 0, true},    {"requireworkbench 3", 28, 2, 0, false},
        {"firsttime 600", 7, 600, 0, true},    {"firsttime 600", 7, 599, 0, false},
        {"toofar 3", 35, 4, 0, true},          {"toofar 3", 35, 2, 0, false},
        {"firsttimefood", 19, 60, 0, true},    {"firsttimefood", 19, 50, 0, false},
        {"firstcraftpotion", 32, 70, 0, true}, {"firstcraftpotion", 32, -1, 0, false},
        {"firstcraftpotion", 32, 71, 0, false}, {"firstlesson", 37, 80, 0, true},
        {"firstlesson", 37, 70, 0, false},     {"firstequipplaceitem", 36, 90, 0, true},
        {"firstequipplaceitem", 36, 50, 0, false}, {"firstdeath", 8, 0, 0, true},
        {"thirddeath", 10, 0, 0, false},       {"gamestart", 1, 0, 0, false},
        {"enterzone", 6, 0, 0, true},          {"outofitem 50", 14, 0, 0, true},
    };
    for (const s_Case& c : cases)
        EXPECT_EQ(c.ready, Only(c.trigger).IsReady(c.kind, c.a, c.b, nullptr)) << c.trigger << " a=" << c.a;
}

TEST_F(TutorialReadyTest, ConditionsOnThePlayerAndTheMap)
{
    c_TutorialList& hp = Only("hplow");
    // The threshold is 40 percent of the maximum: 39 of 100 fires and 40 does not. A maximum of 0
    // gives no ratio to judge, so the tutorial stays silent.
    m_Player.m_MaxHP = 100;
    m_Player.m_Hp = 39;
    EXPECT_TRUE(hp.IsReady(13, 0, 0, nullptr));
    m_Player.m_Hp = 40;
    EXPECT_FALSE(hp.IsReady(13, 0, 0, nullptr));
    m_Player.m_MaxHP = 0;
    EXPECT_FALSE(hp.IsReady(13, 0, 0, nullptr));

    c_TutorialList& hunger = Only("hungerlevellow");
    m_Player.m_MaxHP = 100;
    // The limit itself is excluded: 24.9 fires and 25 does not.
    m_Player.m_Hunger = 24.9;
    EXPECT_TRUE(hunger.IsReady(20, 0, 0, nullptr));
    m_Player.m_Hunger = 25;
    EXPECT_FALSE(hunger.IsReady(20, 0, 0, nullptr));

    c_TutorialList& full = Only("backpackfull");
    c_Chest* backpack = m_Player.GetBackpack();
    // The item, count and health arrays run in parallel and need one entry per slot of the bag
    // size. An item id of -1 marks a free slot.
    backpack->m_BagSize = 20;
    backpack->m_ItemID.assign(20, -1);
    backpack->m_Nb.assign(20, 0);
    backpack->m_HP.assign(20, 0);
    // The warning comes before the bag is really full: 16 of 20 used slots are not enough, while
    // the 17th triggers it with three still free.
    for (int slot = 0; slot < 16; slot++)
        backpack->m_ItemID[slot] = 50, backpack->m_Nb[slot] = 1;
    EXPECT_FALSE(full.IsReady(24, 0, 0, nullptr));
    backpack->m_ItemID[16] = 50, backpack->m_Nb[16] = 1;
    EXPECT_TRUE(full.IsReady(24, 0, 0, nullptr));
    // The backpack now holds item 50, so the trigger that was ready with an empty one no longer
    // is.
    EXPECT_FALSE(Only("outofitem 50").IsReady(14, 0, 0, nullptr));

    // Types 2, 3 and 18 count as houses and type 1 as a cave. Type 4 is neither, so both tutorials
    // stay quiet there.
    struct s_MapCase
    {
        int type;
        bool house;
        bool cave;
    } maps[] = {{1, false, true}, {2, true, false}, {3, true, false}, {4, false, false}, {18, true, false}};
    for (const s_MapCase& c : maps)
    {
        SetMapType(c.type);
        EXPECT_EQ(c.house, Only("firsttimehouse").IsReady(17, 0, 0, nullptr)) << c.type;
        EXPECT_EQ(c.cave, Only("firsttimecave").IsReady(18, 0, 0, nullptr)) << c.type;
    }
    SetMapType(13);
    // The second number decides here: 62 still fires and 63 does not.
    EXPECT_TRUE(Only("firstspike").IsReady(29, 5, 62, nullptr));
    EXPECT_FALSE(Only("firstspike").IsReady(29, 5, 63, nullptr));
}

TEST_F(TutorialReadyTest, ReadDefinitionsAndAMissingAccountNeverFire)
{
    c_TutorialList& death = Only("firstdeath");
    EXPECT_TRUE(death.IsReady(8, 0, 0, nullptr));
    // Index 3 is the id that Only assigns. Clearing the flag again below makes sure that the last
    // check fails because of the missing account and not because of this flag.
    m_Account.m_TutorialsRead[3] = true;
    EXPECT_FALSE(death.IsReady(8, 0, 0, nullptr));
    m_Account.m_TutorialsRead[3] = false;
    g_UserData = nullptr;
    EXPECT_FALSE(death.IsReady(8, 0, 0, nullptr));
}

TEST_F(TutorialTest, TheFirstReadyDefinitionOpensThePopup)
{
    // Two definitions share the firstseed trigger, to show that the lower id wins while it is
    // unread. Kind 30 belongs to none of the three, so no menu may be requested for it.
    Load(Definition(0, "name=\"firstdeath\"") + Definition(1, "name=\"firstseed\"") +
         Definition(2, "name=\"firstseed\""));
    EXPECT_FALSE(m_Shell.CheckForTutorial(30, 0, 0, nullptr));
    EXPECT_FALSE(m_SceneManager.m_CreatePending);

    EXPECT_TRUE(m_Shell.CheckForTutorial(16, 0, 0, nullptr));
    EXPECT_TRUE(m_SceneManager.m_CreatePending);
    EXPECT_STREQ("tutorial", m_SceneManager.m_MenuName);
    // The menu value carries the id of the tutorial to show.
    EXPECT_EQ(1, m_SceneManager.m_MenuValue);
    EXPECT_TRUE(m_SceneManager.m_MenuFlag);
    EXPECT_TRUE(m_SceneManager.m_KeepPrevious);
    EXPECT_STREQ("", m_SceneManager.m_SubMenuName);

    // The popup marks it read; then the next one of the kind fires.
    m_Account.m_TutorialsRead[1] = true;
    EXPECT_TRUE(m_Shell.CheckForTutorial(16, 0, 0, nullptr));
    EXPECT_EQ(2, m_SceneManager.m_MenuValue);
}

// These two kinds need the backpack on screen. While it is closed, CheckForTutorial closes the
// other menus and requests the backpack instead of the popup, yet still returns true. The tutorial
// is not marked read by this, so the same event can show it later.
TEST_F(TutorialReadyTest, PotionAndLessonTutorialsOpenTheBackpackFirst)
{
    Load(Definition(0, "name=\"firstcraftpotion\"") + Definition(1, "name=\"firstlesson\""));
    struct s_Case
    {
        int kind;
        int object;
        long tutorial;
    } cases[] = {{32, 70, 0}, {37, 80, 1}};
    for (const s_Case& c : cases)
    {
        // Nothing processes the request in this test, so the flag is cleared by hand to prove that
        // each case sets it anew.
        m_SceneManager.m_CloseAllPending = false;
        EXPECT_TRUE(m_Shell.CheckForTutorial(c.kind, c.object, 0, nullptr));
        EXPECT_TRUE(m_SceneManager.m_CloseAllPending) << c.kind;
        EXPECT_STREQ("equipment", m_SceneManager.m_MenuName);
        EXPECT_STREQ("backpack", m_SceneManager.m_SubMenuName);
        EXPECT_TRUE(m_SceneManager.m_KeepPrevious);
        EXPECT_EQ(0, m_SceneManager.m_MenuValue);
    }
    // Once the backpack is open, the same events show the popups over it.
    c_Backpack* backpack = CreateMenu<c_Backpack>("backpack", 0, true);
    // Being a child of the scene manager is what makes the backpack count as open.
    m_SceneManager.addChild(backpack);
    for (const s_Case& c : cases)
    {
        m_SceneManager.m_CloseAllPending = false;
        EXPECT_TRUE(m_Shell.CheckForTutorial(c.kind, c.object, 0, nullptr));
        EXPECT_FALSE(m_SceneManager.m_CloseAllPending) << c.kind;
        EXPECT_STREQ("tutorial", m_SceneManager.m_MenuName);
        EXPECT_EQ(c.tutorial, m_SceneManager.m_MenuValue);
    }
    m_SceneManager.removeChild(backpack);
}

TEST_F(TutorialReadyTest, TakingAPlaceableItemInHandOpensItsTutorialOnce)
{
    // SetCurrentItem raises the event by itself; this test never calls CheckForTutorial. The
    // unrelated first definition makes the expected id 1 instead of 0.
    Load(Definition(0, "name=\"firstdeath\"") + Definition(1, "name=\"firstequipplaceitem\""));
    m_Player.SetCurrentItem(50);  // not placeable
    EXPECT_FALSE(m_SceneManager.m_CreatePending);
    m_Player.SetCurrentItem(-1);
    EXPECT_FALSE(m_SceneManager.m_CreatePending);

    m_Player.SetCurrentItem(90);
    EXPECT_EQ(90, m_Player.m_CurrentItem);
    EXPECT_TRUE(m_SceneManager.m_CreatePending);
    EXPECT_STREQ("tutorial", m_SceneManager.m_MenuName);
    EXPECT_EQ(1, m_SceneManager.m_MenuValue);
    EXPECT_TRUE(m_SceneManager.m_MenuFlag);
    EXPECT_TRUE(m_SceneManager.m_KeepPrevious);

    // Clears the earlier request, so that a new one would be noticed once the tutorial has been
    // read.
    m_SceneManager.m_CreatePending = false;
    m_Account.m_TutorialsRead[1] = true;
    m_Player.SetCurrentItem(90);
    EXPECT_FALSE(m_SceneManager.m_CreatePending);
}
