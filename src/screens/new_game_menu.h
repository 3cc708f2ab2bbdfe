#pragma once
#include "ui/menu.h"

// The new-game menu (scene "menunewgame"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_NewGameMenu : public c_Menu
{
public:
    explicit c_NewGameMenu(const char* name);
    static c_NewGameMenu* create(const char* name, long value, bool flag);
};
