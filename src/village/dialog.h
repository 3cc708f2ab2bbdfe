#pragma once
#include "ui/menu.h"

// The villager dialogue (scene "dialog"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with crafting and trade.
class c_Dialog : public c_Menu
{
public:
    explicit c_Dialog(const char* name);
    static c_Dialog* create(const char* name, long value, bool flag);

    // Shows what a completed quest paid (its sound and pick-up pictures come
    // with the dialogue's own work).
    virtual void ShowReward(int exp, int coin, int item, int amount);
};
