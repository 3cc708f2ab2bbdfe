#pragma once
#include "ui/menu.h"

// The reward choice (scene "choosereward"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with advertising.
class c_ChooseReward : public c_Menu
{
public:
    explicit c_ChooseReward(const char* name);
    static c_ChooseReward* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void SelectReward(int choice);
};
