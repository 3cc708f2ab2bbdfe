#include "screens/menu_collection.h"

#include "ui/menu_factory.h"

c_MenuCollection::c_MenuCollection(const char* name) : c_Menu(name) {}

c_MenuCollection* c_MenuCollection::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuCollection>(name, value, flag);
}
