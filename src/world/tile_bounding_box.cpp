// A cell's collision boxes, relative to its centre point, in screen pixels.
#include <cmath>

#include "app/display_scale.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/spawn_monster.h"
#include "game/tile_template.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Works out the box a mover must respect at a cell, as a rectangle around the cell's centre point.
// GetBoundingBox chooses between this cell's OwnBox and that of the neighbour behind the given
// edge, depending on which of the two closes the edge. OwnBox takes the first match in a fixed
// order, and DecorationBox builds the box of a blocking piece from margins.
c_TileTemplate* BlockingTemplate(int id)
{
    if (id == -1 || !g_Game)
        return nullptr;
    c_TileTemplate* tileTemplate = g_Game->GetTileTemplate(id);
    return tileTemplate && tileTemplate->m_Block ? tileTemplate : nullptr;
}

// Where a villager stands: the numbers are those of the villagers' art.
eng::Rect VillagerBox()
{
    int tile = g_TileSize;
    float scale = static_cast<float>(g_GlobalScalingGame);
    // Each measure is floored before scaling: tile 32 at scale 2 gives 14, 10, 28 and 18, hence
    // the box (-28, -20, 56, 36).
    float halfWidth = std::floor(static_cast<float>(tile) * 0.44f);
    float top = std::floor(static_cast<float>(tile) * 0.32f);
    float width = std::floor(2.0f * (static_cast<float>(tile) * 0.44f));
    float height = std::floor(static_cast<double>(tile) * 0.57);
    return eng::Rect(-(scale * halfWidth), -(scale * top), scale * width, scale * height);
}

int Smaller(int own, int templateMargin, bool useOwn) { return useOwn && own < templateMargin ? own : templateMargin; }
}

// The id must be one for which BlockingTemplate returns a template, since piece is dereferenced
// directly; OwnBox tests this first.
eng::Rect c_Tile::DecorationBox(int id)
{
    c_TileTemplate* piece = BlockingTemplate(id);
    // The cell's own tighter margins win where the cell itself blocks.
    bool useOwn = !m_NPC && (m_Blocking || IsWaterTileType(m_Kind));
    return MarginBoundingBox(Smaller(m_bbL, piece->m_bbL, useOwn), Smaller(m_bbR, piece->m_bbR, useOwn),
                             Smaller(m_bbT, piece->m_bbT, useOwn), Smaller(m_bbB, piece->m_bbB, useOwn));
}

eng::Rect c_Tile::OwnBox()
{
    // The order decides: a blocking decoration wins over a blocking visual object, and both win
    // over the cell's own box, villager, object and monster.
    if (BlockingTemplate(m_Childs.m_DecorationID))
        return DecorationBox(m_Childs.m_DecorationID);
    if (BlockingTemplate(m_Childs.m_VisualObjectID))
        return DecorationBox(m_Childs.m_VisualObjectID);
    if (m_Blocking)
        return m_BoundingBox;
    if (m_NPC)
        return VillagerBox();
    if (m_Object && m_Object->m_Definition && m_Object->m_Definition->m_Block)
        return m_Object->m_Definition->m_BoundingBox;
    if (m_Monster && m_Monster->m_Spawn && g_Game)
    {
        auto found = g_Game->m_Monsters.find(m_Monster->m_Spawn->GetMonsterID(true));
        if (found != g_Game->m_Monsters.end())
            return found->second->m_BoundingBox;
    }
    return m_BoundingBox;
}

eng::Rect c_Tile::GetBoundingBox(int direction)
{
    if (direction < 0 || direction > 3)
        return OwnBox();
    const int dx[] = {0, 1, 0, -1};
    const int dy[] = {-1, 0, 1, 0};
    c_Tile* beyond = Neighbour(dx[direction], dy[direction]);
    if (!beyond)
        return OwnBox();
    if (m_CantCross[direction])
        return beyond->OwnBox();
    // The neighbour's matching edge is the opposite one: going north (0) tests its south edge (2).
    if (!beyond->m_CantCross[(direction + 2) % 4])
        return OwnBox();
    // The neighbour closes its side: the box reaches from it into this cell.
    eng::Rect box = beyond->OwnBox();
    // With tile 64 and half 32, a neighbour box of (-32, -32, 64, 64) comes out unchanged.
    float tile = static_cast<float>(g_TileSize * g_GlobalScalingGame);
    float half = static_cast<float>(g_TileSize * g_GlobalScalingGame / 2);
    return eng::Rect(box.getMaxX() - tile, box.getMaxY() - tile, box.getMinX() + tile + half,
                     box.getMinY() + tile + half);
}
