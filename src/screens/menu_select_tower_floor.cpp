#include "screens/menu_select_tower_floor.h"

#include "ui/menu_factory.h"

c_MenuSelectTowerFloor::c_MenuSelectTowerFloor(const char* name) : c_Menu(name) {}

c_MenuSelectTowerFloor* c_MenuSelectTowerFloor::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuSelectTowerFloor>(name, value, flag);
}
