#pragma once
#include "ui/menu.h"

// The custom world options (scene "menucustommap"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the menus.
class c_CustomGameMenu : public c_Menu
{
public:
    explicit c_CustomGameMenu(const char* name);
    static c_CustomGameMenu* create(const char* name, long value, bool flag);
};
