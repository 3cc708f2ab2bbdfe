#pragma once
#include "ui/menu.h"

// The plain popups (scenes "popupchoosecavedetail", "popupcontinuegame", "popuphelpcavedetail",
// "popuphelpinfernoscore", "popuphelpnoconnectionserver", "popuphelpweather",
// "popupwarningdeletequest", "popupwarningremovehouse"). So far a menu built from its scene file with
// what c_Menu gives; its own behaviour comes with the menus.
class c_ContinueGame : public c_Menu
{
public:
    explicit c_ContinueGame(const char* name);
    static c_ContinueGame* create(const char* name, long value, bool flag);
};
