#include "generator/island_map.h"

#include <algorithm>

#include "game/game.h"
#include "generator/ground_kinds.h"
#include "generator/map_generator.h"

namespace
{
const int k_Reach = 19;

// Cells of the first row and column never count.
bool Ocean(const c_MapGenerator& gen, const s_GroundKinds& grounds, int x, int y)
{
    return x >= 1 && y >= 1 && grounds.IsOcean(gen.m_Ground[gen.Index(x, y)]);
}
}

void c_IslandMap::Build(const c_MapGenerator& gen)
{
    m_Width = gen.m_SizeX;
    m_Height = gen.m_SizeY;
    m_Ocean = gen.m_OceanSideCount != 0 && gen.HasLayers() && g_Game;
    m_Lines.assign(m_Ocean ? (size_t)m_Width * (size_t)m_Height : 0, 0);
    m_Island.assign(m_Lines.size(), 0);
    if (!m_Ocean)
        return;
    ReadAll(gen);
    ComputeAll();
}

// The lines of every row and column, as ReadRow and ReadColumn give them, in
// passes over the rows as the ground lies in memory.
void c_IslandMap::ReadAll(const c_MapGenerator& gen)
{
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    std::vector<uint8_t> ocean(m_Lines.size());
    for (int y = 0; y < m_Height; y++)
        for (int x = 0; x < m_Width; x++)
            ocean[(size_t)x + (size_t)y * (size_t)m_Width] = Ocean(gen, grounds, x, y);
    std::vector<int> last((size_t)m_Width, -k_Reach - 1);
    for (int y = 0; y < m_Height; y++)
    {
        const uint8_t* sea = &ocean[(size_t)y * (size_t)m_Width];
        uint8_t* lines = &At(0, y);
        int left = -k_Reach - 1;
        for (int x = 0; x < m_Width; x++)
        {
            uint8_t bits = 0;
            if (x - left <= k_Reach)
                bits |= Line_Left;
            if (y - last[(size_t)x] <= k_Reach)
                bits |= Line_Up;
            lines[x] = bits;
            if (sea[x])
            {
                left = x;
                last[(size_t)x] = y;
            }
        }
        int right = m_Width + k_Reach + 1;
        for (int x = m_Width - 1; x >= 0; x--)
        {
            if (right - x <= k_Reach)
                lines[x] |= Line_Right;
            if (sea[x])
                right = x;
        }
    }
    std::vector<int> next((size_t)m_Width, m_Height + k_Reach + 1);
    for (int y = m_Height - 1; y >= 0; y--)
    {
        const uint8_t* sea = &ocean[(size_t)y * (size_t)m_Width];
        uint8_t* lines = &At(0, y);
        for (int x = 0; x < m_Width; x++)
        {
            if (next[(size_t)x] - y <= k_Reach)
                lines[x] |= Line_Down;
            if (sea[x])
                next[(size_t)x] = y;
        }
    }
}

// Every cell at once: the five lines of a way are five rows (across) or five
// columns (up and down) next to each other, counted in running windows.
void c_IslandMap::ComputeAll()
{
    std::vector<int> left((size_t)m_Width, 0);
    std::vector<int> right((size_t)m_Width, 0);
    // The lines with three empty cells around them, read without bounds tests.
    const int pad = 3;
    size_t stride = (size_t)m_Width + 2 * pad;
    std::vector<uint8_t> padded(stride * ((size_t)m_Height + 2 * pad), 0);
    for (int y = 0; y < m_Height; y++)
        std::copy_n(&m_Lines[(size_t)y * (size_t)m_Width], m_Width, &padded[(size_t)(y + pad) * stride + pad]);
    auto bit = [&](int x, int y, uint8_t line) {
        return (padded[(size_t)(y + pad) * stride + (size_t)(x + pad)] & line) != 0 ? 1 : 0;
    };
    // Before the first row the windows hold the rows -3 … 1.
    for (int y = -3; y <= 1; y++)
        for (int x = 0; x < m_Width; x++)
        {
            left[(size_t)x] += bit(x, y, Line_Left);
            right[(size_t)x] += bit(x, y, Line_Right);
        }
    for (int y = 0; y < m_Height; y++)
    {
        // The window of rows y - 2 … y + 2 for every column.
        for (int x = 0; x < m_Width; x++)
        {
            left[(size_t)x] += bit(x, y + 2, Line_Left) - bit(x, y - 3, Line_Left);
            right[(size_t)x] += bit(x, y + 2, Line_Right) - bit(x, y - 3, Line_Right);
        }
        int up = 0;
        int down = 0;
        for (int x = -3; x <= 1; x++)
        {
            up += bit(x, y, Line_Up);
            down += bit(x, y, Line_Down);
        }
        for (int x = 0; x < m_Width; x++)
        {
            up += bit(x + 2, y, Line_Up) - bit(x - 3, y, Line_Up);
            down += bit(x + 2, y, Line_Down) - bit(x - 3, y, Line_Down);
            int sides = (left[(size_t)x] == 5) + (right[(size_t)x] == 5) + (up == 5) + (down == 5);
            m_Island[(size_t)x + (size_t)y * (size_t)m_Width] = sides >= 3 ? 1 : 0;
        }
    }
}

void c_IslandMap::Update(const c_MapGenerator& gen, int x0, int y0, int x1, int y1)
{
    if (!m_Ocean)
        return;
    for (int y = std::max(0, y0); y <= y1 && y < m_Height; y++)
        ReadRow(gen, y);
    for (int x = std::max(0, x0); x <= x1 && x < m_Width; x++)
        ReadColumn(gen, x);
    // A cell reads the lines of two rows and columns on each side of it.
    ComputeRect(0, y0 - 2, m_Width - 1, y1 + 2);
    ComputeRect(x0 - 2, 0, x1 + 2, m_Height - 1);
}

void c_IslandMap::ComputeRect(int x0, int y0, int x1, int y1)
{
    for (int y = std::max(0, y0); y <= y1 && y < m_Height; y++)
        for (int x = std::max(0, x0); x <= x1 && x < m_Width; x++)
            m_Island[(size_t)x + (size_t)y * (size_t)m_Width] = Compute(x, y) ? 1 : 0;
}

void c_IslandMap::ReadRow(const c_MapGenerator& gen, int y)
{
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    int last = -k_Reach - 1;
    for (int x = 0; x < m_Width; x++)
    {
        uint8_t& lines = At(x, y);
        lines = (uint8_t)(lines & ~(Line_Left | Line_Right));
        if (x - last <= k_Reach)
            lines |= Line_Left;
        if (Ocean(gen, grounds, x, y))
            last = x;
    }
    int next = m_Width + k_Reach + 1;
    for (int x = m_Width - 1; x >= 0; x--)
    {
        if (next - x <= k_Reach)
            At(x, y) |= Line_Right;
        if (Ocean(gen, grounds, x, y))
            next = x;
    }
}

void c_IslandMap::ReadColumn(const c_MapGenerator& gen, int x)
{
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    int last = -k_Reach - 1;
    for (int y = 0; y < m_Height; y++)
    {
        uint8_t& lines = At(x, y);
        lines = (uint8_t)(lines & ~(Line_Up | Line_Down));
        if (y - last <= k_Reach)
            lines |= Line_Up;
        if (Ocean(gen, grounds, x, y))
            last = y;
    }
    int next = m_Height + k_Reach + 1;
    for (int y = m_Height - 1; y >= 0; y--)
    {
        if (next - y <= k_Reach)
            At(x, y) |= Line_Down;
        if (Ocean(gen, grounds, x, y))
            next = y;
    }
}

bool c_IslandMap::Compute(int x, int y) const
{
    int sides = 0;
    int missed = 0;
    // Five parallel lines a way: rows about y going across, columns about x
    // going up and down. Three ways settle it, and so do two misses.
    for (uint8_t line : {Line_Left, Line_Right, Line_Up, Line_Down})
    {
        bool across = line == Line_Left || line == Line_Right;
        bool all = true;
        for (int offset = -2; offset <= 2 && all; offset++)
            all = across ? Hits(x, y + offset, line) : Hits(x + offset, y, line);
        sides += all;
        missed += !all;
        if (sides >= 3 || missed >= 2)
            break;
    }
    return sides >= 3;
}
