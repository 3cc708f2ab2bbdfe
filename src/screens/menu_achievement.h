#pragma once
#include "ui/menu.h"

// The achievements (scene "menuachievement"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_MenuAchievement : public c_Menu
{
public:
    explicit c_MenuAchievement(const char* name);
    static c_MenuAchievement* create(const char* name, long value, bool flag);
};
