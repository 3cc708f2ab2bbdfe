// A fence decoration joins its fence neighbours on N, E, S and W, and opens
// beside a gate on its E or W side.
#include <cstdint>

#include "game/tile_template.h"
#include "render/draw_tiles.h"
#include "render/draw_tiles_rules.h"
#include "world/map.h"
#include "world/tile.h"

using namespace draw_rules;

namespace
{
const int k_GateClosed = 100100500;
const int k_GateOpen = 100100502;
const int k_FenceBase = 900000;

enum e_FenceSide : uint8_t
{
    k_FenceN = 1 << 0,
    k_FenceE = 1 << 1,
    k_FenceS = 1 << 2,
    k_FenceW = 1 << 3,
    k_AllSides = k_FenceN | k_FenceE | k_FenceS | k_FenceW
};

// The variant of each pattern of fence neighbours, by its bits.
const int8_t k_FenceVariants[k_AllSides] = {
    14,  // none
    3,   // N
    0,   // E
    11,  // N, E
    5,   // S
    4,   // N, S
    6,   // E, S
    9,   // N, E, S
    2,   // W
    13,  // N, W
    1,   // E, W
    12,  // N, E, W
    8,   // S, W
    10,  // N, S, W
    7,   // E, S, W
};

// A cross of fences, by gate code.
const int k_CrossPieces[] = {900, 900600, 900700, 900800, 900650, 900750};

bool IsGate(int decoration) { return decoration == k_GateClosed || decoration == k_GateOpen; }

int DecorationAt(c_Map* map, int x, int y)
{
    c_Tile* cell = CellAt(map, x, y);
    return cell ? cell->m_Childs.m_DecorationID : -1;
}

// 1 or 2: a closed or open gate on E (4 or 5 with a gate on W as well);
// 3: a gate on W alone.
int GateCode(int east, int west)
{
    bool gateWest = IsGate(west);
    if (east == k_GateClosed)
        return gateWest ? 4 : 1;
    if (east == k_GateOpen)
        return gateWest ? 5 : 2;
    return gateWest ? 3 : 0;
}
}

void c_DrawTiles::DrawFence(c_Map* map, int x, int y, ListOfChilds* childs)
{
    c_Tile* tile = CellAt(map, x, y);
    if (!tile)
        return;
    if (IsGate(childs->m_DecorationID))
    {
        DrawOneTile(map, tile, &childs->m_Decoration, childs->m_DecorationID);
        return;
    }
    const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    uint8_t sides = 0;
    for (int side = 0; side < 4; ++side)
        if (KindOf(DecorationAt(map, x + around[side][0], y + around[side][1])) == TileType_Fence)
            sides |= static_cast<uint8_t>(1 << side);
    int code = GateCode(DecorationAt(map, x + 1, y), DecorationAt(map, x - 1, y));
    int piece = sides == k_AllSides ? k_CrossPieces[code] : k_FenceBase + code * 100 + k_FenceVariants[sides];
    DrawOneTile(map, tile, &childs->m_Decoration, piece);
}
