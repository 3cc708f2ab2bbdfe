#pragma once
#include "ui/menu.h"

class c_Chest;

// The slot-grid menus (the backpack, the storage chest window). So far the
// container shown and the deletion the "DeleteItem" word asks for; the grid
// itself comes with the inventory screens.
class c_DynamicInventory : public c_Menu
{
public:
    explicit c_DynamicInventory(const char* name) : c_Menu(name) {}

    // Deletes the selected stack (comes with the grid's own work).
    virtual void DeleteItem();

    // The container shown; not owned.
    c_Chest* m_Chest = nullptr;
};
