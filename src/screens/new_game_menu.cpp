#include "screens/new_game_menu.h"

#include "ui/menu_factory.h"

c_NewGameMenu::c_NewGameMenu(const char* name) : c_Menu(name) {}

c_NewGameMenu* c_NewGameMenu::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_NewGameMenu>(name, value, flag);
}

void c_NewGameMenu::Accept() {}

void c_NewGameMenu::ChangeWorldSize(int size)
{
    m_WorldSize = size;
}

void c_NewGameMenu::ChangeGameDifficulty(int difficulty)
{
    m_Difficulty = difficulty;
}

void c_NewGameMenu::ChangeGameType(int type)
{
    m_WorldType = type;
}
