/*
 * Prepares a blank square map in the generator under test, paints and counts cells in its layers,
 * and puts a scripted source behind the random draws. Begin comes first, since Fill and Count rely
 * on the size it sets and it also clears the ocean sides. Script and CountDraws restart the draw
 * count.
 */
#include "terrain_fixture.h"

#include <cstdlib>

#include "engine/clock.h"
#include "records/game_data.h"

void TerrainTest::Begin(int side, int ground)
{
    // Any other side leaves the world size as it was.
    if (side == 168 || side == 248 || side == 360)
        g_GameData->SetWorldSize(side == 168 ? 0 : side == 248 ? 1 : 2);
    g_GameData->SetWorldType(0);
    m_Gen.m_SizeX = m_Gen.m_SizeY = side;
    m_Gen.m_DesertX = m_Gen.m_DesertY = -1;
    m_Gen.m_TemplateID = 0;
    m_Gen.m_EntryX = m_Gen.m_EntryY = side / 2;
    m_Gen.m_OceanSideCount = 0;
    for (int32_t& s : m_Gen.m_OceanSides)
        s = -1;
    m_Gen.AllocateLayers();
    for (int i = 0; i < side * side; i++)
        m_Gen.m_Ground[i] = ground;
}

void TerrainTest::Fill(int32_t* layer, int x0, int y0, int x1, int y1, int value)
{
    for (int x = x0; x <= x1; x++)
        for (int y = y0; y <= y1; y++)
            layer[m_Gen.Index(x, y)] = value;
}

int TerrainTest::Count(const int32_t* layer, int value) const
{
    int count = 0;
    for (int i = 0; i < m_Gen.m_SizeX * m_Gen.m_SizeY; i++)
        count += layer[i] == value;
    return count;
}

void TerrainTest::SetOceanSides(std::vector<int> sides)
{
    m_Gen.m_OceanSideCount = (int)sides.size();
    for (size_t i = 0; i < 4; i++)
        m_Gen.m_OceanSides[i] = i < sides.size() ? sides[i] : -1;
}

void TerrainTest::Script(std::vector<int> values, std::function<int()> then)
{
    m_Script = std::move(values);
    m_Draws = 0;
    // The source holds `this`, so it must not be called once the fixture is gone.
    eng::Random::setSource([this, then] {
        size_t i = m_Draws++;
        if (i < m_Script.size())
            return m_Script[i];
        return then ? then() : eng::Random::seeded();
    });
}

void TerrainTest::CountDraws(unsigned int seed)
{
    eng::Random::seed(seed);
    Script({});
}
