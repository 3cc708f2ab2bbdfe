#pragma once
#include "ui/menu.h"

// The help entry detail (scene "menufaqdetail"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the menus.
class c_MenuDetailFAQ : public c_Menu
{
public:
    explicit c_MenuDetailFAQ(const char* name);
    static c_MenuDetailFAQ* create(const char* name, long value, bool flag);
};
