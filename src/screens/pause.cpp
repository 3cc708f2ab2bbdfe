/*
 * Holds the popup open for a short time: init loads the lock, update counts it down, and Close
 * does nothing while any of it is left.
 */
#include "screens/pause.h"

#include "app/sound.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
// A tap meant for the screen below does not close the popup at once.
const float k_CloseLockSeconds = 2.0f;
}

c_Pause::c_Pause(const char* name) : c_Menu(name) {}

c_Pause* c_Pause::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Pause>(name, value, flag);
}

bool c_Pause::init(long value, bool flag)
{
    m_CloseLock = k_CloseLockSeconds;
    return c_Menu::init(value, flag);
}

void c_Pause::update(float dt)
{
    c_Menu::update(dt);
    // May end slightly below zero, which Close treats as run out.
    if (m_CloseLock > 0.0f)
        m_CloseLock -= dt;
}

void c_Pause::Close()
{
    if (m_CloseLock > 0.0f)
        return;
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
}
