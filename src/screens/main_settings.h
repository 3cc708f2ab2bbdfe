#pragma once
#include "ui/menu.h"

// The settings screens (scenes "gamesettings", "mainsettings"). So far a menu built from its scene
// file with what c_Menu gives; its own behaviour comes with the menus.
class c_MainSettings : public c_Menu
{
public:
    explicit c_MainSettings(const char* name);
    static c_MainSettings* create(const char* name, long value, bool flag);
};
