#pragma once
#include "ui/menu.h"

// The selling dialog (scene "detailsell"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the inventory screens.
class c_MenuSell : public c_Menu
{
public:
    explicit c_MenuSell(const char* name);
    static c_MenuSell* create(const char* name, long value, bool flag);

    // Steps the quantity to sell; comes with the selling dialog's own work.
    virtual void AddSellItem(int step);
};
