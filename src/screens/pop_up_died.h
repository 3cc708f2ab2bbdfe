#pragma once
#include "ui/menu.h"

// The death popup (scene "popupdied"). So far a menu built from its scene file with what c_Menu gives;
// its own behaviour comes with the menus.
class c_PopUpDied : public c_Menu
{
public:
    explicit c_PopUpDied(const char* name);
    static c_PopUpDied* create(const char* name, long value, bool flag);
};
