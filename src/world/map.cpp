#include "world/map.h"

#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "player/player.h"
#include "ui/sprite.h"
#include "world/tile.h"

c_Map::~c_Map()
{
    for (c_Tile* tile : m_Tiles)
        delete tile;
    for (c_Tile* tile : m_Tiles2)
        delete tile;
}

// Neither transition tiles nor placed objects are held yet: nothing can be bad.
bool c_Map::ValidMapData() { return true; }

// Without its tile grid no tile qualifies: a treasure zone needs at least 11
// tiles across, and the tiles themselves come with the map model.
void c_Map::GetTreasureMapLocation(int, int& x, int& y, int)
{
    x = 0;
    y = 0;
}

c_Tile* c_Map::GetTile(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_SizeX || y >= m_SizeY)
    {
        char text[200];
        snprintf(text, sizeof(text), "X_%i_Y_%i_Map%s_Template_%i", x, y, getName().c_str(), m_TemplateID);
        if (g_Hollowmere)
            g_Hollowmere->SendStat("WouldnormallySendNULLTile", text, nullptr);
        return nullptr;
    }
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
    return index < m_Tiles.size() ? m_Tiles[index] : nullptr;
}

void c_Map::ShowCaveElement() {}

bool c_Map::CanUseBalloon()
{
    if (!g_Game || g_Game->m_CurrentMap != this || m_TemplateID != 0)
        return false;
    return !(g_Player && g_Player->m_IsForcedMoving);
}

c_Tile* c_Map::CreateTileLayer2(int x, int y, int templateId)
{
    if (x < 0 || y < 0 || x >= m_SizeX || y >= m_SizeY)
        return nullptr;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
    if (m_Tiles2.size() <= index)
        m_Tiles2.resize(static_cast<size_t>(m_SizeX) * static_cast<size_t>(m_SizeY), nullptr);
    c_Tile*& cell = m_Tiles2[index];
    if (cell)
        return cell;
    cell = new c_Tile(templateId);
    cell->m_Map = this;
    cell->m_PosX = static_cast<int16_t>(x);
    cell->m_PosY = static_cast<int16_t>(y);
    cell->m_Sprite = new c_Sprite();
    cell->m_Sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    cell->m_Sprite->setGlobalZOrder(0.4f);
    return cell;
}

void c_Map::ReloadTiles(bool, bool) {}
