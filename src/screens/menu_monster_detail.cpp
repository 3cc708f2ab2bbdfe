#include "screens/menu_monster_detail.h"

#include "ui/menu_factory.h"

c_MenuMonsterDetail::c_MenuMonsterDetail(const char* name) : c_Menu(name) {}

c_MenuMonsterDetail* c_MenuMonsterDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuMonsterDetail>(name, value, flag);
}
