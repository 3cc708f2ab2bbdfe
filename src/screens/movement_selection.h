#pragma once
#include "ui/menu.h"

// The movement control choice (scene "movementselection"). So far a menu built from its scene file
// with what c_Menu gives; its own behaviour comes with the menus.
class c_MovementSelection : public c_Menu
{
public:
    explicit c_MovementSelection(const char* name);
    static c_MovementSelection* create(const char* name, long value, bool flag);
};
