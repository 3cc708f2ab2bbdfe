#pragma once

namespace eng
{
class Node;
}
class c_Sprite;
class c_InterfaceLabel;

// The overlay of a step-wise loading (bar, end cap, frame and title over the
// node that loads) and its step counting. The screens' c_Progress and the
// shell's own start-up keep these in fields of the same names and share this
// one implementation.
struct s_LoadingOverlay
{
    eng::Node* owner;
    c_Sprite*& bar;
    c_Sprite*& end;
    c_Sprite*& frame;
    c_InterfaceLabel*& title;
    int& step;
    int& steps;
};

namespace LoadingOverlay
{
// The fields of any loader that names them as c_Progress does.
template <class T>
s_LoadingOverlay Of(T& loader)
{
    return {&loader, loader.m_LoadingBar, loader.m_LoadingEnd, loader.m_LoadingFrame, loader.m_LoadingTitle,
            loader.m_LoadingStep, loader.m_LoadingSteps};
}

// A loading runs while 0 <= step < steps.
bool Running(const s_LoadingOverlay& overlay);
// Builds the overlay with the localised title, sets step 0 of steps and draws
// one frame at once, so the overlay shows before the first heavy step.
void Start(const s_LoadingOverlay& overlay, int steps, const char* titleKey);
// Step -1; the widgets are removed and deleted.
void Stop(const s_LoadingOverlay& overlay);
// Deletes the widgets still present.
void Dispose(const s_LoadingOverlay& overlay);
// After a step's work: moves the bar, counts the step, hides the end cap
// before the last one, and stops the loading after the last. True when this
// call ended it. A step that stopped the loading itself is left alone.
bool Advance(const s_LoadingOverlay& overlay);
}
