#include "game/game.h"

void c_Game::CheckIfDesertOrSnow() {}

void c_Game::StartDisplayFloorLevel() {}

void c_Game::UpdateWeatherPosition(float, float) {}

void c_Game::StartInfernoTimer()
{
    m_TowerTimerRunning = true;
    m_TowerTimer = 0.0f;
    m_TowerDamageTaken = 0;
    m_TowerDamageDealt = 0;
}
