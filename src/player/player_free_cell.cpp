// The free cell nearest a centre: where a stuck player is put back on the
// world map and where the respawn point goes when its house is removed.
#include <algorithm>
#include <cstdlib>

#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// The cell at (x, y) of a column on the map, when its row is and it is free.
bool FreeAt(const c_Map& map, int x, int y)
{
    if (y < 0 || y >= map.m_SizeY)
        return false;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(map.m_SizeX);
    c_Tile* cell = index < map.m_Tiles.size() ? map.m_Tiles[index] : nullptr;
    return cell && player_rules::IsFreeCell(*cell);
}

// Ring k's cells of column x, rows top to bottom, clipped to the map: the
// whole column on the ring's sides, else its top and bottom cells.
bool ScanColumn(c_Map& map, int x, int centreY, int k, bool side, int& foundY)
{
    if (x < 0 || x >= map.m_SizeX)
        return false;
    if (!side)
    {
        for (int y : {centreY - k, centreY + k})
        {
            if (FreeAt(map, x, y))
            {
                foundY = y;
                return true;
            }
        }
        return false;
    }
    int top = std::max(centreY - k, 0);
    int bottom = std::min(centreY + k, map.m_SizeY - 1);
    for (int y = top; y <= bottom; ++y)
    {
        if (FreeAt(map, x, y))
        {
            foundY = y;
            return true;
        }
    }
    return false;
}
}

bool player_rules::IsFreeCell(const c_Tile& cell)
{
    if (cell.m_IsTransition || cell.m_NPC || cell.m_Monster || cell.m_Blocking || IsWaterTileType(cell.m_Kind))
        return false;
    return !(cell.m_Object && cell.m_Object->m_Definition && cell.m_Object->m_Definition->m_Block);
}

bool player_rules::FirstFreeCell(c_Map& map, int centreX, int centreY, int& x, int& y)
{
    if (map.m_SizeX <= 0 || map.m_SizeY <= 0)
        return false;
    // Square k searched whole, column by column, would find its first free
    // cell on its ring: the inner square has none, or the search had ended.
    int reach = std::max({std::abs(centreX), std::abs(map.m_SizeX - 1 - centreX), std::abs(centreY),
                          std::abs(map.m_SizeY - 1 - centreY)});
    for (int k = 0; k <= reach; ++k)
    {
        for (int column = centreX - k; column <= centreX + k; ++column)
        {
            bool side = column == centreX - k || column == centreX + k;
            int row = 0;
            if (ScanColumn(map, column, centreY, k, side, row))
            {
                x = column;
                y = row;
                return true;
            }
        }
    }
    return false;
}
