#pragma once
#include "engine/node.h"

class c_Sprite;
class c_InterfaceLabel;

// The root of the screen classes: a node with a step-wise loading. After
// InitLoading(n, key) each update performs one AsyncLoading step (step number
// m_LoadingStep) and moves the loading bar; after the last step the overlay goes
// and SetActive(true) is called in that frame. A loading may be restarted from
// inside AsyncLoading (StopLoading, then InitLoading): the next step run is then
// step 1 of the new loading. A step too long for one frame calls HoldStep from
// AsyncLoading: it runs again at the next frame, the bar staying where it is.
// Also carries the node's active flag.
class c_Progress : public eng::Node
{
public:
    c_Progress();
    ~c_Progress() override;
    c_Progress(const c_Progress&) = delete;
    c_Progress& operator=(const c_Progress&) = delete;

    void update(float dt) override;
    virtual void AsyncLoading();
    virtual void SetActive(bool active);

    // Builds the overlay (bar, end cap, frame, title of the text key) and
    // draws one frame at once. Zero steps or fewer never end by themselves.
    void InitLoading(int steps, const char* titleKey);
    void StopLoading();
    void HoldStep() { m_StepHeld = true; }
    // The frames the running step has been held so far (0 at its first).
    int StepFrame() const { return m_StepFrame; }

    int m_LoadingStep;
    c_Sprite* m_LoadingBar;
    c_Sprite* m_LoadingEnd;
    c_Sprite* m_LoadingFrame;
    c_InterfaceLabel* m_LoadingTitle;
    int m_LoadingSteps;
    bool m_Active = false;

private:
    bool m_StepHeld = false;
    int m_StepFrame = 0;
};
