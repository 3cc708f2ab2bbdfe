#pragma once
#include "ui/menu.h"

// The credits (scene "credits"). So far a menu built from its scene file with what c_Menu gives; its
// own behaviour comes with the menus.
class c_Credits : public c_Menu
{
public:
    explicit c_Credits(const char* name);
    static c_Credits* create(const char* name, long value, bool flag);
};
