#include "village/menu_creation.h"

#include "game/game.h"
#include "ui/menu_factory.h"

// The in-game tab opened last, which the HUD's menu button reopens.
c_MenuCreation::c_MenuCreation(const char* name) : c_Menu(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 1;
}

c_MenuCreation* c_MenuCreation::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuCreation>(name, value, flag);
}

void c_MenuCreation::ChangeCraftFilter() {}

void c_MenuCreation::ChangeCraftShowAll() {}
