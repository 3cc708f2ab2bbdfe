#include "screens/reset_location.h"

#include "ui/menu_factory.h"

c_ResetLocation::c_ResetLocation(const char* name) : c_Menu(name) {}

c_ResetLocation* c_ResetLocation::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ResetLocation>(name, value, flag);
}
