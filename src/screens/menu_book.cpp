#include "screens/menu_book.h"

#include "game/game.h"
#include "ui/menu_factory.h"

// The in-game tab opened last, which the HUD's menu button reopens.
c_MenuBook::c_MenuBook(const char* name) : c_Menu(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 4;
}

c_MenuBook* c_MenuBook::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuBook>(name, value, flag);
}
