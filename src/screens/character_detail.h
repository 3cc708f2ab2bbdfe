#pragma once
#include "ui/menu.h"

// The character detail (scene "characterdetail"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the menus.
class c_CharacterDetail : public c_Menu
{
public:
    explicit c_CharacterDetail(const char* name);
    static c_CharacterDetail* create(const char* name, long value, bool flag);
};
