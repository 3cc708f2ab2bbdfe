#pragma once
#include "ui/menu.h"

// The pause screen (scene "paused"). So far a menu built from its scene file with what c_Menu gives;
// its own behaviour comes with the menus.
class c_Pause : public c_Menu
{
public:
    explicit c_Pause(const char* name);
    static c_Pause* create(const char* name, long value, bool flag);
};
