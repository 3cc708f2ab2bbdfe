#pragma once
#include "ui/menu.h"

// The map-list tab (scene "menumap"). So far a menu built from its scene file with what c_Menu gives;
// its own behaviour comes with the map screens.
class c_MenuMap : public c_Menu
{
public:
    explicit c_MenuMap(const char* name);
    static c_MenuMap* create(const char* name, long value, bool flag);
};
