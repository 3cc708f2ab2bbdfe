#include "inventory/menu_item_detail.h"

#include "ui/menu_factory.h"

c_MenuItemDetail::c_MenuItemDetail(const char* name) : c_Menu(name) {}

c_MenuItemDetail* c_MenuItemDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuItemDetail>(name, value, flag);
}

void c_MenuItemDetail::Learn() {}

void c_MenuItemDetail::DrinkPotion() {}
