/*
 * Plays the intro and the final cutscene by calling update() with fixed time steps and checks
 * pages, zoom, text positions and the moment each scene hands over. The step lengths are binary
 * fractions, so they add up without rounding and a test can count frames exactly. Reaching the end
 * is seen through flags: m_Fading after the intro and m_CloseAllPending after the final texts.
 */
#include "records/user_data.h"
#include "screens/final_cutscene.h"
#include "screens/intro.h"
#include "screens_fixture.h"
#include "support/game_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

class CutScenesTest : public ScreensTest
{
protected:
    void Start(int width, int height)
    {
        Boot(width, height);
        m_SceneManager.init();
    }
};

TEST_F(CutScenesTest, TheIntroTurnsSixPagesThenEntersTheGameOnce)
{
    Start(1280, 720);
    c_Intro* intro = Push<c_Intro>("intro");
    ASSERT_NE(nullptr, intro);
    EXPECT_EQ(0.0f, intro->FindButton("image1")->GetOpacity());
    // Quarter seconds add up exactly: a page of 5.5 s ends on its 23rd frame.
    const float dt = 0.25f;
    // 22 frames make exactly 5.5 s and the page still stands; it turns only once that time is
    // exceeded, on the next frame.
    for (int frame = 0; frame < 22; frame++)
        intro->update(dt);
    EXPECT_EQ(1, intro->m_Page);
    intro->update(dt);
    EXPECT_EQ(2, intro->m_Page);
    float zoom = intro->FindButton("image6")->getScaleX();
    // Four more pages of 23 frames lead from page 2 to page 6.
    for (int frame = 0; frame < 4 * 23; frame++)
        intro->update(dt);
    ASSERT_EQ(6, intro->m_Page);
    for (int frame = 0; frame < 14; frame++)
        intro->update(dt);
    EXPECT_FLOAT_EQ(zoom, intro->FindButton("image6")->getScaleX()) << "no zoom in the first 3.5 s of page 6";
    // These 15 frames add 14 zoom steps of 0.01 and finish the intro. The switch, the fade and the
    // completed mark come one update later, so the two flags must be checked apart.
    for (int frame = 0; frame < 15; frame++)
        intro->update(dt);
    EXPECT_TRUE(intro->m_Finished);
    EXPECT_FALSE(intro->m_Switched);
    EXPECT_FLOAT_EQ(zoom + 14 * 0.01f, intro->FindButton("image6")->getScaleX());
    EXPECT_FALSE(g_UserData->m_IntroCompleted);
    intro->update(dt);
    EXPECT_TRUE(intro->m_Switched);
    EXPECT_TRUE(m_SceneManager.m_Fading);
    EXPECT_TRUE(g_UserData->m_IntroCompleted);
    // The first text rose far above the fade-out line and stays transparent.
    EXPECT_LT(intro->FindLabel("intro_text1")->getPositionY(), 0.0f);
    EXPECT_EQ(0, intro->FindLabel("intro_text1")->getOpacity());
    // Clears the fade by hand; if the intro asked for it on each update, it would be set again.
    m_SceneManager.m_Fading = false;
    intro->update(dt);
    EXPECT_FALSE(m_SceneManager.m_Fading) << "asked for once";
    // Covered by another menu the intro waits.
    c_Intro* paused = Push<c_Intro>("intro");
    paused->SetActive(false);
    // Ten seconds would be more than a whole page, so staying on page 1 shows that no time was
    // counted.
    paused->update(10.0f);
    EXPECT_EQ(1, paused->m_Page);
}

TEST_F(CutScenesTest, NarrowScreensGetNarrowerIntroTexts)
{
    struct s_Case
    {
        int width;
        float text;
    } cases[] = {{959, 400.0f}, {960, 800.0f}};
    for (const s_Case& c : cases)
    {
        Start(c.width, 640);
        c_Intro* intro = Push<c_Intro>("intro");
        EXPECT_FLOAT_EQ(c.text, intro->FindLabel("intro_text3")->getDimensions().width) << c.width;
        // Each width needs a fresh boot, so the fixture is taken down and set up by hand. After
        // the last row it is set up again, ready for the framework's own TearDown().
        TearDown();
        SetUp();
    }
}

TEST_F(CutScenesTest, TheFinalTextsRollThroughTheMiddleAndHandTheGameBack)
{
    Start(1280, 720);
    test_support::c_GameFixture game;
    c_FinalCutscene* scene = Push<c_FinalCutscene>("finalcutscene");
    ASSERT_NE(nullptr, scene);
    c_InterfaceLabel* first = scene->FindLabel("finalcutscene1");
    c_InterfaceLabel* last = scene->FindLabel("finalcutscene5");
    EXPECT_FLOAT_EQ(435.0f, first->getPositionY());
    // The five texts start 400 apart from first to last, and their y falls as they roll.
    EXPECT_FLOAT_EQ(835.0f, last->getPositionY());
    EXPECT_EQ(0, first->getOpacity());
    const float dt = 1.0f / 64.0f;
    int frames = 0;
    while (first->getPositionY() > 410.0f)
    {
        scene->update(dt);
        frames++;
    }
    // At scale 1 a text reaches 25 × 0.035 = 0.875 on its way in, and keeps it in the middle.
    EXPECT_NEAR(0.875f, first->GetOpacity(), 0.02f);
    while (first->getPositionY() > 345.0f)
        scene->update(dt), frames++;
    EXPECT_NEAR(0.875f, first->GetOpacity(), 0.02f);
    // The limit of 40 seconds ends the loop if the scene never asks to close.
    while (!m_SceneManager.m_CloseAllPending && frames < 64 * 40)
        scene->update(dt), frames++;
    EXPECT_TRUE(m_SceneManager.m_CloseAllPending);
    EXPECT_LT(last->getPositionY(), 240.0f);
    // The last text goes from 835 to just under 240, about 595 units, which at 24 units a second
    // takes 24.8 s.
    EXPECT_NEAR(24.8f, frames * dt, 0.05f);
}
