#pragma once
#include "ui/menu.h"

// The new-game menu (scene "menunewgame"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with the menus.
class c_NewGameMenu : public c_Menu
{
public:
    explicit c_NewGameMenu(const char* name);
    static c_NewGameMenu* create(const char* name, long value, bool flag);
    // The options chosen; the name check, the new world and the markers come with the screen's own work.
    virtual void Accept();
    virtual void ChangeWorldSize(int size);
    virtual void ChangeGameDifficulty(int difficulty);
    virtual void ChangeGameType(int type);
    // 0 small, 1 medium, 2 large.
    int m_WorldSize = 1;
    // 0 mountain, 1 islands, 2 mixed.
    int m_WorldType = 2;
    // 0 normal, 1 hard, 2 challenge.
    int m_Difficulty = 0;
};
