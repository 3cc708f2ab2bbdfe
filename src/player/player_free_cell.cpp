// The free cell nearest a centre: where a stuck player is put back on the
// world map and where the respawn point goes when its house is removed.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/parallel.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const int k_Ahead = 16;
const size_t k_Parts = 4;
// Fewer cells than this a part are read by the caller alone.
const size_t k_CellsAPart = 8192;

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

// Cells x0..x1 of row y, clipped to the map.
struct s_Span
{
    int m_Y;
    int m_X0;
    int m_X1;
};

// Walks the cells of spans begin..end - 1 in order, one cell at a time.
class c_SpanCursor
{
public:
    c_SpanCursor(const std::vector<s_Span>& spans, size_t begin, size_t end)
        : m_Spans(spans), m_Span(begin), m_End(end), m_X(begin < end ? spans[begin].m_X0 : 0)
    {
    }

    bool Done() const { return m_Span >= m_End; }
    int X() const { return m_X; }
    int Y() const { return m_Spans[m_Span].m_Y; }
    void Next()
    {
        if (++m_X <= m_Spans[m_Span].m_X1)
            return;
        if (++m_Span < m_End)
            m_X = m_Spans[m_Span].m_X0;
    }

private:
    const std::vector<s_Span>& m_Spans;
    size_t m_Span;
    size_t m_End;
    int m_X;
};

// Rings lo..hi around a centre, read row by row as the cells lie in memory
// (a ring's sides walked column-wise would stride a whole row a cell).
class c_FreeCellScan
{
public:
    c_FreeCellScan(const c_Map& map, int centreX, int centreY) : m_Map(map), m_CentreX(centreX), m_CentreY(centreY) {}

    void Rings(int lo, int hi, s_Best& best)
    {
        m_Spans.clear();
        int top = std::max(m_CentreY - hi, 0);
        int bottom = std::min(m_CentreY + hi, m_Map.m_SizeY - 1);
        for (int y = top; y <= bottom; ++y)
        {
            int dy = std::abs(y - m_CentreY);
            if (dy >= lo)
            {
                AddSpan(y, m_CentreX - hi, m_CentreX + hi);
                continue;
            }
            AddSpan(y, m_CentreX - hi, m_CentreX - lo);
            AddSpan(y, m_CentreX + lo, m_CentreX + hi);
        }
        Scan(best);
    }

private:
    void AddSpan(int y, int x0, int x1)
    {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, m_Map.m_SizeX - 1);
        if (x0 <= x1)
            m_Spans.push_back(s_Span{y, x0, x1});
    }

    c_Tile* Cell(int x, int y) const
    {
        size_t index = static_cast<size_t>(y) * static_cast<size_t>(m_Map.m_SizeX) + static_cast<size_t>(x);
        return index < m_Map.m_Tiles.size() ? m_Map.m_Tiles[index] : nullptr;
    }

    // A wide band is read in parts at once: the walk waits on memory, and
    // the best of the parts' bests is the band's (the order is total).
    void Scan(s_Best& best) const
    {
        size_t cells = 0;
        for (const s_Span& span : m_Spans)
            cells += static_cast<size_t>(span.m_X1 - span.m_X0 + 1);
        size_t parts = std::min<size_t>(k_Parts, std::max<size_t>(cells / k_CellsAPart, 1));
        if (parts == 1)
        {
            ScanSpans(0, m_Spans.size(), best);
            return;
        }
        // Part p takes the spans from the one holding cell p * cells / parts.
        std::vector<size_t> first(parts + 1, m_Spans.size());
        size_t seen = 0;
        size_t part = 0;
        for (size_t i = 0; i < m_Spans.size() && part < parts; ++i)
        {
            while (part < parts && seen >= part * cells / parts)
                first[part++] = i;
            seen += static_cast<size_t>(m_Spans[i].m_X1 - m_Spans[i].m_X0 + 1);
        }
        std::vector<s_Best> bests(parts);
        eng::RunInParts(static_cast<unsigned>(parts),
                        [&](unsigned p) { ScanSpans(first[p], std::max(first[p], first[p + 1]), bests[p]); });
        for (const s_Best& found : bests)
        {
            if (found.m_Found && best.Beats(found.m_Ring, found.m_X, found.m_Y))
                best = found;
        }
    }

    void ScanSpans(size_t begin, size_t end, s_Best& best) const
    {
        // The cells lie apart in memory: those ahead are asked for early,
        // across the ends of the spans too (a ring's sides are short spans).
        c_SpanCursor ahead(m_Spans, begin, end);
        for (int i = 0; i < k_Ahead && !ahead.Done(); ++i)
            ahead.Next();
        for (size_t i = begin; i < end; ++i)
        {
            const s_Span& span = m_Spans[i];
            for (int x = span.m_X0; x <= span.m_X1; ++x)
            {
                if (!ahead.Done())
                {
                    if (c_Tile* later = Cell(ahead.X(), ahead.Y()))
                        __builtin_prefetch(later);
                    ahead.Next();
                }
                c_Tile* cell = Cell(x, span.m_Y);
                if (!cell || !player_rules::IsFreeCell(*cell))
                    continue;
                int k = std::max(std::abs(x - m_CentreX), std::abs(span.m_Y - m_CentreY));
                if (best.Beats(k, x, span.m_Y))
                    best = s_Best{true, k, x, span.m_Y};
            }
        }
    }

    const c_Map& m_Map;
    int m_CentreX;
    int m_CentreY;
    std::vector<s_Span> m_Spans;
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
