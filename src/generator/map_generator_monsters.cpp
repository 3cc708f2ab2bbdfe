// Monster spawn points of a generated map, in four passes: the overworld's
// bosses by chance, an interior's boss on a clear cell with the cells around
// it kept free, an infernal-tower floor's fixed crowd, then the ordinary
// Monster rules (fixed counts on tower floors and castle basements, else by
// the suitable ground of each 8 x 8 sector).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"
#include "generator/spawn_counts.h"
#include "generator/terrain_tiles.h"
#include "records/game_data.h"

namespace
{
// Turns the monster rules of a map's template into spawn records. Every record goes through
// AppendMonster, which numbers it from one counter shared by all passes; the ordinary passes also
// compare that counter with their limit. Bosses come first, so they get their numbers before the
// crowd can use them up, and an interior boss marks the cells around it in m_NoMonster, which the
// sector pass reads afterwards. A record holds either a fixed cell or a rectangle with posRandom
// set.
const int k_MountainFloor = 98;
// Never an overworld boss in a world without sea.
const int k_SeaBoss = 25040;
// The overworld must stay below this number, while the interior limit is itself still usable.
const int k_OverworldMonsterLimit = 120000;
const int k_InteriorLastMonster = 199;
const int k_InfernalCrowd = 20;

struct s_Cell
{
    int x;
    int y;
};

// Both pointers are borrowed, one from the template's own list and one from the game's monster
// table, so these pairs must not outlive either.
struct s_MonsterRule
{
    const MapTemplateSpawn* rule;
    const c_MonsterList* def;
};

enum e_TimerKind
{
    Timer_Tower,
    Timer_FirstBasement,
    Timer_SecondBasement,
    Timer_Sector,
};

// The rules whose monster is known, in list order; the others are reported
// once and skipped.
std::vector<s_MonsterRule> KnownRules(c_MapGenerator& gen, const c_MapTemplate& templ)
{
    std::vector<s_MonsterRule> rules;
    for (const MapTemplateSpawn& rule : templ.m_MonstersPossibility)
    {
        auto found = g_Game->m_Monsters.find(rule.m_ID);
        if (found == g_Game->m_Monsters.end() || !found->second)
        {
            gen.ReportOnce("GeneratorMonsterRuleWithoutDefinition", rule.m_ID);
            continue;
        }
        rules.push_back({&rule, found->second});
    }
    return rules;
}

// The returned reference points into gen.m_Monsters; fill in the record before appending another,
// as growth of the list can move it.
s_GenerateMonster& AppendMonster(c_MapGenerator& gen, int monster, bool night, int timer)
{
    s_GenerateMonster spawn;
    spawn.MonsterId = monster;
    spawn.id = gen.m_NextMonsterSpawnID++;
    spawn.night = night ? 1 : 0;
    spawn.timer = timer;
    gen.m_Monsters.push_back(spawn);
    return gen.m_Monsters.back();
}

// The corners are stored as given, so callers must keep them on the map themselves.
void AppendRandom(c_MapGenerator& gen, int monster, bool night, int timer, int left, int top, int right, int bottom)
{
    s_GenerateMonster& spawn = AppendMonster(gen, monster, night, timer);
    spawn.posRandom = 1;
    spawn.topleftX = left;
    spawn.topleftY = top;
    spawn.bottomrightX = right;
    spawn.bottomrightY = bottom;
}

// Fixed records carry timer -1, the value MonsterTimer treats as never again, and are not bound to
// the night.
s_GenerateMonster& AppendFixed(c_MapGenerator& gen, int monster, s_Cell cell)
{
    s_GenerateMonster& spawn = AppendMonster(gen, monster, false, -1);
    spawn.posX = cell.x;
    spawn.posY = cell.y;
    return spawn;
}

// The current map's floor number (the tower's floor count): 0 on the overworld.
int CurrentFloor(const c_MapGenerator& gen) { return gen.m_TemplateID == 0 ? 0 : gen.m_Origin.m_FloorLevel; }

// Respawn times grow on the easy difficulties; -1 (never again) stays.
int MonsterTimer(int timer, e_TimerKind kind, int templateType)
{
    if (timer == -1)
        return -1;
    bool hardcore = g_GameData && g_GameData->GetHardcore();
    int difficulty = g_GameData ? g_GameData->GetDifficulty() : 0;
    float t = (float)timer;
    // Both easy cases return before the kind is looked at: a timer of 600 becomes 900 on
    // difficulty 0 and 750 on difficulty 1, in a basement as in a sector. Without game data the
    // difficulty counts as 0. The kind matters only on higher difficulties or in hardcore.
    if (difficulty == 0 && !hardcore)
        return (int)(t * 1.5f);
    if (difficulty == 1 && !hardcore)
        return (int)(t * 1.25f);
    switch (kind)
    {
    case Timer_FirstBasement:
        return (int)(t * 1.22f);
    case Timer_SecondBasement:
        return (int)(t * 1.15f);
    case Timer_Sector:
        if (templateType == MapTemplateType_DesertTower || templateType == MapTemplateType_FinalDesert)
            return (int)(t * 1.25f);
        return timer;
    default:
        return timer;
    }
}

// --- pass 1: overworld bosses ---

void OverworldBosses(c_MapGenerator& gen, const s_PopulationMap& map, const std::vector<s_MonsterRule>& rules)
{
    for (const s_MonsterRule& r : rules)
    {
        // World type 0 leaves out the sea boss before its chance is drawn.
        if (!r.def->m_Boss || (r.rule->m_ID == k_SeaBoss && map.worldType == 0))
            continue;
        // The draw is 0 to 99, so a factor of 30 passes in 30 of 100 cases, 0 never and 100
        // always. Each rule rolls for itself, so several bosses or none may result.
        if (Draw() % 100 >= r.rule->m_SpawnFactor)
            continue;
        AppendRandom(gen, r.rule->m_ID, r.rule->m_Night, r.def->m_SpawnTimer, 3, 3, map.width - 3, map.height - 3);
    }
}

// --- pass 2: the interior boss ---

class c_BossSite
{
public:
    c_BossSite(const c_MapGenerator& gen, const s_PopulationMap& map) : m_Gen(gen), m_Map(map) {}

    // The candidate cells of the map's Type, searched as far as needed.
    std::vector<s_Cell> Candidates() const
    {
        std::vector<s_Cell> cells;
        // A fixed cell is taken without testing whether it is clear; only its being on the map is
        // checked.
        s_Cell fixed;
        if (FixedCell(fixed))
        {
            // A fixed cell off a smaller map is no site: the searches look instead.
            if (m_Gen.Inside(fixed.x, fixed.y))
                cells.push_back(fixed);
            else
                return Search(4, 7, 0, 0, m_Map.width - 1, m_Map.height - 1);
            return cells;
        }
        int type = m_Map.templ->m_Type;
        if (type == MapTemplateType_Temple || type == MapTemplateType_Crypt || type == MapTemplateType_LavaCave ||
            type == MapTemplateType_Basement)
        {
            // On the first floor of a map of at least 71 x 71 the boss goes to the lower right
            // quarter. Otherwise it goes to the upper half, less a few rows: height 60 allows rows
            // 0 to 26. Searches 1 to 3 are tried there, and only if all fail does the whole map
            // get searches 4 to 7.
            bool farCorner = m_Map.width >= 71 && m_Map.height >= 71 && CurrentFloor(m_Gen) == 0;
            if (farCorner)
                cells = Search(1, 3, m_Map.width / 2 + 3, m_Map.height / 2 + 3, m_Map.width - 1, m_Map.height - 1);
            else
                cells = Search(1, 3, 0, 0, m_Map.width - 1, m_Map.height / 2 - 4);
            if (!cells.empty())
                return cells;
        }
        return Search(4, 7, 0, 0, m_Map.width - 1, m_Map.height - 1);
    }

private:
    bool FixedCell(s_Cell& cell) const
    {
        switch (m_Map.templ->m_Type)
        {
        case MapTemplateType_DesertTower:
            cell = {18, 10};
            return true;
        case MapTemplateType_Tower:
            cell = {9, 6};
            return true;
        case MapTemplateType_CastleBasement:
            cell = {8, 6};
            return true;
        case MapTemplateType_FinalBossRoom:
            cell = {9, 9};
            return true;
        default:
            break;
        }
        // These two templates are known by number, not by Type, so they are looked at only after
        // the switch found no match.
        if (m_Gen.m_TemplateID == 200009 || m_Gen.m_TemplateID == 200010)
        {
            cell = {11, 12};
            return true;
        }
        return false;
    }

    // Searches first … last in turn over the range, each only while nothing was found.
    std::vector<s_Cell> Search(int first, int last, int x0, int y0, int x1, int y1) const
    {
        std::vector<s_Cell> cells;
        for (int search = first; search <= last && cells.empty(); search++)
            for (int x = x0; x <= x1; x++)
                for (int y = y0; y <= y1; y++)
                    if (Passes(search, x, y))
                        cells.push_back({x, y});
        return cells;
    }

    // Within each range the demands fall step by step: 4 wants a clear 5 x 5 block away from the
    // entry, 5 only 3 x 3, 6 a 2 x 3 or 3 x 2 patch, and 7 the one patch direction that 6 does not
    // try. Search 1 alone ignores the distance to the entry.
    bool Passes(int search, int x, int y) const
    {
        switch (search)
        {
        case 1:
            return Block(x, y, 2, 0);
        case 2:
        case 5:
            return Block(x, y, 1, 8);
        case 3:
            return Shapes(x, y, false);
        case 4:
            return Block(x, y, 2, 8);
        case 6:
            return Shapes(x, y, true);
        default:
            return Rows(x, y);
        }
    }

    bool BlockTile(int id) const
    {
        // A number without a template does not block.
        c_TileTemplate* templ = g_Game->GetTileTemplate(id);
        return templ && templ->m_Block;
    }

    // The cell is indexed without a bounds check; Block and Good test the bounds first.
    bool BossClear(int x, int y) const
    {
        size_t cell = m_Gen.Index(x, y);
        int ground = m_Gen.m_Ground[cell];
        int wall = m_Gen.m_Wall[cell];
        int deco = m_Gen.m_Deco[cell];
        return ground == m_Map.templ->m_TileGround && !m_Gen.m_NoMonster[cell] &&
               (m_Map.OpenUnder(wall, ground) || !BlockTile(wall)) && (deco == -1 || !BlockTile(deco));
    }

    // Decorations are ignored here, but the wall must pass OpenUnder: a wall that merely does not
    // block, enough for BossClear, is not accepted.
    bool LooselyClear(int x, int y) const
    {
        size_t cell = m_Gen.Index(x, y);
        int ground = m_Gen.m_Ground[cell];
        return ground == m_Map.templ->m_TileGround && !m_Gen.m_NoMonster[cell] &&
               m_Map.OpenUnder(m_Gen.m_Wall[cell], ground);
    }

    bool NearEntry(int x, int y, int d) const
    {
        // The zone is a square, not a circle, and d itself lies outside. With the entry at (20,
        // 20) and d = 8, cell (27, 27) is near and (28, 20) is not.
        return std::abs(x - m_Gen.m_EntryX) < d && std::abs(y - m_Gen.m_EntryY) < d;
    }

    // The block of radius r around the cell wholly on the map, every cell
    // boss-clear and (with keep > 0) not near the entry by keep.
    bool Block(int x, int y, int r, int keep) const
    {
        // Two opposite corners on the map prove the whole block is.
        if (!m_Gen.Inside(x - r, y - r) || !m_Gen.Inside(x + r, y + r))
            return false;
        for (int bx = x - r; bx <= x + r; bx++)
            for (int by = y - r; by <= y + r; by++)
                if (!BossClear(bx, by) || (keep > 0 && NearEntry(bx, by, keep)))
                    return false;
        return true;
    }

    // Cells off the map are passed over.
    bool Good(int x, int y, bool loosely) const
    {
        // This lets a patch hang over the map's edge, where only its cells on the map count. The
        // boss cell itself comes from ranges inside the map.
        if (!m_Gen.Inside(x, y))
            return true;
        bool clear = loosely ? LooselyClear(x, y) : BossClear(x, y);
        return clear && !NearEntry(x, y, 5);
    }

    bool AllGood(int x0, int y0, int x1, int y1, bool loosely) const
    {
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                if (!Good(x, y, loosely))
                    return false;
        return true;
    }

    bool Shapes(int x, int y, bool loosely) const
    {
        if (!Good(x, y, loosely))
            return false;
        // The three patches hold the cell and reach right (2 wide, 3 high), down (3 wide, 2 high)
        // or left (2 wide, 3 high).
        return AllGood(x, y - 1, x + 1, y + 1, loosely) || AllGood(x - 1, y, x + 1, y + 1, loosely) ||
               AllGood(x - 1, y - 1, x, y + 1, loosely);
    }

    // The upward patch, 3 wide and 2 high with the cell in the middle of its lower row; it
    // completes the directions tried by Shapes.
    bool Rows(int x, int y) const { return AllGood(x - 1, y - 1, x + 1, y, true); }

    const c_MapGenerator& m_Gen;
    const s_PopulationMap& m_Map;
};

void KeepClearAround(c_MapGenerator& gen, s_Cell boss)
{
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++)
        {
            int x = boss.x + dx;
            int y = boss.y + dy;
            // The limit on the summed distance makes a diamond of 13 cells, not the full 5 x 5
            // square. Cells beyond the edge are skipped, so a boss near the border is fine.
            if (std::abs(dx) + std::abs(dy) > 2 || !gen.Inside(x, y))
                continue;
            gen.m_NoMonster[gen.Index(x, y)] = 1;
            gen.m_NoObject[gen.Index(x, y)] = 1;
        }
}

void InteriorBoss(c_MapGenerator& gen, const s_PopulationMap& map, const std::vector<s_MonsterRule>& rules)
{
    std::vector<int> bosses;
    for (const s_MonsterRule& r : rules)
        if (r.def->m_Boss)
            bosses.push_back(r.rule->m_ID);
    int floor = CurrentFloor(gen);
    // Only every third tower floor has a boss.
    if (map.templ->m_Type == MapTemplateType_Tower && floor != 2 && floor != 5 && floor != 8)
        bosses.clear();
    // With no boss left the map is finished here without a statistic; the one below is for a boss
    // that found no site.
    if (bosses.empty())
        return;
    std::vector<s_Cell> cells = c_BossSite(gen, map).Candidates();
    if (cells.empty())
    {
        char text[500];
        snprintf(text, sizeof(text), "TemplateID_%i_Size_%i_Type%i_GenerateBoss", gen.m_TemplateID, map.width,
                 map.worldType);
        gen.SendStat("CannotLoadBoss", text);
        return;
    }
    // Both lists were found to be filled above, so neither remainder divides by zero.
    int boss = bosses[Draw() % bosses.size()];
    s_Cell cell = cells[Draw() % cells.size()];
    s_GenerateMonster& spawn = AppendFixed(gen, boss, cell);
    // The drop is granted only where the map has no entrances of its own, so m_Entrances has to be
    // filled before this pass runs.
    spawn.HeartChestDrop = gen.m_Entrances.empty() && gen.m_MustSpawnHeartChest ? 1 : 0;
    KeepClearAround(gen, cell);
}

// --- pass 3: the infernal tower ---

void InfernalTower(c_MapGenerator& gen, const s_PopulationMap& map, const std::vector<s_MonsterRule>& rules)
{
    std::vector<int> bosses;
    std::vector<int> others;
    for (const s_MonsterRule& r : rules)
        (r.def->m_Boss ? bosses : others).push_back(r.rule->m_ID);
    // Both kinds are required before anything is appended, so a floor never gets a crowd without
    // its boss or the reverse.
    if (bosses.empty() || others.empty())
    {
        gen.ReportOnce("GeneratorInfernalTowerWithoutMonsters", gen.m_TemplateID);
        return;
    }
    // One kind is drawn for the entire crowd, so all its members are the same monster. None of
    // them returns after death, as their timer is -1. The 21 records are added without testing the
    // interior limit.
    int monster = others[Draw() % others.size()];
    int boss = bosses[Draw() % bosses.size()];
    AppendFixed(gen, boss, s_Cell{15, 5});
    for (int i = 0; i < k_InfernalCrowd; i++)
        AppendRandom(gen, monster, false, -1, 2, 2, map.width - 2, map.height - 2);
}

// --- pass 4: rule monsters ---

int TowerFloorMonsters(int floor)
{
    // The count is for each rule, not for the floor: three ordinary rules on floor 2 make 12
    // monsters. Floors 2, 5 and 8, which also have the boss, get 4; floor 9 gets none; 0, 3 and 6
    // fall to the default.
    switch (floor)
    {
    case 1:
    case 4:
    case 7:
        return 3;
    case 2:
    case 5:
    case 8:
        return 4;
    case 9:
        return 0;
    default:
        return 2;
    }
}

bool InteriorIdFree(const c_MapGenerator& gen) { return gen.m_NextMonsterSpawnID <= k_InteriorLastMonster; }

// Fixed-count records of a tower floor or castle basement: over the limit
// they are left out without a statistic.
void AppendCounted(c_MapGenerator& gen, const s_MonsterRule& r, int count, e_TimerKind kind, int left, int top,
                   int right, int bottom, int type)
{
    // The timer is worked out once, as it is the same for all copies. The limit is tested before
    // each copy, so a rule can be cut short partway.
    int timer = MonsterTimer(r.def->m_SpawnTimer, kind, type);
    for (int i = 0; i < count && InteriorIdFree(gen); i++)
        AppendRandom(gen, r.rule->m_ID, r.rule->m_Night, timer, left, top, right, bottom);
}

int MonsterBase(bool overworld)
{
    static const int k_Overworld[7] = {2300, 2200, 2000, 1750, 1675, 1600, 1500};
    static const int k_Interior[7] = {2200, 2000, 1800, 1650, 1550, 1400, 1250};
    // Hardcore ignores the monster level. The tables fall as the level rises, and a level outside
    // 0 to 6 gets 2000 instead of reading past them.
    if (g_GameData && g_GameData->GetHardcore())
        return overworld ? 1300 : 1150;
    int level = g_GameData ? g_GameData->GetMonsterLevel() : 0;
    if (level < 0 || level > 6)
        return 2000;
    return overworld ? k_Overworld[level] : k_Interior[level];
}

class c_MonsterSectorPass
{
public:
    c_MonsterSectorPass(c_MapGenerator& gen, const s_PopulationMap& map, c_SpawnLimit& limit)
        : m_Gen(gen), m_Map(map), m_Limit(limit), m_Base(MonsterBase(map.overworld))
    {
    }

    void Run(const s_MonsterRule& r)
    {
        if (!UsableSpawnFactor(m_Gen, "GeneratorMonsterRuleSpawnFactor", r.rule->m_ID, r.rule->m_SpawnFactor))
            return;
        // Rounding up keeps the partial sectors at the right and bottom edges: a width of 100
        // gives 12.5 and so 13 columns of sectors.
        int across = (int)ceilf((float)m_Map.width * 0.125f);
        int down = (int)ceilf((float)m_Map.height * 0.125f);
        for (int i = 0; i < across; i++)
            for (int j = 0; j < down; j++)
                Sector(r, i, j);
    }

private:
    void Sector(const s_MonsterRule& r, int i, int j)
    {
        const c_MonsterList& def = *r.def;
        // The level of the sector's middle stands for all 64 cells. Only the overworld filters by
        // it; inside, a rule applies whatever the level.
        int level = m_Gen.CalculateRegionLevel(8 * i + 4, 8 * j + 4);
        if (m_Map.overworld && (level < def.m_MinLevel || level > def.m_MaxLevel))
            return;
        int cells = CountCells(def, i, j);
        if (cells < 1)
            return;
        // On the overworld a monster at the very top of its level range has its base doubled.
        float weight = m_Map.overworld && def.m_MaxLevel == level ? 2.0f : 1.0f;
        float area = AreaPerSpawn(weight * (float)m_Base, r.rule->m_SpawnFactor);
        int type = m_Map.templ->m_Type;
        if (type == MapTemplateType_DesertTower || type == MapTemplateType_FinalDesert)
            area *= 1.25f;
        int copies = DrawCopies(HundredthsOfCopies(m_Gen, cells, area));
        int timer = MonsterTimer(def.m_SpawnTimer, Timer_Sector, type);
        // The rectangle stops short of the map's last column and row: with a width of 100 the last
        // sector starts at 96 and ends at 98, not 103.
        int right = std::min(8 * i + 7, m_Map.width - 2);
        int bottom = std::min(8 * j + 7, m_Map.height - 2);
        for (int copy = 0; copy < copies; copy++)
        {
            if (!Allowed())
            {
                // The refused number includes the current copy: with 5 copies and 2 already
                // placed, 3 are reported. Leaving here ends this sector only; the next ones meet
                // the same test.
                m_Limit.Refuse(copies - copy, m_Map.overworld ? m_Gen.m_NextMonsterSpawnID : m_Gen.m_TemplateID);
                return;
            }
            AppendRandom(m_Gen, r.rule->m_ID, r.rule->m_Night, timer, 8 * i, 8 * j, right, bottom);
        }
    }

    bool Allowed() const
    {
        return m_Map.overworld ? m_Gen.m_NextMonsterSpawnID < k_OverworldMonsterLimit : InteriorIdFree(m_Gen);
    }

    // The ground of the cell, open or standing on open ground.
    bool GroundTest(int x, int y, int id) const
    {
        // The row below is indexed too, so the cell must not lie in the map's last row. Its
        // content is read only on the overworld.
        size_t cell = m_Gen.Index(x, y);
        size_t below = m_Gen.Index(x, y + 1);
        if (m_Gen.m_Ground[cell] != id)
            return false;
        if (!m_Map.overworld)
            return m_Gen.m_Wall[cell] == -1;
        return m_Gen.m_Wall[cell] == -1 || m_Gen.m_Wall[below] == -1 || m_Gen.m_Ground[below] == k_MountainFloor;
    }

    int CountCells(const c_MonsterList& def, int i, int j)
    {
        // The list is built at the first count and then reused by every rule. It also sets m_Down,
        // so it has to come before the sector number is computed.
        if (m_SectorStart.empty())
            ListSectorCells();
        int count = 0;
        int sector = i * m_Down + j;
        for (int k = m_SectorStart[sector]; k < m_SectorStart[sector + 1]; k++)
        {
            int x = m_Cells[k].x;
            int y = m_Cells[k].y;
            if (def.m_TilePossible.empty())
            {
                // A monster without a tile list accepts any ground that has no wall on it.
                count += m_Gen.m_Wall[m_Gen.Index(x, y)] == -1;
                continue;
            }
            // Entries add up, so a cell that suits two entries counts twice and raises the number
            // of copies.
            for (const TileList& entry : def.m_TilePossible)
                count += EntryCount(x, y, entry.m_ID);
        }
        return count;
    }

    // The cells each sector's rules count, listed once for them all (the
    // rules add records and change no cell): inside, a cell with a wall
    // counts for no rule unless it lies on the coast.
    void ListSectorCells()
    {
        m_Down = (int)ceilf((float)m_Map.height * 0.125f);
        int across = (int)ceilf((float)m_Map.width * 0.125f);
        // Sector s owns the cells from m_SectorStart[s] up to, but not including, m_SectorStart[s
        // + 1]. Starts of 0, 40, 40 and 95 mean 40 cells, none and 55. The leading 0 and one entry
        // after each sector, even an empty one, keep that rule true for the last sector.
        m_SectorStart.push_back(0);
        for (int i = 0; i < across; i++)
            for (int j = 0; j < m_Down; j++)
            {
                for (int x = 8 * i; x < 8 * i + 8 && x < m_Map.width; x++)
                    for (int y = 8 * j; y < 8 * j + 8 && y < m_Map.height; y++)
                    {
                        size_t cell = m_Gen.Index(x, y);
                        if (!m_Map.Inner(x, y) || InEntrySquare(m_Gen, x, y) || m_Gen.m_NoMonster[cell])
                            continue;
                        // A walled coast cell must stay listed because EntryCount gives it beach
                        // points without looking at the wall.
                        bool counts = m_Map.overworld || m_Gen.m_Wall[cell] == -1 ||
                                      (m_Map.beach != -1 && m_Map.NextToOcean(cell));
                        if (counts)
                            m_Cells.push_back({x, y});
                    }
                m_SectorStart.push_back((int)m_Cells.size());
            }
    }

    // Beach entries count the coast (and the beach ground on it), nothing inland.
    int EntryCount(int x, int y, int id) const
    {
        if (m_Map.beach != -1 && id == m_Map.beach)
        {
            if (!m_Map.NextToOcean(m_Gen.Index(x, y)))
                return 0;
            // A coast cell weighs 3 for a beach entry whatever its ground, and 4 if it also passes
            // the ground test for beach; a beach cell away from the sea weighs 0.
            return 3 + (GroundTest(x, y, id) ? 1 : 0);
        }
        return GroundTest(x, y, id) ? 1 : 0;
    }

    c_MapGenerator& m_Gen;
    const s_PopulationMap& m_Map;
    c_SpawnLimit& m_Limit;
    int m_Base;
    int m_Down = 0;
    std::vector<s_Cell> m_Cells;
    std::vector<int> m_SectorStart;
};

void RuleMonsters(c_MapGenerator& gen, const s_PopulationMap& map, const std::vector<s_MonsterRule>& rules)
{
    // One limit object serves all rules of the map, so refusals from different rules meet in the
    // same place.
    c_SpawnLimit limit(gen, map.overworld ? "WouldSpawnTooManyMonstersMainMap" : "WouldSpawnTooManyMonstersInZone");
    c_MonsterSectorPass sectors(gen, map, limit);
    int type = map.templ->m_Type;
    for (const s_MonsterRule& r : rules)
    {
        if (r.def->m_Boss)
            continue;
        // Only the plain tower type has fixed counts; a desert tower goes through the sectors,
        // where its timer and area are adjusted.
        if (type == MapTemplateType_Tower)
        {
            AppendCounted(gen, r, TowerFloorMonsters(CurrentFloor(gen)), Timer_Tower, 2, 2, map.width - 2,
                          map.height - 2, type);
            continue;
        }
        if (type == MapTemplateType_CastleBasement || type == MapTemplateType_FinalBasement)
        {
            int count = type == MapTemplateType_CastleBasement ? 5 : 3;
            // Each rule fills two separate rooms, rows 27 to 33 and rows 47 to 53. A castle
            // basement thus gets up to 10 monsters for each rule, a final basement up to 6.
            AppendCounted(gen, r, count, Timer_FirstBasement, 3, 27, 10, 33, type);
            AppendCounted(gen, r, count, Timer_SecondBasement, 3, 47, 10, 53, type);
            continue;
        }
        sectors.Run(r);
    }
}
}

void c_MapGenerator::GenerateMonsters()
{
    s_PopulationMap map;
    if (!map.Read(*this))
        return;
    // The pairs point into map.templ, so map must live as long as they are used.
    std::vector<s_MonsterRule> rules = KnownRules(*this, *map.templ);
    if (map.overworld)
        OverworldBosses(*this, map, rules);
    else if (map.templ->m_Type != MapTemplateType_InfernalTower)
        InteriorBoss(*this, map, rules);
    if (!map.overworld && map.templ->m_Type == MapTemplateType_InfernalTower)
    {
        InfernalTower(*this, map, rules);
        // The tower's crowd replaces the ordinary rules; going on would add the same monsters
        // again by sector.
        return;
    }
    RuleMonsters(*this, map, rules);
}
