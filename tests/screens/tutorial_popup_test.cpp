// The tutorial popup: its pages, the chain, the read flags and the typing.
#include <algorithm>
#include <memory>
#include <string>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/tutorial_list.h"
#include "progression_fixture.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "screens/tutorial.h"

// Opens a tutorial through the inherited Open and returns the popup under its own type, so that
// the tests can call LoadPage and SkipText on it directly.
class TutorialPopupTest : public ProgressionTest
{
protected:
    c_Tutorial* OpenTutorial(int id)
    {
        Open("tutorial", id);
        return Menu<c_Tutorial>("tutorial");
    }
};

TEST_F(TutorialPopupTest, ShowingAPageMarksItReadAndTheFlagComesBackAfterARestart)
{
    struct s_Case
    {
        int id;
        std::vector<int> read;
        std::vector<int> unread;
    };
    const s_Case cases[] = {
        {8, {8}, {6, 7}},
        // The two halves of one explanation are read together.
        {6, {6, 7}, {}},
        // The workbench hint is shown each time it is needed.
        {26, {}, {26}},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        CloseAll();
        // The cases look at these four ids. Clearing and saving them first means that a flag found
        // set afterwards comes from this case's opening and not from the case before.
        for (int id : {6, 7, 8, 26})
            g_UserData->m_TutorialsRead[id] = false;
        g_UserData->SaveUserData();
        ASSERT_NE(nullptr, OpenTutorial(c.id));
        // The flags are read from a second account object, not from g_UserData, so a flag set in
        // memory but not written to the save fails here.
        std::unique_ptr<c_UserData> saved(test_support::c_RunningGame::SavedAccount());
        for (int id : c.read)
            EXPECT_TRUE(saved->m_TutorialsRead[id]) << id;
        for (int id : c.unread)
            EXPECT_FALSE(saved->m_TutorialsRead[id]) << id;
    }
}

TEST_F(TutorialPopupTest, NextWalksTheChainAndAnyNegativeIdClosesThePopup)
{
    // Tutorials 37, 38 and 39 form the chain walked here: page 1 moves m_TutorialID from 37 to 38
    // and page 2 moves it to 39.
    c_Tutorial* popup = OpenTutorial(37);
    ASSERT_NE(nullptr, popup);
    popup->LoadPage(1);
    EXPECT_EQ(38, popup->m_TutorialID);
    popup->LoadPage(2);
    EXPECT_EQ(39, popup->m_TutorialID);
    // The last page of a chain closes with the close button.
    EXPECT_FALSE(Visible(popup, "arrownext"));
    EXPECT_TRUE(Visible(popup, "menuclose"));

    // A chain whose next id is below -1 ends too, it does not read before the list.
    CloseAll();
    c_TutorialList* first = c_Tutorial::Definition(37);
    ASSERT_NE(nullptr, first);
    // The link is set to -2 and not -1, so a popup that compared the next id with -1 alone would
    // go on with a negative id. This writes into the shared definition, which is why the test ends
    // by putting 38 back.
    first->m_Next = -2;
    popup = OpenTutorial(37);
    ASSERT_NE(nullptr, popup);
    popup->LoadPage(1);
    Step(1);
    // The popup is asked for by name, because the pointer from before must not be used once the
    // popup has closed.
    EXPECT_EQ(nullptr, Screen("tutorial"));
    first->m_Next = 38;
}

TEST_F(TutorialPopupTest, ATypedTextAppearsCharacterByCharacterUntilWholeOrSkipped)
{
    g_UserData->m_Language = 0;
    c_Tutorial* popup = OpenTutorial(8);
    ASSERT_NE(nullptr, popup);
    c_TutorialList* definition = c_Tutorial::Definition(8);
    std::string whole = definition->GetText();
    ASSERT_FALSE(whole.empty());
    // No step has run yet, so nothing is typed, and the close button stays hidden until the text
    // is whole.
    EXPECT_EQ("", TextOf(popup, "TutorialText"));
    EXPECT_FALSE(Visible(popup, "menuclose"));
    // Ten steps must type some of the text but not all of it, so the checks hold only for a text
    // longer than ten steps can show.
    Step(10);
    std::string part = TextOf(popup, "TutorialText");
    EXPECT_FALSE(part.empty());
    EXPECT_LT(part.size(), whole.size());
    // find gives 0 only if the typed part stands at the very start of the whole text.
    EXPECT_EQ(0u, whole.find(part));
    EXPECT_FALSE(popup->IsCompleted());
    popup->SkipText();
    // The next typing step completes the page (after the full stop's pause).
    Step(31);
    EXPECT_EQ(whole, TextOf(popup, "TutorialText"));
    EXPECT_TRUE(popup->IsCompleted());
    EXPECT_TRUE(Visible(popup, "menuclose"));
}

TEST_F(TutorialPopupTest, AnUntypedTextWithCornersShowsAtOnceUnderItsHighlightWithItsWayOut)
{
    c_Tutorial* popup = OpenTutorial(12);
    ASSERT_NE(nullptr, popup);
    // No step runs between the opening and this comparison, so the whole text must be there from
    // the start.
    EXPECT_EQ(c_Tutorial::Definition(12)->GetText(), TextOf(popup, "TutorialText"));
    EXPECT_TRUE(Visible(popup, "flash"));
    // Nothing types it, so its way out shows at once.
    EXPECT_TRUE(Visible(popup, "menuclose"));
    // The highlight is animated: its opacity must differ after three steps, in whichever
    // direction.
    float before = popup->FindButton("flash")->GetOpacity();
    Step(3);
    EXPECT_NE(before, popup->FindButton("flash")->GetOpacity());
}

TEST_F(TutorialPopupTest, ATextIsBuiltFromItsKeyOnFirstUseAndWrapped)
{
    c_TutorialList* definition = c_Tutorial::Definition(0);
    ASSERT_NE(nullptr, definition);
    const char* text = definition->GetText();
    ASSERT_NE(nullptr, text);
    EXPECT_GT(strlen(text), 0u);
    // This compares the two pointers, not the characters: the second call must return the same
    // buffer instead of building another.
    EXPECT_EQ(text, definition->GetText());
    // 3000 letters without a blank offer no place to wrap and exceed what a definition keeps; at
    // most 1999 characters may remain.
    std::string wide(3000, 'a');
    definition->CreateString(wide.c_str());
    EXPECT_LE(strlen(definition->GetText()), 1999u);
}

// In both languages: no text carries a run of blanks, and typed out in the
// popup's own label no word moves to another line once begun.
TEST_F(TutorialPopupTest, EveryTutorialTextIsTypedWithoutRunsOfBlanksOrWordsThatJump)
{
    c_Tutorial* popup = OpenTutorial(0);
    ASSERT_NE(nullptr, popup);
    c_InterfaceLabel* label = popup->FindLabel("TutorialText");
    ASSERT_NE(nullptr, label);
    // Returns how many lines the popup's label needs for a text, with its real font and width.
    auto lines = [label](const std::string& text) {
        label->setString(text);
        return label->getStringNumLines();
    };
    for (int language : {0, 2})
    {
        g_UserData->m_Language = language;
        g_Localization->LoadLanguage();
        for (c_TutorialList* definition : g_Hollowmere->m_TutorialList)
        {
            if (!definition->m_TextKey)
                continue;
            // The string is rebuilt explicitly, since GetText builds it on first use and would
            // then keep the text of the former language.
            definition->CreateString(LocalizedText(definition->m_TextKey));
            std::string text = definition->GetText();
            SCOPED_TRACE(std::to_string(definition->m_ID) + " in language " + std::to_string(language));
            EXPECT_EQ(std::string::npos, text.find("  ")) << text;
            // Each word runs from start to the next blank, line break or end of the text; in "ab
            // cd" the words are 0 to 2 and 3 to 5. The min turns the npos after the last word into
            // the text's length.
            for (size_t start = 0, end = 0; start < text.size(); start = end + 1)
            {
                end = std::min(text.find_first_of(" \n", start), text.size());
                // Two separators in a row, such as an empty line, give a word of no length, which
                // is passed over.
                if (end > start)
                {
                    // Compares the line count with only the word's first letter typed and with the
                    // whole word typed. A higher second count means that the word moved to the
                    // next line while it was being typed.
                    EXPECT_EQ(lines(text.substr(0, start + 1)), lines(text.substr(0, end)))
                        << text.substr(start, end - start);
                }
            }
        }
    }
    g_UserData->m_Language = 0;
    g_Localization->LoadLanguage();
}

TEST_F(TutorialPopupTest, AFewTutorialsPointAHandAtTheirButton)
{
    struct s_Case
    {
        int id;
        bool shown;
        const char* image;
        float dx;  // in units of s
        float dy;
    };
    const s_Case cases[] = {
        {24, true, "tutorial_hand", 65.0f, 86.0f},
        {17, true, "tutorial_hand_hold", 15.0f, 41.0f},
        // The backpack is not open: no button to point at.
        {31, false, nullptr, 0.0f, 0.0f},
        {8, false, nullptr, 0.0f, 0.0f},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        CloseAll();
        c_Tutorial* popup = OpenTutorial(c.id);
        ASSERT_NE(nullptr, popup);
        ASSERT_EQ(c.shown, Visible(popup, "hand"));
        if (!c.shown)
            continue;
        // The buttons pointed at belong to the HUD, not to the popup. The offsets grow with the
        // screen: at a scale of 2, the hand of tutorial 24 stands 130 along x and 172 along y from
        // the backpack button.
        const char* button = c.id == 24 ? "Backpack" : "FoodItem";
        float s = screen_measures::Scale();
        EXPECT_EQ(c.image, ImageOf(popup, "hand"));
        EXPECT_FLOAT_EQ(XOf(m_Hud, button) + c.dx * s, XOf(popup, "hand"));
        EXPECT_FLOAT_EQ(YOf(m_Hud, button) + c.dy * s, YOf(popup, "hand"));
    }
}
