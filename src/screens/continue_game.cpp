#include "screens/continue_game.h"

#include "ui/menu_factory.h"

c_ContinueGame::c_ContinueGame(const char* name) : c_Menu(name) {}

c_ContinueGame* c_ContinueGame::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ContinueGame>(name, value, flag);
}
