#include "inventory/menu_sell.h"

#include "ui/menu_factory.h"

c_MenuSell::c_MenuSell(const char* name) : c_Menu(name) {}

c_MenuSell* c_MenuSell::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuSell>(name, value, flag);
}

void c_MenuSell::AddSellItem(int) {}
