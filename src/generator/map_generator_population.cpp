// Object spawn points of a generated map: each Object rule of the template is
// weighed against the suitable ground of every sector; the overworld adds its
// centre branches and the collection rings, a cave sometimes a rune.
#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/map_generator.h"
#include "generator/spawn_counts.h"
#include "generator/terrain_tiles.h"
#include "records/global_stats.h"

namespace
{
const int k_CentreObject = 3000;
const int k_CentreReach = 8;
const int k_MaxCentreObjects = 3;
const int k_MountainFloor = 98;
// Overworld object ids stay below this; an interior's go up to the other.
const int k_OverworldObjectLimit = 119900;
const int k_InteriorLastObject = 189;
const int k_RuneChance = 15;

struct s_Rect
{
    int left;
    int top;
    int right;
    int bottom;
};

bool ObjectIdAllowed(const c_MapGenerator& gen)
{
    return gen.m_TemplateID == 0 ? gen.m_NextObjectSpawnID < k_OverworldObjectLimit
                                 : gen.m_NextObjectSpawnID <= k_InteriorLastObject;
}

void AppendObject(c_MapGenerator& gen, int object, bool posRandom, const s_Rect& rect, int timer, bool night)
{
    s_GenerateObject spawn;
    spawn.ObjectId = object;
    spawn.id = gen.m_NextObjectSpawnID++;
    spawn.posRandom = posRandom ? 1 : 0;
    spawn.posX = spawn.posY = posRandom ? 0 : -1;
    spawn.topleftX = rect.left;
    spawn.topleftY = rect.top;
    spawn.bottomrightX = rect.right;
    spawn.bottomrightY = rect.bottom;
    spawn.timer = timer;
    spawn.night = night ? 1 : 0;
    gen.m_Objects.push_back(spawn);
}

// A row below the map holds no wall.
bool WallIs(const c_MapGenerator& gen, int x, int y, int id)
{
    return gen.Inside(x, y) && gen.m_Wall[gen.Index(x, y)] == id;
}

// One tilePossible entry of an object on the cell, by its WallLevel: -1 the
// ground, 0 … 2 the height of the wall of that id below the cell.
bool EntryPasses(const c_MapGenerator& gen, const s_PopulationMap& map, int x, int y, const TileList& entry)
{
    int id = entry.m_ID;
    switch (entry.m_WallLevel)
    {
    case -1:
    {
        size_t cell = gen.Index(x, y);
        int ground = gen.m_Ground[cell];
        bool tile = ground == id || (map.beach != -1 && id == map.beach);
        bool open = gen.m_Wall[cell] == -1 || id == k_MountainFloor || ground == k_MountainFloor;
        return tile && open;
    }
    case 0:
        return !WallIs(gen, x, y + 1, id);
    case 1:
        return WallIs(gen, x, y + 1, id) && !WallIs(gen, x, y + 2, id);
    case 2:
        return WallIs(gen, x, y + 1, id) && WallIs(gen, x, y + 2, id) && !WallIs(gen, x, y + 3, id);
    default:
        return true;
    }
}

bool OpenForObjects(const c_MapGenerator& gen, const s_PopulationMap& map, int x, int y)
{
    size_t cell = gen.Index(x, y);
    return map.Inner(x, y) && !InEntrySquare(gen, x, y) && !gen.m_NoObject[cell] && gen.m_Deco[cell] == -1 &&
           gen.m_Layer2[cell] == -1;
}

// The suitable cell entries of one sector; a sparse sector thins the plain
// ground entries of multi-tile objects, one draw per such entry.
int CountObjectCells(const c_MapGenerator& gen, const s_PopulationMap& map, const c_ObjectList& def,
                     const s_Rect& sector, bool sparse)
{
    int count = 0;
    for (int x = sector.left; x <= sector.right && x < map.width; x++)
        for (int y = sector.top; y <= sector.bottom && y < map.height; y++)
        {
            if (!OpenForObjects(gen, map, x, y))
                continue;
            for (const TileList& entry : def.m_TilePossible)
            {
                if (sparse && entry.m_ID == 0 && Draw() % 5 != 0 && def.m_Tiles != -1)
                    continue;
                if (!EntryPasses(gen, map, x, y, entry))
                    continue;
                if (map.beach != -1 && entry.m_ID == map.beach)
                    count += NextToOcean(gen, x, y) ? 3 : 0;
                else
                    count++;
            }
        }
    return count;
}

// Sparser where the region level has outgrown the object; some world kinds
// thin a few objects further.
float ObjectWeight(const s_PopulationMap& map, const c_ObjectList& def, int level)
{
    float weight = 1.0f;
    if (map.overworld)
    {
        if (def.m_MaxLevel == level - 2)
            weight = 6.0f;
        else if (def.m_MaxLevel == level - 1)
            weight = 4.0f;
        else if (def.m_MaxLevel == level)
            weight = 2.0f;
    }
    if (def.m_ID == 4207 && map.worldSize == 0 && map.worldType == 1)
        weight *= 0.75f;
    if (def.m_ID == 2307 && map.worldSize != 2 && map.worldType == 1)
        weight *= 0.75f;
    if (def.m_ID == 4236)
    {
        if (map.worldType == 1)
            weight *= 0.5f;
        if (map.worldType == 2)
            weight *= 0.75f;
    }
    return weight;
}

class c_ObjectRulePass
{
public:
    c_ObjectRulePass(c_MapGenerator& gen, const s_PopulationMap& map, c_SpawnLimit& limit)
        : m_Gen(gen), m_Map(map), m_Limit(limit), m_Side(map.overworld ? 8 : 100)
    {
    }

    void Run(const MapTemplateSpawn& rule)
    {
        const c_ObjectList* def = FindObjectDefinition(rule.m_ID);
        if (!def)
        {
            m_Gen.ReportOnce("GeneratorObjectRuleWithoutDefinition", rule.m_ID);
            return;
        }
        if (!UsableSpawnFactor(m_Gen, "GeneratorObjectRuleSpawnFactor", rule.m_ID, rule.m_SpawnFactor))
            return;
        int minLevel = def->GetMinLevel();
        int across = (int)ceilf((float)m_Map.width / (float)m_Side);
        int down = (int)ceilf((float)m_Map.height / (float)m_Side);
        for (int i = 0; i < across; i++)
            for (int j = 0; j < down; j++)
                Sector(rule, *def, minLevel, i, j);
    }

private:
    void Sector(const MapTemplateSpawn& rule, const c_ObjectList& def, int minLevel, int i, int j)
    {
        int c = m_Side;
        bool sparse = (Draw() & 3) == 0 && i != (m_Map.width / 2) / c && j != (m_Map.height / 2) / c;
        int level = m_Gen.CalculateRegionLevel(i * c + c / 2, j * c + c / 2);
        if (m_Map.overworld && (level < minLevel || level > def.m_MaxLevel + 2))
            return;
        s_Rect sector = {i * c, j * c, i * c + c - 1, j * c + c - 1};
        int cells = CountObjectCells(m_Gen, m_Map, def, sector, sparse);
        if (def.m_SizeX > 1)
            cells = (cells + 1) / 2;
        if (cells < 1)
            return;
        float area = AreaPerSpawn(ObjectWeight(m_Map, def, level) * 2000.0f, rule.m_SpawnFactor);
        int copies = DrawCopies(HundredthsOfCopies(m_Gen, cells, area));
        s_Rect rect = {sector.left, sector.top, std::min(sector.right, m_Map.width - 3),
                       std::min(sector.bottom, m_Map.height - 3)};
        for (int copy = 0; copy < copies; copy++)
        {
            if (!ObjectIdAllowed(m_Gen))
            {
                m_Limit.Refuse(copies - copy, m_Gen.m_NextObjectSpawnID);
                return;
            }
            AppendObject(m_Gen, rule.m_ID, def.m_Random, rect, def.m_SpawnTimer, rule.m_Night);
        }
    }

    c_MapGenerator& m_Gen;
    const s_PopulationMap& m_Map;
    c_SpawnLimit& m_Limit;
    int m_Side;
};

// Branches around the start: one per suitable cell entry, at most three.
void CentreObjects(c_MapGenerator& gen, const s_PopulationMap& map)
{
    const c_ObjectList* def = FindObjectDefinition(k_CentreObject);
    if (!def)
    {
        gen.ReportOnce("GeneratorObjectRuleWithoutDefinition", k_CentreObject);
        return;
    }
    s_Rect rect = {map.width / 2 - k_CentreReach, map.height / 2 - k_CentreReach, map.width / 2 + k_CentreReach,
                   map.height / 2 + k_CentreReach};
    int count = 0;
    for (int x = rect.left; x <= rect.right; x++)
        for (int y = rect.top; y <= rect.bottom; y++)
        {
            if (!gen.Inside(x, y) || InEntrySquare(gen, x, y))
                continue;
            size_t cell = gen.Index(x, y);
            if (gen.m_Wall[cell] != -1 || gen.m_Layer2[cell] != -1)
                continue;
            for (const TileList& entry : def->m_TilePossible)
                count += entry.m_ID == gen.m_Ground[cell];
        }
    for (int i = 0; i < std::min(count, k_MaxCentreObjects); i++)
        AppendObject(gen, k_CentreObject, false, rect, def->m_SpawnTimer, false);
}

// A collection piece the account's bookkeeping hands out: 0 when nothing is
// new, and an id without a definition, make no spawn.
bool CollectionPiece(c_MapGenerator& gen, int id)
{
    if (id > 0 && FindObjectDefinition(id))
        return true;
    gen.ReportOnce("GeneratorCollectionPieceWithoutDefinition", id);
    return false;
}

void Rings(c_MapGenerator& gen, const s_PopulationMap& map)
{
    static const int k_FirstRings[3] = {8, 11, 13};
    if (map.worldSize < 0 || map.worldSize > 2)
        return;
    int rings = k_FirstRings[map.worldSize] + Draw() % 3;
    s_Rect rect = {3, 3, map.width - 3, map.height - 3};
    for (int i = 0; i < rings && g_GlobalStats; i++)
    {
        int ring = g_GlobalStats->FindNewCollectionRing();
        if (CollectionPiece(gen, ring))
            AppendObject(gen, ring, true, rect, -1, false);
    }
}

void Rune(c_MapGenerator& gen, const s_PopulationMap& map)
{
    bool drawn = Draw() % 100 < k_RuneChance;
    int type = map.templ->m_Type;
    if (!drawn || (type != MapTemplateType_Cave && type != MapTemplateType_LavaCave) || !g_GlobalStats)
        return;
    int rune = g_GlobalStats->FindNewCollectionRune();
    if (CollectionPiece(gen, rune))
        AppendObject(gen, rune, true, s_Rect{3, 3, map.width - 3, map.height - 3}, -1, false);
}
}

void c_MapGenerator::GenerateObjects()
{
    s_PopulationMap map;
    if (!map.Read(*this))
        return;
    c_SpawnLimit limit(*this, map.overworld ? "WouldSpawnTooManyObjectsMainMap" : "WouldSpawnTooManyObjectsInZone");
    c_ObjectRulePass pass(*this, map, limit);
    for (const MapTemplateSpawn& rule : map.templ->m_ObjectsPossibility)
        pass.Run(rule);
    if (!map.overworld)
    {
        Rune(*this, map);
        return;
    }
    CentreObjects(*this, map);
    Rings(*this, map);
}
