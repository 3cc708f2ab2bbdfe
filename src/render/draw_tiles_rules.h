#pragma once
// What the tile renderer's drawers share: template lookups that take a
// missing template as none, composite piece ids, and the wall rule tables
// (rows of probe and required value, and a piece, tried in order).
#include <cstddef>
#include <cstdint>

#include "game/tile_template.h"
#include "world/map.h"

class c_Map;
class c_MapTemplate;
class c_Tile;
class c_TileTemplate;

class c_Game;
extern c_Game* g_Game;

namespace draw_rules
{
// What c_KeptTemplates keeps: a slot per id hash, filled while the keeping
// numbered m_Keeping lasted, and the game they are of (null while nothing is
// kept). Each keeping has its number, so that starting one clears nothing: a
// single cell's drawing keeps its templates too.
struct s_KeptTile
{
    int32_t m_ID = -1;
    uint32_t m_Keeping = 0;
    c_TileTemplate* m_Template = nullptr;
};
const size_t k_KeptSlots = 256;
extern s_KeptTile g_KeptTiles[k_KeptSlots];
extern c_Game* g_KeptFor;
extern uint32_t g_Keeping;
inline size_t KeptSlotOf(int id) { return (static_cast<uint32_t>(id) * 2654435761u) >> 24; }
// TemplateOf past the kept slots.
c_TileTemplate* LookUpTemplate(int id);

// The template of a tile id; null for -1, an unknown id or no game.
inline c_TileTemplate* TemplateOf(int id)
{
    const s_KeptTile& slot = g_KeptTiles[KeptSlotOf(id)];
    if (slot.m_ID == id && slot.m_Keeping == g_Keeping && g_KeptFor && g_KeptFor == g_Game && id != -1)
        return slot.m_Template;
    return LookUpTemplate(id);
}
// The kind of a tile id, TileType_None (10) without a template.
inline int KindOf(int id)
{
    c_TileTemplate* found = TemplateOf(id);
    return found ? static_cast<int>(found->m_Type) : static_cast<int>(TileType_None);
}
// The map's template; null when it has none.
c_MapTemplate* MapTemplateOf(c_Map* map);
// base x 1000 + variant; -1 when that id cannot exist (outside 32 bits).
int PieceId(int base, int variant);
// The cell at (x, y) when it lies on the map, else null: a position off the
// map is never asked of the map (it would be reported).
inline c_Tile* CellAt(c_Map* map, int x, int y) { return map ? map->CellAt(map->m_Tiles, x, y) : nullptr; }
// The second-layer tile at (x, y) when the position is on the map and has one.
c_Tile* UpperAt(c_Map* map, int x, int y);
// The cell's wall id when its template has the kind Wall, else -1.
int WallKindWall(c_Tile* tile);
// The cell's wall id whatever its kind; -1 without a template.
int KnownWall(c_Tile* tile);
// Takes every slot sprite off the tile and deletes it.
void EmptySlots(c_Tile* tile);

// While one lives, TemplateOf and MapTemplateOf remember what they found: a
// pass over every cell of a map asks for the same few ids again and again,
// and nothing adds or removes templates while cells are drawn. Nests.
class c_KeptTemplates
{
public:
    c_KeptTemplates();
    ~c_KeptTemplates();
    c_KeptTemplates(const c_KeptTemplates&) = delete;
    c_KeptTemplates& operator=(const c_KeptTemplates&) = delete;
};

// --- wall rules -----------------------------------------------------------------

// The cells a wall rule looks at, around the cell (x, y); rows grow downwards.
enum e_Probe : uint8_t
{
    Own,
    N,
    NE,
    E,
    SE,
    S,
    SW,
    W,
    NW,
    N2,
    NW2,
    NE2,
    S2,
    S3,
    SW2,
    SW3,
    SE2,
    SE3,
    E2,
    W2,
    k_NbProbes
};
// The near probes (the cell and its eight neighbours) come first, the far
// ones from here on.
const int k_FirstFar = N2;

extern const int8_t k_ProbeX[k_NbProbes];
extern const int8_t k_ProbeY[k_NbProbes];

// What a probe's value is, against the map template's three wall ids.
enum e_Class : uint8_t
{
    k_ClassNone,
    k_ClassWall,
    k_ClassEmpty,
    k_ClassDoor,
    k_ClassDeepDoor,  // TileEntrance x 1000 + 900
    k_ClassOther,
    k_NbClasses
};

// The values a rule requires of a probe: a set of classes.
enum e_Required : uint8_t
{
    Wall = 1 << k_ClassWall,
    Empty = 1 << k_ClassEmpty,
    Door = 1 << k_ClassDoor,
    DeepDoor = 1 << k_ClassDeepDoor,
    None = 1 << k_ClassNone,
    AnyClass = (1 << k_NbClasses) - 1,
    NotEmpty = AnyClass & ~Empty,
    NotNone = AnyClass & ~None,
    EmptyOrNone = Empty | None,
    NeitherWallNorEmpty = AnyClass & ~(Wall | Empty),
};

struct s_Test
{
    e_Probe m_Probe;
    uint8_t m_Required;  // 0 ends the row
};

// The piece a rule draws: one of the map template's wall ids, plain (-1) or
// as base x 1000 + variant.
enum e_Base : uint8_t
{
    k_BaseWall,
    k_BaseEmpty,
    k_BaseDoor
};

struct s_Piece
{
    e_Base m_Base;
    int16_t m_Variant;
};

constexpr s_Piece WallPiece(int k) { return {k_BaseWall, static_cast<int16_t>(k)}; }
constexpr s_Piece EmptyPiece(int k) { return {k_BaseEmpty, static_cast<int16_t>(k)}; }
constexpr s_Piece DoorPiece(int k) { return {k_BaseDoor, static_cast<int16_t>(k)}; }
constexpr s_Piece k_PlainWall = {k_BaseWall, -1};
constexpr s_Piece k_PlainEmpty = {k_BaseEmpty, -1};
constexpr s_Piece k_PlainDoor = {k_BaseDoor, -1};

const int k_MaxTests = 10;

// The piece, drawn when every test holds (no test: always).
struct s_WallRule
{
    s_Piece m_Piece;
    s_Test m_Tests[k_MaxTests];
};

// The three wall ids of a map template.
struct s_WallIds
{
    int m_Wall;
    int m_Empty;
    int m_Door;
};

s_WallIds WallIdsOf(const c_MapTemplate& mapTemplate);
// The class of a probe's value (-1: none).
e_Class ClassOf(int value, const s_WallIds& ids);
// The rule's piece id, -1 when it cannot exist.
int PieceOf(const s_Piece& piece, const s_WallIds& ids);

// A drawer's rows as sets of rows, one bit a row: for each probe and class,
// the rows whose tests of that probe let the class through (a row that does
// not test the probe lets every class through). The rows that hold for a
// cell are then those of every probe's class at once.
class c_RuleIndex
{
public:
    c_RuleIndex(const s_WallRule* rules, size_t count);
    // The first row whose every test holds, or null; the classes of the
    // probes first … end - 1 only are read.
    const s_WallRule* First(const e_Class* classes, int first = Own, int end = k_NbProbes) const;
    // Whether the row tests a far probe.
    bool TestsFar(const s_WallRule* rule) const;

private:
    static const size_t k_Words = 4;
    const s_WallRule* m_Rules;
    size_t m_NbRules;
    uint64_t m_Through[k_NbProbes][k_NbClasses][k_Words] = {};
    uint64_t m_TestsFar[k_Words] = {};
};

// One wall drawer: the cells that draw the plain Empty piece whatever their
// neighbours (none: no such cells), how it reads its probes first … end - 1,
// and its rows.
struct s_WallDrawer
{
    bool (*m_Border)(c_Map* map, int x, int y);
    void (*m_Read)(c_Map* map, int x, int y, const s_WallIds& ids, e_Class* classes, int first, int end);
    const c_RuleIndex* m_Rules;
};

// Caves and built interiors: column 0, rows 0 and 1, the last two columns
// and the last four rows.
bool NearInteriorBorder(c_Map* map, int x, int y);
// Whether every probe of (x, y) lies on the map, whose grid is whole.
bool ProbesInside(c_Map* map, int x, int y);
// The cell's own wall as stored; each probe its cell's Wall-kind wall (the
// probes first … end - 1).
void ReadWallKindProbes(c_Map* map, int x, int y, const s_WallIds& ids, e_Class* classes, int first, int end);
// The piece the drawer chooses for cell (x, y) of the map; -1 none (also
// for a map without its template).
int ChooseWallPiece(const s_WallDrawer& drawer, c_Map* map, int x, int y);
}
