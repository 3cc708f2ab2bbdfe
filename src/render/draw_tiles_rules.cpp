/*
 * Resolves tile and map templates through an optional cache, and picks a cell's wall piece from
 * ordered rule rows. ChooseWallPiece has the cells around a position turned into classes, lets
 * c_RuleIndex intersect its bit sets of rows to find the first that holds, and turns that row into
 * a tile id. The cache is global state that TemplateOf in the header reads directly; it counts
 * only while a c_KeptTemplates object lives and g_Game is still the game it began with.
 */
#include "render/draw_tiles_rules.h"

#include <cstddef>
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
// Both arrays follow the order of e_Probe, so SW3 reads (-1, 3). The reach is two cells left,
// right and up but three down; ProbesInside repeats these margins and must change with them.
const int8_t k_ProbeY[k_NbProbes] = {0, -1, -1, 0, 1, 1, 1, 0, -1, -2, -2, -2, 2, 3, 2, 3, 2, 3, 0, 0};

s_KeptTile g_KeptTiles[k_KeptSlots];
c_Game* g_KeptFor = nullptr;
uint32_t g_Keeping = 0;

namespace
{
struct s_Kept
{
    int m_Depth = 0;
    c_Map* m_Map = nullptr;
    int32_t m_MapTemplateID = 0;
    c_MapTemplate* m_MapTemplate = nullptr;

    // The depth alone is not enough: if g_Game is replaced during a keeping, the kept pointers
    // belong to the former game and lookups go straight to the new one.
    bool Active() const { return m_Depth > 0 && g_KeptFor == g_Game; }
};

s_Kept g_Kept;
}

c_KeptTemplates::c_KeptTemplates()
{
    // A nested keeping shares the slots already filled; only the outermost one takes a new number.
    if (g_Kept.m_Depth++ > 0)
        return;
    g_KeptFor = g_Game;
    // Slots of an earlier keeping no longer count; after the numbers wrap
    // round they are cleared once.
    if (++g_Keeping == 0)
    {
        // Without this, a slot left from the first keeping 1 would match the new keeping 1. Number
        // 0 is skipped because default slots carry it.
        for (s_KeptTile& slot : g_KeptTiles)
            slot = s_KeptTile();
        g_Keeping = 1;
    }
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
    // Ids that hash to the same slot simply replace each other. A null answer is kept too, so an
    // unknown id is not asked for again while it holds its slot.
    if (slot.m_ID != id || slot.m_Keeping != g_Keeping)
    {
        slot.m_ID = id;
        slot.m_Keeping = g_Keeping;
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
    // One map is remembered. Its template id is compared as well, so a change of m_TemplateID on
    // the same map is noticed.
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
    // The product is taken in 64 bits so that it can be range checked: 12 and 7 give 12007, while
    // base 3000000 gives 3000000000, beyond 32 bits, and so -1.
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
        // The slot is nulled right after, so a later call does not delete the same sprite twice.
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
    // Tested first, so that a template id of -1 never turns a bare cell into a wall. Among equal
    // template ids the earlier test wins.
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

c_RuleIndex::c_RuleIndex(const s_WallRule* rules, size_t count) : m_Rules(rules), m_NbRules(count)
{
    // Rows past what the sets hold are never chosen (the tables are far shorter).
    if (m_NbRules > 64 * k_Words)
        m_NbRules = 64 * k_Words;
    for (size_t index = 0; index < m_NbRules; ++index)
    {
        uint8_t through[k_NbProbes];
        for (uint8_t& classes : through)
            classes = AnyClass;
        const s_WallRule& rule = rules[index];
        for (int test = 0; test < k_MaxTests && rule.m_Tests[test].m_Required != 0; ++test)
        {
            // Tests of the same probe narrow each other: NotEmpty and NotNone together leave wall,
            // door, deep door and other.
            through[rule.m_Tests[test].m_Probe] &= rule.m_Tests[test].m_Required;
            if (rule.m_Tests[test].m_Probe >= k_FirstFar)
                m_TestsFar[index / 64] |= uint64_t{1} << (index % 64);
        }
        for (int probe = 0; probe < k_NbProbes; ++probe)
            for (int value = 0; value < k_NbClasses; ++value)
                if (through[probe] & (1 << value))
                    m_Through[probe][value][index / 64] |= uint64_t{1} << (index % 64);
    }
}

const s_WallRule* c_RuleIndex::First(const e_Class* classes, int first, int end) const
{
    for (size_t word = 0; word * 64 < m_NbRules; ++word)
    {
        // Bits past the last row are set in no m_Through set, so one probe is enough to clear
        // them; the range must therefore not be empty.
        uint64_t rows = ~uint64_t{0};
        for (int probe = first; probe < end; ++probe)
            rows &= m_Through[probe][classes[probe]][word];
        // The lowest set bit is the earliest row, which keeps the table's priority: bits 2 and 4
        // in word 1 choose row 66.
        if (rows)
            return &m_Rules[word * 64 + static_cast<size_t>(__builtin_ctzll(rows))];
    }
    return nullptr;
}

bool c_RuleIndex::TestsFar(const s_WallRule* rule) const
{
    // The row must point into this index's own table, as the rows from First do.
    size_t index = static_cast<size_t>(rule - m_Rules);
    return (m_TestsFar[index / 64] >> (index % 64)) & 1;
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

bool ProbesInside(c_Map* map, int x, int y)
{
    return x >= 2 && y >= 2 && x + 2 < map->m_SizeX && y + 3 < map->m_SizeY &&
           map->m_Tiles.size() >= static_cast<size_t>(map->m_SizeX) * static_cast<size_t>(map->m_SizeY);
}

namespace
{
// Neighbouring walls mostly share an id: the last id's class is kept, and a
// cell without a wall is none.
struct s_WallKindClasses
{
    explicit s_WallKindClasses(const s_WallIds& ids) : m_Ids(ids) {}
    e_Class Of(c_Tile* cell)
    {
        int32_t id = cell ? cell->m_Childs.m_WallID : -1;
        if (id == -1)
            return k_ClassNone;
        if (id != m_LastID)
        {
            m_LastID = id;
            // A wall id whose template is of another kind counts as none here.
            m_LastClass = ClassOf(WallKindWall(cell), m_Ids);
        }
        return m_LastClass;
    }

    const s_WallIds& m_Ids;
    int32_t m_LastID = -1;
    e_Class m_LastClass = k_ClassNone;
};
}

void ReadWallKindProbes(c_Map* map, int x, int y, const s_WallIds& ids, e_Class* classes, int first, int end)
{
    if (first == Own)
    {
        c_Tile* own = CellAt(map, x, y);
        // The own cell skips the Wall-kind test, and moving first on keeps the loops below from
        // overwriting its class.
        classes[Own] = ClassOf(own ? own->m_Childs.m_WallID : -1, ids);
        first = Own + 1;
    }
    s_WallKindClasses classOf(ids);
    if (ProbesInside(map, x, y))
    {
        ptrdiff_t row = map->m_SizeX;
        c_Tile* const* centre = map->m_Tiles.data() + x + static_cast<size_t>(y) * static_cast<size_t>(row);
        // With a width of 100, SW3 lies at -1 + 3 * 100 = 299 cells past the centre.
        for (int probe = first; probe < end; ++probe)
            classes[probe] = classOf.Of(centre[k_ProbeX[probe] + k_ProbeY[probe] * row]);
        return;
    }
    for (int probe = first; probe < end; ++probe)
        classes[probe] = classOf.Of(CellAt(map, x + k_ProbeX[probe], y + k_ProbeY[probe]));
}

int ChooseWallPiece(const s_WallDrawer& drawer, c_Map* map, int x, int y)
{
    c_MapTemplate* mapTemplate = MapTemplateOf(map);
    if (!mapTemplate || !CellAt(map, x, y))
        return -1;
    s_WallIds ids = WallIdsOf(*mapTemplate);
    if (drawer.m_Border && drawer.m_Border(map, x, y))
        return ids.m_Empty;
    // Most cells are told by their near probes alone: the far ones, in rows
    // the walk has not reached yet, are read only for a row that tests them.
    e_Class classes[k_NbProbes];
    drawer.m_Read(map, x, y, ids, classes, Own, k_FirstFar);
    // Far tests are ignored here, so the row found is the earliest that can still hold. Without
    // far tests it is final, and null means no row holds at all. Otherwise its far tests may fail
    // and a later row win, hence the second search over all probes.
    const s_WallRule* rule = drawer.m_Rules->First(classes, Own, k_FirstFar);
    if (rule && drawer.m_Rules->TestsFar(rule))
    {
        drawer.m_Read(map, x, y, ids, classes, k_FirstFar, k_NbProbes);
        rule = drawer.m_Rules->First(classes);
    }
    return rule ? PieceOf(rule->m_Piece, ids) : -1;
}
}
