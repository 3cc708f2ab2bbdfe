// The second layer's cells made and removed during play (wall tops, the upper
// parts of tall objects and seeds). Positions off the map are reported and
// change nothing.
#include "app/display_scale.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const float k_FramePeriod = 0.7f;
const float k_Layer2Z = 0.4f;
}

c_Tile* c_Map::CreateTileLayer2(int x, int y, int templateId)
{
    if (!CheckPosition(x, y))
        return nullptr;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
    // A grid laid out by hand may come without its second layer.
    if (m_Tiles2.size() <= index)
        m_Tiles2.resize(static_cast<size_t>(m_SizeX) * static_cast<size_t>(m_SizeY), nullptr);
    if (m_Tiles2[index])
        return m_Tiles2[index];
    c_Tile* tile = new c_Tile(templateId);
    tile->m_Map = this;
    tile->m_PosX = static_cast<int16_t>(x);
    tile->m_PosY = static_cast<int16_t>(y);
    tile->m_Blocking = false;
    tile->m_IsLayer2 = true;
    int size = g_TileSize * g_GlobalScalingGame;
    c_Sprite* sprite = new c_Sprite();
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setPosition(static_cast<float>(x * size), static_cast<float>(y * size));
    sprite->setScale(static_cast<float>(size / 32));
    sprite->m_AnimationDuration = k_FramePeriod;
    sprite->setGlobalZOrder(k_Layer2Z);
    // Shown by the streaming.
    tile->m_Sprite = sprite;
    m_Tiles2[index] = tile;
    return tile;
}

void c_Map::RemoveTile2(int x, int y, bool keepWall)
{
    if (!CheckPosition(x, y))
        return;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
    if (index >= m_Tiles2.size() || !m_Tiles2[index])
        return;
    c_Tile* tile = m_Tiles2[index];
    // Deleting takes the object off the base sprite as well.
    delete tile->m_Object;
    tile->m_Object = nullptr;
    if (keepWall && tile->m_Childs.m_WallID != -1)
        return;
    if (m_Layer2Node && tile->m_Sprite)
        m_Layer2Node->removeChild(tile->m_Sprite);
    m_ShownTiles2.remove(tile);
    delete tile;
    m_Tiles2[index] = nullptr;
}
