#pragma once
#include "ui/menu.h"

// The treasure locator (scene "locatetreasure"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the map screens.
class c_LocateTreasure : public c_Menu
{
public:
    explicit c_LocateTreasure(const char* name);
    static c_LocateTreasure* create(const char* name, long value, bool flag);
};
