#include "ui/action_words.h"

#include <cstring>

#include "ui/interface.h"

namespace
{
const float k_HoldThreshold = 0.3f;
const float k_RepeatRestart = 0.27f;

e_TouchEnding ResetOnly(c_InterfaceTouch&, const s_WordTouch&) { return e_TouchEnding::Reset; }

// The words the screen framework itself knows; the menus', navigation's and
// play's words join this table. A text-entry box works by itself, so its
// button's word only takes the touch.
const s_ActionWord k_Words[] = {
    {"donothing", nullptr, ResetOnly},
    {"WriteText", nullptr, ResetOnly},
};
}

const s_ActionWord* FindActionWord(const char* word)
{
    if (!word)
        return nullptr;
    for (const s_ActionWord& entry : k_Words)
    {
        if (strcmp(entry.word, word) == 0)
            return &entry;
    }
    return nullptr;
}

namespace hold_timing
{
bool RepeatStep(float dt)
{
    if (c_Interface::m_TimePressed < k_HoldThreshold)
    {
        c_Interface::m_TimePressed += dt;
        return false;
    }
    c_Interface::m_TimePressed = k_RepeatRestart;
    return true;
}

bool LongPress(float dt)
{
    c_Interface::m_TimePressed += dt;
    return c_Interface::m_TimePressed > k_HoldThreshold;
}
}
