// The book: the hub beside its right-hand pages (achievements, collections,
// bestiary) in the three screen classes, the claims and the marks.
#include <climits>
#include <memory>

#include "game/monster_list.h"
#include "inventory/inventory_layout.h"
#include "progression_fixture.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "screens/book_page.h"
#include "screens/menu_achievement.h"
#include "screens/menu_book.h"
#include "screens/menu_collection.h"
#include "screens/menu_monster.h"
#include "screens/menu_monster_detail.h"
#include "screens/screen_measures.h"

// Adds nothing to the progression fixture and only gives the tests their group name. Open with a
// third argument shows a page together with the hub, the pair most tests here need; Step runs
// frames.
class BookTest : public ProgressionTest
{
};

// The page stands right of the middle and the hub left of it, by shifts that depend on the layout.
// In the Large and Medium layouts the two are 432 units apart (216 + 216 and 236 + 196), in
// Compact 356 (219 + 137).
TEST_F(BookTest, TheTwoPagesMoveApartByTheScreenClass)
{
    struct s_Case
    {
        int width;
        int height;
        e_InventoryLayout layout;
        int pageShift;  // in units of s
        int hubShift;
        const char* background;
    };
    // The last two sizes sit on either side of a limit: 960 pixels of width still give Medium,
    // while 959 give Compact although that screen is the taller one.
    const s_Case cases[] = {
        {1280, 720, e_InventoryLayout::Large, 216, 216, "achievement_background"},
        {960, 540, e_InventoryLayout::Medium, 236, 196, "achievement_background_medium"},
        {959, 720, e_InventoryLayout::Compact, 219, 137, "achievement_background_small"},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Boot(c.width, c.height);
        Open("menuachievement", -1, "menubook");
        c_Interface* page = Screen("menuachievement");
        c_Interface* hub = Screen("menubook");
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, hub);
        // Read after Boot, as the scale and the middle belong to the screen size of the current
        // case.
        float s = screen_measures::Scale();
        float middle = screen_measures::HalfWidth();
        EXPECT_EQ(c.layout, InventoryLayout());
        // The scene centres both on the screen (odd widths on the half pixel).
        EXPECT_NEAR(middle + c.pageShift * s, XOf(page, "menu_Title"), 0.5f);
        EXPECT_NEAR(middle - c.hubShift * s, XOf(hub, "backpack_background"), 0.5f);
        EXPECT_EQ(c.background, ImageOf(page, "background"));
        // The page shown is the tab highlighted.
        EXPECT_EQ("button_achievement_selected", ImageOf(hub, "ButtonAchievement"));
    }
}

TEST_F(BookTest, TheHubHighlightsTheTabOfEachIndex)
{
    Open("menuachievement", -1, "menubook");
    c_MenuBook* hub = Menu<c_MenuBook>("menubook");
    ASSERT_NE(nullptr, hub);
    struct s_Case
    {
        int tab;
        const char* button;
        const char* image;
    };
    // Collections start at index 0 and the bestiary at 10, so Monster2 is 12. The indexes 8, 9 and
    // 13 belong to neither group and light the achievements tab.
    const s_Case cases[] = {{0, "Collection0", "equipment_case_selected"},
                            {7, "Collection7", "equipment_case_selected"},
                            {10, "Monster0", "equipment_case_selected"},
                            {12, "Monster2", "equipment_case_selected"},
                            {8, "ButtonAchievement", "button_achievement_selected"},
                            {9, "ButtonAchievement", "button_achievement_selected"},
                            {13, "ButtonAchievement", "button_achievement_selected"}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.tab);
        hub->SetCurrentSelectedItem(c.tab);
        EXPECT_EQ(c.image, ImageOf(hub, c.button));
        // The hub is kept from case to case, so a total of 1 also proves that the tab lit before
        // has been put out.
        int others = 0;
        for (const char* tab : {"ButtonAchievement", "Collection0", "Collection7", "Monster0", "Monster2"})
            others += ImageOf(hub, tab).find("selected") != std::string::npos;
        EXPECT_EQ(1, others);
    }
}

TEST_F(BookTest, AClaimPaysTheFirstStepAndComesBackAfterARestart)
{
    // 600 kills pass the first step of 500 but not the second of 1500, so exactly one claim is
    // open.
    g_GlobalStats->m_NbMonsterKilled = 600;
    g_UserData->m_Diamonds = 10;
    g_GlobalStats->CheckForCompletion();
    Open("menuachievement", -1, "menubook");
    c_Interface* page = Screen("menuachievement");
    ASSERT_TRUE(Visible(page, "Collect0"));
    EXPECT_EQ("600 / 500", TextOf(page, "Step0"));
    EXPECT_EQ("3", TextOf(page, "DiamondAmount0"));
    EXPECT_TRUE(Visible(Screen("menubook"), "AchievementExclamation"));
    // Empties the record of sounds, so the one found below must come from this tap.
    test_support::c_RunningGame::ClearSounds();
    ASSERT_TRUE(Tap("menuachievement", "Collect0"));
    EXPECT_TRUE(test_support::c_RunningGame::Played("sound_got_special_item"));
    // The reward shown beforehand was 3: 10 + 3 = 13.
    EXPECT_EQ(13, g_UserData->m_Diamonds);
    // The next step is shown, no longer reached; the hub's mark goes with it.
    EXPECT_FALSE(Visible(page, "Collect0"));
    EXPECT_EQ("600 / 1500", TextOf(page, "Step0"));
    EXPECT_EQ("5", TextOf(page, "DiamondAmount0"));
    EXPECT_FALSE(Visible(Screen("menubook"), "AchievementExclamation"));
    // A second tap claims nothing.
    Tap("menuachievement", "Collect0");
    EXPECT_EQ(13, g_UserData->m_Diamonds);

    c_GlobalStats stats;
    // The saved account is read into separate objects, so the checks below cannot be met by the
    // values still in memory. The pointer returned is owned here.
    std::unique_ptr<c_UserData> saved(test_support::c_RunningGame::SavedAccount(&stats));
    EXPECT_EQ(13, saved->m_Diamonds);
    // The first index is the row and the second the step: the first step of row 0 is stored as
    // claimed, the second is not.
    EXPECT_TRUE(stats.m_Collected[0][0]);
    EXPECT_FALSE(stats.m_Collected[0][1]);
}

TEST_F(BookTest, EachTapClaimsOneStepAndTheRowsShowTheirState)
{
    // 6000 kills reach three steps at once and stay under the fourth, 10000.
    g_GlobalStats->m_NbMonsterKilled = 6000;
    g_GlobalStats->m_NbWalkedTile = 10000;
    g_UserData->m_Diamonds = 0;
    Open("menuachievement", -1, "menubook");
    c_MenuAchievement* page = Menu<c_MenuAchievement>("menuachievement");
    ASSERT_NE(nullptr, page);
    // Three steps reached: three claims of 3, 5 and 10, then nothing.
    for (int expected : {3, 8, 18, 18})
    {
        page->MenuItemClick(0);
        EXPECT_EQ(expected, g_UserData->m_Diamonds);
    }
    EXPECT_EQ("achievement_3", ImageOf(page, "Rank0"));
    EXPECT_EQ("6000 / 10000", TextOf(page, "Step0"));
    // The walked tiles count in tenths.
    EXPECT_EQ("1000 / 1000", TextOf(page, "Step5"));
    EXPECT_EQ("BoxAchievement_collect", ImageOf(page, "Box5"));
    // The hardcore row: nothing to claim, then one step of 75.
    EXPECT_EQ("0 / 1", TextOf(page, "Step14"));
    EXPECT_FALSE(Visible(page, "Collect14"));
    // The button is hidden, but the handler is called directly and must itself refuse a step that
    // has not been reached.
    page->MenuItemClick(14);
    EXPECT_EQ(18, g_UserData->m_Diamonds);
    g_GlobalStats->m_NbHardcoreCompleted = 2;
    // The row is redrawn by hand, since changing the counter does not touch the texts already on
    // the page.
    page->DrawAchievements(14);
    EXPECT_EQ("2", TextOf(page, "Step14"));
    EXPECT_TRUE(Visible(page, "Collect14"));
    page->MenuItemClick(14);
    // 18 + 75 = 93.
    EXPECT_EQ(93, g_UserData->m_Diamonds);
    EXPECT_FALSE(Visible(page, "Diamond14"));
    // Nothing more is paid for the row just claimed, nor for 15 and -1, which lie just outside the
    // rows 0 to 14.
    page->MenuItemClick(14);
    page->MenuItemClick(15);
    page->MenuItemClick(-1);
    EXPECT_EQ(93, g_UserData->m_Diamonds);
    // A row claimed to its end shows the last medal and the bare counter.
    for (int step = 0; step < c_GlobalStats::k_NbSteps; step++)
        g_GlobalStats->m_Collected[1][step] = true;
    g_GlobalStats->m_NbRareMonsterKilled = 4000;
    // With its steps all claimed the row has no next goal, so the text is the counter alone and no
    // reward is shown.
    page->DrawAchievements(1);
    EXPECT_EQ("achievement_7", ImageOf(page, "Rank1"));
    EXPECT_EQ("4000", TextOf(page, "Step1"));
    EXPECT_FALSE(Visible(page, "DiamondAmount1"));
}

TEST_F(BookTest, TheDiamondFliesForOneSecondAndASumStopsAtTheLargestInt)
{
    g_GlobalStats->m_NbMonsterKilled = 600;
    // One below the limit, so a reward of 3 would overflow a plain int addition; the sum has to
    // stop at INT_MAX.
    g_UserData->m_Diamonds = INT_MAX - 1;
    Open("menuachievement", -1, "menubook");
    c_MenuAchievement* page = Menu<c_MenuAchievement>("menuachievement");
    ASSERT_NE(nullptr, page);
    page->MenuItemClick(0);
    EXPECT_EQ(INT_MAX, g_UserData->m_Diamonds);
    ASSERT_NE(nullptr, page->m_DiamondSprite);
    EXPECT_FLOAT_EQ(1.0f, page->m_DiamondTimer);
    // A single step, to look at the diamond while it is still in flight. The 60 steps further on
    // carry the timer past its one second, where it must rest at 0 and not below.
    Step(1);
    EXPECT_TRUE(page->m_DiamondSprite->isVisible());
    EXPECT_LT(page->m_DiamondSprite->getScale(), 4.0f * screen_measures::Scale());
    Step(60);
    EXPECT_FALSE(page->m_DiamondSprite->isVisible());
    EXPECT_FLOAT_EQ(0.0f, page->m_DiamondTimer);

    // Without the HUD's counter the flight ends at once.
    page->MenuItemClick(0);
    g_GlobalStats->m_NbMonsterKilled = 2000;
    page->MenuItemClick(0);
    // The HUD is taken away for a single step and put back from m_Hud, so only the update of the
    // flight has to cope with the null pointer.
    g_Game->m_Interface = nullptr;
    Step(1);
    g_Game->m_Interface = m_Hud;
    EXPECT_FALSE(page->m_DiamondSprite->isVisible());
    EXPECT_FLOAT_EQ(0.0f, page->m_DiamondTimer);
}

TEST_F(BookTest, TheListScrollsBetweenTheTopAndSevenHundredUnitsWhileTheHardcoreRowStays)
{
    Open("menuachievement", -1, "menubook");
    c_MenuAchievement* page = Menu<c_MenuAchievement>("menuachievement");
    ASSERT_NE(nullptr, page);
    float row0 = YOf(page, "Box0");
    float hardcore = YOf(page, "Box14");
    float s = screen_measures::Scale();
    struct s_Case
    {
        float drag;  // pixels
        float offset;
    };
    // The drags add up on one page, so their order matters. The first cannot pull below the top.
    // -300 and -900 would make -1200 and stop at -700; 200 then gives -500, and 900 would give 400
    // and stops at 0.
    const s_Case cases[] = {{50.0f, 0.0f}, {-300.0f, -300.0f}, {-900.0f, -700.0f}, {200.0f, -500.0f}, {900.0f, 0.0f}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.drag);
        // The drag is handed over in scaled pixels, while the offset is compared in units without
        // the scale.
        page->InitiateScroll(c.drag * s);
        EXPECT_FLOAT_EQ(c.offset, page->m_ScrollOffset);
        // Interface positions are measured downwards: the rows move up.
        EXPECT_FLOAT_EQ(row0 + c.offset, YOf(page, "Box0"));
        // Row 14 lies outside the scrolled part, so it keeps its height through every drag.
        EXPECT_FLOAT_EQ(hardcore, YOf(page, "Box14"));
    }
}

TEST_F(BookTest, ACollectionShowsItsFoundItemsAndItsNewMarksOnce)
{
    g_GlobalStats->m_RingsFound.insert(8601);
    // Collection 0, slot 1: the slot that holds item 8601, as the image check below shows.
    g_Game->m_NewCollections[0][1] = true;
    Open("menuachievement", -1, "menubook");
    EXPECT_TRUE(Visible(Screen("menubook"), "NewCollection0"));
    CloseAll();
    Open("menucollection", 0, "menubook");
    c_MenuCollection* page = Menu<c_MenuCollection>("menucollection");
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(30, page->m_SlotCount);
    EXPECT_EQ("collection_8601", ImageOf(page, "SlotItem_1"));
    EXPECT_TRUE(Visible(page, "NewItem_1"));
    EXPECT_FALSE(Visible(page, "NewItem_0"));
    EXPECT_NEAR(1.0f, page->FindButton("SlotItem_1")->GetOpacity(), 0.01f);
    // Items not yet found stay visible but faint, at 0.4 against 1 for a found one.
    EXPECT_NEAR(0.4f, page->FindButton("SlotItem_0")->GetOpacity(), 0.01f);
    // Opening the page has already cleared the stored flag, while the mark drawn on the slot stays
    // until the page is drawn again.
    EXPECT_FALSE(g_Game->m_NewCollections[0][1]);
    // The hub follows the page only when a frame runs, so its mark and its tab are checked after
    // one step.
    Step(1);
    EXPECT_FALSE(Visible(Screen("menubook"), "NewCollection0"));
    EXPECT_EQ("equipment_case_selected", ImageOf(Screen("menubook"), "Collection0"));
    // Activating the page again draws it from the cleared flags, so the mark is gone the second
    // time.
    page->SetActive(true);
    EXPECT_FALSE(Visible(page, "NewItem_1"));
}

TEST_F(BookTest, ACollectionOfFewerThanThirtyItemsIsCentredByItsRows)
{
    Open("menucollection", 0, "menubook");
    // The height with 30 items, six rows of five, is the reference for the shorter collections.
    float full = YOf(Screen("menucollection"), "backpack_clipper");
    float s = screen_measures::Scale();
    struct s_Case
    {
        int kind;
        int count;
    };
    for (const s_Case& c : {s_Case{2, 20}, s_Case{7, 5}})
    {
        SCOPED_TRACE(c.kind);
        CloseAll();
        Open("menucollection", c.kind, "menubook");
        c_MenuCollection* page = Menu<c_MenuCollection>("menucollection");
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.count, page->m_SlotCount);
        // 20 items fill 4 rows and sit 35 * (5 - 4) = 35 units lower; 5 items fill one row and sit
        // 140 lower. The formula is only for fewer than 30 items: for 30 it would give -35, while
        // that page is the reference itself.
        EXPECT_FLOAT_EQ(full + 35.0f * (5 - c.count / 5) * s, YOf(page, "backpack_clipper"));
    }
}

TEST_F(BookTest, TheBestiaryPagesFilterByKindAndShowOneCellPerPicture)
{
    // has and hasNot name ids that must and must not be on the page; they are samples, not the
    // full list.
    struct s_Case
    {
        long page;
        std::vector<int> has;
        std::vector<int> hasNot;
    };
    const s_Case cases[] = {
        // The old scarecrow shares the scarecrow's picture: the lower level (then id) keeps the cell.
        {0, {40, 41}, {10040, 75, 42, 43}},
        // A rare chicken is not a rare monster.
        {1, {43}, {42, 40}},
        // The tower guard is a boss the book leaves out.
        {2, {}, {20057, 40}},
        {3, {}, {40}},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        // A static function, so the lists are tested without opening a screen.
        std::vector<int> ids = c_MenuMonster::ListMonsters(c.page);
        for (int id : c.has)
            EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), id)) << id;
        for (int id : c.hasNot)
            EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), id)) << id;
        // Neighbours may share a level but never go down. Starting at 1 also makes an empty list
        // pass without reading it.
        for (size_t i = 1; i < ids.size(); i++)
            EXPECT_LE(g_Game->m_Monsters[ids[i - 1]]->GetLevel(), g_Game->m_Monsters[ids[i]]->GetLevel());
    }
}

TEST_F(BookTest, AMonsterMetSinceLastTimeIsMarkedOnceAndTheGridRedrawsAfterItsDetail)
{
    // Met monsters are recorded by name, the new marks by id; 40 is the scarecrow in both.
    g_GlobalStats->m_MonstersFound.insert("scarecrow");
    g_Game->SetNewMonster(40);
    Open("menumonster", 0, "menubook");
    c_MenuMonster* page = Menu<c_MenuMonster>("menumonster");
    ASSERT_NE(nullptr, page);
    // The page's number plus 10 is the index of its tab in the hub, so page 0 reports 10.
    EXPECT_EQ(10, page->m_Kind);
    std::vector<int> ids = c_MenuMonster::ListMonsters(0);
    // Cells are numbered by position in the sorted list, so the number is looked up and not
    // written down; it would shift if a level changed.
    int scarecrow = static_cast<int>(std::find(ids.begin(), ids.end(), 40) - ids.begin());
    int bandit = static_cast<int>(std::find(ids.begin(), ids.end(), 41) - ids.begin());
    std::string cell = "NewItem_" + std::to_string(scarecrow);
    EXPECT_TRUE(Visible(page, cell.c_str()));
    // The stored mark goes as soon as the page has drawn it, although the cell still shows it.
    EXPECT_FALSE(g_Game->HasNewMonster(40));
    // The bandit has not been met in this test, so its picture is faint.
    EXPECT_NEAR(0.3f, page->FindButton(("SlotItem_" + std::to_string(bandit)).c_str())->GetOpacity(), 0.01f);
    Step(1);
    EXPECT_EQ("equipment_case_selected", ImageOf(Screen("menubook"), "Monster0"));
    EXPECT_FALSE(Visible(Screen("menubook"), "MonsterExclamation0"));
    ASSERT_TRUE(Tap("menumonster", ("InterfaceSlot_" + std::to_string(scarecrow)).c_str()));
    // The detail screen requested by the tap exists only after a frame has run.
    Step(1);
    c_MenuMonsterDetail* detail = Menu<c_MenuMonsterDetail>("detailmonster");
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(40, detail->m_MonsterId);
    CloseAll();
}

TEST_F(BookTest, TheMonsterDetailShowsTheDropsByTheirNumber)
{
    // Only 40 and 41 are made known. 43 is left unmet on purpose, to get the silhouette.
    g_GlobalStats->m_MonstersFound.insert("scarecrow");
    g_GlobalStats->m_MonstersFound.insert("bandit");
    struct s_Case
    {
        int id;
        bool icon;
        bool level;
        std::vector<bool> drops;  // Drop1..3
        bool reward;
    };
    // Places are filled by the number of drops: two leave the middle one empty. Unmet monsters
    // keep their picture and level but give away neither drops nor reward.
    const s_Case cases[] = {
        // Two drops take the outer places.
        {40, true, true, {true, false, true}, true},
        // Four drops fill none of the three places: they keep the scene's state.
        {41, true, true, {true, true, true}, true},
        // An unmet monster: a silhouette with no drops.
        {43, true, true, {false, false, false}, false},
        // An id without a definition shows the page without picture, level or drops.
        {123456, false, false, {false, false, false}, false},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Closes the page of the case before, so Screen cannot return that one.
        CloseAll();
        Open("detailmonster", c.id);
        c_Interface* detail = Screen("detailmonster");
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(c.icon, Visible(detail, "item_icon"));
        EXPECT_EQ(c.level, Visible(detail, "Level"));
        EXPECT_EQ(c.drops[0], Visible(detail, "Drop1"));
        EXPECT_EQ(c.drops[1], Visible(detail, "Drop2"));
        EXPECT_EQ(c.drops[2], Visible(detail, "Drop3"));
        EXPECT_EQ(c.reward, Visible(detail, "Reward"));
    }
    CloseAll();
    Open("detailmonster", 40);
    c_Interface* detail = Screen("detailmonster");
    // The first drop goes to place 1 and the second to place 3, as place 2 stays empty for a pair.
    EXPECT_EQ(FindObjectDefinition(5100)->GetIconResource(), ImageOf(detail, "Drop1"));
    EXPECT_EQ(FindObjectDefinition(5101)->GetIconResource(), ImageOf(detail, "Drop3"));
    std::string level = ": " + std::to_string(g_Game->m_Monsters[40]->GetLevel());
    // Only the end part ": " with the number is searched for, so the check does not depend on the
    // word in front of it.
    EXPECT_NE(std::string::npos, TextOf(detail, "Level").find(level));
}

TEST_F(BookTest, TheHudReopensTheBookOnItsAchievements)
{
    // Starts from a bestiary page, so that a HUD button returning to the last page would be
    // noticed.
    Open("menumonster", 1, "menubook");
    ASSERT_NE(nullptr, Screen("menumonster"));
    EXPECT_EQ(4, g_Game->m_LastInventoryMenu);
    CloseAll();
    ASSERT_TRUE(Tap("interface", "Backpack"));
    // The tap only asks for the book; page and hub are looked for after two frames.
    Step(2);
    EXPECT_NE(nullptr, Screen("menuachievement"));
    EXPECT_NE(nullptr, Screen("menubook"));
    EXPECT_EQ(nullptr, Screen("menumonster"));
}
