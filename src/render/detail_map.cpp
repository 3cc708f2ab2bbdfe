#include "render/detail_map.h"

#include "ui/menu_factory.h"

c_DetailMap::c_DetailMap(const char* name) : c_Menu(name) {}

c_DetailMap* c_DetailMap::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_DetailMap>(name, value, flag);
}
