#pragma once
#include "ui/menu.h"

// The no-energy popup (scene "popupnoenergy"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the menus.
class c_PopUpNoEnergy : public c_Menu
{
public:
    explicit c_PopUpNoEnergy(const char* name);
    static c_PopUpNoEnergy* create(const char* name, long value, bool flag);

    // Closes the popup over the death and tower screens; on the tower's lobby
    // cell it also sends the avatar back to its respawn point.
    virtual void Close();
};
