#pragma once
#include "ui/menu.h"

// The collections (scene "menucollection"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_MenuCollection : public c_Menu
{
public:
    explicit c_MenuCollection(const char* name);
    static c_MenuCollection* create(const char* name, long value, bool flag);
};
