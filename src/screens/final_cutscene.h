#pragma once
#include "ui/menu.h"

// The final cut-scene (scene "finalcutscene"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the menus.
class c_FinalCutscene : public c_Menu
{
public:
    explicit c_FinalCutscene(const char* name);
    static c_FinalCutscene* create(const char* name, long value, bool flag);
};
