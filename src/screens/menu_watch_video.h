#pragma once
#include "ui/menu.h"

// The rewarded video offer (scene "menuwatchvideo"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the menus.
class c_MenuWatchVideo : public c_Menu
{
public:
    explicit c_MenuWatchVideo(const char* name);
    static c_MenuWatchVideo* create(const char* name, long value, bool flag);
};
