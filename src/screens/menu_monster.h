#pragma once
#include "ui/menu.h"

// The bestiary (scene "menumonster"). So far a menu built from its scene file with what c_Menu gives;
// its own behaviour comes with the menus.
class c_MenuMonster : public c_Menu
{
public:
    explicit c_MenuMonster(const char* name);
    static c_MenuMonster* create(const char* name, long value, bool flag);
};
