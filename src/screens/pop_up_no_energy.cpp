#include "screens/pop_up_no_energy.h"

#include "ui/menu_factory.h"

c_PopUpNoEnergy::c_PopUpNoEnergy(const char* name) : c_Menu(name) {}

c_PopUpNoEnergy* c_PopUpNoEnergy::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpNoEnergy>(name, value, flag);
}
