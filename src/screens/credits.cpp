/*
 * Scrolls a fixed set of numbered labels by the same step each frame, with the position of the
 * lead label as the only stop test. No separate scroll offset is kept, so the labels must move in
 * the same pass or their spacing breaks.
 */
#include "screens/credits.h"

#include <cstdio>

#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const float k_Speed = 60.0f;
const float k_StopHeight = -6000.0f;
}

c_Credits::c_Credits(const char* name) : c_Menu(name) {}

c_Credits::~c_Credits() = default;

c_Credits* c_Credits::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Credits>(name, value, flag);
}

bool c_Credits::init(long value, bool)
{
    // The back button always shows.
    return c_Menu::init(value, true);
}

void c_Credits::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
    float s = screen_measures::Scale();
    c_InterfaceLabel* lead = FindLabel("menu_Credits");
    if (!lead || lead->getPositionY() <= k_StopHeight * s)
        return;
    // Y shrinks towards the top, so a negative step moves up: at scale 2 and a dt of 0.5 it is
    // -60.
    float rise = -k_Speed * dt * s;
    screen_measures::ShiftDown(lead, rise);
    char name[32];
    for (int i = 1; i <= 4; i++)
    {
        snprintf(name, sizeof(name), "menu_Game%i", i);
        screen_measures::ShiftDown(FindLabel(name), rise);
    }
    // Titles and texts are numbered from 2; a label added past these ranges stays behind unless
    // its loop limit grows too.
    for (int i = 2; i <= 10; i++)
    {
        snprintf(name, sizeof(name), "menu_Title%i", i);
        screen_measures::ShiftDown(FindLabel(name), rise);
    }
    for (int i = 2; i <= 58; i++)
    {
        snprintf(name, sizeof(name), "menu_Text%i", i);
        screen_measures::ShiftDown(FindLabel(name), rise);
    }
}

void c_Credits::MenuItemInfo(int)
{
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}
