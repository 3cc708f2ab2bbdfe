#include "screens/level_up.h"

#include "ui/menu_factory.h"

c_LevelUp::c_LevelUp(const char* name) : c_Menu(name) {}

c_LevelUp* c_LevelUp::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_LevelUp>(name, value, flag);
}
