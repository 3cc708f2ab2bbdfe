#pragma once
#include "ui/menu.h"

// The bestiary entry (scene "detailmonster"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_MenuMonsterDetail : public c_Menu
{
public:
    explicit c_MenuMonsterDetail(const char* name);
    static c_MenuMonsterDetail* create(const char* name, long value, bool flag);
};
