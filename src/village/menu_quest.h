#pragma once
#include "ui/menu.h"

// The quest list tab (scene "menuquest"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with crafting and trade.
class c_MenuQuest : public c_Menu
{
public:
    explicit c_MenuQuest(const char* name);
    static c_MenuQuest* create(const char* name, long value, bool flag);
};
