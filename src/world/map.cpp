/*
 * Tears a map down, looks up its cells and counts the animals of a dwelling. Both layers are flat
 * vectors stored row by row, and GetTile and GetTile2 share the bounds check that reports a bad
 * position. The destructor depends on its order: unfinished work on the cells is dropped first,
 * then the scene nodes are detached, and after that the objects the map owns are deleted.
 */
#include "world/map.h"

#include <cstdio>

#include "engine/image.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "game/map_template.h"
#include "player/player.h"
#include "records/record_validation.h"
#include "ui/sprite.h"
#include "world/levers.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/map_pet.h"
#include "world/tile.h"

namespace
{
// Maps use spawn slots 0..1999; any other id owns none.
bool IsSpawnSlot(int id) { return id >= 0 && id < 2000; }

// Takes the pointer by reference so that the member itself is cleared; a null one needs no check,
// as delete ignores it.
void DeleteNode(c_Sprite*& node)
{
    delete node;
    node = nullptr;
}
}

c_Map::c_Map(const char* name) : c_Scene(name) {}

c_Map::~c_Map()
{
    // Goes first because an unfinished minimap picture gives its cells back to the map, which
    // needs them alive.
    DropMinimapDrawing();
    ForgetTileSearches();
    // Detached before anything is deleted, so no parent is left holding a child that is already
    // gone.
    if (m_WorldNode)
        m_WorldNode->removeAllChildren();
    removeAllChildren();
    DeleteNode(m_TileNode);
    DeleteNode(m_Layer2Node);
    DeleteNode(m_ObjectNode);
    DeleteNode(m_UpperNode);
    DeleteNode(m_Explosion);
    DeleteNode(m_WorldNode);
    DeleteNode(m_DepositPreview);
    delete m_Pet;
    FreeMinimap();
    delete m_DepositImage;
    m_DepositTexture = nullptr;
    for (c_Tile* tile : m_Tiles)
        delete tile;
    for (c_Tile* tile : m_Tiles2)
        delete tile;
    for (c_Levers* lever : m_Levers)
        delete lever;
    for (c_MonstersCondition* condition : m_MonstersConditions)
        delete condition;
    // A dying monster is still in its bucket: deleted there, once.
    for (std::vector<c_MapMonster*>& bucket : m_Monsters)
        for (c_MapMonster* monster : bucket)
            delete monster;
    for (c_MapObject* object : m_PickUpAnimations)
        delete object;
    // A map that never got a slot still has m_SpawnID -1 and unloads nothing.
    if (g_Game && IsSpawnSlot(m_SpawnID))
        g_Game->UnloadSpawns(m_SpawnID);
}

bool c_Map::CheckPosition(int x, int y)
{
    if (x >= 0 && y >= 0 && x < m_SizeX && y < m_SizeY)
        return true;
    char text[100];
    snprintf(text, sizeof(text), "X_%i_Y_%i_Map%s_Template_%i", x, y, getName().c_str(), m_TemplateID);
    ReportStat("WouldnormallySendNULLTile", text);
    return false;
}

c_Tile* c_Map::GetTile(int x, int y)
{
    if (!CheckPosition(x, y))
        return nullptr;
    // With m_SizeX 40, cell (3, 2) is at 3 + 2 * 40 = 83. The casts come before the
    // multiplication, so it runs in size_t.
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
    // A grid with fewer cells than its size promises yields null instead of a read past the end.
    return index < m_Tiles.size() ? m_Tiles[index] : nullptr;
}

c_Tile* c_Map::GetTile2(int x, int y)
{
    if (!CheckPosition(x, y))
        return nullptr;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
    // Null is an ordinary answer here even on the map, where a position has no upper cell, so
    // callers must check it.
    return index < m_Tiles2.size() ? m_Tiles2[index] : nullptr;
}

bool c_Map::IsCropField(int id)
{
    switch (id)
    {
    case 110000020:
    case 103001230:
    case 103001231:
    case 103001232:
    case 103001238:
    case 103001239:
    case 103001240:
    case 103001690:
        return true;
    default:
        return false;
    }
}

// --- the pet and the animals of a dwelling ---

int c_Map::GetMaximumAmountOfPet()
{
    c_MapTemplate* map = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    return map ? map->m_MaxPet : 0;
}

int c_Map::GetHowManyChickenInHouse()
{
    // A dwelling by the template of the map being played.
    c_MapTemplate* map = CurrentMapTemplate();
    bool house = map && IsDwellingType(map->m_Type);
    int count = 0;
    // The type comes from the map being played, but the cells counted are this map's own. Outside
    // a dwelling the loop never starts and the count stays 0.
    for (size_t i = 0; house && i < m_Tiles.size(); i++)
        count += m_Tiles[i] && m_Tiles[i]->m_Monster ? 1 : 0;
    return count;
}
