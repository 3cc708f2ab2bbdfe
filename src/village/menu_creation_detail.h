#pragma once
#include "ui/menu.h"

// The recipe detail (scene "detailcreation"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with crafting and trade.
class c_MenuCreationDetail : public c_Menu
{
public:
    explicit c_MenuCreationDetail(const char* name);
    static c_MenuCreationDetail* create(const char* name, long value, bool flag);

    // The value is the recipe to show.
    bool init(long value, bool flag) override;
    // Steps the amount to craft (the crafting rules come with the screen's own work).
    virtual void AddCreationNumber(int step, int bound);

    // The recipe shown, -1 none.
    int m_RecipeID = -1;
    // The word handlers call these; their work comes with the screen's own work.
    virtual void ShowTowardItem(int index);
};
