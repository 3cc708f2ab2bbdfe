#pragma once
#include <new>

// How every menu class makes itself (its static create): allocated without
// throwing, constructed with its scene name, set up by init(value, flag); on
// success it is handed to the pool, so that it lives as long as a parent holds
// it. Null when the allocation or init fails (the half-made menu is deleted).
template <class T>
T* CreateMenu(const char* name, long value, bool flag)
{
    T* menu = new (std::nothrow) T(name);
    if (!menu)
        return nullptr;
    if (!menu->init(value, flag))
    {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}
