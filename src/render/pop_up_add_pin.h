#pragma once
#include "ui/menu.h"

// The pin dialog of the full map (scene "popupaddpin"). So far a menu built from its scene file with
// what c_Menu gives; its own behaviour comes with the map screens.
class c_PopUpAddPin : public c_Menu
{
public:
    explicit c_PopUpAddPin(const char* name);
    static c_PopUpAddPin* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void SetPinSelected(int colour);
};
