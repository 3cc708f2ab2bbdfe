#pragma once
#include "inventory/dynamic_inventory.h"

// The storage chest window (scene "personalchest"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the inventory screens.
class c_PersonalChest : public c_DynamicInventory
{
public:
    explicit c_PersonalChest(const char* name);
    static c_PersonalChest* create(const char* name, long value, bool flag);

    // Moves coins from the backpack into the chest (negative: back); comes
    // with the chest window's own work.
    virtual void AddCoinInChest(int amount);
};
