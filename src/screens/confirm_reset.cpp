#include "screens/confirm_reset.h"

#include "ui/menu_factory.h"

c_ConfirmReset::c_ConfirmReset(const char* name) : c_Menu(name) {}

c_ConfirmReset* c_ConfirmReset::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ConfirmReset>(name, value, flag);
}
