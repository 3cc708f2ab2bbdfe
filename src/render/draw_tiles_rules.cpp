#include "render/draw_tiles_rules.h"

#include <cstdint>

#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace draw_rules
{
//                                   Own N  NE E  SE S  SW W   NW  N2  NW2 NE2 S2 S3 SW2 SW3 SE2 SE3 E2 W2
const int8_t k_ProbeX[k_NbProbes] = {0, 0, 1, 1, 1, 0, -1, -1, -1, 0, -1, 1, 0, 0, -1, -1, 1, 1, 2, -2};
const int8_t k_ProbeY[k_NbProbes] = {0, -1, -1, 0, 1, 1, 1, 0, -1, -2, -2, -2, 2, 3, 2, 3, 2, 3, 0, 0};

s_KeptTile g_KeptTiles[k_KeptSlots];
c_Game* g_KeptFor = nullptr;

namespace
{
struct s_Kept
{
    int m_Depth = 0;
    c_Map* m_Map = nullptr;
    int32_t m_MapTemplateID = 0;
    c_MapTemplate* m_MapTemplate = nullptr;

    bool Active() const { return m_Depth > 0 && g_KeptFor == g_Game; }
};

s_Kept g_Kept;
}

c_KeptTemplates::c_KeptTemplates()
{
    if (g_Kept.m_Depth++ > 0)
        return;
    g_KeptFor = g_Game;
    for (s_KeptTile& slot : g_KeptTiles)
        slot = s_KeptTile();
    g_Kept.m_Map = nullptr;
}

c_KeptTemplates::~c_KeptTemplates()
{
    if (--g_Kept.m_Depth == 0)
        g_KeptFor = nullptr;
}

c_TileTemplate* LookUpTemplate(int id)
{
    if (!g_Game || id == -1)
        return nullptr;
    if (!g_Kept.Active())
        return g_Game->GetTileTemplate(id);
    // -1 marks an empty slot: it is never looked up.
    s_KeptTile& slot = g_KeptTiles[KeptSlotOf(id)];
    if (slot.m_ID != id)
    {
        slot.m_ID = id;
        slot.m_Template = g_Game->GetTileTemplate(id);
    }
    return slot.m_Template;
}

c_MapTemplate* MapTemplateOf(c_Map* map)
{
    if (!g_Game || !map)
        return nullptr;
    if (!g_Kept.Active())
        return g_Game->GetMapTemplate(map->m_TemplateID);
    if (g_Kept.m_Map != map || g_Kept.m_MapTemplateID != map->m_TemplateID)
    {
        g_Kept.m_Map = map;
        g_Kept.m_MapTemplateID = map->m_TemplateID;
        g_Kept.m_MapTemplate = g_Game->GetMapTemplate(map->m_TemplateID);
    }
    return g_Kept.m_MapTemplate;
}

int PieceId(int base, int variant)
{
    int64_t id = static_cast<int64_t>(base) * 1000 + variant;
    return id >= INT32_MIN && id <= INT32_MAX && id != -1 ? static_cast<int>(id) : -1;
}

c_Tile* UpperAt(c_Map* map, int x, int y)
{
    if (!map || x < 0 || y < 0 || x >= map->m_SizeX || y >= map->m_SizeY)
        return nullptr;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(map->m_SizeX);
    return index < map->m_Tiles2.size() ? map->m_Tiles2[index] : nullptr;
}

int WallKindWall(c_Tile* tile)
{
    if (!tile)
        return -1;
    int wall = tile->m_Childs.m_WallID;
    return KindOf(wall) == TileType_Wall ? wall : -1;
}

int KnownWall(c_Tile* tile)
{
    int wall = tile ? tile->m_Childs.m_WallID : -1;
    return TemplateOf(wall) ? wall : -1;
}

void EmptySlots(c_Tile* tile)
{
    // Slot order: the transitions, then the shore, wall, decoration and
    // visual object. Deleting takes a sprite off the base sprite as well.
    ListOfChilds& childs = tile->m_Childs;
    // A fresh cell has nothing in its slots.
    if (!childs.m_Transition[0] && !childs.m_Transition[1] && !childs.m_Transition[2] && !childs.m_Transition[3] &&
        !childs.m_Transition[4] && !childs.m_Shore && !childs.m_Wall && !childs.m_Decoration && !childs.m_VisualObject)
        return;
    c_Sprite** slots[] = {&childs.m_Transition[0], &childs.m_Transition[1], &childs.m_Transition[2],
                          &childs.m_Transition[3], &childs.m_Transition[4], &childs.m_Shore,
                          &childs.m_Wall,          &childs.m_Decoration,    &childs.m_VisualObject};
    for (c_Sprite** slot : slots)
    {
        if (!*slot)
            continue;
        delete *slot;
        *slot = nullptr;
    }
}

s_WallIds WallIdsOf(const c_MapTemplate& mapTemplate)
{
    return {mapTemplate.m_TileWall, mapTemplate.m_TileEmpty, mapTemplate.m_TileEntrance};
}

e_Class ClassOf(int value, const s_WallIds& ids)
{
    if (value == -1)
        return k_ClassNone;
    if (value == ids.m_Wall)
        return k_ClassWall;
    if (value == ids.m_Empty)
        return k_ClassEmpty;
    if (value == ids.m_Door)
        return k_ClassDoor;
    if (value == PieceId(ids.m_Door, 900))
        return k_ClassDeepDoor;
    return k_ClassOther;
}

const s_WallRule* FirstRule(const s_WallRule* rules, size_t count, const e_Class* classes)
{
    for (size_t index = 0; index < count; ++index)
    {
        const s_WallRule& rule = rules[index];
        bool holds = true;
        for (int test = 0; holds && test < k_MaxTests && rule.m_Tests[test].m_Required != 0; ++test)
            holds = (rule.m_Tests[test].m_Required & (1 << classes[rule.m_Tests[test].m_Probe])) != 0;
        if (holds)
            return &rule;
    }
    return nullptr;
}

int PieceOf(const s_Piece& piece, const s_WallIds& ids)
{
    int base = piece.m_Base == k_BaseWall ? ids.m_Wall : piece.m_Base == k_BaseEmpty ? ids.m_Empty : ids.m_Door;
    return piece.m_Variant < 0 ? base : PieceId(base, piece.m_Variant);
}

bool NearInteriorBorder(c_Map* map, int x, int y)
{
    return x == 0 || y <= 1 || x >= map->m_SizeX - 2 || y >= map->m_SizeY - 4;
}

void ReadWallKindProbes(c_Map* map, int x, int y, const s_WallIds& ids, e_Class* classes)
{
    c_Tile* own = CellAt(map, x, y);
    classes[Own] = ClassOf(own ? own->m_Childs.m_WallID : -1, ids);
    for (int probe = Own + 1; probe < k_NbProbes; ++probe)
        classes[probe] = ClassOf(WallKindWall(CellAt(map, x + k_ProbeX[probe], y + k_ProbeY[probe])), ids);
}

int ChooseWallPiece(const s_WallDrawer& drawer, c_Map* map, int x, int y)
{
    c_MapTemplate* mapTemplate = MapTemplateOf(map);
    if (!mapTemplate || !CellAt(map, x, y))
        return -1;
    s_WallIds ids = WallIdsOf(*mapTemplate);
    if (drawer.m_Border && drawer.m_Border(map, x, y))
        return ids.m_Empty;
    e_Class classes[k_NbProbes];
    drawer.m_Read(map, x, y, ids, classes);
    const s_WallRule* rule = FirstRule(drawer.m_Rules, drawer.m_NbRules, classes);
    return rule ? PieceOf(rule->m_Piece, ids) : -1;
}
}
