#pragma once
#include "ui/menu.h"

// The language selection (scene "languageselection"). So far a menu built from its scene file with
// what c_Menu gives; its own behaviour comes with the menus.
class c_MenuLanguage : public c_Menu
{
public:
    explicit c_MenuLanguage(const char* name);
    static c_MenuLanguage* create(const char* name, long value, bool flag);

    // Takes the chosen language; comes with the language screen's own work.
    virtual void Accept();
};
