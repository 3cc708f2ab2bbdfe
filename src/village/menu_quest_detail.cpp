#include "village/menu_quest_detail.h"

#include "ui/menu_factory.h"

c_MenuQuestDetail::c_MenuQuestDetail(const char* name) : c_Menu(name) {}

c_MenuQuestDetail* c_MenuQuestDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuQuestDetail>(name, value, flag);
}

void c_MenuQuestDetail::DeleteQuest() {}
