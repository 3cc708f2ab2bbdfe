#include "village/menu_npc_shop.h"

#include "ui/menu_factory.h"

c_MenuNPCShop::c_MenuNPCShop(const char* name) : c_Menu(name) {}

c_MenuNPCShop* c_MenuNPCShop::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuNPCShop>(name, value, flag);
}
