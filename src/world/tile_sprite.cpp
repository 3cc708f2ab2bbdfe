// The cell's base sprite and the sprites the cell keeps across it: made by the
// streaming, released by it, and the standing object taken off (it fades away
// over the cell; a spawn point's object makes the point wait again).
#include "app/display_scale.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "game/spawn_list.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const float k_FramePeriod = 0.7f;

// Puts a sprite the cell keeps back on the base sprite: its y-down position
// is worked out again in the new parent.
void Reattach(c_Sprite* base, c_Sprite* child, float x, float y)
{
    if (!child)
        return;
    child->m_PlacedInParent = false;
    child->setPosition(x, y);
    base->addChild(child);
}

// At the cell's centre (y-down), scaled to the tile, as a new base sprite is.
void SetUpBaseSprite(c_Sprite* sprite, int x, int y)
{
    int tile = g_TileSize * g_GlobalScalingGame;
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setPosition(static_cast<float>(tile * x), static_cast<float>(tile * y));
    sprite->setScale(static_cast<float>(tile / 32));
    sprite->m_AnimationDuration = k_FramePeriod;
    sprite->setContentSize(eng::Size(32.0f, 32.0f));
}
}

c_Map* c_Tile::OwnerMap() const
{
    if (m_Map)
        return m_Map;
    return g_Game ? g_Game->m_CurrentMap : nullptr;
}

c_Tile* c_Tile::Neighbour(int dx, int dy) const
{
    c_Map* map = OwnerMap();
    return map ? map->GetTile(m_PosX + dx, m_PosY + dy) : nullptr;
}

void c_Tile::CreateBaseSprite(c_Sprite* parent)
{
    if (m_Sprite || !parent)
        return;
    m_Sprite = new c_Sprite();
    SetUpBaseSprite(m_Sprite, m_PosX, m_PosY);
    parent->addChild(m_Sprite);
    Reattach(m_Sprite, m_Object, 0.0f, 0.0f);
    Reattach(m_Sprite, Dressing().m_CaveElement, 4.0f, -20.0f);
    if (m_Seed)
        Reattach(m_Sprite, m_Seed->m_Sprite, 0.0f, 0.0f);
    if (m_NPC)
        m_NPC->AddChild(this);
}

void c_Tile::ReleaseBaseSprite()
{
    if (!m_Sprite)
        return;
    // Deleting the base sprite with its children on it would hand the cell
    // back children it no longer reaches: take them off first.
    m_Sprite->removeAllChildrenWithCleanup(false);
    // Deleted while attached, it leaves its parent by itself, and the
    // parent's reference goes with it: no removal to run first.
    delete m_Sprite;
    m_Sprite = nullptr;
}

bool c_Tile::BorrowBaseSprite(c_Sprite* sprite)
{
    if (m_Sprite || !sprite || m_Object || Dressing().m_CaveElement || m_Seed || m_NPC)
        return false;
    // Nothing of what the last borrower showed or hung may show here.
    sprite->stopAllActions();
    sprite->setTexture(nullptr);
    sprite->setGlobalZOrder(0.0f);
    SetUpBaseSprite(sprite, m_PosX, m_PosY);
    m_Sprite = sprite;
    return true;
}

void c_Tile::ReturnBaseSprite()
{
    if (!m_Sprite)
        return;
    m_Sprite->removeAllChildrenWithCleanup(false);
    m_Sprite = nullptr;
}

void c_Tile::DetachObject(bool full)
{
    c_MapObject* object = m_Object;
    object->m_Rise = 0;
    if (m_Sprite)
        m_Sprite->removeChild(object, false);
    m_Object = nullptr;
    c_Map* map = OwnerMap();
    if (!map)
    {
        delete object;
        return;
    }
    map->CreateDisapearAnimation(m_PosX, m_PosY, object);
    c_ObjectList* definition = full ? object->m_Definition : nullptr;
    if (full && object->m_Spawn)
        object->m_Spawn->HasBeenPickedUp();
    int offsetX = definition ? definition->m_OffsetX : 0;
    int offsetY = definition ? definition->m_OffsetY : 0;
    if (offsetX != 0)
        map->RemoveTile2(m_PosX + offsetX, m_PosY, false);
    if (offsetY != 0)
        map->RemoveTile2(m_PosX, m_PosY + offsetY, false);
    map->TileSearchCellsChanged(offsetX < 0 ? m_PosX + offsetX : m_PosX, offsetY < 0 ? m_PosY + offsetY : m_PosY,
                                offsetX > 0 ? m_PosX + offsetX : m_PosX, offsetY > 0 ? m_PosY + offsetY : m_PosY);
}
