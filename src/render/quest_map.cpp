#include "render/quest_map.h"

#include "ui/menu_factory.h"

c_QuestMap::c_QuestMap(const char* name) : c_Menu(name) {}

c_QuestMap* c_QuestMap::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_QuestMap>(name, value, flag);
}
