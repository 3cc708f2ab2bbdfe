#pragma once
#include "ui/menu.h"

// The detail of one map of the map list (scene "detailmap"). So far a menu built from its scene file
// with what c_Menu gives; its own behaviour comes with the map screens.
class c_DetailMap : public c_Menu
{
public:
    explicit c_DetailMap(const char* name);
    static c_DetailMap* create(const char* name, long value, bool flag);
};
