#pragma once
#include "ui/menu.h"

// The portal travel map (scene "portal"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the map screens.
class c_Portal : public c_Menu
{
public:
    explicit c_Portal(const char* name);
    static c_Portal* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void Teleport(int x, int y);
};
