/*
 * Keeps a running mean of frame times in globals and lowers the director's rate when a full
 * measure is too slow, at most one step per call.
 */
#include "app/frame_rate.h"

#include "engine/director.h"

int g_FrameTimeCount = 0;
float g_FrameTimeSum = 0.0f;
float g_FrameTimeMean = 0.0f;
int g_TargetFrameRate = 60;
int g_ConnectivityPollCounter = 0;

namespace
{
const int k_MeasuredFrames = 600;
const float k_PauseFrame = 0.2f;
const float k_SlowAt60 = 0.03f;
// Must stay above 1/30 s, about 0.033, or a device holding a steady 30 would be stepped down.
const float k_SlowAt30 = 0.045f;
const float k_LongestStep = 0.05f;

// The mean keeps its value across the restart of the measure.
void RestartMeasure()
{
    g_FrameTimeCount = 0;
    g_FrameTimeSum = 0.0f;
}

float StepDown(int rate, double interval)
{
    eng::Director::getInstance()->setAnimationInterval(interval);
    // Frames timed at the old rate must not count towards the next step, so another full measure
    // has to pass first.
    RestartMeasure();
    g_TargetFrameRate = rate;
    return static_cast<float>(interval);
}
}

float AdaptFrameRate(float dt)
{
    if (dt < k_PauseFrame)
    {
        ++g_FrameTimeCount;
        g_FrameTimeSum += dt;
        g_FrameTimeMean = g_FrameTimeSum / static_cast<float>(g_FrameTimeCount);
    }
    // True from the 601st counted frame.
    bool measured = g_FrameTimeCount > k_MeasuredFrames;
    if (measured && g_FrameTimeMean > k_SlowAt60 && g_TargetFrameRate == 60)
        return StepDown(30, 1.0 / 30.0);
    if (measured && g_FrameTimeMean > k_SlowAt30 && g_TargetFrameRate == 30)
        return StepDown(20, 0.05);
    if (measured)
        RestartMeasure();
    if (dt == 0.0f)
        return 1.0f / 60.0f;
    return dt > k_LongestStep ? k_LongestStep : dt;
}
