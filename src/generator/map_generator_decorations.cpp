// The map template's Decoration rules: where an object's footprint fits, how
// many copies the rule's density asks for, and the stamping of each copy (a
// loot chest through the chest placer); and big rocks in narrow passages.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"
#include "generator/spawn_counts.h"
#include "generator/terrain_tiles.h"

namespace
{
const int k_MountainFloor = 98;
const int k_SmallChest = 4013;
const int k_BigRock = 6027;
const int k_MaxRockAttempts = 500;

struct s_Cell
{
    int x;
    int y;
};

// One cell of an object's footprint: column c, row r counted upward from the
// anchor, and its tile in each grid (-1 where the grid has nothing).
struct s_FootprintCell
{
    int c;
    int r;
    int first;
    int second;
    bool block;
};

const c_TileTemplate* TileOf(int id) { return g_Game->GetTileTemplate(id); }

// A tile without a template counts as Empty.
int GridTile(int id)
{
    const c_TileTemplate* tile = TileOf(id);
    return tile && tile->m_Type != TileType_Empty ? id : -1;
}

bool BlockTile(int id)
{
    const c_TileTemplate* tile = TileOf(id);
    return tile && tile->m_Block;
}

// Tests where one object fits. Its anchor is the left column of the bottom row. A search runs
// FreezeOccupancy, Fits for each anchor, then ThawOccupancy; a fixed cell uses
// OnMapWithNeighbours. StillFree comes after either. The class holds references to the generator
// and the definition, so both must outlive it.
class c_Footprint
{
public:
    c_Footprint(c_MapGenerator& gen, const c_ObjectList& def) : m_Gen(gen), m_Def(def)
    {
        for (int r = 0; r < def.m_SizeY; r++)
            for (int c = 0; c < def.m_SizeX; c++)
            {
                // The second grid's tiles follow the whole first grid. For an object 2 wide and 3
                // high, column 1 of row 2 uses tile 5 in the first grid and 11 in the second,
                // counted from m_Tiles.
                int first = GridTile(def.m_Tiles + c + r * def.m_SizeX);
                int second = GridTile(def.m_Tiles + c + (def.m_SizeY + r) * def.m_SizeX);
                m_Cells.push_back({c, r, first, second, first != -1 && BlockTile(first)});
            }
    }

    // Every footprint cell and its neighbours on the map (a fixed cell is not
    // searched, so it may lie anywhere).
    bool OnMapWithNeighbours(int x, int y) const
    {
        for (const s_FootprintCell& cell : m_Cells)
            if (!m_Gen.Inside(x + cell.c - 1, y - cell.r - 1) || !m_Gen.Inside(x + cell.c + 1, y - cell.r + 1))
                return false;
        return true;
    }

    // The search of anchors reads the map as it stands: its occupied cells,
    // the cells under a decoration of the second layer and the cells a
    // blocking tile may stand on are worked out once (tiles repeat, so a
    // tile's template is looked up once a run of equal tiles); the attempts
    // look again at the live map.
    void FreezeOccupancy()
    {
        size_t cells = (size_t)m_Gen.m_SizeX * (size_t)m_Gen.m_SizeY;
        m_Occupied.assign(cells, 0);
        m_UpperDecoration.assign(cells, 0);
        int lastWall = -1;
        bool lastBlock = false;
        int lastUpper = -1;
        bool lastDecoration = false;
        for (size_t i = 0; i < cells; i++)
        {
            int wall = m_Gen.m_Wall[i];
            if (wall != -1 && wall != lastWall)
            {
                lastWall = wall;
                lastBlock = BlockTile(wall);
            }
            m_Occupied[i] = (wall != -1 && lastBlock) || m_Gen.m_Deco[i] != -1;
            int upper = m_Gen.m_Layer2[i];
            if (upper != -1 && upper != lastUpper)
            {
                lastUpper = upper;
                const c_TileTemplate* tile = TileOf(upper);
                lastDecoration = tile && tile->m_Type == TileType_Decoration;
            }
            m_UpperDecoration[i] = upper != -1 && lastDecoration;
        }
        m_Supported.clear();
        // The support table is built only if some cell blocks; CellFits reads it for blocking
        // cells alone.
        for (const s_FootprintCell& cell : m_Cells)
            if (cell.block)
            {
                FreezeSupport();
                break;
            }
    }
    // Emptying m_Occupied is what switches Occupied back to the live map; StillFree relies on this
    // to see the copies stamped before it.
    void ThawOccupancy()
    {
        m_Occupied.clear();
        m_UpperDecoration.clear();
        m_Supported.clear();
    }

    // Only while the occupancy is frozen.
    bool Fits(int x, int y) const
    {
        for (const s_FootprintCell& cell : m_Cells)
            if (!CellFits(x, y, cell))
                return false;
        return true;
    }

    // The re-test of an attempt against the map as the earlier copies left it.
    bool StillFree(int x, int y) const
    {
        // Index is used unchecked because the anchor has already passed Fits or
        // OnMapWithNeighbours. Any decoration refuses the copy, even under cells where the object
        // itself has no tile.
        for (const s_FootprintCell& cell : m_Cells)
        {
            int cx = x + cell.c;
            int cy = y - cell.r;
            if (m_Gen.m_Deco[m_Gen.Index(cx, cy)] != -1)
                return false;
            if (cell.block && !Supported(cx, cy))
                return false;
        }
        return true;
    }

private:
    bool CellFits(int x, int y, const s_FootprintCell& cell) const
    {
        int cx = x + cell.c;
        int cy = y - cell.r;
        // There is no test for the lower edge: anchors stop at m_SizeY - 4 and rows go up from
        // there.
        if (cy < 1 || cx >= m_Gen.m_SizeX - 1 || cx < 0)
            return false;
        if (cell.first == -1 && cell.second == -1)
            return true;
        size_t index = m_Gen.Index(cx, cy);
        // A second layer tile is in the way if it is a decoration or if the object brings its own
        // tile for that layer.
        if (m_Gen.m_Layer2[index] != -1 && (m_UpperDecoration[index] || cell.second != -1))
            return false;
        if (cell.first == -1)
            return true;
        if (m_Gen.m_Deco[index] != -1 || m_Gen.m_NoObject[index])
            return false;
        if (cell.block && !m_Supported[index])
            return false;
        return m_Def.m_TilePossible.empty() || TileAccepted(y, cx, cy);
    }

    bool Occupied(int x, int y) const
    {
        if (!m_Gen.Inside(x, y))
            return false;
        size_t cell = m_Gen.Index(x, y);
        // An empty table means no freeze is in force, so the answer comes from the live layers.
        if (!m_Occupied.empty())
            return m_Occupied[cell] != 0;
        int wall = m_Gen.m_Wall[cell];
        return (wall != -1 && BlockTile(wall)) || m_Gen.m_Deco[cell] != -1;
    }

    // A blocking tile stands free, or leans on walls in one of the shapes that
    // leave a way round it. The small chest stands only free.
    bool Supported(int x, int y) const
    {
        return SupportedBy(Occupied(x, y - 1), Occupied(x + 1, y - 1), Occupied(x + 1, y), Occupied(x + 1, y + 1),
                           Occupied(x, y + 1), Occupied(x - 1, y + 1), Occupied(x - 1, y), Occupied(x - 1, y - 1));
    }

    bool SupportedBy(bool n, bool ne, bool e, bool se, bool s, bool sw, bool w, bool nw) const
    {
        if (!(n || ne || e || se || s || sw || w || nw))
            return true;
        if (m_Def.m_ID == k_SmallChest)
            return false;
        // A wall row below (se, s, sw) passes by the third shape, and one to the right (ne, e, se)
        // by the fourth. A wall row above (nw, n, ne) matches no shape, so the spot is refused.
        return (n && ne && e && w && nw && !(se && sw)) || (n && e && w && !se && !s && !sw) ||
               (se && s && sw && !nw && !n && !ne) || (e && !nw && !w && !sw) || (w && !e && !ne && !se) ||
               (s && !nw && !w && !sw);
    }

    // Supported for every cell from the frozen occupancy, a row at a time
    // between the rows above and below (off the map is free).
    void FreezeSupport()
    {
        const int W = m_Gen.m_SizeX;
        const int H = m_Gen.m_SizeY;
        // The spare row or column on each side stays 0, so the loops read beyond the map's edge
        // without a bounds test and find it free.
        std::vector<uint8_t> padded((size_t)(W + 2) * (H + 2), 0);
        for (int y = 0; y < H; y++)
            std::copy(&m_Occupied[m_Gen.Index(0, y)], &m_Occupied[m_Gen.Index(0, y)] + W,
                      &padded[(size_t)(y + 1) * (W + 2) + 1]);
        // The answer for each of the 256 neighbourhoods, n the lowest bit.
        uint8_t answer[256];
        // SupportedBy itself fills the table, so Fits and StillFree follow the same shapes. The
        // bit order here and in the index below must match: a wall row below sets bits 3, 4 and 5,
        // which is 56, and answer[56] is 1 unless the object is the small chest.
        for (int m = 0; m < 256; m++)
            answer[m] = SupportedBy(m & 1, m & 2, m & 4, m & 8, m & 16, m & 32, m & 64, m & 128);
        m_Supported.assign((size_t)W * H, 0);
        for (int y = 0; y < H; y++)
        {
            // Padded row y is map row y - 1, and the + 1 puts the map's column 0 at index 0, so
            // reading x - 1 there lands on the border.
            const uint8_t* above = &padded[(size_t)y * (W + 2) + 1];
            const uint8_t* row = above + (W + 2);
            const uint8_t* below = row + (W + 2);
            uint8_t* out = &m_Supported[m_Gen.Index(0, y)];
            for (int x = 0; x < W; x++)
                out[x] = answer[above[x] | above[x + 1] << 1 | row[x + 1] << 2 | below[x + 1] << 3 | below[x] << 4 |
                                below[x - 1] << 5 | row[x - 1] << 6 | above[x - 1] << 7];
        }
    }

    int WallAt(int x, int y) const { return m_Gen.Inside(x, y) ? m_Gen.m_Wall[m_Gen.Index(x, y)] : -1; }

    // On the anchor row, the wall of height level under the three columns.
    bool WallRowsHold(int cx, int y, int tile, int level) const
    {
        // With level 1 and an anchor row of 10, rows 10 and 11 must hold the tile and row 12 no
        // wall, in the cell's own column and one on each side.
        for (int col = cx - 1; col <= cx + 1; col++)
        {
            for (int row = 0; row <= level; row++)
                if (WallAt(col, y + row) != tile)
                    return false;
            if (WallAt(col, y + level + 1) != -1)
                return false;
        }
        return true;
    }

    // An entry asks for a ground (level -1) or for a wall of a given height (0 to 2). The wall is
    // tested for cells of the anchor row alone; for a wall entry, cells higher up go on to the
    // last tests.
    bool EntryAccepts(int y, int cx, int cy, const TileList& entry) const
    {
        int tile = entry.m_ID;
        int level = entry.m_WallLevel;
        if (cy == y && level >= 0 && level <= 2 && !WallRowsHold(cx, y, tile, level))
            return false;
        size_t index = m_Gen.Index(cx, cy);
        int ground = m_Gen.m_Ground[index];
        if (ground != tile && level == -1)
            return false;
        // A cell with a wall on it does not count as its ground, except on mountain floor.
        if (m_Gen.m_Wall[index] != -1 && level == -1 && ground != k_MountainFloor)
            return false;
        // Stands before the sea test, so that an object of the beach may lie beside the sea.
        if (g_Game->m_BeachTileID != -1 && tile == g_Game->m_BeachTileID)
            return true;
        if (cy == m_Gen.m_SizeY - 1)
            return false;
        return !BesideSea(cx, cy);
    }

    bool BesideSea(int x, int y) const
    {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
            {
                if ((!dx && !dy) || !m_Gen.Inside(x + dx, y + dy))
                    continue;
                int ground = m_Gen.m_Ground[m_Gen.Index(x + dx, y + dy)];
                // Kinds 1 to 3 are compared; kind 0, which the cemeteries treat as inland water,
                // does not count. The -1 test keeps missing ground from matching an unset id.
                for (int kind = 1; kind < 4; kind++)
                    if (ground != -1 && ground == g_Game->m_WaterTileID[kind])
                        return true;
            }
        return false;
    }

    bool TileAccepted(int y, int cx, int cy) const
    {
        // One entry is enough, and the cells of one footprint may be accepted by different
        // entries.
        for (const TileList& entry : m_Def.m_TilePossible)
            if (EntryAccepts(y, cx, cy, entry))
                return true;
        return false;
    }

    c_MapGenerator& m_Gen;
    const c_ObjectList& m_Def;
    std::vector<s_FootprintCell> m_Cells;
    std::vector<uint8_t> m_Occupied;
    std::vector<uint8_t> m_UpperDecoration;
    std::vector<uint8_t> m_Supported;
};

bool IsLootChest(int object) { return object == 4013 || object == 4015 || object == 4017; }

// Loot chests go through SpawnOneChest to get contents as well as a tile. The level is kept within
// 1 to 8, so 0 becomes 1 and 11 becomes 8.
void Stamp(c_MapGenerator& gen, int object, s_Cell anchor)
{
    if (IsLootChest(object))
    {
        int level = gen.CalculateRegionLevel(anchor.x, anchor.y);
        gen.SpawnOneChest(anchor.x, anchor.y, object, level < 1 ? 1 : level > 8 ? 8 : level, false);
        return;
    }
    gen.DrawOneDeco(anchor.x, anchor.y, object, false);
}
}

void c_MapGenerator::GenerateOneDecoration(int rule)
{
    c_MapTemplate* templ = g_Game && HasLayers() ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    if (!templ || rule < 0 || rule >= (int)templ->m_DecorationsPossibility.size())
        return;
    const MapTemplateSpawn& spawn = templ->m_DecorationsPossibility[rule];
    const c_ObjectList* def = FindObjectDefinition(spawn.m_ID);
    if (!def || def->m_Tiles == -1 || def->m_SizeX < 1 || def->m_SizeY < 1)
    {
        ReportOnce("GeneratorDecorationRuleWithoutObject", spawn.m_ID);
        return;
    }
    c_Footprint footprint(*this, *def);
    std::vector<s_Cell> candidates;
    int count = 1;
    // A position of -1 asks for a search. A fixed position takes just the map test here and
    // StillFree later; its ground and flags are not looked at.
    if (spawn.m_PosX != -1)
    {
        if (!footprint.OnMapWithNeighbours(spawn.m_PosX, spawn.m_PosY))
        {
            ReportOnce("GeneratorDecorationRuleOffTheMap", spawn.m_ID);
            return;
        }
        candidates.push_back({spawn.m_PosX, spawn.m_PosY});
    }
    else
    {
        if (!UsableSpawnFactor(*this, "GeneratorDecorationRuleSpawnFactor", spawn.m_ID, spawn.m_SpawnFactor))
            return;
        // The anchors are tested along the rows, where the layers lie in
        // memory, and listed column by column.
        footprint.FreezeOccupancy();
        std::vector<uint8_t> fits((size_t)m_SizeX * (size_t)m_SizeY, 0);
        for (int y = 5; y < m_SizeY - 3; y++)
            for (int x = 3; x < m_SizeX - 3; x++)
                fits[Index(x, y)] = footprint.Fits(x, y);
        footprint.ThawOccupancy();
        // A draw picks by place in this list, so its order decides which anchor a given draw
        // yields.
        for (int x = 3; x < m_SizeX - 3; x++)
            for (int y = 5; y < m_SizeY - 3; y++)
                if (fits[Index(x, y)])
                    candidates.push_back({x, y});
        // A larger factor gives a smaller area: 1 gives 2000 and 10 gives about 100.
        double area = 2000.0 / pow((double)spawn.m_SpawnFactor, 1.3);
        count = DrawCopies(HundredthsOfCopies(*this, (int)candidates.size(), (float)area));
    }
    if (candidates.empty())
        return;
    // An anchor that is no longer free is not replaced by another, so a crowded rule stamps fewer
    // copies than count.
    for (int attempt = 0; attempt < count; attempt++)
    {
        s_Cell anchor = candidates[Draw() % candidates.size()];
        if (footprint.StillFree(anchor.x, anchor.y))
            Stamp(*this, spawn.m_ID, anchor);
    }
}

namespace
{
bool RockPassage(const c_MapGenerator& gen, int ground, int x, int y)
{
    auto at = [&gen](const int32_t* layer, int cx, int cy) { return layer[gen.Index(cx, cy)]; };
    // The rock's cell and the one above it must be free, and the second layer must be empty in the
    // columns beside them too.
    for (int dy = 0; dy <= 1; dy++)
    {
        if (gen.m_NoObject[gen.Index(x, y - dy)] || at(gen.m_Deco, x, y - dy) != -1)
            return false;
        for (int dx = -1; dx <= 1; dx++)
            if (at(gen.m_Layer2, x + dx, y - dy) != -1)
                return false;
    }
    if (at(gen.m_Ground, x, y) != ground || at(gen.m_Wall, x, y) != -1 || at(gen.m_Wall, x, y + 1) != -1)
        return false;
    // The passage is one cell wide, with walls on both sides for six rows, y - 1 to y + 4.
    // SpawnBigRocks ends y at m_SizeY - 6, so y + 4 stays on the map.
    for (int row = y - 1; row <= y + 4; row++)
        if (at(gen.m_Wall, x - 1, row) == -1 || at(gen.m_Wall, x + 1, row) == -1)
            return false;
    return std::abs(x - gen.m_EntryX) >= 6 || std::abs(y - gen.m_EntryY) >= 6;
}

// A second look at the live map, as rocks stamped since the candidates were listed may have filled
// these cells.
bool RockCellsFree(const c_MapGenerator& gen, s_Cell cell)
{
    for (int dy = 0; dy <= 1; dy++)
    {
        size_t index = gen.Index(cell.x, cell.y - dy);
        if (gen.m_Deco[index] != -1 || gen.m_Layer2[index] != -1)
            return false;
    }
    return true;
}
}

void c_MapGenerator::SpawnBigRocks()
{
    c_MapTemplate* templ = g_Game && HasLayers() ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    const c_ObjectList* rock = templ ? FindObjectDefinition(k_BigRock) : nullptr;
    if (!rock)
    {
        ReportOnce("GeneratorDecorationRuleWithoutObject", k_BigRock);
        return;
    }
    std::vector<s_Cell> candidates;
    for (int x = 3; x < m_SizeX - 3; x++)
        for (int y = 3; y < m_SizeY - 5; y++)
            if (RockPassage(*this, templ->m_TileGround, x, y))
                candidates.push_back({x, y});
    int rocks = 1 + Draw() % 6;
    for (int i = 0; i < rocks; i++)
    {
        if (i >= (int)candidates.size())
            continue;
        bool placed = false;
        for (int attempt = 0; attempt < k_MaxRockAttempts && !placed; attempt++)
        {
            s_Cell cell = candidates[Draw() % candidates.size()];
            if (!RockCellsFree(*this, cell))
                continue;
            // The stamp starts one column left of the passage cell, the first of the three columns
            // RockPassage tests.
            StampDeco(cell.x - 1, cell.y, *rock, true, true);
            placed = true;
        }
        if (!placed)
        {
            SendProtectionCounter("GenerateBigRock");
            return;
        }
    }
}

// This step and the three below run the same code and differ only in the number they pass on.
void c_MapGenerator::GenerateDecorations() { ApplyDecorationQuarter(13); }

void c_MapGenerator::GenerateDecorations2() { ApplyDecorationQuarter(14); }

void c_MapGenerator::GenerateDecorations3() { ApplyDecorationQuarter(15); }

void c_MapGenerator::GenerateDecorations4() { ApplyDecorationQuarter(16); }
