/*
 * Covers the screens made mostly of text: the rolling credits, the help list with its answers, and
 * the release notes. Labels are compared with LocalizedText() of the expected key, so the checks
 * do not depend on the wording. Scrolling is driven by calling update() or InitiateScroll()
 * directly and comparing positions with those read before. The release notes also depend on the
 * version last read, which is set before the screen opens and is recorded by the opening itself.
 */
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/localization.h"
#include "records/user_data.h"
#include "screens/credits.h"
#include "screens/menu_detail_faq.h"
#include "screens/menu_faq.h"
#include "screens/release_notes.h"
#include "screens_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

class CreditsAndHelpTest : public ScreensTest
{
protected:
    // A separate start instead of SetUp(), because the credits need a 1920x1080 screen and the
    // other tests 1280x720. The version 1.4.2 written here is the one that opening the release
    // notes is expected to record.
    void Start(int width, int height)
    {
        Boot(width, height);
        m_SceneManager.init();
        snprintf(m_Shell->m_LastReleaseNoteVersion, sizeof(m_Shell->m_LastReleaseNoteVersion), "%s", "1.4.2");
    }

    static float LabelY(c_Interface* screen, const char* name) { return screen->FindLabel(name)->getPositionY(); }
    static std::string Text(c_Interface* screen, const std::string& name)
    {
        return screen->FindLabel(name.c_str())->getString();
    }
    // Reads in binary so that the comparison is exact. A file that cannot be opened gives an empty
    // string, so a caller has to rule that out before comparing two results.
    static std::string Bytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(CreditsAndHelpTest, TheCreditsRollAtSixtyUnitsASecondUntilTheLeadIsFarAbove)
{
    Start(1920, 1080);
    ASSERT_EQ(2, g_GlobalScalingInterface);
    c_Credits* credits = Push<c_Credits>("credits", 0, false);
    ASSERT_NE(nullptr, credits);
    EXPECT_TRUE(Shown(credits, "menuback")) << "the back button always shows";
    float lead = LabelY(credits, "menu_Credits");
    float last = LabelY(credits, "menu_Text58");
    // Half a second at 60 units is 30 units, which the interface scale of 2 turns into 60 pixels.
    credits->update(0.5f);
    EXPECT_FLOAT_EQ(lead - 60.0f, LabelY(credits, "menu_Credits"));
    EXPECT_FLOAT_EQ(last - 60.0f, LabelY(credits, "menu_Text58"));
    // Covered by another menu, the roll goes on.
    credits->SetActive(false);
    // 200 seconds at 120 pixels each would be 24000, twice the distance to the end, so the roll
    // has certainly stopped by then. One step is 120 pixels, hence the bound of 121 below.
    for (int second = 0; second < 200; second++)
        credits->update(1.0f);
    float stopped = LabelY(credits, "menu_Credits");
    EXPECT_LE(stopped, -12000.0f);
    EXPECT_GT(stopped, -12000.0f - 121.0f) << "at most one step past the end";
    credits->update(1.0f);
    EXPECT_FLOAT_EQ(stopped, LabelY(credits, "menu_Credits"));
    credits->MenuItemInfo(0);
    Frame();
    EXPECT_EQ(nullptr, m_SceneManager.Find("credits"));
}

TEST_F(CreditsAndHelpTest, TheHelpListScrollsOneQuestionEveryFiftyPixels)
{
    Start(1280, 720);
    c_MenuFAQ* faq = Push<c_MenuFAQ>("menufaq");
    ASSERT_NE(nullptr, faq);
    // The -1 is the header row; the questions start in row 1, so a row shows the question numbered
    // one below it.
    EXPECT_EQ((std::vector<int>{-1, 0, 1, 2, 3, 4, 5}), faq->m_RowIDs);
    EXPECT_EQ(LocalizedText("FAQ0"), Text(faq, "menu_item1"));
    EXPECT_EQ(LocalizedText("FAQTitle"), Text(faq, "menu_item0")) << "the header row keeps its text";
    // Row 3 holds question 2, and that number is passed on to the answer screen.
    faq->MenuItemClick(3);
    EXPECT_EQ("menufaqdetail", Requested());
    EXPECT_EQ(2, m_SceneManager.m_MenuValue);
    // Drops the pending request by hand, so that the empty result after the header click shows
    // that the header opens nothing.
    m_SceneManager.m_CreatePending = false;
    faq->MenuItemClick(0);
    EXPECT_EQ("", Requested());

    float rest = faq->FindButton("menutextitem2")->getPositionY();
    faq->InitiateScroll(30);
    EXPECT_EQ(0, faq->m_RowOffset) << "the top cannot be pulled down";
    // Two drags of 25 make one row of 50: the header leaves at the top and question 0 moves up
    // into row 0.
    faq->InitiateScroll(-25);
    faq->InitiateScroll(-25);
    EXPECT_EQ(0, faq->m_FirstEntry);
    EXPECT_FALSE(Shown(faq, "menutextitem0"));
    EXPECT_EQ(LocalizedText("FAQ0"), Text(faq, "menu_item0"));
    // In the middle, 30 down then -90 in one frame: -50 after clamping, one question further.
    faq->InitiateScroll(-30);
    // Together -30 and -90 make -120, more than two rows, yet the list moves on by only one: the
    // first entry goes from 0 to 1 and the rows are back at their resting places.
    faq->InitiateScroll(-90);
    EXPECT_EQ(1, faq->m_FirstEntry);
    EXPECT_EQ(0, faq->m_RowOffset);
    EXPECT_FLOAT_EQ(rest, faq->FindButton("menutextitem2")->getPositionY());
    // Three drags of -20 reach -60 and so complete a row, which makes a hundred drags at least 33
    // rows, far beyond the 13 still left. The list ends with question 19 in row 5 (14 + 5) and an
    // empty row 6.
    for (int i = 0; i < 100; i++)
        faq->InitiateScroll(-20);
    EXPECT_EQ(14, faq->m_FirstEntry);
    EXPECT_EQ(LocalizedText("FAQ19"), Text(faq, "menu_item5"));
    EXPECT_FALSE(Shown(faq, "menu_item6"));
    EXPECT_FLOAT_EQ(rest, faq->FindButton("menutextitem2")->getPositionY());

    c_MenuDetailFAQ* answer = Push<c_MenuDetailFAQ>("menufaqdetail", 7);
    ASSERT_NE(nullptr, answer);
    EXPECT_EQ(LocalizedText("FAQ7"), Text(answer, "menu_Title"));
    EXPECT_EQ(LocalizedText("FAQAnswer7"), Text(answer, "Desciption"));
}

TEST_F(CreditsAndHelpTest, ReleaseNotesListTheUnreadReleasesWithTheirSections)
{
    Start(1280, 720);
    // Value 1 lists only releases newer than the last one read: none after 1.4.2, and the 9 items
    // of the newest after 1.4.1. Value 0 lists everything whatever was read.
    struct s_Case
    {
        long value;
        const char* lastRead;
        int items;
    } cases[] = {{1, "1.4.2", 0}, {1, "1.4.1", 9}, {0, "1.4.2", 29}};
    for (const s_Case& c : cases)
    {
        // Has to be set again for each row, since opening the screen overwrites it with 1.4.2.
        g_UserData->m_LastReadReleaseNoteVersion = Hollowmere::GetVersionInt(c.lastRead);
        c_ReleaseNotes* notes = Push<c_ReleaseNotes>("releasenotes", c.value);
        ASSERT_NE(nullptr, notes);
        EXPECT_EQ(c.items, notes->m_ItemCount) << c.value << " " << c.lastRead;
        EXPECT_EQ(Hollowmere::GetVersionInt("1.4.2"), g_UserData->m_LastReadReleaseNoteVersion);
        m_SceneManager.RemoveAllMenus();
        Frame();
    }
    // The version read reaches save.db once; an opening that finds it
    // recorded leaves the file as it was.
    c_UserData stored;
    stored.LoadUserData();
    EXPECT_EQ(Hollowmere::GetVersionInt("1.4.2"), stored.m_LastReadReleaseNoteVersion);
    std::string before = Bytes(m_Writable + "save.db");
    ASSERT_FALSE(before.empty());
    Push<c_ReleaseNotes>("releasenotes", 0);
    m_SceneManager.RemoveAllMenus();
    Frame();
    EXPECT_EQ(before, Bytes(m_Writable + "save.db"));

    // The newest release first: its title, "New features" with two notes, "Modifications" with one.
    c_ReleaseNotes* notes = Push<c_ReleaseNotes>("releasenotes", 0);
    // Each note takes two items, a dash and its text, so the release fills 1 title + 2 headings +
    // 3 × 2 = 9 items and the next title is item 9.
    const char* expected[] = {"ReleaseNotesTitle_2", "New features", "-", "ReleaseNotes_2_0", "-",
                              "ReleaseNotes_2_1",    "Modifications", "-", "ReleaseNotes_2_150"};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(LocalizedText(expected[i]), Text(notes, "Item_" + std::to_string(i))) << i;
    EXPECT_EQ(LocalizedText("ReleaseNotesTitle_1"), Text(notes, "Item_9"));
    EXPECT_EQ(0, c_ReleaseNotes::TitleVersion("Untitled"));
    // 1 × 1000000 + 4 × 1000 + 2; a title without a version gives 0.
    EXPECT_EQ(1004002, c_ReleaseNotes::TitleVersion("Version 1.4.2"));

    // The column scrolls to 150 - its height, the move past the end made in full.
    float first = LabelY(notes, "Item_0");
    int low = c_ReleaseNotes::k_WindowHeight - notes->m_ContentHeight;
    ASSERT_LT(low, 0);
    notes->InitiateScroll(40);
    EXPECT_EQ(0, notes->m_ScrollOffset);
    // A drag that crosses the end may leave the offset up to its own 37 pixels beyond low; the
    // following drag brings it back to low exactly.
    for (int i = 0; i < 200; i++)
        notes->InitiateScroll(-37);
    EXPECT_GE(notes->m_ScrollOffset, low - 37);
    notes->InitiateScroll(-1);
    EXPECT_EQ(low, notes->m_ScrollOffset) << "whatever the drag, the end is met again";
    EXPECT_FLOAT_EQ(first + static_cast<float>(low), LabelY(notes, "Item_0"));
}

// Only keys written as a note number of 0..299 are notes, listed by number
// whatever their order in the table; a key given twice is one note.
TEST_F(CreditsAndHelpTest, ReleaseNotesTakeOnlyTheKeysOfTheirNoteNumbers)
{
    Start(1280, 720);
    // Only 99 and 250 add notes. Number 1 is in the table already, 007 is not how 7 is written,
    // 300 is out of range, 2x, the empty number and -5 are not plain numbers, 20_3 belongs to
    // another release, and the last one is too large for a 32-bit integer.
    for (const char* key : {"ReleaseNotes_2_99", "ReleaseNotes_2_250", "ReleaseNotes_2_1", "ReleaseNotes_2_007",
                            "ReleaseNotes_2_300", "ReleaseNotes_2_2x", "ReleaseNotes_2_", "ReleaseNotes_2_-5",
                            "ReleaseNotes_20_3", "ReleaseNotes_2_1000000000000"})
    {
        char* ownKey = new char[strlen(key) + 1];
        memcpy(ownKey, key, strlen(key) + 1);
        char* ownText = new char[strlen(key) + 1];
        // The text equals the key, so a listed note shows which key it came from.
        memcpy(ownText, key, strlen(key) + 1);
        g_Localization->m_Texts.insert({ownKey, ownText});
    }
    c_ReleaseNotes* notes = Push<c_ReleaseNotes>("releasenotes", 0);
    ASSERT_NE(nullptr, notes);
    const char* expected[] = {"ReleaseNotesTitle_2", "New features",  "-", "ReleaseNotes_2_0",   "-",
                              "ReleaseNotes_2_1",    "-",             "ReleaseNotes_2_99",  "Modifications",
                              "-",                   "ReleaseNotes_2_150", "Bug Fixes",     "-",
                              "ReleaseNotes_2_250",  "ReleaseNotesTitle_1"};
    for (int i = 0; i < 15; i++)
        EXPECT_EQ(LocalizedText(expected[i]), Text(notes, "Item_" + std::to_string(i))) << i;
    // Note 99 adds a dash and a text; note 250 adds those two and the "Bug Fixes" heading, which
    // makes 5.
    EXPECT_EQ(29 + 5, notes->m_ItemCount);
}
