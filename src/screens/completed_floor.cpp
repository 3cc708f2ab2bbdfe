#include "screens/completed_floor.h"

#include "ui/menu_factory.h"

c_CompletedFloor::c_CompletedFloor(const char* name) : c_Menu(name) {}

c_CompletedFloor* c_CompletedFloor::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CompletedFloor>(name, value, flag);
}
