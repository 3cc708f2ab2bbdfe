#include "screens/custom_game_menu.h"

#include "ui/menu_factory.h"

c_CustomGameMenu::c_CustomGameMenu(const char* name) : c_Menu(name) {}

c_CustomGameMenu* c_CustomGameMenu::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CustomGameMenu>(name, value, flag);
}
