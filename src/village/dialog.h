#pragma once
#include "ui/menu.h"

// The villager dialogue (scene "dialog"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with crafting and trade.
class c_Dialog : public c_Menu
{
public:
    explicit c_Dialog(const char* name);
    static c_Dialog* create(const char* name, long value, bool flag);
};
