#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"

namespace
{
const float k_TeleportFade = 0.01f;
const float k_DeathFade = 0.01f;

void LeaveBalloon()
{
    if (g_GamePlayerData)
        g_GamePlayerData->m_IsInBalloon = false;
}
}

void c_Game::SetTransit(const char*, int x, int y, float fadeSpeed)
{
    m_FadeSpeed = fadeSpeed;
    m_TransitKind = 0;
    m_TransitX = x;
    m_TransitY = y;
    m_TransitDirection = g_Player ? g_Player->m_Direction : 2;
}

void c_Game::Teleport(int x, int y, const char* mapName, bool)
{
    if (mapName)
    {
        m_TransitX = x;
        m_TransitY = y;
    }
    else if (g_GamePlayerData)
    {
        m_TransitX = g_GamePlayerData->m_RespawnPositionX;
        m_TransitY = g_GamePlayerData->m_RespawnPositionY;
    }
    m_FadeSpeed = k_TeleportFade;
    m_TransitKind = 2;
    LeaveBalloon();
}

void c_Game::PlayerDied(bool byDarkness)
{
    if (!byDarkness && g_GamePlayerData)
    {
        m_TransitX = g_GamePlayerData->m_RespawnPositionX;
        m_TransitY = g_GamePlayerData->m_RespawnPositionY;
    }
    m_FadeSpeed = k_DeathFade;
    m_TransitKind = byDarkness ? 2 : 1;
    LeaveBalloon();
}

void c_Game::SetCandle() {}

void c_Game::SetCutscene() {}

void c_Game::Ready() {}
