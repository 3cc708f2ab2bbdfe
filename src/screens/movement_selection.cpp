/*
 * Sizes the two movement buttons for the screen and turns a click into the account's movement
 * setting. MenuItemClick changes the account record first, closes the menu, updates the running
 * game's button and saves at the end, so that one write covers both changed fields.
 */
#include "screens/movement_selection.h"

#include "game/game.h"
#include "inventory/main_interface.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

c_MovementSelection::c_MovementSelection(const char* name) : c_Menu(name) {}

c_MovementSelection::~c_MovementSelection() = default;

c_MovementSelection* c_MovementSelection::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MovementSelection>(name, value, flag);
}

bool c_MovementSelection::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    float s = screen_measures::Scale();
    if (c_InterfaceTouch* joystick = FindButton("joystick"))
        joystick->setScale(0.5f * s);
    if (c_InterfaceTouch* pad = FindButton("movementpad"))
        pad->setScale(0.4f * s);
    return true;
}

void c_MovementSelection::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_MovementSelection::MenuItemClick(int value)
{
    c_Menu::MenuItemClick(value);
    if (!g_UserData)
        return;
    // Only 1 selects free movement; every other value selects the pad.
    g_UserData->m_Use360Movement = value == 1;
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
    if (g_Game && g_Game->m_Interface)
        g_Game->m_Interface->SetMovementButtonVisual();
    // Moves only from 0 to 1, so choosing again later leaves a higher value alone.
    if (g_UserData->m_FirstLaunch == 0)
        g_UserData->m_FirstLaunch = 1;
    g_UserData->SaveUserData();
}
