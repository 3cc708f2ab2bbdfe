#pragma once
#include <new>

#include "engine/node.h"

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
    return eng::initAndAutorelease(menu, [&](T* m) { return m->init(value, flag); });
}
