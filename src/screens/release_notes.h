#pragma once
#include "ui/menu.h"

// The release notes (scene "releasenotes"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_ReleaseNotes : public c_Menu
{
public:
    explicit c_ReleaseNotes(const char* name);
    static c_ReleaseNotes* create(const char* name, long value, bool flag);
};
