// Object spawn points of a generated map: each Object rule of the template is
// weighed against the suitable ground of every sector; the overworld adds its
// centre branches and the collection rings, a cave sometimes a rune.
#include <algorithm>
#include <cmath>
#include <cstdint>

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
        bool open = map.OpenUnder(gen.m_Wall[cell], ground) || (map.overworld && id == k_MountainFloor);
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

// What the rules ask of a sector's cells, gathered once for every rule: the
// cells open for objects (in visiting order), how many of them stand free (no
// wall, or on the mountain floor) on each ground, and how many lie beside the
// ocean. The plain ground entries count from these; the wall entries and, in
// a sparse sector, the thinned entries (one draw each) look at the cells.
struct s_SectorCells
{
    // The sector's run of the summaries' list of open cells.
    const uint32_t* open = nullptr;
    size_t openCount = 0;
    std::vector<std::pair<int, int>> freeGrounds;
    int coast = 0;
    int freeCoast = 0;
    // The region level at the sector's centre.
    int level = 0;

    int FreeOn(int ground) const
    {
        for (const auto& entry : freeGrounds)
            if (entry.first == ground)
                return entry.second;
        return 0;
    }
};

class c_SectorSummaries
{
public:
    c_SectorSummaries(const c_MapGenerator& gen, const s_PopulationMap& map, int side)
        : m_Across((int)ceilf((float)map.width / (float)side)), m_Down((int)ceilf((float)map.height / (float)side))
    {
        m_Sectors.resize((size_t)m_Across * (size_t)m_Down);
        // Room for every cell, so that the runs stay where they are.
        m_Open.reserve((size_t)map.width * (size_t)map.height);
        for (int i = 0; i < m_Across; i++)
            for (int j = 0; j < m_Down; j++)
            {
                s_SectorCells& sector = m_Sectors[(size_t)i * (size_t)m_Down + (size_t)j];
                sector.open = m_Open.data() + m_Open.size();
                Gather(gen, map, side, i, j, sector);
                sector.openCount = (size_t)(m_Open.data() + m_Open.size() - sector.open);
                sector.level = gen.CalculateRegionLevel(i * side + side / 2, j * side + side / 2);
            }
    }

    // The sectors point into the list of open cells.
    c_SectorSummaries(const c_SectorSummaries&) = delete;
    c_SectorSummaries& operator=(const c_SectorSummaries&) = delete;

    int Across() const { return m_Across; }
    int Down() const { return m_Down; }
    const s_SectorCells& At(int i, int j) const { return m_Sectors[(size_t)i * (size_t)m_Down + (size_t)j]; }

private:
    void Gather(const c_MapGenerator& gen, const s_PopulationMap& map, int side, int i, int j,
                       s_SectorCells& sector)
    {
        for (int x = i * side; x < i * side + side && x < map.width; x++)
            for (int y = j * side; y < j * side + side && y < map.height; y++)
            {
                if (!OpenForObjects(gen, map, x, y))
                    continue;
                size_t cell = gen.Index(x, y);
                m_Open.push_back((uint32_t)cell);
                int ground = gen.m_Ground[cell];
                bool free = map.OpenUnder(gen.m_Wall[cell], ground);
                bool coast = map.NextToOcean(cell);
                sector.coast += coast;
                sector.freeCoast += coast && free;
                if (!free)
                    continue;
                auto found = std::find_if(sector.freeGrounds.begin(), sector.freeGrounds.end(),
                                          [ground](const std::pair<int, int>& e) { return e.first == ground; });
                if (found == sector.freeGrounds.end())
                    sector.freeGrounds.push_back({ground, 1});
                else
                    found->second++;
            }
    }

    int m_Across;
    int m_Down;
    std::vector<s_SectorCells> m_Sectors;
    std::vector<uint32_t> m_Open;
};

bool IsBeach(const s_PopulationMap& map, int id) { return map.beach != -1 && id == map.beach; }

bool WallEntry(const TileList& entry) { return entry.m_WallLevel >= 0 && entry.m_WallLevel <= 2; }

// One entry on one cell: 1, or 3 for the beach entry beside the ocean.
int EntryCount(const c_MapGenerator& gen, const s_PopulationMap& map, int x, int y, size_t cell,
               const TileList& entry)
{
    if (!EntryPasses(gen, map, x, y, entry))
        return 0;
    if (IsBeach(map, entry.m_ID))
        return map.NextToOcean(cell) ? 3 : 0;
    return 1;
}

// The suitable cell entries of one sector; a sparse sector thins the plain
// ground entries of multi-tile objects, one draw per such entry and open cell.
// The entries looked at cell by cell are listed once, in their order.
int CountObjectCells(const c_MapGenerator& gen, const s_PopulationMap& map, const c_ObjectList& def,
                     const s_SectorCells& sector, bool sparse, std::vector<const TileList*>& perCell)
{
    int count = 0;
    perCell.clear();
    for (const TileList& entry : def.m_TilePossible)
    {
        bool thinned = sparse && entry.m_ID == 0;
        if (thinned || WallEntry(entry))
        {
            perCell.push_back(&entry);
            continue;
        }
        bool beach = IsBeach(map, entry.m_ID);
        if (entry.m_WallLevel == -1)
            count += beach ? 3 * sector.freeCoast : sector.FreeOn(entry.m_ID);
        else
            count += beach ? 3 * sector.coast : (int)sector.openCount;
    }
    if (perCell.empty())
        return count;
    bool drawn = def.m_Tiles != -1;
    for (size_t k = 0; k < sector.openCount; k++)
    {
        size_t cell = sector.open[k];
        int x = (int)(cell % (size_t)gen.m_SizeX);
        int y = (int)(cell / (size_t)gen.m_SizeX);
        for (const TileList* entry : perCell)
        {
            bool thinned = sparse && entry->m_ID == 0;
            if (thinned && Draw() % 5 != 0 && drawn)
                continue;
            count += EntryCount(gen, map, x, y, cell, *entry);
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
        : m_Gen(gen), m_Map(map), m_Limit(limit), m_Side(map.overworld ? 8 : 100), m_Sectors(gen, map, m_Side)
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
        for (int i = 0; i < m_Sectors.Across(); i++)
            for (int j = 0; j < m_Sectors.Down(); j++)
                Sector(rule, *def, minLevel, i, j);
    }

private:
    void Sector(const MapTemplateSpawn& rule, const c_ObjectList& def, int minLevel, int i, int j)
    {
        int c = m_Side;
        bool sparse = (Draw() & 3) == 0 && i != (m_Map.width / 2) / c && j != (m_Map.height / 2) / c;
        const s_SectorCells& summary = m_Sectors.At(i, j);
        int level = summary.level;
        if (m_Map.overworld && (level < minLevel || level > def.m_MaxLevel + 2))
            return;
        s_Rect sector = {i * c, j * c, i * c + c - 1, j * c + c - 1};
        int cells = CountObjectCells(m_Gen, m_Map, def, summary, sparse, m_PerCell);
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
    c_SectorSummaries m_Sectors;
    std::vector<const TileList*> m_PerCell;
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
