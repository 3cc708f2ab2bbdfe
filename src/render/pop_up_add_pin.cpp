#include "render/pop_up_add_pin.h"

#include "ui/menu_factory.h"

c_PopUpAddPin::c_PopUpAddPin(const char* name) : c_Menu(name) {}

c_PopUpAddPin* c_PopUpAddPin::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpAddPin>(name, value, flag);
}

void c_PopUpAddPin::SetPinSelected(int) {}
