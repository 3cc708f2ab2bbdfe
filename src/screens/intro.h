#pragma once
#include "ui/menu.h"

// The story intro (scene "intro"). So far a menu built from its scene file with what c_Menu gives; its
// own behaviour comes with the menus.
class c_Intro : public c_Menu
{
public:
    explicit c_Intro(const char* name);
    static c_Intro* create(const char* name, long value, bool flag);
};
