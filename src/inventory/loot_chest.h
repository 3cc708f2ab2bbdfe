#pragma once
#include "ui/menu.h"

// The loot chest window (scene "lootchest"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the inventory screens.
class c_LootChest : public c_Menu
{
public:
    explicit c_LootChest(const char* name);
    static c_LootChest* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void TransfertAllItems();
};
