#pragma once
#include "ui/menu.h"

// The crafting list (scene "menucreation"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with crafting and trade.
class c_MenuCreation : public c_Menu
{
public:
    explicit c_MenuCreation(const char* name);
    static c_MenuCreation* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void ChangeCraftFilter();
    virtual void ChangeCraftShowAll();
};
