#include "world/tile.h"

#include <cstdio>

#include "engine/image.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "game/tile_template.h"
#include "records/game_player_data.h"
#include "ui/owned_text.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_object.h"

namespace
{
c_TileTemplate* TemplateOf(int id) { return g_Game && id != -1 ? g_Game->GetTileTemplate(id) : nullptr; }

// Empties a slot: its sprite leaves the base sprite (when it hangs there) and goes.
void ClearSlot(c_Sprite*& slot)
{
    if (!slot)
        return;
    delete slot;
    slot = nullptr;
}
}

c_Sprite** ListOfChilds::Slot(int index)
{
    if (index >= 0 && index < k_NbTransitions)
        return &m_Transition[index];
    switch (index)
    {
    case k_ShoreSlot:
        return &m_Shore;
    case k_WallSlot:
        return &m_Wall;
    case k_DecorationSlot:
        return &m_Decoration;
    case k_VisualObjectSlot:
        return &m_VisualObject;
    default:
        return nullptr;
    }
}

c_Tile::c_Tile(int templateId) : m_TileID(templateId), m_BoundingBox(DefaultBoundingBox())
{
    c_TileTemplate* tileTemplate = TemplateOf(templateId);
    m_Kind = tileTemplate ? tileTemplate->m_Type : static_cast<uint8_t>(TileType_None);
}

c_Tile::~c_Tile()
{
    if (m_Sprite)
        m_Sprite->removeAllChildren();
    delete m_Sprite;
    delete m_HandSprite;
    delete m_Object;
    delete[] m_TransitionName;
    delete m_DialogBubble;
    delete m_PourSprite;
    delete m_DoTSprite;
    delete m_Seed;
    delete m_CaveElement;
    delete m_CaveElementImage;
    delete[] m_DoTImage;
    for (int slot = 0; slot < ListOfChilds::k_NbSlots; ++slot)
        delete *m_Childs.Slot(slot);
    delete m_SubsequentEntrances;
    for (c_Sprite* sprite : m_CaveElementSprites)
        delete sprite;
    m_CaveElementSprites.clear();
}

void c_Tile::SetCantCross(int edge, bool cantCross)
{
    if (edge >= 0 && edge < 4)
        m_CantCross[edge] = cantCross;
}

void c_Tile::SetTransition(const char* name, int leadToX, int leadToY, bool towardCave, bool towardUpperLevel,
                           int sizeX, int sizeY, int templateId, int mapLevel, int artifact, bool mustSpawnHeartChest)
{
    m_IsTransition = true;
    ReplaceText(m_TransitionName, name);
    m_LeadToX = static_cast<int16_t>(leadToX);
    m_LeadToY = static_cast<int16_t>(leadToY);
    m_TowardCave = towardCave;
    m_TowardUpperLevel = towardUpperLevel;
    m_TransitionSizeX = static_cast<int16_t>(sizeX);
    m_TransitionSizeY = static_cast<int16_t>(sizeY);
    m_TransitionTemplateID = templateId;
    m_TransitionMapLevel = static_cast<int16_t>(mapLevel);
    m_TransitionArtifact = artifact;
    m_MustSpawnHeartChest = mustSpawnHeartChest;
}

void c_Tile::AddSubsequentEntrance(int templateId, const char* name)
{
    if (!m_SubsequentEntrances)
        m_SubsequentEntrances = new std::vector<s_SubsequentEntrance>();
    s_SubsequentEntrance entrance;
    entrance.m_TemplateID = templateId;
    snprintf(entrance.m_Name, sizeof(entrance.m_Name), "%s", name ? name : "");
    m_SubsequentEntrances->push_back(entrance);
}

void c_Tile::SetDecorationID(int id)
{
    int old = m_Childs.m_DecorationID;
    m_Childs.m_DecorationID = id;
    if (id == -1)
        ClearSlot(m_Childs.m_Decoration);
    if (id != old && m_Object)
        DetachObject(true);
}

// The spawn point of a visual object's template goes with the spawn points' own work.
void c_Tile::SetVisualObjectID(int id)
{
    int old = m_Childs.m_VisualObjectID;
    m_Childs.m_VisualObjectID = id;
    if (id == -1)
        ClearSlot(m_Childs.m_VisualObject);
    if (id != old && m_Object)
        DetachObject(true);
}

// The spawn point of the wall's template and a monster killed by a new wall go
// with the spawn points' and the monsters' own work.
void c_Tile::SetWallID(int id)
{
    int old = m_Childs.m_WallID;
    m_Childs.m_WallID = id;
    if (id == -1)
        ClearSlot(m_Childs.m_Wall);
    if (id != old && m_Object)
        DetachObject(true);
}

void c_Tile::RemoveObject()
{
    if (m_Sprite && m_Object)
        m_Sprite->removeChild(m_Object, false);
    m_Object = nullptr;
}

bool c_Tile::HasMountainWall()
{
    c_TileTemplate* wall = TemplateOf(m_Childs.m_WallID);
    return wall && wall->m_Type == TileType_Wall;
}

bool c_Tile::HasTreasureChest()
{
    c_Map* map = OwnerMap();
    if (!map || map->m_TemplateID != 0 || !g_GamePlayerData)
        return false;
    return g_GamePlayerData->HasTreasureChest(m_PosX, m_PosY);
}

// Night-only objects and seeds go with the spawn points' and seeds' own work.
void c_Tile::update(float dt)
{
    if (m_PourTimer != 0.0f)
    {
        m_PourTimer -= dt;
        if (m_PourTimer <= 0.0f)
        {
            m_PourTimer = 0.0f;
            if (m_PourSprite)
                m_PourSprite->setVisible(false);
        }
    }
    if (m_Object)
        m_Object->update(dt);
    c_Sprite* sprites[] = {m_Childs.m_Wall, m_Childs.m_Decoration, m_Childs.m_VisualObject};
    for (c_Sprite* sprite : sprites)
        if (sprite)
            sprite->update(dt);
}
