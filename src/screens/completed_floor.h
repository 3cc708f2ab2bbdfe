#pragma once
#include "ui/menu.h"

// The completed tower floor popup (scene "popupcompletedfloor"). So far a menu built from its scene
// file with what c_Menu gives; its own behaviour comes with the menus.
class c_CompletedFloor : public c_Menu
{
public:
    explicit c_CompletedFloor(const char* name);
    static c_CompletedFloor* create(const char* name, long value, bool flag);
};
