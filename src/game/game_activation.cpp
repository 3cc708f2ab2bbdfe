#include "game/game.h"

bool c_Game::init()
{
    m_LastInventoryMenu = 0;
    g_Game = this;
    Init(nullptr);
    LoadSpawnTables();
    return true;
}

void c_Game::SetGamePaused(bool pause) { m_Paused = pause; }

void c_Game::ActivateWeather() {}

void c_Game::DisableWeather() {}
