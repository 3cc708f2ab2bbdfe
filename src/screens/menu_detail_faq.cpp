#include "screens/menu_detail_faq.h"

#include "ui/menu_factory.h"

c_MenuDetailFAQ::c_MenuDetailFAQ(const char* name) : c_Menu(name) {}

c_MenuDetailFAQ* c_MenuDetailFAQ::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuDetailFAQ>(name, value, flag);
}
