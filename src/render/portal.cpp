#include "render/portal.h"

#include "ui/menu_factory.h"

c_Portal::c_Portal(const char* name) : c_Menu(name) {}

c_Portal* c_Portal::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Portal>(name, value, flag);
}

void c_Portal::Teleport(int, int) {}
