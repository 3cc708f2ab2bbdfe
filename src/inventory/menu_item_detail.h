#pragma once
#include "ui/menu.h"

// The item detail popups (scenes "detailartifact", "detailitem", "detaillessons"). So far a menu built
// from its scene file with what c_Menu gives; its own behaviour comes with the inventory screens.
class c_MenuItemDetail : public c_Menu
{
public:
    explicit c_MenuItemDetail(const char* name);
    static c_MenuItemDetail* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void Learn();
    virtual void DrinkPotion();
};
