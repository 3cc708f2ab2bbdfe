#pragma once
#include "ui/menu.h"

// The quantity picker of the villager shop (scenes "buyquantity", "buyquantitytoken"). So far a menu
// built from its scene file with what c_Menu gives; its own behaviour comes with crafting and trade.
class c_BuyQuantity : public c_Menu
{
public:
    explicit c_BuyQuantity(const char* name);
    static c_BuyQuantity* create(const char* name, long value, bool flag);

    // Steps the quantity to buy (the shop rules come with the screen's own work).
    virtual void AddCreationNumber(int step, int bound);
};
