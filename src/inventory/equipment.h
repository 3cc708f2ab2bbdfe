#pragma once
#include "ui/menu.h"

// The equipment screen (scene "equipment"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the inventory screens.
class c_Equipment : public c_Menu
{
public:
    explicit c_Equipment(const char* name);
    static c_Equipment* create(const char* name, long value, bool flag);
};
