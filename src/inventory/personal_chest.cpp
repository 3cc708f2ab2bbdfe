#include "inventory/personal_chest.h"

#include "ui/menu_factory.h"

c_PersonalChest::c_PersonalChest(const char* name) : c_DynamicInventory(name) {}

c_PersonalChest* c_PersonalChest::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PersonalChest>(name, value, flag);
}

void c_PersonalChest::AddCoinInChest(int) {}
