#pragma once
#include "ui/menu.h"

// The book tab (scene "menubook"). So far a menu built from its scene file with what c_Menu gives; its
// own behaviour comes with the menus.
class c_MenuBook : public c_Menu
{
public:
    explicit c_MenuBook(const char* name);
    static c_MenuBook* create(const char* name, long value, bool flag);
};
