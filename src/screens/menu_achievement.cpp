#include "screens/menu_achievement.h"

#include "ui/menu_factory.h"

c_MenuAchievement::c_MenuAchievement(const char* name) : c_Menu(name) {}

c_MenuAchievement* c_MenuAchievement::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuAchievement>(name, value, flag);
}
