#include "generator/spawn_counts.h"

#include <climits>
#include <cmath>

#include "game/game.h"
#include "game/map_template.h"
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
    return true;
}

bool InEntrySquare(const c_MapGenerator& gen, int x, int y)
{
    return gen.m_TemplateID == 0 && std::abs(x - gen.m_EntryX) <= 2 && std::abs(y - gen.m_EntryY) <= 2;
}

bool NextToOcean(const c_MapGenerator& gen, int x, int y)
{
    if (gen.IsOcean(gen.m_Ground[gen.Index(x, y)]))
        return false;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if ((dx || dy) && gen.Inside(x + dx, y + dy) && gen.IsOcean(gen.m_Ground[gen.Index(x + dx, y + dy)]))
                return true;
    return false;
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
    float quotient = (float)(100 * (double)cells) / area;
    // A factor of 0 gives an infinite area and no copies.
    if (!(quotient >= 0.0f))
        return 0;
    if (quotient >= (float)INT_MAX)
    {
        gen.ReportOnce("GeneratorSpawnCountOutOfRange", cells);
        return INT_MAX;
    }
    return (int)quotient;
}

int DrawCopies(int hundredths)
{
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
