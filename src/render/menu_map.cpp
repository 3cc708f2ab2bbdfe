#include "render/menu_map.h"

#include "game/game.h"
#include "ui/menu_factory.h"

// The in-game tab opened last, which the HUD's menu button reopens.
c_MenuMap::c_MenuMap(const char* name) : c_Menu(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 3;
}

c_MenuMap* c_MenuMap::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuMap>(name, value, flag);
}
