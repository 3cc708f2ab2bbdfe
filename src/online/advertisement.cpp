/*
 * Creates the advertisement popup through CreateMenu, passing name, value and flag on unchanged.
 */
#include "online/advertisement.h"

#include "ui/menu_factory.h"

c_Advertisement::c_Advertisement(const char* name) : c_Menu(name) {}

c_Advertisement* c_Advertisement::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Advertisement>(name, value, flag);
}
