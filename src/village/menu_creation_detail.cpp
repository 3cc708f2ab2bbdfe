#include "village/menu_creation_detail.h"

#include "ui/menu_factory.h"

c_MenuCreationDetail::c_MenuCreationDetail(const char* name) : c_Menu(name) {}

c_MenuCreationDetail* c_MenuCreationDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuCreationDetail>(name, value, flag);
}

bool c_MenuCreationDetail::init(long value, bool flag)
{
    m_RecipeID = static_cast<int>(value);
    return c_Menu::init(value, flag);
}

void c_MenuCreationDetail::AddCreationNumber(int, int) {}

void c_MenuCreationDetail::ShowTowardItem(int) {}
