#pragma once
#include "ui/menu.h"

// The quest map (scene "questmap"). So far a menu built from its scene file with what c_Menu gives;
// its own behaviour comes with the map screens.
class c_QuestMap : public c_Menu
{
public:
    explicit c_QuestMap(const char* name);
    static c_QuestMap* create(const char* name, long value, bool flag);
};
