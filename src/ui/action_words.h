#pragma once

class c_InterfaceTouch;

// The action words that buttons carry, and how the dispatcher
// (c_InterfaceTouch::CheckforTouch) ends a touch for each.
enum class e_TouchEnding
{
    NotActed, // a hold word whose condition failed: the dispatcher goes on
    Refused,  // not consumed: the touch goes on to the next button
    Kept,     // consumed, the slot's release is kept
    Reset,    // consumed, the slot's release is dropped
    Click,    // as Reset, with "sound_menu_click"
};

// One touch as the dispatcher hands it to a word.
struct s_WordTouch
{
    unsigned int x;
    unsigned int y;
    int slot;
    float dt;
    // Touch slot 0 is dragging, whichever slot is handled.
    bool dragged;
};

using t_WordHandler = e_TouchEnding (*)(c_InterfaceTouch& button, const s_WordTouch& touch);

// A word's hold handler runs every frame the finger stays down on the button,
// its release handler once when the finger is lifted over it; either may be null.
struct s_ActionWord
{
    const char* word;
    t_WordHandler onHold;
    t_WordHandler onRelease;
};

// The table entry of the word (exact, case-sensitive), or null.
const s_ActionWord* FindActionWord(const char* word);

// Hold timing shared by the hold words (on c_Interface::m_TimePressed).
namespace hold_timing
{
// Auto-repeat: below 0.3 s the frame time is added and nothing happens; from
// 0.3 s one step is made and the timer goes back to 0.27 s (a step every 0.03 s).
bool RepeatStep(float dt);
// Long press: the frame time is added first; true once the timer exceeds 0.3 s.
bool LongPress(float dt);
}
