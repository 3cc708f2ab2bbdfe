#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class c_MapGenerator;

// The island test of every cell of the canvas as it stands, answered in
// constant time with the same result as c_MapGenerator::IsOnIsland for the
// cells of the map. The searches that ask it of every position of a large
// window build one, and update it where they changed the ground.
class c_IslandMap
{
public:
    void Build(const c_MapGenerator& gen);
    // The ground of the rectangle changed: its rows and columns are read again.
    void Update(const c_MapGenerator& gen, int x0, int y0, int x1, int y1);
    bool OnIsland(int x, int y) const
    {
        return m_Ocean && x >= 0 && y >= 0 && x < m_Width && y < m_Height &&
               m_Island[(size_t)x + (size_t)y * (size_t)m_Width] != 0;
    }

private:
    enum Line : uint8_t
    {
        Line_Left = 1,
        Line_Right = 2,
        Line_Up = 4,
        Line_Down = 8,
    };
    void ReadRow(const c_MapGenerator& gen, int y);
    void ReadColumn(const c_MapGenerator& gen, int x);
    void ReadAll(const c_MapGenerator& gen);
    // Whether the line through the cell meets the ocean within reach that way.
    bool Hits(int x, int y, uint8_t line) const
    {
        return x >= 0 && y >= 0 && x < m_Width && y < m_Height &&
               (m_Lines[(size_t)x + (size_t)y * (size_t)m_Width] & line) != 0;
    }
    // The island test from the lines of the cell's rows and columns.
    bool Compute(int x, int y) const;
    void ComputeRect(int x0, int y0, int x1, int y1);
    void ComputeAll();
    uint8_t& At(int x, int y) { return m_Lines[(size_t)x + (size_t)y * (size_t)m_Width]; }

    int m_Width = 0;
    int m_Height = 0;
    bool m_Ocean = false;
    std::vector<uint8_t> m_Lines;
    // The answer of every cell.
    std::vector<uint8_t> m_Island;
};
