#include "render/locate_treasure.h"

#include "ui/menu_factory.h"

c_LocateTreasure::c_LocateTreasure(const char* name) : c_Menu(name) {}

c_LocateTreasure* c_LocateTreasure::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_LocateTreasure>(name, value, flag);
}
