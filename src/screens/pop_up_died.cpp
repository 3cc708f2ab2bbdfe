#include "screens/pop_up_died.h"

#include "ui/menu_factory.h"

c_PopUpDied::c_PopUpDied(const char* name) : c_Menu(name) {}

c_PopUpDied* c_PopUpDied::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpDied>(name, value, flag);
}
