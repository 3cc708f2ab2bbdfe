#include "inventory/dynamic_inventory.h"

void c_DynamicInventory::DeleteItem() {}
