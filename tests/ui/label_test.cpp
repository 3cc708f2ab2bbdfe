/*
 * Checks how labels choose their font and how a screen's explanation tip is shown, coloured and
 * faded out. The language comes from the account record or, while there is none, from the device;
 * it decides between a bitmap font and a system font. Tests set it through UseLanguage, and
 * TearDown deletes the record and resets the device so that no language carries over. The tip
 * tests build a whole screen and advance it with update, as the fade runs on the screen's own
 * clock.
 */
#include <string>

#include "engine/device.h"
#include "records/user_data.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui_fixture.h"

class LabelTest : public UiTest
{
protected:
    void TearDown() override
    {
        delete g_UserData;
        // The pointer has to be null again, because UseLanguage and the font choice both take it
        // as the sign that there is no account.
        g_UserData = nullptr;
        eng::Device::reset();
        UiTest::TearDown();
    }

    // Makes the account on first use and afterwards just changes its language, so a test may
    // switch back and forth.
    void UseLanguage(int language)
    {
        if (!g_UserData)
            g_UserData = new c_UserData();
        g_UserData->m_Language = language;
    }
};

TEST_F(LabelTest, TheFontFollowsTheLanguageAndTheLanguageList)
{
    struct s_Case
    {
        int language;
        // The name matters too: an entry of the language list follows the language it stands for.
        // So language_item3 gets the system font under language 0, and language_item7 the bitmap
        // font under language 2.
        const char* name;
        const char* font;
        bool system;
        // Read for system fonts only; the rows with a bitmap font carry 0. An unknown font name
        // falls back to 12.
        float size;
    } cases[] = {
        {9, "title", "font_small", true, 33},
        {0, "title", "font_small", false, 0},
        {8, "title", "font_extra_extra_small", true, 17},
        {20, "title", "font_medium", true, 45},
        {12, "title", "font_smaller", true, 30},
        {0, "language_item3", "font_small", true, 33},
        {2, "language_item7", "font_small", false, 0},
        {1, "title", "font_unknown", true, 12},
    };
    for (const s_Case& c : cases)
    {
        UseLanguage(c.language);
        c_InterfaceLabel label(c.name, false);
        label.SetFont(c.font);
        EXPECT_EQ(c.system, !label.usesBitmapFont()) << c.language << " " << c.name;
        if (c.system)
        {
            EXPECT_EQ("Comic Sans MS", label.getSystemFontName());
            EXPECT_EQ(c.size, label.getSystemFontSize()) << c.font;
            // The checks after this concern bitmap fonts and would fail for a system font.
            continue;
        }
        EXPECT_EQ(std::string("kvol_fonts/") + c.font + ".fnt", label.getBMFontFilePath());
        EXPECT_EQ(-5.0f, label.getLineSpacing());
        EXPECT_FALSE(label.getFontTexture()->isAntiAliased());
    }
    // Before the account record exists the device's language counts.
    delete g_UserData;
    g_UserData = nullptr;
    // The same language 9 that gave a system font through the account in the first case.
    eng::Device::setCurrentLanguage(9);
    c_InterfaceLabel early("title", false);
    early.SetFont("font_small");
    EXPECT_FALSE(early.usesBitmapFont());
}

TEST_F(LabelTest, NewLabelsAreTopLeftAnchoredAndTooltipsHidden)
{
    c_InterfaceLabel label("plain", false);
    EXPECT_EQ(eng::Vec2(0, 1), label.getAnchorPoint());
    EXPECT_EQ(3.0f, label.getGlobalZOrder());
    EXPECT_TRUE(label.isVisible());
    c_InterfaceLabel tip("tip", true);
    EXPECT_FALSE(tip.isVisible());
    label.SetOpacity(0.5f);
    // 0.5 * 255 = 127.5, cut down to 127. Values above 1 are held at 1, as the next call shows.
    EXPECT_EQ(127, label.getOpacity());
    label.SetOpacity(3.0f);
    EXPECT_EQ(1.0f, label.GetOpacity());
    c_InterfaceLabel overlong("long", false);
    overlong.SetFont(std::string(250, 'f').c_str());
    EXPECT_EQ("", overlong.getBMFontFilePath()) << "a font path that does not fit is not read";
}

class ExplanationTest : public LabelTest
{
protected:
    c_Interface* Screen()
    {
        c_Interface* screen = new c_Interface("richscene");
        m_Shell->addChild(screen);
        screen->release();
        screen->init(0, false);
        screen->SetActive(true);
        return screen;
    }
};

TEST_F(ExplanationTest, AFourSecondTipFadesInItsLastSecondAndHidesAfter)
{
    Boot(1920, 1080, 2);
    c_Interface* screen = Screen();
    c_InterfaceLabel* label = screen->FindLabel("Explanation");
    c_InterfaceTouch* background = screen->FindButton("Explanation_background");
    // The last argument selects red text; false leaves it white, which is why blue is checked at
    // 255.
    screen->SetExplanation("Short", 4.0f, false);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(background->isVisible());
    EXPECT_EQ(4.0f, label->getGlobalZOrder());
    EXPECT_EQ("explanation_background_small.png", background->getSpriteFrameName());
    EXPECT_FLOAT_EQ(220.0f, background->getPositionY());
    EXPECT_FLOAT_EQ(232.0f, label->getPositionY());
    EXPECT_EQ(255, label->getColor().b);

    // A quarter second has no rounding error in binary, so sixteen updates bring the 4 s to
    // exactly 0.
    const float dt = 0.25f;
    struct s_Step
    {
        int frames;
        // In the last second the opacity is the time left times 255, cut to a whole number: 0.75 s
        // gives 191, 0.5 s gives 127 and 0.25 s gives 63.
        int label;
        // Fades as 0.8 * time left - 0.3 and stops at 0: 0.75 s gives 0.3, 0.5 s gives 0.1, and
        // 0.25 s would give -0.1.
        float background;
    } timeline[] = {
        {12, 255, 0.7f},                   // 3 s: still fully shown
        {1, 191, 0.8f * 0.75f - 0.3f},     // 0.75 s left
        {1, 127, 0.8f * 0.5f - 0.3f},      // 0.5 s left
        {1, 63, 0.0f},                     // 0.25 s left: below 0.375 s the background is gone
    };
    for (const s_Step& step : timeline)
    {
        for (int i = 0; i < step.frames; ++i)
            screen->update(dt);
        EXPECT_EQ(step.label, label->getOpacity()) << screen->m_ExplanationTime;
        // One step of 255 is allowed, since an opacity is cut to such steps.
        EXPECT_NEAR(step.background, background->GetOpacity(), 1.0f / 255.0f) << screen->m_ExplanationTime;
        EXPECT_TRUE(label->isVisible());
    }
    screen->update(dt);
    EXPECT_EQ(0, label->getOpacity());
    EXPECT_EQ(0.0f, screen->m_ExplanationTime);
    EXPECT_TRUE(label->isVisible()) << "hidden on the first update after the time ran out";
    screen->update(dt);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(background->isVisible());
}

TEST_F(ExplanationTest, TextColourAndLineCountByLanguage)
{
    Boot(1280, 720, 2);
    c_Interface* screen = Screen();
    c_InterfaceLabel* label = screen->FindLabel("Explanation");
    c_InterfaceTouch* background = screen->FindButton("Explanation_background");
    // A null text is replaced by a visible notice instead of being passed on to the label.
    screen->SetExplanation(nullptr, 2.0f, true);
    EXPECT_EQ("Text Missing", label->getString());
    EXPECT_EQ(255, label->getColor().r);
    EXPECT_EQ(0, label->getColor().g);
    EXPECT_EQ("kvol_fonts/font_small.fnt", label->getBMFontFilePath());

    // Until here there was no account, so the text above used the device's language and a bitmap
    // font.
    UseLanguage(8);
    screen->SetExplanation(std::string(30, 'k').c_str(), 2.0f, false);
    EXPECT_FALSE(label->usesBitmapFont());
    EXPECT_EQ(33.0f, label->getSystemFontSize());
    EXPECT_EQ("explanation_background.png", background->getSpriteFrameName()) << "30 / 25 is two lines";
    EXPECT_FLOAT_EQ(212.0f, background->getPositionY());
    EXPECT_FLOAT_EQ(220.0f, label->getPositionY());
    // 25 characters still fit one line in this language, so the small background returns; it is
    // the upper end of that range.
    screen->SetExplanation(std::string(25, 'k').c_str(), 2.0f, false);
    EXPECT_EQ("explanation_background_small.png", background->getSpriteFrameName());

    // Without the label nothing happens.
    c_Interface bare("no_such_screen");
    bare.init(0, false);
    bare.SetExplanation("x", 4.0f, false);
    // The time stays at 0 as well, so later updates have no tip to run down.
    EXPECT_EQ(0.0f, bare.m_ExplanationTime);
}
