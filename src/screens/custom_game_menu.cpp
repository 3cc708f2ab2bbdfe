#include "screens/custom_game_menu.h"

#include "ui/menu_factory.h"

c_CustomGameMenu::c_CustomGameMenu(const char* name) : c_Menu(name) {}

c_CustomGameMenu* c_CustomGameMenu::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CustomGameMenu>(name, value, flag);
}

void c_CustomGameMenu::Accept() {}

void c_CustomGameMenu::AddMountains(int) {}

void c_CustomGameMenu::AddForests(int) {}

void c_CustomGameMenu::AddMonsters(int) {}

void c_CustomGameMenu::AddRivers(int) {}

void c_CustomGameMenu::AddIslands(int) {}

void c_CustomGameMenu::ChangeMountainLevel(int) {}

void c_CustomGameMenu::ChangeForestLevel(int) {}

void c_CustomGameMenu::ChangeMonsterLevel(int) {}

void c_CustomGameMenu::ChangeRiverLevel(int) {}

void c_CustomGameMenu::ChangeIslandLevel(int) {}

void c_CustomGameMenu::SetHardcore() {}

void c_CustomGameMenu::SetForceDino() {}

void c_CustomGameMenu::SetForceSnow() {}

void c_CustomGameMenu::SetForceDesert() {}

void c_CustomGameMenu::SetForceRandom() {}
