#pragma once
#include "ui/menu.h"

// The villager shop (scene "menunpcshop"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with crafting and trade.
class c_MenuNPCShop : public c_Menu
{
public:
    explicit c_MenuNPCShop(const char* name);
    static c_MenuNPCShop* create(const char* name, long value, bool flag);
};
