#include "screens/menu_my_games.h"

#include "ui/menu_factory.h"

c_MenuMyGames::c_MenuMyGames(const char* name) : c_Menu(name) {}

c_MenuMyGames* c_MenuMyGames::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuMyGames>(name, value, flag);
}

void c_MenuMyGames::TryNewGame() {}
