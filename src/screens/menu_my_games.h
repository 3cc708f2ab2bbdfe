#pragma once
#include "ui/menu.h"

// The saved-games list (scene "menumygames"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_MenuMyGames : public c_Menu
{
public:
    explicit c_MenuMyGames(const char* name);
    static c_MenuMyGames* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void TryNewGame();
};
