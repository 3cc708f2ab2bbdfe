// The ground of a cell with the transition pieces that higher neighbouring
// grounds spill onto it, and the shore piece of land beside the sea. Both
// look at the eight neighbours in the order N, NE, E, SE, S, SW, W, NW; a
// neighbour off the map is never asked of the map.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "render/draw_tiles.h"
#include "render/draw_tiles_rules.h"
#include "world/map.h"
#include "world/tile.h"

using namespace draw_rules;

namespace
{
const int k_Snow = 52;
const int k_NbNeighbours = 8;
const int8_t k_NeighbourX[k_NbNeighbours] = {0, 1, 1, 1, 0, -1, -1, -1};
const int8_t k_NeighbourY[k_NbNeighbours] = {-1, -1, 0, 1, 1, 1, 0, -1};

// One bit a neighbour, in the neighbour order.
enum e_Side : uint8_t
{
    k_N = 1 << 0,
    k_NE = 1 << 1,
    k_E = 1 << 2,
    k_SE = 1 << 3,
    k_S = 1 << 4,
    k_SW = 1 << 5,
    k_W = 1 << 6,
    k_NW = 1 << 7
};

const int k_NoPiece = -1;

// The first row whose sides all hold the higher ground gives the variant.
struct s_TransitionRule
{
    uint8_t m_Sides;
    int8_t m_Variant;
};

const s_TransitionRule k_TransitionRules[] = {
    // Opposite edges: no piece.
    {k_N | k_S, k_NoPiece},
    {k_E | k_W, k_NoPiece},
    // Two edges meeting (corners do not matter).
    {k_N | k_E, 1},
    {k_E | k_S, 3},
    {k_S | k_W, 5},
    {k_W | k_N, 7},
    // One edge, turned by a far corner.
    {k_N | k_SE, 1},
    {k_N | k_SW, 7},
    {k_N, 0},
    {k_E | k_NW, 1},
    {k_E | k_SW, 3},
    {k_E, 2},
    {k_S | k_NW, 5},
    {k_S | k_NE, 3},
    {k_S, 4},
    {k_W | k_SE, 5},
    {k_W | k_NE, 7},
    {k_W, 6},
    // Corners only.
    {k_NE | k_SW, 12},
    {k_SE | k_NW, 13},
    {k_NE, 8},
    {k_SE, 9},
    {k_SW, 10},
    {k_NW, 11},
};

int FirstTransitionRow(uint8_t sides)
{
    for (const s_TransitionRule& rule : k_TransitionRules)
        if ((sides & rule.m_Sides) == rule.m_Sides)
            return rule.m_Variant;
    return k_NoPiece;
}

// Every cell with a higher neighbour asks: the rows' answer for each of the
// 256 side sets, worked out once.
struct s_TransitionTable
{
    int8_t m_Variant[256];

    s_TransitionTable()
    {
        for (int sides = 0; sides < 256; ++sides)
            m_Variant[sides] = static_cast<int8_t>(FirstTransitionRow(static_cast<uint8_t>(sides)));
    }
};

int TransitionVariant(uint8_t sides)
{
    static const s_TransitionTable s_Table;
    return s_Table.m_Variant[sides];
}

// The first row whose ocean sides are all ocean and bare sides all bare
// gives the shore variant; the other sides may be anything.
struct s_ShoreRule
{
    uint8_t m_Ocean;
    uint8_t m_Bare;
    int8_t m_Variant;
};

const s_ShoreRule k_ShoreRules[] = {
    {k_NW | k_SE, k_N | k_NE | k_E | k_S | k_SW | k_W, 20},
    {k_NE | k_SW, k_N | k_E | k_SE | k_S | k_W | k_NW, 21},
    {k_N | k_SE, k_NE | k_E | k_S | k_SW | k_W, 1},
    {k_N | k_SW, k_E | k_SE | k_S | k_W | k_NW, 7},
    {k_E | k_SW, k_N | k_SE | k_S | k_W | k_NW, 3},
    {k_S | k_NW, k_N | k_NE | k_E | k_SW | k_W, 5},
    {k_S | k_NE, k_N | k_E | k_SE | k_W | k_NW, 3},
    {k_W | k_SE, k_N | k_NE | k_E | k_S | k_SW, 5},
    {k_W | k_NE, k_N | k_E | k_SE | k_S | k_NW, 7},
    {k_NW | k_E, k_S, 1},
    {k_NE | k_S, k_W, 3},
    {k_SE | k_W, k_N, 5},
    {k_SW | k_N, k_E, 7},
    {k_N, k_E | k_S | k_W, 0},
    {k_E, k_N | k_S | k_W, 2},
    {k_S, k_N | k_E | k_W, 4},
    {k_W, k_N | k_E | k_S, 6},
    {k_N | k_E, k_S | k_W, 1},
    {k_E | k_S, k_N | k_W, 3},
    {k_S | k_W, k_N | k_E, 5},
    {k_W | k_N, k_E | k_S, 7},
    {k_NE, k_N | k_E, 8},
    {k_SE, k_E | k_S, 9},
    {k_SW, k_S | k_W, 10},
    {k_NW, k_N | k_W, 11},
};

// The sides of a shore cell: which neighbours are sea, which any water.
struct s_Shore
{
    uint8_t m_Ocean;
    uint8_t m_Water;

    bool O(uint8_t side) const { return (m_Ocean & side) != 0; }
    bool Wet(uint8_t side) const { return (m_Water & side) != 0; }
};

// The shapes no row names, in the labelled steps A to F.
int ShoreStepF(const s_Shore& s)
{
    if (s.Wet(k_S) || (!s.O(k_SW) && !s.O(k_W)) || s.O(k_E))
        return k_NoPiece;
    return 18;
}

int ShoreStepE(const s_Shore& s)
{
    bool toF = s.O(k_E) || (!s.O(k_NW) && !s.O(k_W)) || s.Wet(k_N);
    if (s.O(k_SW) || s.O(k_S))
    {
        if (!s.O(k_E) && !s.Wet(k_W) && !s.O(k_N))
            return 14;
        if (s.O(k_N) || (!s.O(k_SE) && !s.O(k_S)))
            return toF ? ShoreStepF(s) : 19;
    }
    else if (s.O(k_N) || !s.O(k_SE))
    {
        return toF ? ShoreStepF(s) : 19;
    }
    if (s.O(k_W))
        return s.O(k_E) || s.Wet(k_N) ? ShoreStepF(s) : 19;
    if (s.Wet(k_E))
        return s.O(k_E) || !s.O(k_NW) || s.Wet(k_N) ? ShoreStepF(s) : 19;
    return 15;
}

int ShoreStepD(const s_Shore& s)
{
    if (!s.Wet(k_S) && !s.O(k_W))
        return 16;
    if (!s.Wet(k_N) && (s.O(k_NE) || s.O(k_E)) && !s.O(k_W))
        return 17;
    return ShoreStepE(s);
}

int ShoreStepB(const s_Shore& s)
{
    if (!s.O(k_E))
    {
        if (!s.Wet(k_E) && !s.O(k_W))
            return 13;
        if (!s.O(k_SE))
            return s.O(k_NE) && !s.Wet(k_N) && !s.O(k_W) ? 17 : ShoreStepE(s);
    }
    return ShoreStepD(s);
}

int ShoreStepA(const s_Shore& s)
{
    if (s.O(k_N) || s.O(k_NW))
    {
        if (!s.O(k_S) && !s.Wet(k_W) && !s.O(k_E))
            return 12;
        if (!s.O(k_N) && !s.O(k_NE))
            return s.O(k_SE) || s.O(k_E) ? ShoreStepD(s) : ShoreStepE(s);
        return ShoreStepB(s);
    }
    if (!s.O(k_NE))
        return s.O(k_SE) || s.O(k_E) ? ShoreStepD(s) : ShoreStepE(s);
    return ShoreStepB(s);
}

int ShoreVariant(const s_Shore& shore, uint8_t bare)
{
    for (const s_ShoreRule& rule : k_ShoreRules)
        if ((shore.m_Ocean & rule.m_Ocean) == rule.m_Ocean && (bare & rule.m_Bare) == rule.m_Bare)
            return rule.m_Variant;
    return ShoreStepA(shore);
}

int32_t GroundOf(const c_Tile* cell) { return cell ? cell->m_TileID : -1; }

// The ground ids of the eight neighbours of (x, y) in the neighbour order,
// -1 off the map and where a cell is missing. Away from the edges of a whole
// grid they are read straight from it, or from the grounds given for the
// whole grid.
void NeighbourIDs(c_Map* map, int x, int y, int32_t ids[k_NbNeighbours], const int32_t* grounds)
{
    int width = map->m_SizeX;
    bool inside = x > 0 && y > 0 && x + 1 < width && y + 1 < map->m_SizeY &&
                  map->m_Tiles.size() >= static_cast<size_t>(width) * static_cast<size_t>(map->m_SizeY);
    if (!inside)
    {
        for (int side = 0; side < k_NbNeighbours; ++side)
            ids[side] = GroundOf(CellAt(map, x + k_NeighbourX[side], y + k_NeighbourY[side]));
        return;
    }
    ptrdiff_t row = width;
    if (grounds)
    {
        const int32_t* at = grounds + x + static_cast<size_t>(y) * static_cast<size_t>(width);
        ids[0] = at[-row];
        ids[1] = at[1 - row];
        ids[2] = at[1];
        ids[3] = at[1 + row];
        ids[4] = at[row];
        ids[5] = at[row - 1];
        ids[6] = at[-1];
        ids[7] = at[-1 - row];
        return;
    }
    c_Tile* const* centre = map->m_Tiles.data() + x + static_cast<size_t>(y) * static_cast<size_t>(width);
    ids[0] = GroundOf(centre[-row]);
    ids[1] = GroundOf(centre[1 - row]);
    ids[2] = GroundOf(centre[1]);
    ids[3] = GroundOf(centre[1 + row]);
    ids[4] = GroundOf(centre[row]);
    ids[5] = GroundOf(centre[row - 1]);
    ids[6] = GroundOf(centre[-1]);
    ids[7] = GroundOf(centre[-1 - row]);
}

// The cell at (x, y), with its neighbours' grounds; null off the map.
c_Tile* CellAmong(c_Map* map, int x, int y, int32_t around[k_NbNeighbours], const int32_t* grounds)
{
    c_Tile* tile = CellAt(map, x, y);
    if (tile)
        NeighbourIDs(map, x, y, around, grounds);
    return tile;
}

// A neighbour off the map or without a (known) ground counts as bare ground.
// Neighbours mostly share a ground: the last id's kind is kept.
struct s_NeighbourKinds
{
    int32_t m_LastID = -1;
    int m_LastKind = TileType_Ground;

    int Of(int32_t id)
    {
        if (id == -1)
            return TileType_Ground;
        if (id != m_LastID)
        {
            int kind = KindOf(id);
            m_LastID = id;
            m_LastKind = kind == TileType_None ? TileType_Ground : kind;
        }
        return m_LastKind;
    }
};

// Without its template a map cannot say whether it has transitions.
bool HasTransitions(const c_MapTemplate* mapTemplate)
{
    return mapTemplate && mapTemplate->m_Type != MapTemplateType_Predefined &&
           mapTemplate->m_Type != MapTemplateType_InfernalTower;
}
}

void c_DrawTiles::ReadGroundsFrom(const c_Map* map, const std::vector<int32_t>* grounds)
{
    m_GroundsMap = grounds ? map : nullptr;
    m_Grounds = map ? grounds : nullptr;
}

const int32_t* c_DrawTiles::GroundsOf(const c_Map* map) const
{
    if (!m_Grounds || !map || map != m_GroundsMap ||
        m_Grounds->size() != static_cast<size_t>(map->m_SizeX) * static_cast<size_t>(map->m_SizeY))
        return nullptr;
    return m_Grounds->data();
}

void c_DrawTiles::DrawGround(c_Map* map, int x, int y, ListOfChilds* childs)
{
    int32_t around[k_NbNeighbours];
    if (c_Tile* tile = CellAmong(map, x, y, around, GroundsOf(map)))
        DrawGroundAmong(map, tile, childs, around, HasTransitions(MapTemplateOf(map)));
}

void c_DrawTiles::DrawBeach(c_Map* map, int x, int y, ListOfChilds* childs)
{
    int32_t around[k_NbNeighbours];
    if (c_Tile* tile = CellAmong(map, x, y, around, GroundsOf(map)))
        DrawBeachAmong(map, tile, childs, around);
}

// Drawing a piece changes no cell's ground: the neighbours read once serve both.
void c_DrawTiles::DrawGroundAndBeach(c_Map* map, int x, int y, ListOfChilds* childs, const c_MapTemplate* mapTemplate)
{
    int32_t around[k_NbNeighbours];
    c_Tile* tile = CellAmong(map, x, y, around, GroundsOf(map));
    if (!tile)
        return;
    DrawGroundAmong(map, tile, childs, around, HasTransitions(mapTemplate));
    if (mapTemplate)
        DrawBeachAmong(map, tile, childs, around);
}

void c_DrawTiles::DrawGroundAmong(c_Map* map, c_Tile* tile, ListOfChilds* childs, const int32_t* around,
                                  bool transitions)
{
    int ground = tile->m_TileID;
    if (ground != -1)
        DrawOneTile(map, tile, nullptr, ground);
    // A cell whose ground cannot be drawn still starts its redraw empty; a
    // cell without a ground has none for others to spill onto.
    if (ground == -1 || !TemplateOf(ground))
        EmptySlots(tile);
    if (ground == -1 || !transitions)
        return;
    // Most cells have no higher ground around.
    int32_t highest = around[0];
    for (int side = 1; side < k_NbNeighbours; ++side)
        highest = highest < around[side] ? around[side] : highest;
    if (highest <= ground)
        return;

    // The higher grounds around, the first five met, in ascending order.
    int higher[ListOfChilds::k_NbTransitions];
    int count = 0;
    for (int side = 0; side < k_NbNeighbours; ++side)
    {
        int id = around[side];
        bool listed = false;
        for (int i = 0; i < count; ++i)
            listed = listed || higher[i] == id;
        if (id > ground && id != -1 && !listed && count < ListOfChilds::k_NbTransitions)
            higher[count++] = id;
    }
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && higher[j - 1] > higher[j]; --j)
            std::swap(higher[j - 1], higher[j]);

    for (int i = 0; i < count; ++i)
    {
        uint8_t sides = 0;
        for (int side = 0; side < k_NbNeighbours; ++side)
            if (around[side] == higher[i])
                sides |= static_cast<uint8_t>(1 << side);
        int variant = TransitionVariant(sides);
        int piece = variant == k_NoPiece ? -1 : PieceId(higher[i], variant);
        // An empty slot still moves the next ground to the next slot.
        if (piece != -1)
            DrawOneTile(map, tile, &childs->m_Transition[i], piece);
    }
}

void c_DrawTiles::DrawBeachAmong(c_Map* map, c_Tile* tile, ListOfChilds* childs, const int32_t* around)
{
    if (!g_Game || g_Game->m_BeachTileID == -1)
        return;
    int own = tile->m_TileID;
    if (own == k_Snow || KindOf(own) != TileType_Ground)
        return;
    // Neighbours of the cell's own ground (or none) are bare: no sea beside.
    bool allBare = true;
    for (int side = 0; side < k_NbNeighbours; ++side)
        allBare = allBare && (around[side] == own || around[side] == -1);
    if (allBare)
        return;

    s_NeighbourKinds kindOf;
    int kinds[k_NbNeighbours];
    bool seaAround = false;
    for (int side = 0; side < k_NbNeighbours; ++side)
    {
        kinds[side] = kindOf.Of(around[side]);
        seaAround = seaAround || IsOcean(kinds[side]);
    }
    // Without the sea beside it no shape gives a piece (every row and every
    // step wants some sea side).
    if (!seaAround)
        return;
    s_Shore shore = {0, 0};
    uint8_t bare = 0;
    for (int side = 0; side < k_NbNeighbours; ++side)
    {
        // Snow beside the sea is shore like the sea itself.
        int kind = around[side] == k_Snow ? static_cast<int>(TileType_Water2) : kinds[side];
        uint8_t bit = static_cast<uint8_t>(1 << side);
        if (IsOcean(kind))
            shore.m_Ocean |= bit;
        if (IsWater(kind))
            shore.m_Water |= bit;
        if (kind == TileType_Ground)
            bare |= bit;
    }
    int variant = ShoreVariant(shore, bare);
    int piece = variant == k_NoPiece ? -1 : PieceId(g_Game->m_BeachTileID, variant);
    if (piece != -1)
        DrawOneTile(map, tile, &childs->m_Shore, piece);
}
