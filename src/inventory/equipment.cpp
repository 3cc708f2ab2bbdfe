#include "inventory/equipment.h"

#include "ui/menu_factory.h"

c_Equipment::c_Equipment(const char* name) : c_Menu(name) {}

c_Equipment* c_Equipment::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Equipment>(name, value, flag);
}
