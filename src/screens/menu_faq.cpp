#include "screens/menu_faq.h"

#include "ui/menu_factory.h"

c_MenuFAQ::c_MenuFAQ(const char* name) : c_Menu(name) {}

c_MenuFAQ* c_MenuFAQ::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuFAQ>(name, value, flag);
}
