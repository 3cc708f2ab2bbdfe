// The random free cell of a spawn: every acceptable cell of the area is
// collected, column by column from the left, each column from the top, and
// one is drawn with the game's rand(). The draw depends on that order.
//
// A search reads what it needs of each cell of the area (and three cells
// around it) once into a grid of small records, column by column as the
// candidates are taken, so that the tests of each candidate and of its
// neighbours read those records instead of the scattered cells; the answer
// is the same as testing the cells. A spawn pass reads the whole map once
// into such a grid and keeps it up to date as its objects change the cells.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "engine/clock.h"
#include "engine/parallel.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const int k_MaxArea = 1000;
const int k_MaxReports = 10;
const int k_BorderTemplate = 200002;
const int k_BorderColumns = 6;
const int k_LavaGround = 54;
const int k_ShoreGround = 52;
const int k_MountainFloor = 98;
const int k_NearRespawnObject = 4201;
const int k_PlankObject = 3002;
// Around a candidate: its 5 x 5 square, and the walls up to three rows below.
const int k_Margin = 3;
// A read of this many cells or more is shared by a few threads.
const long long k_CellsReadInParts = 16384;
const int k_ReadParts = 4;

int s_WrongPos2Reports = 0;
int s_MonsterAtBorderReports = 0;

// What the neighbours of a candidate are tested for.
enum CellFlag : uint8_t
{
    CellFlag_Lava = 1,
    CellFlag_DeepWater = 2,
    CellFlag_Object = 4,
    CellFlag_WideObject = 8,
    CellFlag_Decoration = 16,
    CellFlag_Wall = 32,
    CellFlag_Upper = 64,
};

// What a candidate itself is tested for.
enum CellBit : uint8_t
{
    CellBit_NPC = 1,
    CellBit_VisualObject = 2,
    CellBit_Blocking = 4,
    CellBit_Monster = 8,
    CellBit_NoMonster = 16,
    CellBit_NoObject = 32,
    CellBit_GroundTransition = 64,
    CellBit_Treasure = 128,
};

// One cell as the searches see it; off the map (or a missing cell) a cell
// has no flags and no wall.
struct s_CellFacts
{
    int32_t m_TileID = -1;
    int32_t m_WallID = -1;
    uint8_t m_Kind = 0;
    uint8_t m_Flags = 0;
    uint8_t m_Bits = 0;
};

bool IsWaterKind(int kind) { return kind >= TileType_Water1 && kind <= TileType_Water4; }

int TypeOf(int templateId)
{
    c_TileTemplate* tileTemplate = g_Game ? g_Game->GetTileTemplate(templateId) : nullptr;
    return tileTemplate ? tileTemplate->m_Type : -1;
}

int MapTypeOf(int templateId)
{
    c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(templateId) : nullptr;
    return mapTemplate ? mapTemplate->m_Type : -1;
}

bool IsWide(const c_MapObject* object) { return object->m_Definition && object->m_Definition->m_SizeX > 1; }

// Only the overworld buries treasures, and only once a map of them is held.
bool TreasuresKept(const c_Map& map)
{
    return map.m_TemplateID == 0 && g_GamePlayerData && !g_GamePlayerData->m_TreasureMaps.empty();
}

s_CellFacts FactsOf(c_Tile* tile, c_Tile* upper, bool treasures)
{
    s_CellFacts facts;
    if (!tile)
        return facts;
    const ListOfChilds& childs = tile->m_Childs;
    facts.m_TileID = tile->m_TileID;
    facts.m_WallID = childs.m_WallID;
    facts.m_Kind = tile->m_Kind;
    uint8_t flags = 0;
    flags |= tile->m_TileID == k_LavaGround ? CellFlag_Lava : 0;
    flags |= tile->m_Kind >= TileType_Water2 && tile->m_Kind <= TileType_Water4 ? CellFlag_DeepWater : 0;
    flags |= tile->m_Object ? CellFlag_Object : 0;
    flags |= tile->m_Object && IsWide(tile->m_Object) ? CellFlag_WideObject : 0;
    flags |= childs.m_DecorationID != -1 ? CellFlag_Decoration : 0;
    flags |= childs.m_WallID != -1 ? CellFlag_Wall : 0;
    flags |= upper ? CellFlag_Upper : 0;
    facts.m_Flags = flags;
    uint8_t bits = 0;
    bits |= tile->m_NPC ? CellBit_NPC : 0;
    bits |= childs.m_VisualObjectID != -1 ? CellBit_VisualObject : 0;
    bits |= tile->m_Blocking ? CellBit_Blocking : 0;
    bits |= tile->m_Monster ? CellBit_Monster : 0;
    bits |= tile->m_NoMonster ? CellBit_NoMonster : 0;
    bits |= tile->m_NoObject ? CellBit_NoObject : 0;
    bits |= childs.m_Transition[0] ? CellBit_GroundTransition : 0;
    bits |= treasures && tile->HasTreasureChest() ? CellBit_Treasure : 0;
    facts.m_Bits = bits;
    return facts;
}

// A cell the grid does not hold is reported at most ten times a run.
void ReportWrongPosition(const c_Map& map, int id, int x, int y, int offX, int offY)
{
    if (s_WrongPos2Reports++ >= k_MaxReports)
        return;
    char text[200];
    snprintf(text, sizeof(text), "TemplateID_%i_Id_%i_X_%i_Y_%i_SizeX_%i_SizeY_%i_OffX_%i_OffY_%i", map.m_TemplateID,
             id, x, y, map.m_SizeX, map.m_SizeY, offX, offY);
    ReportStat("FindRandomTileWrongPos2", text);
}

// The facts of a rectangle of cells and k_Margin cells around it, column by
// column, so that every look around a cell of the rectangle finds a record
// without a bounds test.
class c_CellGrid
{
public:
    void Frame(int left, int top, int right, int bottom)
    {
        m_Left = left - k_Margin;
        m_Top = top - k_Margin;
        m_Width = right - left + 1 + 2 * k_Margin;
        m_Height = bottom - top + 1 + 2 * k_Margin;
        m_Cells.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), s_CellFacts());
    }

    // The cells of the rectangle, as far as the map and the frame hold them,
    // read again; row by row, as the cells lie in memory.
    void Read(const c_Map& map, int left, int top, int right, int bottom)
    {
        left = std::max(std::max(left, 0), m_Left);
        top = std::max(std::max(top, 0), m_Top);
        right = std::min(std::min(right, map.m_SizeX - 1), m_Left + m_Width - 1);
        bottom = std::min(std::min(bottom, map.m_SizeY - 1), m_Top + m_Height - 1);
        size_t cells = static_cast<size_t>(map.m_SizeX) * static_cast<size_t>(map.m_SizeY);
        bool upperGrid = map.m_Tiles2.size() >= cells;
        if (map.m_Tiles.size() < cells)
            return;
        bool treasures = TreasuresKept(map);
        auto readRows = [&](int first, int last) {
            for (int y = first; y <= last; ++y)
            {
                size_t row = static_cast<size_t>(y) * static_cast<size_t>(map.m_SizeX);
                for (int x = left; x <= right; ++x)
                    *At(x, y) = FactsOf(map.m_Tiles[row + x], upperGrid ? map.m_Tiles2[row + x] : nullptr, treasures);
            }
        };
        long long area = static_cast<long long>(right - left + 1) * (bottom - top + 1);
        if (area < k_CellsReadInParts)
        {
            readRows(top, bottom);
            return;
        }
        // The whole map of a pass: most of the time goes waiting on the
        // scattered cells, which a few threads wait on side by side; each
        // only reads the cells and writes its own rows of records.
        int rows = bottom - top + 1;
        eng::RunInParts(k_ReadParts, [&](unsigned part) {
            readRows(top + rows * static_cast<int>(part) / k_ReadParts,
                     top + rows * static_cast<int>(part + 1) / k_ReadParts - 1);
        });
    }

    s_CellFacts* At(int x, int y)
    {
        return &m_Cells[static_cast<size_t>(x - m_Left) * static_cast<size_t>(m_Height) + static_cast<size_t>(y - m_Top)];
    }
    const s_CellFacts* At(int x, int y) const { return const_cast<c_CellGrid*>(this)->At(x, y); }
    // From a cell to the one right of it.
    ptrdiff_t Column() const { return m_Height; }

private:
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<s_CellFacts> m_Cells;
};

// One search: what does not change from cell to cell, and the grid of the
// cells it looks at.
class c_TileSearch
{
public:
    c_TileSearch(const c_Map& map, const c_CellGrid& grid, const std::vector<TileList>& tiles, bool forMonster,
                 int id, c_ObjectList* definition)
        : m_Map(map), m_Grid(grid), m_Tiles(tiles), m_ForMonster(forMonster), m_ID(id), m_Definition(definition),
          m_Overworld(map.m_TemplateID == 0), m_AnyGround(tiles.empty() || MapTypeOf(map.m_TemplateID) ==
                                                                                MapTemplateType_InfernalTower),
          m_Beach(g_Game ? g_Game->m_BeachTileID : -1), m_Column(grid.Column())
    {
        for (const TileList& entry : tiles)
            m_EntryTypes.push_back(TypeOf(entry.m_ID));
        m_PlayerX = g_Player ? g_Player->m_PosX : -1;
        m_PlayerY = g_Player ? g_Player->m_PosY : -1;
        m_Wide = definition && definition->m_SizeX > 1;
        m_Treasures = TreasuresKept(map);
    }

    bool Accepts(int x, int y) const
    {
        const s_CellFacts* cell = m_Grid.At(x, y);
        // What the cell's own ground and wall refuse is refused before its
        // neighbours are read: most cells of a search fail there.
        if (!GroundMayAccept(*cell) || !CentreAllows(*cell, x, y))
            return false;
        uint8_t neighbours = AroundOnly(cell);
        uint8_t around3 = neighbours | cell->m_Flags;
        if (around3 & CellFlag_Lava)
            return false;
        bool shore = !IsWaterKind(cell->m_Kind) && cell->m_TileID != k_ShoreGround && neighbours & CellFlag_DeepWater;
        if (!m_ForMonster && !NeighboursAllow(cell, around3, shore))
            return false;
        if (!GroundAccepts(*cell, x, y, shore))
            return false;
        return m_ForMonster || !m_Treasures || !(cell->m_Bits & CellBit_Treasure);
    }

private:
    // The flags of the square of that reach around the cell, the cell included.
    uint8_t Around(const s_CellFacts* cell, int reach) const
    {
        uint8_t found = 0;
        for (int cx = -reach; cx <= reach; ++cx)
        {
            const s_CellFacts* column = cell + cx * m_Column;
            for (int cy = -reach; cy <= reach; ++cy)
                found |= column[cy].m_Flags;
        }
        return found;
    }

    // The eight neighbours only.
    uint8_t AroundOnly(const s_CellFacts* cell) const
    {
        const s_CellFacts* left = cell - m_Column;
        const s_CellFacts* right = cell + m_Column;
        return left[-1].m_Flags | left[0].m_Flags | left[1].m_Flags | cell[-1].m_Flags | cell[1].m_Flags |
               right[-1].m_Flags | right[0].m_Flags | right[1].m_Flags;
    }

    bool CentreAllows(const s_CellFacts& cell, int x, int y) const
    {
        if ((cell.m_Bits & (CellBit_NPC | CellBit_VisualObject)) ||
            ((cell.m_Bits & CellBit_Blocking) && (cell.m_Flags & CellFlag_Decoration)))
            return false;
        if (x == m_PlayerX && y == m_PlayerY)
            return false;
        if (m_Overworld)
        {
            int dx = x - m_Map.m_RespawnX;
            int dy = y - m_Map.m_RespawnY;
            if (dx == 0 && dy == 0)
                return false;
            if (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2 && m_ID != k_NearRespawnObject)
                return false;
        }
        if (m_ForMonster)
            return (!m_Tiles.empty() || cell.m_WallID == -1) && !(cell.m_Bits & (CellBit_NoMonster | CellBit_Monster));
        return !(cell.m_Flags & (CellFlag_Object | CellFlag_Decoration)) && y != 0 && !(cell.m_Bits & CellBit_NoObject);
    }

    bool NeighboursAllow(const s_CellFacts* cell, uint8_t around3, bool shore) const
    {
        if (cell->m_Flags & CellFlag_Upper)
            return false;
        // On the overworld a cell drawn with a ground transition must be shore land.
        if (m_Overworld && (cell->m_Bits & CellBit_GroundTransition) && m_ID != k_PlankObject && !shore)
            return false;
        uint8_t above = cell[-1].m_Flags;
        if (m_Definition->m_OffsetY != 0 && (above & CellFlag_Object))
            return false;
        if (m_Definition->m_SizeY > 1 && (above & CellFlag_Upper))
            return false;
        if (!m_Wide)
            return !(around3 & CellFlag_WideObject);
        if (around3 & (CellFlag_Object | CellFlag_Decoration))
            return false;
        return !(Around(cell, 2) & (CellFlag_Wall | CellFlag_Upper | CellFlag_WideObject));
    }

    // Whether any entry's rule could hold on the cell, whatever its neighbours.
    bool GroundMayAccept(const s_CellFacts& cell) const
    {
        if (m_AnyGround)
            return true;
        for (size_t i = 0; i < m_Tiles.size(); ++i)
        {
            int e = m_Tiles[i].m_ID;
            if (cell.m_TileID == e || (m_EntryTypes[i] == TileType_Wall && cell.m_WallID == e) ||
                (e == m_Beach && cell.m_WallID == -1))
                return true;
        }
        return false;
    }

    bool GroundAccepts(const s_CellFacts& cell, int x, int y, bool shore) const
    {
        if (m_AnyGround)
            return true;
        for (size_t i = 0; i < m_Tiles.size(); ++i)
            if (EntryAccepts(m_Tiles[i], m_EntryTypes[i], cell, x, y, shore))
                return true;
        return false;
    }

    bool EntryAccepts(const TileList& entry, int type, const s_CellFacts& cell, int x, int y, bool shore) const
    {
        int e = entry.m_ID;
        if (e != m_Beach && shore)
            return false;
        bool tall = false;
        switch (entry.m_WallLevel)
        {
        case -1:
            return TileAccepts(e, type, cell, shore);
        case 0:
            if (y < m_Map.m_SizeY - 1 && (WallAt(x - 1, y + 1) == e || WallAt(x, y + 1) == e || WallAt(x + 1, y + 1) == e))
                return false;
            break;
        case 1:
            if (y >= m_Map.m_SizeY - 2)
                return false;
            for (int cx = x - 1; cx <= x + 1; ++cx)
                if (WallAt(cx, y + 1) != e || WallAt(cx, y + 2) == e)
                    return false;
            break;
        case 2:
            if (y >= m_Map.m_SizeY - 3)
                return false;
            tall = true;
            break;
        default:
            break;
        }
        if (WallAt(x - 1, y) != e || WallAt(x + 1, y) != e)
            return false;
        for (int cx = x - 1; tall && cx <= x + 1; ++cx)
            if (WallAt(cx, y + 1) != e || WallAt(cx, y + 2) != e || WallAt(cx, y + 3) == e)
                return false;
        return TileAccepts(e, type, cell, shore);
    }

    // The rule of an entry: its ground without a wall, the mountain floor, its
    // wall, or the beach where the shore needs one.
    bool TileAccepts(int entryID, int type, const s_CellFacts& cell, bool shore) const
    {
        bool freeGround = cell.m_WallID == -1;
        if ((type == TileType_Ground || (type >= TileType_Water1 && type <= TileType_Water3)) &&
            cell.m_TileID == entryID && freeGround)
            return true;
        if (entryID == k_MountainFloor && cell.m_TileID == k_MountainFloor)
            return true;
        if (type == TileType_Wall && cell.m_WallID == entryID)
            return true;
        return entryID == m_Beach && freeGround && shore;
    }

    int WallAt(int x, int y) const { return m_Grid.At(x, y)->m_WallID; }

    const c_Map& m_Map;
    const c_CellGrid& m_Grid;
    const std::vector<TileList>& m_Tiles;
    bool m_ForMonster;
    int m_ID;
    c_ObjectList* m_Definition;
    bool m_Overworld;
    bool m_AnyGround;
    int m_Beach;
    ptrdiff_t m_Column;
    std::vector<int> m_EntryTypes;
    int m_PlayerX = -1;
    int m_PlayerY = -1;
    bool m_Wide = false;
    bool m_Treasures = false;
};

// The candidates of the current search, kept between searches.
std::vector<int>& Candidates()
{
    static std::vector<int> s_Candidates;
    return s_Candidates;
}

// A change of a cell changes the answer of the cells that read it: the 5 x 5
// square around a candidate and the walls up to three rows below it.
const int k_ChangeReach = 2;
const int k_ChangeReachAbove = 3;
const int k_BlockColumns = 16;

size_t CellCount(const c_Map& map) { return static_cast<size_t>(map.m_SizeX) * static_cast<size_t>(map.m_SizeY); }

bool HasUpperGrid(const c_Map& map) { return map.m_Tiles2.size() >= CellCount(map); }

// What of an object's id and shape the rules read: two kinds alike in these
// (and in their tiles) accept the same cells.
int RuleMarks(int id, const c_ObjectList* definition)
{
    int marks = (id == k_NearRespawnObject ? 1 : 0) | (id == k_PlankObject ? 2 : 0);
    if (definition)
        marks |= 4 | (definition->m_SizeX > 1 ? 8 : 0) | (definition->m_SizeY > 1 ? 16 : 0) |
                 (definition->m_OffsetY != 0 ? 32 : 0);
    return marks;
}

bool SameTiles(const std::vector<TileList>& a, const std::vector<TileList>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].m_ID != b[i].m_ID || a[i].m_WallLevel != b[i].m_WallLevel)
            return false;
    return true;
}
}

// The answers of one kind of search (its tiles, the marks of its object's
// rules and whether for a monster) for every cell of the map, one bit a cell, column by column as the
// candidates are collected, with the count of each column. A kind is learnt
// once its searches have read as many cells as the map holds, so that a kind
// searched a few times in small rectangles costs no more than before.
class c_KnownCandidates
{
public:
    c_KnownCandidates(const std::vector<TileList>& tiles, bool forMonster, int id, c_ObjectList* definition)
        : m_Tiles(tiles), m_ForMonster(forMonster), m_ID(id), m_Definition(definition),
          m_Marks(RuleMarks(id, definition))
    {
    }

    bool Matches(const std::vector<TileList>& tiles, bool forMonster, int id, const c_ObjectList* definition) const
    {
        return forMonster == m_ForMonster && RuleMarks(id, definition) == m_Marks && SameTiles(tiles, m_Tiles);
    }

    void Learn(const c_Map& map, const c_CellGrid& grid)
    {
        m_Height = map.m_SizeY;
        m_Bits.assign((CellCount(map) + 63) / 64, 0);
        m_Columns.assign(static_cast<size_t>(map.m_SizeX), 0);
        m_Blocks.assign(static_cast<size_t>(map.m_SizeX / k_BlockColumns + 1), 0);
        m_Total = 0;
        Relearn(map, grid, 0, 0, map.m_SizeX - 1, map.m_SizeY - 1);
        m_Learnt = true;
    }

    // The cells of the window (clipped to the map) tested again.
    void Relearn(const c_Map& map, const c_CellGrid& grid, int left, int top, int right, int bottom)
    {
        left = left > 0 ? left : 0;
        top = top > 0 ? top : 0;
        right = right < map.m_SizeX ? right : map.m_SizeX - 1;
        bottom = bottom < map.m_SizeY ? bottom : map.m_SizeY - 1;
        c_TileSearch search(map, grid, m_Tiles, m_ForMonster, m_ID, m_Definition);
        for (int cx = left; cx <= right; ++cx)
            for (int cy = top; cy <= bottom; ++cy)
                Set(cx, cy, search.Accepts(cx, cy));
    }

    // A plain object now stands on (x, y), which held none: only its flags
    // changed, and a flag more can only refuse cells; those around that read
    // it are refused.
    void ObjectAdded(const c_Map& map, int x, int y, bool wide)
    {
        if (m_ForMonster)
            return;
        bool wideKind = m_Definition && m_Definition->m_SizeX > 1;
        Refuse(map, x, y, x, y);
        if (m_Definition && m_Definition->m_OffsetY != 0)
            Refuse(map, x, y + 1, x, y + 1);
        int reach = wideKind ? 1 : 0;
        if (wide)
            reach = wideKind ? 2 : 1;
        Refuse(map, x - reach, y - reach, x + reach, y + reach);
    }

    size_t Count(int left, int top, int right, int bottom) const
    {
        if (left == 0 && right == static_cast<int>(m_Columns.size()) - 1 && top == 0 && bottom == m_Height - 1)
            return static_cast<size_t>(m_Total);
        size_t count = 0;
        for (int cx = left; cx <= right; ++cx)
            count += ColumnCount(cx, top, bottom);
        return count;
    }

    // The cell (x + y * width) of the n-th candidate of the area, n below its
    // count; whole-height areas pass over whole blocks of columns at once.
    int Nth(int left, int top, int right, int bottom, size_t n, int width) const
    {
        bool wholeHeight = top == 0 && bottom == m_Height - 1;
        for (int cx = left; cx <= right; ++cx)
        {
            if (wholeHeight && cx % k_BlockColumns == 0 && cx + k_BlockColumns - 1 <= right)
            {
                size_t inBlock = static_cast<size_t>(m_Blocks[static_cast<size_t>(cx / k_BlockColumns)]);
                if (n >= inBlock)
                {
                    n -= inBlock;
                    cx += k_BlockColumns - 1;
                    continue;
                }
            }
            size_t inColumn = ColumnCount(cx, top, bottom);
            if (n < inColumn)
                return cx + NthInColumn(cx, top, n) * width;
            n -= inColumn;
        }
        return -1;
    }

    bool m_Learnt = false;
    // Cells read by this kind's searches before it was learnt.
    size_t m_Read = 0;

private:
    void Refuse(const c_Map& map, int left, int top, int right, int bottom)
    {
        for (int cx = left > 0 ? left : 0; cx <= right && cx < map.m_SizeX; ++cx)
            for (int cy = top > 0 ? top : 0; cy <= bottom && cy < map.m_SizeY; ++cy)
                Set(cx, cy, false);
    }

    size_t Bit(int x, int y) const { return static_cast<size_t>(x) * static_cast<size_t>(m_Height) + static_cast<size_t>(y); }

    void Set(int x, int y, bool accepted)
    {
        size_t bit = Bit(x, y);
        uint64_t mask = uint64_t(1) << (bit % 64);
        uint64_t& word = m_Bits[bit / 64];
        if (((word & mask) != 0) == accepted)
            return;
        word ^= mask;
        int change = accepted ? 1 : -1;
        m_Columns[static_cast<size_t>(x)] += change;
        m_Blocks[static_cast<size_t>(x / k_BlockColumns)] += change;
        m_Total += change;
    }

    // The mask of the bits of a word from bit 'from' of the whole set, up to 'to' (excluded).
    static uint64_t SpanMask(size_t from, size_t to, size_t& span)
    {
        size_t shift = from % 64;
        span = 64 - shift < to - from ? 64 - shift : to - from;
        uint64_t ones = span == 64 ? ~uint64_t(0) : (uint64_t(1) << span) - 1;
        return ones << shift;
    }

    size_t ColumnCount(int x, int top, int bottom) const
    {
        if (top == 0 && bottom == m_Height - 1)
            return static_cast<size_t>(m_Columns[static_cast<size_t>(x)]);
        size_t count = 0;
        size_t span = 0;
        for (size_t from = Bit(x, top), to = Bit(x, bottom) + 1; from < to; from += span)
            count += static_cast<size_t>(__builtin_popcountll(m_Bits[from / 64] & SpanMask(from, to, span)));
        return count;
    }

    // The row of the n-th candidate of the column from row top.
    int NthInColumn(int x, int top, size_t n) const
    {
        size_t span = 0;
        size_t to = Bit(x, m_Height - 1) + 1;
        for (size_t from = Bit(x, top); from < to; from += span)
        {
            uint64_t word = m_Bits[from / 64] & SpanMask(from, to, span);
            size_t inWord = static_cast<size_t>(__builtin_popcountll(word));
            if (n >= inWord)
            {
                n -= inWord;
                continue;
            }
            for (; n > 0; --n)
                word &= word - 1;
            size_t bit = (from / 64) * 64 + static_cast<size_t>(__builtin_ctzll(word));
            return static_cast<int>(bit - Bit(x, 0));
        }
        return -1;
    }

    std::vector<TileList> m_Tiles;
    bool m_ForMonster;
    int m_ID;
    c_ObjectList* m_Definition;
    int m_Marks;
    int m_Height = 0;
    std::vector<uint64_t> m_Bits;
    std::vector<int> m_Columns;
    // The counts of k_BlockColumns columns each, and of the whole map.
    std::vector<int> m_Blocks;
    int64_t m_Total = 0;
};

// The kinds searched during one spawn pass on a map, and the facts of all its
// cells, read at the pass's first search.
class c_TileSearches
{
public:
    explicit c_TileSearches(bool upperGrid) : m_UpperGrid(upperGrid) {}
    ~c_TileSearches()
    {
        for (c_KnownCandidates* kind : m_Kinds)
            delete kind;
    }
    c_TileSearches(const c_TileSearches&) = delete;
    c_TileSearches& operator=(const c_TileSearches&) = delete;

    c_KnownCandidates* KindOf(const std::vector<TileList>& tiles, bool forMonster, int id, c_ObjectList* definition)
    {
        for (c_KnownCandidates* kind : m_Kinds)
            if (kind->Matches(tiles, forMonster, id, definition))
                return kind;
        m_Kinds.push_back(new c_KnownCandidates(tiles, forMonster, id, definition));
        return m_Kinds.back();
    }

    const c_CellGrid& Grid(const c_Map& map)
    {
        if (!m_GridRead)
            ReadGrid(map);
        return m_Grid;
    }

    void ReadGrid(const c_Map& map)
    {
        m_Grid.Frame(0, 0, map.m_SizeX - 1, map.m_SizeY - 1);
        m_Grid.Read(map, 0, 0, map.m_SizeX - 1, map.m_SizeY - 1);
        m_GridRead = true;
    }

    // Cells changed: read again once the grid is there.
    void Reread(const c_Map& map, int left, int top, int right, int bottom)
    {
        if (m_GridRead)
            m_Grid.Read(map, left, top, right, bottom);
    }

    std::vector<c_KnownCandidates*> m_Kinds;
    // Whether the searches read the upper layer: a grid made during the pass
    // changes every cell's answer.
    bool m_UpperGrid;

private:
    c_CellGrid m_Grid;
    bool m_GridRead = false;
};

void c_Map::KeepTileSearches()
{
    ForgetTileSearches();
    // A grid with a missing cell is searched the plain way, which reports it.
    if (m_Tiles.size() != CellCount(*this))
        return;
    for (c_Tile* tile : m_Tiles)
        if (!tile)
            return;
    m_TileSearches = new c_TileSearches(HasUpperGrid(*this));
}

void c_Map::ForgetTileSearches()
{
    delete m_TileSearches;
    m_TileSearches = nullptr;
}

void c_Map::TileSearchObjectAdded(int x, int y, bool wide)
{
    if (!m_TileSearches)
        return;
    m_TileSearches->Reread(*this, x, y, x, y);
    for (c_KnownCandidates* kind : m_TileSearches->m_Kinds)
        if (kind->m_Learnt)
            kind->ObjectAdded(*this, x, y, wide);
}

void c_Map::TileSearchCellsChanged(int left, int top, int right, int bottom)
{
    if (!m_TileSearches)
        return;
    bool upperGrid = HasUpperGrid(*this);
    bool wholeMap = upperGrid != m_TileSearches->m_UpperGrid;
    m_TileSearches->m_UpperGrid = upperGrid;
    if (wholeMap)
        m_TileSearches->Reread(*this, 0, 0, m_SizeX - 1, m_SizeY - 1);
    else
        m_TileSearches->Reread(*this, left, top, right, bottom);
    for (c_KnownCandidates* kind : m_TileSearches->m_Kinds)
    {
        if (!kind->m_Learnt)
            continue;
        const c_CellGrid& grid = m_TileSearches->Grid(*this);
        if (wholeMap)
            kind->Learn(*this, grid);
        else
            kind->Relearn(*this, grid, left - k_ChangeReach, top - k_ChangeReachAbove, right + k_ChangeReach,
                          bottom + k_ChangeReach);
    }
}

bool c_Map::FindRandomTile(const std::vector<TileList>& tiles, int& x, int& y, bool inRectangle, int x1, int y1,
                           int x2, int y2, bool forMonster, int id)
{
    int width = inRectangle ? x2 - x1 + 1 : m_SizeX;
    int height = inRectangle ? y2 - y1 + 1 : m_SizeY;
    int offX = inRectangle ? x1 : 0;
    int offY = inRectangle ? y1 : 0;
    if (width < 0 || height < 0 || offX < 0 || offY < 0 || width > k_MaxArea || height > k_MaxArea ||
        offX > k_MaxArea || offY > k_MaxArea)
    {
        char text[300];
        snprintf(text, sizeof(text),
                 "TemplateID_%i_Id_%i_SizeX_%i_SizeY_%i_OffX_%i_OffY_%i_topleftX_%i_TopLeftY_%i_BottomX_%i_BottomY_%i_%s",
                 m_TemplateID, id, m_SizeX, m_SizeY, offX, offY, x1, y1, x2, y2,
                 inRectangle ? "CornerYes" : "CornerNo");
        ReportStat("FindRandomLoopInfinite", text);
        return false;
    }
    c_ObjectList* definition = forMonster ? nullptr : FindObjectDefinition(id);
    if (!forMonster && !definition)
        return false;
    int lastX = (offX + width < m_SizeX ? offX + width : m_SizeX) - 1;
    int lastY = (offY + height < m_SizeY ? offY + height : m_SizeY) - 1;
    c_KnownCandidates* known = m_TileSearches ? m_TileSearches->KindOf(tiles, forMonster, id, definition) : nullptr;
    if (known && !known->m_Learnt)
    {
        size_t area = lastX >= offX && lastY >= offY ? static_cast<size_t>(lastX - offX + 1) * (lastY - offY + 1) : 0;
        known->m_Read += area;
        if (known->m_Read >= CellCount(*this))
            known->Learn(*this, m_TileSearches->Grid(*this));
        else
            known = nullptr;
    }
    std::vector<int>& candidates = Candidates();
    candidates.clear();
    if (!known && !CollectCandidates(tiles, forMonster, id, definition, offX, offY, lastX, lastY))
        return false;
    size_t count = known ? known->Count(offX, offY, lastX, lastY) : candidates.size();
    if (count == 0)
    {
        if (m_TemplateID == k_BorderTemplate && s_MonsterAtBorderReports == 0)
            ReportStat("MonsterAtBorder", "CoulNotLoadMob");
        return false;
    }
    size_t n = static_cast<size_t>(eng::Random::next()) % count;
    int picked = known ? known->Nth(offX, offY, lastX, lastY, n, m_SizeX) : candidates[n];
    x = picked % m_SizeX;
    y = picked / m_SizeX;
    if (m_TemplateID == k_BorderTemplate && x <= k_BorderColumns)
    {
        char text[100];
        snprintf(text, sizeof(text), "LoadingMobWrongX_X_%i_Y_%i_Monster_%i", x, y, id);
        ReportStat("MonsterAtBorder", text);
        ++s_MonsterAtBorderReports;
        return false;
    }
    return true;
}

bool c_Map::CollectCandidates(const std::vector<TileList>& tiles, bool forMonster, int id, c_ObjectList* definition,
                              int left, int top, int right, int bottom)
{
    if (left > right || top > bottom)
        return true;
    // Within a pass the map's own grid (its cells are all there); else the
    // area's, read now.
    static c_CellGrid s_AreaGrid;
    const c_CellGrid* grid = m_TileSearches ? &m_TileSearches->Grid(*this) : nullptr;
    if (!grid)
    {
        for (int cx = left; cx <= right; ++cx)
        {
            for (int cy = top; cy <= bottom; ++cy)
            {
                size_t index = static_cast<size_t>(cx) + static_cast<size_t>(cy) * static_cast<size_t>(m_SizeX);
                if (index >= m_Tiles.size() || !m_Tiles[index])
                {
                    ReportWrongPosition(*this, id, cx, cy, left, top);
                    return false;
                }
            }
        }
        s_AreaGrid.Frame(left, top, right, bottom);
        s_AreaGrid.Read(*this, left - k_Margin, top - k_Margin, right + k_Margin, bottom + k_Margin);
        grid = &s_AreaGrid;
    }
    c_TileSearch search(*this, *grid, tiles, forMonster, id, definition);
    std::vector<int>& candidates = Candidates();
    for (int cx = left; cx <= right; ++cx)
        for (int cy = top; cy <= bottom; ++cy)
            if (search.Accepts(cx, cy))
                candidates.push_back(cx + cy * m_SizeX);
    return true;
}
