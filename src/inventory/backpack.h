#pragma once
#include "inventory/dynamic_inventory.h"

// The backpack grid (scene "backpack"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the inventory screens.
class c_Backpack : public c_DynamicInventory
{
public:
    explicit c_Backpack(const char* name);
    static c_Backpack* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void SmartTransfer();
    virtual void Learn();
    virtual void DrinkPotion();
    virtual void ReleaseAnimal();
    virtual void MakePet();
};
