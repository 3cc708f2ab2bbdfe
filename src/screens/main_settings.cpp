#include "screens/main_settings.h"

#include "ui/menu_factory.h"

c_MainSettings::c_MainSettings(const char* name) : c_Menu(name) {}

c_MainSettings* c_MainSettings::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MainSettings>(name, value, flag);
}
