#pragma once
#include <functional>
#include <vector>

#include "generator_fixture.h"

// A bare canvas of the overworld template (grass 0, cliff 201, mountain top
// 202, cliff door 203; Water1 to Water4 are tiles 4 to 7) for the terrain
// passes, and scripted draws.
class TerrainTest : public GeneratorTest
{
protected:
    static constexpr int k_Grass = 0;
    static constexpr int k_Water1 = 4;
    static constexpr int k_Water2 = 5;
    static constexpr int k_Water3 = 6;
    static constexpr int k_Water4 = 7;
    static constexpr int k_Cliff = 201;
    static constexpr int k_Top = 202;
    static constexpr int k_Door = 203;

    // A side x side canvas of one ground, entry at the middle, world type 0;
    // 168, 248 and 360 also set the world size they belong to.
    void Begin(int side, int ground = k_Grass);
    int& Ground(int x, int y) { return m_Gen.m_Ground[m_Gen.Index(x, y)]; }
    int& Wall(int x, int y) { return m_Gen.m_Wall[m_Gen.Index(x, y)]; }
    int& Deco(int x, int y) { return m_Gen.m_Deco[m_Gen.Index(x, y)]; }
    uint8_t& Reserved(int x, int y) { return m_Gen.m_Reserved[m_Gen.Index(x, y)]; }
    void Fill(int32_t* layer, int x0, int y0, int x1, int y1, int value);
    int Count(const int32_t* layer, int value) const;
    void SetOceanSides(std::vector<int> sides);

    // Draws come from the list, then from `then` (seeded rand() without one);
    // m_Draws counts them all.
    void Script(std::vector<int> values, std::function<int()> then = nullptr);
    // Every draw counted, from rand() seeded with `seed`.
    void CountDraws(unsigned int seed);

    c_MapGenerator m_Gen;
    size_t m_Draws = 0;

private:
    std::vector<int> m_Script;
};
