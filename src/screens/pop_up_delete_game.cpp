#include "screens/pop_up_delete_game.h"

#include "ui/menu_factory.h"

c_PopUpDeleteGame::c_PopUpDeleteGame(const char* name) : c_Menu(name) {}

c_PopUpDeleteGame* c_PopUpDeleteGame::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpDeleteGame>(name, value, flag);
}

void c_PopUpDeleteGame::DeleteGame() {}
