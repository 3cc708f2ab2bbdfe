/*
 * Drives the loading overlay frame by frame with a recording subclass and compares the steps it
 * ran, the bar it showed and the frame in which it activated. Step advances a frame counter and
 * calls update, which leads to AsyncLoading for the current step. The recorder can also hold a
 * step or restart the loading from inside one, which are the two ways a step changes the normal
 * march of one step per frame. InitLoading must come before the first Step, and the hold and
 * restart fields are set before the frame they apply to.
 */
#include <vector>

#include "ui/interface_label.h"
#include "ui/progress.h"
#include "ui/sprite.h"
#include "ui_fixture.h"

namespace
{
// Records which step each frame ran and when the loading ended; a step may
// restart the loading with another count.
class c_RecordingProgress : public c_Progress
{
public:
    void AsyncLoading() override
    {
        // All three records are taken before any hold or restart, so they show the state the step
        // found on entry. A bar scale of -1 means there was no bar.
        m_Steps.push_back(m_LoadingStep);
        m_BarScales.push_back(m_LoadingBar ? m_LoadingBar->getScaleX() : -1.0f);
        m_StepFrames.push_back(StepFrame());
        // StepFrame is 0 on the first run of a step, so m_HoldFrames = 2 holds it at 0 and 1 and
        // lets it go at 2: three runs in all.
        if (m_LoadingStep == m_HoldAt && StepFrame() < m_HoldFrames)
            HoldStep();
        if (m_LoadingStep == m_RestartAt)
        {
            StopLoading();
            InitLoading(m_RestartWith, "code_30");
            // Disarmed after one use, or a second loading long enough to reach the same step would
            // restart again.
            m_RestartAt = -2;
        }
    }
    void SetActive(bool active) override
    {
        c_Progress::SetActive(active);
        m_ActivatedAtFrame = m_Frame;
    }
    void Step()
    {
        // Counted before update, so the first update is frame 1 and an activation inside it is
        // recorded as 1.
        ++m_Frame;
        update(1.0f / 60.0f);
    }

    std::vector<int> m_Steps;
    std::vector<float> m_BarScales;
    std::vector<int> m_StepFrames;
    int m_Frame = 0;
    // -2 switches a hold or restart off: steps count from 0 and -1 is the idle value, so
    // m_LoadingStep does not match it.
    int m_HoldAt = -2;
    int m_HoldFrames = 0;
    int m_ActivatedAtFrame = -1;
    int m_RestartAt = -2;
    int m_RestartWith = 0;
};

// Both ends are included: Range(0, 2) gives 0, 1, 2.
std::vector<int> Range(int from, int to)
{
    std::vector<int> steps;
    for (int i = from; i <= to; ++i)
        steps.push_back(i);
    return steps;
}
}

class ProgressTest : public UiTest
{
};

TEST_F(ProgressTest, SixteenStepsRunOncePerFrameAndActivateInTheLastFrame)
{
    c_RecordingProgress progress;
    progress.setContentSize(eng::Size(1920, 1080));
    progress.InitLoading(16, "code_30");
    for (int frame = 1; frame <= 16; ++frame)
    {
        progress.Step();
        // Steps count from 0 and frames from 1, so frame 14 has just run step 13. The bar then
        // shows (13 + 2) / 16 of its full scale of 200, which is 187.5.
        if (frame == 14)
        {
            // After step 13 the bar shows 15/16.
            EXPECT_FLOAT_EQ(200.0f * 15.0f / 16.0f, progress.m_LoadingBar->getScaleX());
            EXPECT_TRUE(progress.m_LoadingEnd->isVisible());
        }
        if (frame == 15)
        {
            EXPECT_FALSE(progress.m_LoadingEnd->isVisible()) << "hidden after step 14";
        }
    }
    EXPECT_EQ(Range(0, 15), progress.m_Steps);
    EXPECT_EQ(16, progress.m_ActivatedAtFrame);
    EXPECT_TRUE(progress.m_Active);
    EXPECT_EQ(-1, progress.m_LoadingStep);
    EXPECT_EQ(nullptr, progress.m_LoadingBar);
    EXPECT_EQ(0u, progress.getChildrenCount());
    progress.Step();
    EXPECT_EQ(16u, progress.m_Steps.size()) << "nothing runs after the end";
}

TEST_F(ProgressTest, OneStepEndsInItsFirstFrame)
{
    c_RecordingProgress progress;
    progress.InitLoading(1, "code_30");
    c_Sprite* end = progress.m_LoadingEnd;
    EXPECT_TRUE(end->isVisible());
    progress.Step();
    EXPECT_EQ(std::vector<int>{0}, progress.m_Steps);
    EXPECT_EQ(1, progress.m_ActivatedAtFrame);
    EXPECT_EQ(nullptr, progress.m_LoadingEnd);
}

TEST_F(ProgressTest, ARestartFromInsideAStepContinuesAtStepOne)
{
    c_RecordingProgress progress;
    progress.m_RestartAt = 21;
    progress.m_RestartWith = 16;
    progress.InitLoading(22, "code_31");
    for (int frame = 0; frame < 40; ++frame)
        progress.Step();
    // Step 21 is the last of the 22 and starts a loading of 16 in its own frame. The advance at
    // the end of that frame already counts for the new loading, so its step 0 is not run: 22
    // frames and then 15 more, with activation in frame 37.
    std::vector<int> expected = Range(0, 21);
    for (int step : Range(1, 15))
        expected.push_back(step);
    EXPECT_EQ(expected, progress.m_Steps);
    EXPECT_EQ(22 + 15, progress.m_ActivatedAtFrame);
}

TEST_F(ProgressTest, AHeldStepRunsAgainNextFrameWithTheBarStill)
{
    c_RecordingProgress progress;
    progress.m_HoldAt = 2;
    progress.m_HoldFrames = 2;
    progress.InitLoading(4, "code_30");
    for (int frame = 0; frame < 6; ++frame)
        progress.Step();
    EXPECT_EQ((std::vector<int>{0, 1, 2, 2, 2, 3}), progress.m_Steps);
    EXPECT_EQ((std::vector<int>{0, 0, 0, 1, 2, 0}), progress.m_StepFrames);
    // Entries 2 and 4 are the first and last run of the held step 2, entry 5 is step 3.
    EXPECT_EQ(progress.m_BarScales[2], progress.m_BarScales[4]) << "the bar waits for the step";
    EXPECT_LT(progress.m_BarScales[4], progress.m_BarScales[5]);
    EXPECT_EQ(6, progress.m_ActivatedAtFrame);
}

TEST_F(ProgressTest, OverlayAtInterfaceScaleTwo)
{
    Boot(1920, 1080, 2);
    unsigned draws = eng::Director::getInstance()->getDrawCount();
    c_RecordingProgress progress;
    progress.setContentSize(eng::Size(1920, 1080));
    progress.InitLoading(16, "code_30");
    EXPECT_EQ(draws + 1, eng::Director::getInstance()->getDrawCount()) << "drawn at once";
    // Positions are y-down, from the top of the node.
    EXPECT_FLOAT_EQ(740.0f, progress.m_LoadingBar->getPositionY());
    EXPECT_FLOAT_EQ(740.0f, progress.m_LoadingEnd->getPositionY());
    EXPECT_FLOAT_EQ(740.0f, progress.m_LoadingFrame->getPositionY());
    EXPECT_FLOAT_EQ(590.0f, progress.m_LoadingTitle->getPositionY());
    // The end piece sits 14 past the bar's right edge: 560 + 2 * 40 + 14 = 654.
    EXPECT_FLOAT_EQ(654.0f, progress.m_LoadingEnd->getPositionX());
    EXPECT_FLOAT_EQ(960.0f - 400.0f + 40.0f, progress.m_LoadingBar->getPositionX());
    EXPECT_FLOAT_EQ(40.0f, progress.m_LoadingBar->getScaleX());
    EXPECT_FLOAT_EQ(2.0f, progress.m_LoadingBar->getScaleY());
    EXPECT_EQ("loadingbar", progress.m_LoadingTitle->getName());
    EXPECT_EQ(10.0f, progress.m_LoadingTitle->getGlobalZOrder());
    EXPECT_EQ("kvol_fonts/font_smaller.fnt", progress.m_LoadingTitle->getBMFontFilePath());
    EXPECT_EQ(eng::TextHAlignment::CENTER, progress.m_LoadingTitle->getHorizontalAlignment());
    EXPECT_EQ("loading.png", progress.m_LoadingBar->getSpriteFrameName());
    // The bar grows from a fixed left edge: scale 200 s f, centre at left + 200 s f.
    progress.Step();
    // After step 0 of 16 the share is 2/16, which gives scale 50, centre 610 and end piece 674.
    float f = 2.0f / 16.0f;
    EXPECT_FLOAT_EQ(400.0f * f, progress.m_LoadingBar->getScaleX());
    EXPECT_FLOAT_EQ(560.0f + 400.0f * f, progress.m_LoadingBar->getPositionX());
    EXPECT_FLOAT_EQ(560.0f + 800.0f * f + 14.0f, progress.m_LoadingEnd->getPositionX());
}

TEST_F(ProgressTest, NoStepsNeverEndAndAStopWithoutRestartEndsTheLoading)
{
    c_RecordingProgress idle;
    idle.InitLoading(0, "code_30");
    for (int i = 0; i < 5; ++i)
        idle.Step();
    EXPECT_TRUE(idle.m_Steps.empty());
    EXPECT_NE(nullptr, idle.m_LoadingFrame) << "the overlay stays";
    EXPECT_EQ(-1, idle.m_ActivatedAtFrame);
    idle.StopLoading();
    EXPECT_EQ(0u, idle.getChildrenCount());

    // A step that stops the loading without starting another ends it there.
    struct c_Aborting : c_RecordingProgress
    {
        void AsyncLoading() override
        {
            // The base version records first, so step 2 is still listed although it stops the
            // loading.
            c_RecordingProgress::AsyncLoading();
            if (m_LoadingStep == 2)
                StopLoading();
        }
    } aborting;
    aborting.InitLoading(8, "code_30");
    for (int i = 0; i < 10; ++i)
        aborting.Step();
    EXPECT_EQ(Range(0, 2), aborting.m_Steps);
    EXPECT_EQ(-1, aborting.m_ActivatedAtFrame);
}
