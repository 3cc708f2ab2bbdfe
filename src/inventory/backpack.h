#pragma once
#include "ui/menu.h"

// The backpack grid (scene "backpack"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the inventory screens.
class c_Backpack : public c_Menu
{
public:
    explicit c_Backpack(const char* name);
    static c_Backpack* create(const char* name, long value, bool flag);
};
