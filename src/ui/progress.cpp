/*
 * Runs a node's loading one step per update and hands the overlay work to LoadingOverlay; the
 * normal node update waits until no loading runs.
 */
#include "ui/progress.h"

#include "ui/loading_overlay.h"

c_Progress::c_Progress()
    : m_LoadingStep(-1), m_LoadingBar(nullptr), m_LoadingEnd(nullptr), m_LoadingFrame(nullptr),
      m_LoadingTitle(nullptr), m_LoadingSteps(0)
{
}

c_Progress::~c_Progress() { LoadingOverlay::Dispose(LoadingOverlay::Of(*this)); }

void c_Progress::AsyncLoading() {}

void c_Progress::SetActive(bool active) { m_Active = active; }

void c_Progress::InitLoading(int steps, const char* titleKey)
{
    LoadingOverlay::Start(LoadingOverlay::Of(*this), steps, titleKey);
}

void c_Progress::StopLoading() { LoadingOverlay::Stop(LoadingOverlay::Of(*this)); }

void c_Progress::update(float dt)
{
    if (m_LoadingStep == -1 || m_LoadingStep >= m_LoadingSteps)
    {
        eng::Node::update(dt);
        return;
    }
    AsyncLoading();
    // A held step skips Advance, so the step number stays and the same step runs again; StepFrame
    // then goes 0, 1, 2.
    if (m_StepHeld)
    {
        m_StepHeld = false;
        ++m_StepFrame;
        return;
    }
    m_StepFrame = 0;
    if (LoadingOverlay::Advance(LoadingOverlay::Of(*this)))
        SetActive(true);
}
