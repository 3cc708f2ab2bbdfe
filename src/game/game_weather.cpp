// Rain and snow on the world map, and the desert and snow flags they follow.
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/particule.h"
#include "player/player.h"
#include "records/user_data.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_Sand = 10;
const int k_Snow = 52;
const int k_HouseFloor = 98;
const int k_HouseWall = 201;

bool IsHouse(const c_Tile* tile) { return tile->m_TileID == k_HouseFloor || tile->m_Childs.m_WallID == k_HouseWall; }
}

// Leaves at most one of the two flags set. Sand or snow underfoot decides at once, other outdoor
// ground clears both, and on a house tile the surroundings decide.
void c_Game::CheckIfDesertOrSnow()
{
    if (!g_Player || !g_Player->m_IsReady || !m_CurrentMap)
        return;
    int column = g_Player->m_PosX;
    int row = g_Player->m_PosY;
    c_Tile* under = m_CurrentMap->CellAt(m_CurrentMap->m_Tiles, column, row);
    if (!under)
        return;
    if (under->m_TileID == k_Sand || under->m_TileID == k_Snow)
    {
        m_InDesert = under->m_TileID == k_Sand;
        m_InSnow = under->m_TileID == k_Snow;
        return;
    }
    if (!IsHouse(under))
    {
        m_InDesert = m_InSnow = false;
        return;
    }
    // Inside a building: the nearest outside ground in the four directions.
    for (int d = 1; d <= 9; ++d)
    {
        // Each distance is searched in full before the next, sand and snow ahead of plain ground:
        // plain ground at 2 beats sand at 3, but sand at 2 beats plain ground at 2. With nothing
        // found within 9 cells the flags keep their old values. Cells without a tile are passed
        // over.
        const int around[4][2] = {{column + d, row}, {column - d, row}, {column, row + d}, {column, row - d}};
        for (const auto& cell : around)
        {
            c_Tile* tile = m_CurrentMap->CellAt(m_CurrentMap->m_Tiles, cell[0], cell[1]);
            if (tile && (tile->m_TileID == k_Sand || tile->m_TileID == k_Snow))
            {
                m_InDesert = tile->m_TileID == k_Sand;
                m_InSnow = tile->m_TileID == k_Snow;
                return;
            }
        }
        for (const auto& cell : around)
        {
            c_Tile* tile = m_CurrentMap->CellAt(m_CurrentMap->m_Tiles, cell[0], cell[1]);
            if (tile && tile->m_TileID != k_Sand && tile->m_TileID != k_Snow && !IsHouse(tile))
            {
                m_InDesert = m_InSnow = false;
                return;
            }
        }
    }
}

void c_Game::UpdateWeatherPosition(float dx, float dy)
{
    if (!m_CurrentMap || m_CurrentMap->m_TemplateID != 0 || !m_WeatherOn || !g_UserData || !g_UserData->m_HasWeather)
        return;
    // A border flag cancels the shift on its own axis. m_Travel is left alone below, so the shift
    // doesn't change when UpdateWeather restarts a particle.
    if (m_CurrentMap->m_BorderX)
        dx = 0.0f;
    if (m_CurrentMap->m_BorderY)
        dy = 0.0f;
    for (c_Particule* particle : m_WeatherParticles)
        particle->setPosition(particle->getPositionX() + dx, particle->getPositionY() + dy);
}

void c_Game::ActivateWeather()
{
    if (!m_WeatherOn)
        return;
    for (c_Particule* particle : m_WeatherParticles)
        particle->setVisible(true);
    if (m_WeatherFilter)
        m_WeatherFilter->setVisible(true);
}

// Hides the weather without touching m_WeatherOn, so ActivateWeather can show it again. On
// template 0 UpdateWeather also shows the filter again as soon as its opacity is above 0.
void c_Game::DisableWeather()
{
    for (c_Particule* particle : m_WeatherParticles)
        particle->setVisible(false);
    if (m_WeatherFilter)
        m_WeatherFilter->setVisible(false);
}
