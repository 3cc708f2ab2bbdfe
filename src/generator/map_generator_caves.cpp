// A cave: chambers hollowed out of the rock, one of them reaching the entry,
// walls smoothed until no thin wall parts two open cells, and possibly
// stairs down to a deeper level with its transition record.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
// An upper bound: CarveCaveChambers counts down from it and jumps to the last chamber once no free
// spot turns up.
const int k_ChamberCount = 100;
const int k_SpotDraws = 500;
const int k_FirstCave = 1;
const int k_FirstCaveObject = 4205;
const int k_FirstCaveMonster = 50;
const int k_DeepestMark = 6148;
const int k_DeepestLevel = 10;

// An offset from the cell under test, not a map position; dx must stay within -2 … 3 and dy within
// -2 … 4, the window that WindowBit can encode.
struct s_CaveCell
{
    int dx;
    int dy;
};

// One smoothing rule: where the open and solid cells lie, which cells it opens.
struct s_SmoothingRule
{
    // A rule matches when all of open are open and all of solid are solid. Every cell in opens is
    // also listed in solid, so a match that opens a cell always turns rock into floor;
    // SmoothCaveWalls relies on that to come to an end.
    std::vector<s_CaveCell> open;
    std::vector<s_CaveCell> solid;
    std::vector<s_CaveCell> opens;
};

// Rules 1 … 7 open walls one to three cells thick between open cells of a row
// or a column; the others open the one cell whose neighbourhood matches.
const std::vector<s_SmoothingRule>& SmoothingRules()
{
    // Read the first rule at cell (10, y): if columns 10 and 13 are open and 11 and 12 solid, it
    // opens 11 and 12. The order counts, because rules are tried in turn on one cell and later
    // ones see what earlier ones opened.
    static const std::vector<s_SmoothingRule> rules = {
        {{{0, 0}, {3, 0}}, {{1, 0}, {2, 0}}, {{1, 0}, {2, 0}}},
        {{{0, 0}, {2, 0}}, {{1, 0}}, {{1, 0}}},
        {{{0, 0}, {0, 4}}, {{0, 1}, {0, 2}, {0, 3}}, {{0, 1}, {0, 2}, {0, 3}}},
        {{{0, 0}, {0, 3}}, {{0, 1}, {0, 2}}, {{0, 1}, {0, 2}}},
        {{{0, 0}, {0, 2}}, {{0, 1}}, {{0, 1}}},
        {{{0, 0}, {2, 2}, {1, 3}}, {{0, 1}, {0, 2}, {1, 2}}, {{1, 2}}},
        {{{0, 0}, {-2, 2}, {-1, 3}}, {{0, 1}, {0, 2}, {-1, 2}}, {{-1, 2}}},
        {{{1, 0}, {1, 1}, {0, -1}, {-1, 2}}, {{0, 0}, {0, 1}, {-1, 0}, {-1, 1}, {0, 2}}, {{0, 0}}},
        {{{-1, 0}, {-1, 1}, {0, -1}, {1, 2}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}}, {{0, 0}}},
        {{{1, 1}, {-1, 1}, {0, -2}}, {{0, 0}, {0, 1}, {-1, 0}, {0, -1}}, {{0, 0}}},
        {{{-1, 1}, {1, 1}, {0, -2}}, {{0, 0}, {0, 1}, {1, 0}, {0, -1}}, {{0, 0}}},
        {{{0, 1}, {-1, 0}, {-1, 1}, {1, -1}}, {{0, 0}, {-1, -1}, {1, 1}, {1, 0}, {0, -1}}, {{0, 0}}},
        {{{0, 1}, {-1, -1}, {1, 1}, {1, 0}}, {{0, 0}, {-1, 0}, {-1, 1}, {0, -1}, {1, -1}}, {{0, 0}}},
        {{{0, -1}, {1, -1}, {1, 0}, {-1, 2}}, {{0, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}, {{0, 0}}},
        {{{0, -1}, {-1, 0}, {-1, -1}, {1, 2}}, {{0, 0}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}, {{0, 0}}},
        {{{0, -1}, {1, -1}, {1, 0}, {-1, 1}}, {{0, 0}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}}, {{0, 0}}},
        {{{0, -1}, {-1, 0}, {-1, -1}, {1, 1}}, {{0, 0}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}}, {{0, 0}}},
    };
    return rules;
}

// The rules read a window of columns -2 … 3 and rows -2 … 4 around their
// cell, one bit a cell, row after row; the sweep slides it down a column a
// row at a time instead of reading every rule's cells anew.
const int k_WindowLeft = -2;
const int k_WindowTop = -2;
const int k_WindowWidth = 6;
// Six columns by seven rows make 42 bits, so a window fits in one uint64_t. A rule reaching
// further needs these bounds widened with it.
const int k_WindowHeight = 7;

// The tested cell {0, 0} gets bit 2 * 6 + 2 = 14 and the far corner {3, 4} bit 6 * 6 + 5 = 41. An
// offset outside the window would land on another cell's bit or shift by a negative amount.
uint64_t WindowBit(const s_CaveCell& cell)
{
    return uint64_t(1) << ((cell.dy - k_WindowTop) * k_WindowWidth + (cell.dx - k_WindowLeft));
}

// A rule matches when (window & care) == open: its open cells must show 1, its solid cells 0, and
// the cells it doesn't name are masked away.
struct s_RuleMask
{
    uint64_t care;  // the cells the rule reads
    uint64_t open;  // those of them it wants open
};

// Built once, on the first call, in the order of SmoothingRules, so one index names the same rule
// in both lists.
const std::vector<s_RuleMask>& RuleMasks()
{
    static const std::vector<s_RuleMask> masks = [] {
        std::vector<s_RuleMask> built;
        for (const s_SmoothingRule& rule : SmoothingRules())
        {
            s_RuleMask mask = {0, 0};
            for (const s_CaveCell& cell : rule.open)
                mask.open |= WindowBit(cell);
            mask.care = mask.open;
            for (const s_CaveCell& cell : rule.solid)
                mask.care |= WindowBit(cell);
            built.push_back(mask);
        }
        return built;
    }();
    return masks;
}
}

// Cells off the map count as solid, so searches near the edge need no bounds tests of their own.
bool c_MapGenerator::CaveOpen(int x, int y) const { return Inside(x, y) && m_Wall[Index(x, y)] == -1; }

void c_MapGenerator::OpenCaveCell(int x, int y)
{
    if (Inside(x, y))
        m_Wall[Index(x, y)] = -1;
}

// The order matters. The border is closed after carving, so that smoothing reads it as rock, and
// the stairs come after smoothing because their candidates are judged by the finished walls. A
// missing template or too small a map leaves the walls untouched.
void c_MapGenerator::GenerateCave()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map || m_SizeX < k_MinCaveWidth || m_SizeY < k_MinCaveHeight)
        return;
    ClearCaveEntry();
    CarveCaveChambers();
    CloseCaveBorder(map->m_TileEmpty);
    SmoothCaveWalls(SmoothingRuleCount(), "GenerateCave smoothing");
    PlaceCaveStairs(map);
    if (m_TemplateID == k_FirstCave)
        AddFirstCaveSpawns();
}

// With no origin template, only the entry and the cell above it are opened. Otherwise an 11 by 11
// square around the entry is opened, clipped to the same interior that CarveCaveChamber keeps to.
void c_MapGenerator::ClearCaveEntry()
{
    if (m_Origin.m_TemplateID == 0)
    {
        OpenCaveCell(m_EntryX, m_EntryY);
        OpenCaveCell(m_EntryX, m_EntryY - 1);
        return;
    }
    for (int dy = -5; dy <= 5; dy++)
        for (int dx = -5; dx <= 5; dx++)
        {
            int x = m_EntryX + dx;
            int y = m_EntryY + dy;
            if (x >= 3 && x <= m_SizeX - 4 && y >= 5 && y <= m_SizeY - 9)
                OpenCaveCell(x, y);
        }
}

// The spot is the left end of a chamber, not its middle. The test looks 5 columns to the right
// while a chamber may be 9 wide, so a new chamber can still run into an older one.
bool c_MapGenerator::CaveSpotFree(int x, int y) const
{
    for (int dy = -6; dy <= 6; dy++)
        for (int dx = -5; dx <= 5; dx++)
            if (CaveOpen(x + dx, y + dy))
                return false;
    return true;
}

void c_MapGenerator::CarveCaveChambers()
{
    int floor = m_Origin.m_FloorLevel;
    bool first = m_TemplateID == k_FirstCave;
    for (int S = k_ChamberCount; S > 0; S--)
    {
        int x = 0;
        int y = 0;
        for (int draws = 0;; draws++)
        {
            // Gives x in 3 … m_SizeX - 4 and y in 5 … m_SizeY - 9, the carvable interior. Both
            // divisors must be above zero, so the map has to be wider than 6 and higher than 13.
            x = 3 + eng::Random::next() % (m_SizeX - 6);
            y = 5 + eng::Random::next() % (m_SizeY - 13);
            if (CaveSpotFree(x, y))
                break;
            if (draws + 1 >= k_SpotDraws)
            {
                // After 500 failed draws this round becomes the last one. S == 1 marks the entry
                // chamber, so that one is carved however early the rock fills up; its drawn
                // position is replaced below.
                S = 1;
                break;
            }
        }
        bool entry = S == 1;
        if (entry && first)
        {
            x = m_EntryX - 8 - eng::Random::next() % 2;
            y = m_EntryY - 4;
        }
        else if (entry)
        {
            x = m_EntryX - 5 - eng::Random::next() % 5;
            y = floor == 0 ? m_EntryY - 2 : m_EntryY - 6;
        }
        // Drawn for the entry chamber too, which then discards them. Moving these draws would
        // shift every later random number and change the cave a seed gives.
        int a = eng::Random::next() % 4;
        int b = eng::Random::next() % 4;
        int width = a + 6;
        int h = b + 4;
        if (entry)
        {
            // Twice the distance to the entry centres the chamber on it: with x = m_EntryX - 7 the
            // width is 14, covering columns m_EntryX - 7 … m_EntryX + 6.
            width = 2 * (m_EntryX - x);
            if (first)
                h = 6 + eng::Random::next() % 2;
            else
                h = floor == 0 ? 5 + eng::Random::next() % 3 : 7 + eng::Random::next() % 3;
        }
        CarveCaveChamber(x, y, width, h, entry && floor == 0);
    }
}

// Each column gets its own vertical shift, which makes the edges ragged, yet before clipping the
// columns all share one row. With h = 6 the shift is -3 … 2, so a column spans at least y + 2,
// whichever is drawn. With aboveRow the chamber is a plain block in rows y - h … y - 1.
void c_MapGenerator::CarveCaveChamber(int x, int y, int width, int h, bool aboveRow)
{
    int floor = m_Origin.m_FloorLevel;
    for (int c = x; c < x + width; c++)
    {
        int t = aboveRow ? -h : (int)(eng::Random::next() % h) - h / 2;
        for (int row = y + t; row < y + t + h; row++)
        {
            if (c < 3 || c > m_SizeX - 4 || row < 5 || row > m_SizeY - 9)
                continue;
            // The entry's guard keeps the way in a single corridor.
            if (floor == 0 && c >= m_EntryX - 6 && c <= m_EntryX + 6 && row >= m_EntryY - 3)
                continue;
            // On floor 0 the guard leaves rock between chamber and entry, which smoothing pierces.
            // Say m_EntryY is 50, rows 49 and 50 are open, and the border is well clear: a chamber
            // with y = 48 opens down to row 46 near the entry, and the rule for two solid cells in
            // a column opens 47 and 48. In the first cave the gap is rows 46 … 48, which the
            // three-cell rule opens.
            OpenCaveCell(c, row);
        }
    }
}

// Overwrites whatever was opened there. In a 40 by 40 cave that is columns 0 … 2 and 37 … 39, and
// rows 0 … 2, 4 and 36 … 39; row 3 keeps its walls between the columns.
void c_MapGenerator::CloseCaveBorder(int rock)
{
    for (int y = 0; y < m_SizeY; y++)
        for (int x = 0; x < m_SizeX; x++)
        {
            bool rowEdge = y <= 2 || y == 4 || y >= m_SizeY - 4;
            bool columnEdge = x <= 2 || x >= m_SizeX - 3;
            if (rowEdge || columnEdge)
                m_Wall[Index(x, y)] = rock;
        }
}

// Bit 0 is column x - 2 and bit 5 column x + 3; a set bit means open. Rows and columns off the map
// stay 0, which reads as solid, just as in CaveOpen.
uint64_t c_MapGenerator::CaveWindowRow(int x, int y) const
{
    uint64_t row = 0;
    if (y < 0 || y >= m_SizeY)
        return row;
    // Stepping along this pointer relies on the cells of a row lying side by side in m_Wall.
    const int32_t* wall = &m_Wall[Index(0, y)];
    for (int i = 0; i < k_WindowWidth; i++)
    {
        int c = x + k_WindowLeft + i;
        if (c >= 0 && c < m_SizeX && wall[c] == -1)
            row |= uint64_t(1) << i;
    }
    return row;
}

uint64_t c_MapGenerator::CaveWindow(int x, int y) const
{
    uint64_t window = 0;
    for (int j = 0; j < k_WindowHeight; j++)
        window |= CaveWindowRow(x, y + k_WindowTop + j) << (j * k_WindowWidth);
    return window;
}

// The caller must have matched the rule first. The result is true only if a cell on the map was
// opened; reporting success for cells off the map would keep SmoothCaveWalls looping forever.
bool c_MapGenerator::OpenSmoothedCells(int rule, int x, int y, uint64_t& window)
{
    bool opened = false;
    for (const s_CaveCell& cell : SmoothingRules()[rule].opens)
        if (Inside(x + cell.dx, y + cell.dy))
        {
            OpenCaveCell(x + cell.dx, y + cell.dy);
            // The caller's window must follow the map, since later rules on this cell and the rows
            // slid down from it are tested against the window alone.
            window |= WindowBit(cell);
            opened = true;
        }
    return opened;
}

// Tries one rule at one cell with a freshly read window; SmoothCaveWalls makes the same test on
// its sliding window.
bool c_MapGenerator::ApplySmoothingRule(int rule, int x, int y)
{
    uint64_t window = CaveWindow(x, y);
    const s_RuleMask& mask = RuleMasks()[rule];
    return (window & mask.care) == mask.open && OpenSmoothedCells(rule, x, y, window);
}

int c_MapGenerator::SmoothingRuleCount() { return (int)SmoothingRules().size(); }

// Applies the first rules entries of the list to each cell, pass after pass, until a pass opens
// nothing. The count must not exceed SmoothingRuleCount, as the masks are indexed unchecked.
void c_MapGenerator::SmoothCaveWalls(int rules, const char* loop)
{
    const int lastRow = (k_WindowHeight - 1) * k_WindowWidth;
    const s_RuleMask* masks = RuleMasks().data();
    // A column is swept again only when a cell its windows read was opened
    // after its last sweep began: otherwise every rule finds what it found
    // then, a window that matched nothing.
    const int columns = std::max(m_SizeX - 3, 0);
    // swept holds the tick at which a column's last sweep began, changed the tick of the sweep
    // that last opened a cell in a column. Ticks start at 1, so 0 means not yet.
    std::vector<int> swept(columns, 0);
    std::vector<int> changed(m_SizeX, 0);
    int tick = 0;
    // Every pass that goes on opens a cell, so the passes end.
    int passes = 0;
    bool opened = true;
    while (opened)
    {
        opened = false;
        passes++;
        for (int x = 0; x < columns; x++)
        {
            if (passes > 1)
            {
                int latest = 0;
                for (int c = std::max(x + k_WindowLeft, 0); c < std::min(x + k_WindowLeft + k_WindowWidth, m_SizeX); c++)
                    latest = std::max(latest, changed[c]);
                // The comparison is strict because equal ticks mean the column's own sweep opened
                // a cell, perhaps one that rows already passed would read. If column 5 swept at
                // tick 6 and opened something, changed is 6 and it is swept again; a column swept
                // at tick 7 has already seen that change.
                if (latest < swept[x])
                    continue;
            }
            swept[x] = ++tick;
            uint64_t window = CaveWindow(x, 0);
            for (int y = 0; y <= m_SizeY - 6; y++)
            {
                // Moving from row 9 to row 10 drops row 7 from the low bits and puts row 14 in the
                // top six.
                if (y > 0)
                    window = (window >> k_WindowWidth) |
                             (CaveWindowRow(x, y + k_WindowTop + k_WindowHeight - 1) << lastRow);
                for (int rule = 0; rule < rules; rule++)
                    if ((window & masks[rule].care) == masks[rule].open && OpenSmoothedCells(rule, x, y, window))
                    {
                        opened = true;
                        // The rules open cells of columns x - 1 … x + 2.
                        for (int c = std::max(x - 1, 0); c <= std::min(x + 2, m_SizeX - 1); c++)
                            changed[c] = tick;
                    }
            }
        }
    }
    // The count includes the final pass, which opened nothing, so it is at least 1.
    NotePasses(loop, passes);
}

// The door's plan: the first planned level, or a new zone on a first level.
bool c_MapGenerator::CaveStairsTarget(s_Entrances& target)
{
    c_Tile* door = m_EntranceTile;
    if (door && door->m_SubsequentEntranceGenerated)
    {
        // A plan that exists but holds no level means the cave ends here, so no stairs are made.
        if (!door->m_SubsequentEntrances || door->m_SubsequentEntrances->empty())
            return false;
        const s_SubsequentEntrance& first = door->m_SubsequentEntrances->front();
        target.TemplateID = first.m_TemplateID;
        // The precision bounds the read to the field, so a name that fills it without a terminator
        // isn't overrun.
        snprintf(target.name, sizeof(target.name), "%.*s", (int)sizeof(first.m_Name), first.m_Name);
        return true;
    }
    if (m_Origin.m_FloorLevel != 0)
        return false;
    // Drawn before the heart chest flag is looked at, so the flag doesn't alter the random
    // sequence.
    bool likely = eng::Random::next() % 100 < 80;
    // -1 tells PlaceCaveStairs to choose the template itself once the level is known.
    target.TemplateID = -1;
    return likely || m_MustSpawnHeartChest;
}

// Collects every candidate and draws one, so each is equally likely. On failure sx and sy are left
// as they were.
bool c_MapGenerator::CaveStairsCell(int& sx, int& sy)
{
    std::vector<s_Site> cells;
    if (m_SizeX > 6)
        for (int x = 3; x <= m_SizeX - 4; x++)
            for (int y = 5; y <= m_SizeY - 7; y++)
                if (CaveStairsCandidate(x, y))
                    cells.push_back({x, y});
    if (cells.empty())
    {
        SendFeatureStat("BugGenerateStairs", "GenerateChest");
        return false;
    }
    const s_Site& cell = cells[eng::Random::next() % cells.size()];
    sx = cell.x;
    sy = cell.y;
    return true;
}

// The distance limit is inclusive: an offset of 12 and 16 gives 400 and passes, 12 and 15 gives
// 369 and fails. The whole 3 by 3 block must be open, with nothing on m_Layer2 at its centre.
bool c_MapGenerator::CaveStairsCandidate(int x, int y) const
{
    double dx = x - m_EntryX;
    double dy = y - m_EntryY;
    // sqrt(d) < 20 exactly when d < 400, d being a whole number.
    if (dx * dx + dy * dy < 400)
        return false;
    for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++)
            if (!CaveOpen(x + i, y + j))
                return false;
    return m_Layer2[Index(x, y)] == -1;
}

// Target, tile and cell are all settled before anything is written, so each early return leaves
// the map without half-made stairs.
void c_MapGenerator::PlaceCaveStairs(const c_MapTemplate* map)
{
    s_Entrances stairs;
    if (!CaveStairsTarget(stairs))
        return;
    int64_t tile = PieceTile(map->m_TileWall, 50);
    // The piece number comes back in 64 bits and must fit the int stored in m_Deco; checking first
    // avoids storing a wrapped tile.
    if (tile > INT32_MAX || tile < INT32_MIN)
    {
        ReportOnce("BugGenerateStairsTile", map->m_TileWall);
        return;
    }
    int sx = 0;
    int sy = 0;
    if (!CaveStairsCell(sx, sy))
        return;
    m_Deco[Index(sx, sy)] = (int)tile;
    FlagCells({{sx, sy}, {sx - 1, sy}, {sx + 1, sy}, {sx, sy - 1}, {sx, sy + 1}, {sx, sy + 2}, {sx - 1, sy + 1},
               {sx + 1, sy + 1}},
              m_NoMonster, m_NoObject);
    stairs.x = sx;
    stairs.y = sy;
    stairs.SizeX = 40 + eng::Random::next() % 16;
    stairs.SizeY = 40 + eng::Random::next() % 16;
    // The sizes must be drawn first, as the arrival point depends on them. For a 40 by 40 level it
    // falls in columns 7 … 32 and rows 9 … 29, clear of the edges.
    stairs.leadToX = 7 + eng::Random::next() % (stairs.SizeX - 14);
    stairs.leadToY = 9 + eng::Random::next() % (stairs.SizeY - 19);
    stairs.Lit = 0;
    stairs.MustSpawnHeartChest = m_MustSpawnHeartChest;
    stairs.Artifact = -1;
    // Set even if no further levels are added below; on a door tile, CaveStairsTarget takes this
    // flag with an empty list to mean no more stairs.
    stairs.SubsequentEntranceGenerated = 1;
    stairs.MapLevel = CaveStairsLevel();
    if (stairs.MapLevel >= k_DeepestLevel)
    {
        stairs.MapLevel = k_DeepestLevel;
        if (KnownObject(k_DeepestMark))
            DrawOneDeco(sx, sy, k_DeepestMark, false);
    }
    // Must follow the cap on MapLevel, which the template search uses. A planned level keeps the
    // template and name it was given.
    if (stairs.TemplateID == -1)
    {
        stairs.TemplateID = g_Game->FindMapTemplateLevel(stairs.MapLevel, map->m_Type, true, map->m_TileWall);
        NameZone(stairs);
    }
    AddPlannedLevels(stairs);
    m_Entrances.push_back(stairs);
}

// On floor 0 a door of level 4 leads to level 4, on a deeper floor to 5. Level 9 goes to 10 even
// from floor 0. Without a door tile the count starts at 1, and the caller caps the result.
int c_MapGenerator::CaveStairsLevel() const
{
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
    if (m_Origin.m_FloorLevel != 0 || level == 9)
        level++;
    return level;
}

// The levels after the first planned one ride along with the stairs.
void c_MapGenerator::AddPlannedLevels(s_Entrances& stairs)
{
    c_Tile* door = m_EntranceTile;
    if (!door || !door->m_SubsequentEntranceGenerated || !door->m_SubsequentEntrances)
        return;
    const std::vector<s_SubsequentEntrance>& planned = *door->m_SubsequentEntrances;
    // Starts at 1 because CaveStairsTarget has used entry 0: of the plan A, B, C the stairs lead
    // to A and carry B and C.
    for (size_t i = 1; i < planned.size(); i++)
    {
        s_Entrances next;
        next.TemplateID = planned[i].m_TemplateID;
        next.Artifact = 0;
        snprintf(next.name, sizeof(next.name), "%.*s", (int)sizeof(planned[i].m_Name), planned[i].m_Name);
        stairs.SubsequentEntrances.push_back(next);
    }
}


void c_MapGenerator::AddFirstCaveSpawns()
{
    // The first wall row met going up from the entry; stays 0 if the column is open all the way to
    // row 1.
    int f = 0;
    for (int y = m_EntryY; y >= 1; y--)
        if (Inside(m_EntryX, y) && m_Wall[Index(m_EntryX, y)] != -1)
        {
            f = y;
            break;
        }
    int v = f > 16 ? f : 16;
    // The spawns' rectangles around the entry, kept on the map: a small
    // cave's entry lies near its edges, or above row 16.
    int left = std::max(0, m_EntryX - 6);
    int right = std::min(m_SizeX - 1, m_EntryX + 6);
    // With the entry at row 40 and the wall at 30, objects start at row 24 and monsters at 30.
    // With the entry at row 12, v is 16, giving 10 and 12; the minimum keeps a top from falling
    // below the bottom row.
    int objectTop = std::min(v - 6, m_EntryY);
    int monsterTop = std::min(v, m_EntryY);
    const c_ObjectList* object = KnownObject(k_FirstCaveObject);
    auto monster = g_Game->m_Monsters.find(k_FirstCaveMonster);
    // Two rounds give two separate spawns of each kind over the same rectangle, each with its own
    // id. A missing object or monster record skips just that kind.
    for (int pass = 0; pass < 2; pass++)
    {
        if (object)
        {
            s_GenerateObject spawn;
            spawn.ObjectId = k_FirstCaveObject;
            spawn.posRandom = 1;
            spawn.timer = object->m_SpawnTimer;
            spawn.topleftX = left;
            spawn.topleftY = objectTop;
            spawn.bottomrightX = right;
            spawn.bottomrightY = m_EntryY;
            spawn.id = m_NextObjectSpawnID++;
            m_Objects.push_back(spawn);
        }
        if (monster == g_Game->m_Monsters.end() || !monster->second)
            continue;
        s_GenerateMonster spawn;
        spawn.MonsterId = k_FirstCaveMonster;
        spawn.posRandom = 1;
        spawn.timer = monster->second->m_SpawnTimer;
        spawn.topleftX = left;
        spawn.topleftY = monsterTop;
        spawn.bottomrightX = right;
        spawn.bottomrightY = m_EntryY;
        spawn.id = m_NextMonsterSpawnID++;
        m_Monsters.push_back(spawn);
    }
}
