#include "screens/pause.h"

#include "ui/menu_factory.h"

c_Pause::c_Pause(const char* name) : c_Menu(name) {}

c_Pause* c_Pause::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Pause>(name, value, flag);
}
