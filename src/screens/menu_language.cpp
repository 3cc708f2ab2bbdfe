#include "screens/menu_language.h"

#include "ui/menu_factory.h"

c_MenuLanguage::c_MenuLanguage(const char* name) : c_Menu(name) {}

c_MenuLanguage* c_MenuLanguage::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuLanguage>(name, value, flag);
}

void c_MenuLanguage::Accept() {}
