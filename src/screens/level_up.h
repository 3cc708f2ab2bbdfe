#pragma once
#include "ui/menu.h"

// The level-up screen (scene "levelup"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_LevelUp : public c_Menu
{
public:
    explicit c_LevelUp(const char* name);
    static c_LevelUp* create(const char* name, long value, bool flag);
};
