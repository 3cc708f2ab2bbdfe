#include "generator/island_map.h"

#include "generator/map_generator.h"

namespace
{
const int k_Reach = 19;
}

void c_IslandMap::Build(const c_MapGenerator& gen)
{
    m_Width = gen.m_SizeX;
    m_Height = gen.m_SizeY;
    m_Ocean = gen.m_OceanSideCount != 0 && gen.HasLayers();
    m_Lines.assign(m_Ocean ? (size_t)m_Width * (size_t)m_Height : 0, 0);
    if (!m_Ocean)
        return;
    // Cells of the first row and column never count.
    auto ocean = [&](int x, int y) { return x >= 1 && y >= 1 && gen.IsOcean(gen.m_Ground[gen.Index(x, y)]); };
    auto mark = [&](int x, int y, uint8_t line) { m_Lines[gen.Index(x, y)] |= line; };
    for (int y = 0; y < m_Height; y++)
    {
        int last = -k_Reach - 1;
        for (int x = 0; x < m_Width; x++)
        {
            if (x - last <= k_Reach)
                mark(x, y, Line_Left);
            if (ocean(x, y))
                last = x;
        }
        int next = m_Width + k_Reach + 1;
        for (int x = m_Width - 1; x >= 0; x--)
        {
            if (next - x <= k_Reach)
                mark(x, y, Line_Right);
            if (ocean(x, y))
                next = x;
        }
    }
    for (int x = 0; x < m_Width; x++)
    {
        int last = -k_Reach - 1;
        for (int y = 0; y < m_Height; y++)
        {
            if (y - last <= k_Reach)
                mark(x, y, Line_Up);
            if (ocean(x, y))
                last = y;
        }
        int next = m_Height + k_Reach + 1;
        for (int y = m_Height - 1; y >= 0; y--)
        {
            if (next - y <= k_Reach)
                mark(x, y, Line_Down);
            if (ocean(x, y))
                next = y;
        }
    }
}

bool c_IslandMap::Hits(int x, int y, uint8_t line) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return false;
    return (m_Lines[(size_t)x + (size_t)y * (size_t)m_Width] & line) != 0;
}

bool c_IslandMap::OnIsland(int x, int y) const
{
    if (!m_Ocean)
        return false;
    int sides = 0;
    // Five parallel lines a way: rows about y going across, columns about x going up and down.
    for (uint8_t line : {Line_Left, Line_Right, Line_Up, Line_Down})
    {
        bool across = line == Line_Left || line == Line_Right;
        bool all = true;
        for (int offset = -2; offset <= 2 && all; offset++)
            all = across ? Hits(x, y + offset, line) : Hits(x + offset, y, line);
        sides += all;
    }
    return sides >= 3;
}
