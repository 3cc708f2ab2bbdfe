/*
 * Decides whether one button takes one touch, and carries out what its action word does with it.
 * CheckforTouch filters by slot, visibility and hit area, then asks the word's hold handler while
 * the finger is down or its release handler once it has lifted. The handler's answer goes through
 * Finish, which resets the slot where needed and tells the caller whether the touch was taken.
 */
#include <cstdio>
#include <cstring>

#include "app/input.h"
#include "app/sound.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "ui/action_words.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"

namespace
{
const float k_PressedOpacity = 0.95f;

bool Is(const char* word, const char* value) { return word && strcmp(word, value) == 0; }

// While held, the HUD's action button and the chosen hot-bar slot show pressed.
void ShowHudPressed(const c_InterfaceTouch& button)
{
    c_MainInterface* hud = g_Game ? g_Game->m_Interface : nullptr;
    if (!hud)
        return;
    c_InterfaceTouch* pressed = nullptr;
    if (Is(button.m_Action, "Action"))
        pressed = hud->FindButton("action_button");
    // The range matches the HUD's eight slots, so parameter 3 lights HotBarBackground3 and 8
    // lights nothing.
    if (Is(button.m_Action, "SelectHotBarItem") && button.m_Parameter1 >= 0 && button.m_Parameter1 <= 7)
    {
        char name[32];
        snprintf(name, sizeof(name), "HotBarBackground%d", button.m_Parameter1);
        pressed = hud->FindButton(name);
    }
    if (pressed)
        pressed->SetOpacity(k_PressedOpacity);
}

bool Finish(e_TouchEnding ending, int slot)
{
    switch (ending)
    {
    case e_TouchEnding::Click:
        if (g_Input)
            g_Input->Reset(slot);
        if (g_Sound)
            g_Sound->playSound("sound_menu_click", 100);
        return true;
    case e_TouchEnding::Reset:
        if (g_Input)
            g_Input->Reset(slot);
        return true;
    case e_TouchEnding::Kept:
        return true;
    // NotActed ends here: false leaves the touch free for another button.
    default:
        return false;
    }
}
}

bool c_InterfaceTouch::CheckforTouch(unsigned int x, unsigned int y, int touch, float dt)
{
    if (!g_Input || touch < 0 || touch > 1 || !isVisible())
        return false;
    if (getParent() && !getParent()->isVisible())
        return false;
    if (!HitTest(static_cast<int>(x), static_cast<int>(y)))
        return false;
    s_WordTouch event = {x, y, touch, dt, g_Input->m_Dragging[0]};
    const s_ActionWord* word = FindActionWord(m_Action);
    if (g_Input->m_TouchDown[touch])
    {
        ShowHudPressed(*this);
        // A handler that removes this button must not answer NotActed, because m_Action is read
        // again below; Finish works only on the ending and the slot.
        e_TouchEnding ending = word && word->onHold ? word->onHold(*this, event) : e_TouchEnding::NotActed;
        if (ending != e_TouchEnding::NotActed)
            return Finish(ending, touch);
        // Any button with a word takes a held touch; one without lets it pass.
        return m_Action != nullptr;
    }
    if (!g_Input->m_TouchReleased[touch] || !m_Action)
        return false;
    if (!word || !word->onRelease)
        return false;
    return Finish(word->onRelease(*this, event), touch);
}
