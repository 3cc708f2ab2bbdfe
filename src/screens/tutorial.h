#pragma once
#include "ui/menu.h"

// The tutorial popup (scene "tutorial"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_Tutorial : public c_Menu
{
public:
    explicit c_Tutorial(const char* name);
    static c_Tutorial* create(const char* name, long value, bool flag);
};
