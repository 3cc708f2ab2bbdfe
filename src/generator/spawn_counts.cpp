/*
 * Works out how many spawn points a patch of suitable ground gets. UsableSpawnFactor screens the
 * factor, AreaPerSpawn turns it into the ground one spawn takes, HundredthsOfCopies divides the
 * cell count by that area, and DrawCopies settles the leftover fraction with a random draw. Read
 * collects the facts about the map being populated, including a mask of the cells beside the
 * ocean.
 */
#include "generator/spawn_counts.h"

#include <climits>
#include <cmath>

#include "game/game.h"
#include "game/map_template.h"
#include "generator/ground_kinds.h"
#include "generator/terrain_tiles.h"

namespace
{
const int k_MaxSpawnFactor = 1000;
}

bool s_PopulationMap::Read(const c_MapGenerator& gen)
{
    if (!g_Game || !gen.HasLayers())
        return false;
    templ = g_Game->GetMapTemplate(gen.m_TemplateID);
    if (!templ)
        return false;
    width = gen.m_SizeX;
    height = gen.m_SizeY;
    overworld = gen.m_TemplateID == 0;
    beach = g_Game->m_BeachTileID;
    worldSize = WorldSize();
    worldType = WorldType();
    size_t cells = (size_t)width * (size_t)height;
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    std::vector<uint8_t> ocean(cells);
    for (size_t i = 0; i < cells; i++)
        ocean[i] = grounds.IsOcean(gen.m_Ground[i]);
    // Ocean in a cell or beside it in its row, then over three rows.
    std::vector<uint8_t> across(cells, 0);
    for (int y = 0; y < height; y++)
    {
        const uint8_t* row = &ocean[(size_t)y * (size_t)width];
        uint8_t* out = &across[(size_t)y * (size_t)width];
        for (int x = 0; x < width; x++)
            out[x] = row[x] | (x > 0 ? row[x - 1] : 0) | (x + 1 < width ? row[x + 1] : 0);
    }
    coast.assign(cells, 0);
    for (int y = 0; y < height; y++)
    {
        size_t at = (size_t)y * (size_t)width;
        const uint8_t* above = y > 0 ? &across[at - (size_t)width] : nullptr;
        const uint8_t* below = y + 1 < height ? &across[at + (size_t)width] : nullptr;
        for (int x = 0; x < width; x++)
        {
            uint8_t near = across[at + (size_t)x] | (above ? above[x] : 0) | (below ? below[x] : 0);
            // Each row result already covers left and right, so joining three rows covers all
            // eight neighbours; ocean cells are then taken out.
            coast[at + (size_t)x] = !ocean[at + (size_t)x] && near;
        }
    }
    return true;
}

bool InEntrySquare(const c_MapGenerator& gen, int x, int y)
{
    return gen.m_TemplateID == 0 && std::abs(x - gen.m_EntryX) <= 2 && std::abs(y - gen.m_EntryY) <= 2;
}

bool UsableSpawnFactor(c_MapGenerator& gen, const char* stat, int id, int factor)
{
    if (factor >= 0 && factor <= k_MaxSpawnFactor)
        return true;
    gen.ReportOnce(stat, id);
    return false;
}

float AreaPerSpawn(float weightedArea, int spawnFactor)
{
    return (float)((double)weightedArea / pow((double)spawnFactor, 1.3));
}

int HundredthsOfCopies(c_MapGenerator& gen, int cells, float area)
{
    // 250 cells at an area of 40 give 625 hundredths. The negated test below also catches the NaN
    // of 0 cells over an area of 0.
    float quotient = (float)(100 * (double)cells) / area;
    // A factor of 0 gives an infinite area and no copies.
    if (!(quotient >= 0.0f))
        return 0;
    // As a float INT_MAX rounds up to 2147483648, so whatever passes this test fits the cast.
    if (quotient >= (float)INT_MAX)
    {
        gen.ReportOnce("GeneratorSpawnCountOutOfRange", cells);
        return INT_MAX;
    }
    return (int)quotient;
}

int DrawCopies(int hundredths)
{
    // 625 hundredths give 6 copies and a seventh when the draw ends below 25; the draw is spent
    // even when nothing is left over.
    int copies = hundredths / 100;
    if (Draw() % 100 < hundredths % 100)
        copies++;
    return copies;
}

void c_SpawnLimit::Refuse(int copies, int value)
{
    for (int i = 0; i < copies && m_Sent < k_MaxRefusalStats; i++, m_Sent++)
        m_Gen.SendStat(m_Stat, value);
    if (copies > 0)
        m_Refused += copies;
}
