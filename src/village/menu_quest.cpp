#include "village/menu_quest.h"

#include "game/game.h"
#include "ui/menu_factory.h"

// The in-game tab opened last, which the HUD's menu button reopens.
c_MenuQuest::c_MenuQuest(const char* name) : c_Menu(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 2;
}

c_MenuQuest* c_MenuQuest::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuQuest>(name, value, flag);
}
