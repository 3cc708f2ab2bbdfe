#pragma once

// The touch and key state the screens read (g_Input): two touch slots with
// their positions (whole pixels, y up), down and pending-release flags, start
// points, deltas and dragging flags. So far only the state and the two calls
// the screen framework makes; the engine listeners, the held keys and the
// keyboard actions come with the input's own work.
class c_Input
{
public:
    c_Input() = default;

    // Asks the engine's view to cancel every touch it still tracks.
    void ForceTouchEnd();
    // Drops the slot's pending release.
    void Reset(int slot);

    bool m_ActionHeld = false;
    int m_TouchID[2] = {0, 1};
    int m_TouchX[2] = {};
    int m_TouchY[2] = {};
    int m_PreviousX[2] = {};
    int m_PreviousY[2] = {};
    bool m_TouchDown[2] = {};
    bool m_TouchReleased[2] = {};
    int m_DeltaX[2] = {};
    int m_DeltaY[2] = {};
    int m_StartX[2] = {};
    int m_StartY[2] = {};
    bool m_Dragging[2] = {};
    bool m_Moved[2] = {};
};

extern c_Input* g_Input;
