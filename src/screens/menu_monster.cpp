#include "screens/menu_monster.h"

#include "ui/menu_factory.h"

c_MenuMonster::c_MenuMonster(const char* name) : c_Menu(name) {}

c_MenuMonster* c_MenuMonster::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuMonster>(name, value, flag);
}
