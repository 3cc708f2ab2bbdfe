#include "village/buy_quantity.h"

#include "ui/menu_factory.h"

c_BuyQuantity::c_BuyQuantity(const char* name) : c_Menu(name) {}

c_BuyQuantity* c_BuyQuantity::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_BuyQuantity>(name, value, flag);
}

void c_BuyQuantity::AddCreationNumber(int, int) {}
