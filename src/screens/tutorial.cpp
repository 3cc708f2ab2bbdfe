#include "screens/tutorial.h"

#include "ui/menu_factory.h"

c_Tutorial::c_Tutorial(const char* name) : c_Menu(name) {}

c_Tutorial* c_Tutorial::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Tutorial>(name, value, flag);
}
