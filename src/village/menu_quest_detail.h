#pragma once
#include "ui/menu.h"

// The quest detail (scene "detailquest"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with crafting and trade.
class c_MenuQuestDetail : public c_Menu
{
public:
    explicit c_MenuQuestDetail(const char* name);
    static c_MenuQuestDetail* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void DeleteQuest();
};
