#pragma once
#include "ui/menu.h"

// The help list (scene "menufaq"). So far a menu built from its scene file with what c_Menu gives; its
// own behaviour comes with the menus.
class c_MenuFAQ : public c_Menu
{
public:
    explicit c_MenuFAQ(const char* name);
    static c_MenuFAQ* create(const char* name, long value, bool flag);
};
