#pragma once
#include "ui/menu.h"

// The character creation (scene "charactercreation"). So far a menu built from its scene file with
// what c_Menu gives; its own behaviour comes with the menus.
class c_CharacterCreation : public c_Menu
{
public:
    explicit c_CharacterCreation(const char* name);
    static c_CharacterCreation* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void Accept();
    virtual void Random();
    virtual void ChangeCaracteristic(int which, int step);
};
