#pragma once
#include "ui/menu.h"

// The saved-game deletion popup (scene "popupwarningdeletegame"). So far a menu built from its scene
// file with what c_Menu gives; its own behaviour comes with the menus.
class c_PopUpDeleteGame : public c_Menu
{
public:
    explicit c_PopUpDeleteGame(const char* name);
    static c_PopUpDeleteGame* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void DeleteGame();
};
