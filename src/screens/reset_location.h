#pragma once
#include "ui/menu.h"

// The reset-location popup (scene "popupresetlocation"). So far a menu built from its scene file with
// what c_Menu gives; its own behaviour comes with the menus.
class c_ResetLocation : public c_Menu
{
public:
    explicit c_ResetLocation(const char* name);
    static c_ResetLocation* create(const char* name, long value, bool flag);
};
