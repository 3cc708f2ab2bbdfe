/*
 * Creates the wheel through the shared menu factory and adds no state to c_Menu.
 */
#include "online/pop_up_wheel.h"

#include "ui/menu_factory.h"

c_PopUpWheel::c_PopUpWheel(const char* name) : c_Menu(name) {}

c_PopUpWheel* c_PopUpWheel::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpWheel>(name, value, flag);
}

void c_PopUpWheel::Spin() {}
