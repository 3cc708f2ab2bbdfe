#include "inventory/loot_chest.h"

#include "ui/menu_factory.h"

c_LootChest::c_LootChest(const char* name) : c_Menu(name) {}

c_LootChest* c_LootChest::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_LootChest>(name, value, flag);
}

void c_LootChest::TransfertAllItems() {}
