/*
 * Gives menus their shared start and end, and empty defaults for the input that a menu may
 * override. The constructor ends running touches, init loads the first page and then sets up the
 * common buttons, and CancelItemMove drops a pending item move once.
 */
#include "ui/menu.h"

#include <cstdio>

#include "app/hollowmere.h"
#include "app/input.h"
#include "game/game.h"
#include "player/player.h"
#include "ui/interface_touch.h"
#include "world/map.h"

namespace
{
const char* const k_SpinnerParts[] = {"spinningwheel", "spinningbackground", "menutransparentspinning"};
}

c_Menu::c_Menu(const char* name) : c_Interface(name)
{
    if (g_Input)
        g_Input->ForceTouchEnd();
    m_SelectedItem = 1;
}

c_Menu::~c_Menu() { CancelItemMove(); }

void c_Menu::CancelItemMove()
{
    if (m_ItemMoveCancelled)
        return;
    // Set before the call, so an override that comes back here returns at once. The three
    // arguments select the slot form, not the tab form.
    m_ItemMoveCancelled = true;
    SetCurrentSelectedItem(nullptr, 0, nullptr);
}

void c_Menu::update(float dt) { c_Interface::update(dt); }

void c_Menu::SetActive(bool active) { m_Active = active; }

void c_Menu::MenuItemClick(int) {}

void c_Menu::MenuItemInfo(int) {}

void c_Menu::LoadPage(int page) { m_CurrentPage = page; }

void c_Menu::SkipText() {}

bool c_Menu::IsCompleted() { return true; }

void c_Menu::ScrollUp() {}

void c_Menu::ScrollDown() {}

void c_Menu::MoveDown() {}

void c_Menu::MoveUp() {}

void c_Menu::SetCurrentSelectedItem(int) {}

void c_Menu::DisplaySpinningWheel(bool shown)
{
    for (const char* name : k_SpinnerParts)
    {
        c_InterfaceTouch* part = FindButton(name);
        if (part)
            part->setVisible(shown);
    }
}

bool c_Menu::init(long value, bool showBack)
{
    c_Interface::init(value, showBack);
    // Virtual, so a menu's own page loading runs before the marks below are shown or hidden.
    LoadPage(0);
    c_InterfaceTouch* exclamation = FindButton("Exclamation");
    if (exclamation && g_Game)
        exclamation->setVisible(g_Game->m_NewRecipes.any());
    c_InterfaceTouch* back = FindButton("menuback");
    if (back)
        back->setVisible(showBack);
    DisplaySpinningWheel(false);
    bool playerReady = g_Player && g_Player->m_IsReady;
    if (playerReady && g_Game && g_Game->m_CurrentMap &&
        !g_Game->m_CurrentMap->GetTile(g_Player->m_PosX, g_Player->m_PosY) && g_Hollowmere)
    {
        char text[100];
        // At position 12, 7 this gives PosX_12_PosY_7_8. Two ints need at most 35 characters, well
        // within the buffer.
        snprintf(text, sizeof(text), "PosX_%i_PosY_%i_8", g_Player->m_PosX, g_Player->m_PosY);
        g_Hollowmere->SendStat("BugAmbient", text, nullptr);
    }
    if (playerReady && g_Game && g_Hollowmere)
        g_Hollowmere->SetAmbient();
    return true;
}
