#pragma once
#include <cstdint>
#include <vector>

class c_MapGenerator;

// The island test of every cell of the canvas as it stands, answered in
// constant time with the same result as c_MapGenerator::IsOnIsland. The
// searches that ask it of every position of a large window build one.
class c_IslandMap
{
public:
    void Build(const c_MapGenerator& gen);
    bool OnIsland(int x, int y) const;

private:
    enum Line : uint8_t
    {
        Line_Left = 1,
        Line_Right = 2,
        Line_Up = 4,
        Line_Down = 8,
    };
    // Whether the line through the cell meets the ocean within reach, each way.
    bool Hits(int x, int y, uint8_t line) const;

    int m_Width = 0;
    int m_Height = 0;
    bool m_Ocean = false;
    std::vector<uint8_t> m_Lines;
};
