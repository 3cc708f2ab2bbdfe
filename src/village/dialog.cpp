#include "village/dialog.h"

#include "ui/menu_factory.h"

c_Dialog::c_Dialog(const char* name) : c_Menu(name) {}

c_Dialog* c_Dialog::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Dialog>(name, value, flag);
}

void c_Dialog::ShowReward(int, int, int, int) {}
