#pragma once
#include "ui/menu.h"

// The custom world options (scene "menucustommap"). So far a menu built from its scene file with what
// c_Menu gives; its own behaviour comes with the menus.
class c_CustomGameMenu : public c_Menu
{
public:
    explicit c_CustomGameMenu(const char* name);
    static c_CustomGameMenu* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void Accept();
    virtual void AddMountains(int step);
    virtual void AddForests(int step);
    virtual void AddMonsters(int step);
    virtual void AddRivers(int step);
    virtual void AddIslands(int step);
    virtual void ChangeMountainLevel(int touchX);
    virtual void ChangeForestLevel(int touchX);
    virtual void ChangeMonsterLevel(int touchX);
    virtual void ChangeRiverLevel(int touchX);
    virtual void ChangeIslandLevel(int touchX);
    virtual void SetHardcore();
    virtual void SetForceDino();
    virtual void SetForceSnow();
    virtual void SetForceDesert();
    virtual void SetForceRandom();
};
