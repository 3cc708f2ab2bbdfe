#pragma once
#include "ui/menu.h"

// The advertisement popup (scene "popupadvertisement"). So far a menu built from its scene file with
// what c_Menu gives; its own behaviour comes with advertising.
class c_Advertisement : public c_Menu
{
public:
    explicit c_Advertisement(const char* name);
    static c_Advertisement* create(const char* name, long value, bool flag);
};
