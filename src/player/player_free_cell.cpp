// The free cell nearest a centre: where a stuck player is put back on the
// world map and where the respawn point goes when its house is removed.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const int k_Ahead = 16;

// The first free cell found so far: ring k, then column, then row.
struct s_Best
{
    bool Beats(int k, int x, int y) const
    {
        if (!m_Found || k != m_Ring)
            return !m_Found || k < m_Ring;
        return x < m_X || (x == m_X && y < m_Y);
    }
    bool m_Found = false;
    int m_Ring = 0;
    int m_X = 0;
    int m_Y = 0;
};

// Rings lo..hi around a centre, read row by row as the cells lie in memory
// (a ring's sides walked column-wise would stride a whole row a cell).
class c_FreeCellScan
{
public:
    c_FreeCellScan(const c_Map& map, int centreX, int centreY) : m_Map(map), m_CentreX(centreX), m_CentreY(centreY) {}

    void Rings(int lo, int hi, s_Best& best) const
    {
        int top = std::max(m_CentreY - hi, 0);
        int bottom = std::min(m_CentreY + hi, m_Map.m_SizeY - 1);
        for (int y = top; y <= bottom; ++y)
        {
            int dy = std::abs(y - m_CentreY);
            if (dy >= lo)
            {
                Span(y, m_CentreX - hi, m_CentreX + hi, best);
                continue;
            }
            Span(y, m_CentreX - hi, m_CentreX - lo, best);
            Span(y, m_CentreX + lo, m_CentreX + hi, best);
        }
    }

private:
    // Cells x0..x1 of row y, clipped to the map.
    void Span(int y, int x0, int x1, s_Best& best) const
    {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, m_Map.m_SizeX - 1);
        size_t row = static_cast<size_t>(y) * static_cast<size_t>(m_Map.m_SizeX);
        const std::vector<c_Tile*>& cells = m_Map.m_Tiles;
        for (int x = x0; x <= x1; ++x)
        {
            size_t index = row + static_cast<size_t>(x);
            // The cells lie apart in memory: ask for those ahead early.
            if (x + k_Ahead <= x1 && index + k_Ahead < cells.size() && cells[index + k_Ahead])
                __builtin_prefetch(cells[index + k_Ahead]);
            c_Tile* cell = index < cells.size() ? cells[index] : nullptr;
            if (!cell || !player_rules::IsFreeCell(*cell))
                continue;
            int k = std::max(std::abs(x - m_CentreX), std::abs(y - m_CentreY));
            if (best.Beats(k, x, y))
                best = s_Best{true, k, x, y};
        }
    }

    const c_Map& m_Map;
    int m_CentreX;
    int m_CentreY;
};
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
    // The first free cell of square k searched whole, column by column, is
    // the first of its ring in that order (the inner square has none). The
    // rings are read in widening bands, each band whole: the nearest ring of
    // a band with a free cell holds the answer.
    int reach = std::max({std::abs(centreX), std::abs(map.m_SizeX - 1 - centreX), std::abs(centreY),
                          std::abs(map.m_SizeY - 1 - centreY)});
    c_FreeCellScan scan(map, centreX, centreY);
    s_Best best;
    for (int lo = 0; lo <= reach && !best.m_Found; lo = lo * 2 + 1)
        scan.Rings(lo, std::min(lo * 2, reach), best);
    if (!best.m_Found)
        return false;
    x = best.m_X;
    y = best.m_Y;
    return true;
}
