#pragma once
#include "ui/menu.h"

// The tower floor selection (scene "menuselecttowerfloor"). So far a menu built from its scene file
// with what c_Menu gives; its own behaviour comes with the menus.
class c_MenuSelectTowerFloor : public c_Menu
{
public:
    explicit c_MenuSelectTowerFloor(const char* name);
    static c_MenuSelectTowerFloor* create(const char* name, long value, bool flag);
};
