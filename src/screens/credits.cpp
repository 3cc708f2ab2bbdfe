#include "screens/credits.h"

#include "ui/menu_factory.h"

c_Credits::c_Credits(const char* name) : c_Menu(name) {}

c_Credits* c_Credits::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Credits>(name, value, flag);
}
