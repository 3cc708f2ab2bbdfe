#include "screens/new_game_menu.h"

#include "ui/menu_factory.h"

c_NewGameMenu::c_NewGameMenu(const char* name) : c_Menu(name) {}

c_NewGameMenu* c_NewGameMenu::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_NewGameMenu>(name, value, flag);
}
