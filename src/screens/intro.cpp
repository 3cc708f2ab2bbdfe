#include "screens/intro.h"

#include "ui/menu_factory.h"

c_Intro::c_Intro(const char* name) : c_Menu(name) {}

c_Intro* c_Intro::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Intro>(name, value, flag);
}
