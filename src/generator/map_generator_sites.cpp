// What the structures share: the records' zone names and lever ids, the
// reports of a feature that found no place, the ground a building may stand
// on, flags over rectangles and the scans that list the passing stamp
// positions of a window.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/ground_kinds.h"
#include "generator/map_generator.h"
#include "generator/site_grid.h"
#include "records/game_data.h"

namespace
{
// Redraws of one value (a site, a cell, a column) that the structures repeat
// until it suits; real maps need a handful.
const int k_MaxRedraws = 500;
}

// Takes the zone counter's value for the name and stores the value plus one, so a counter at 12
// gives "Zone12" and leaves 13 for the next entrance. A name longer than the field is cut by
// snprintf.
void c_MapGenerator::NameZone(s_Entrances& entrance)
{
    int zone = g_GameData->GetNextZoneIDName();
    snprintf(entrance.name, sizeof(entrance.name), "Zone%i", zone);
    g_GameData->SetNextZoneIDName(zone + 1);
}

int c_MapGenerator::TakeLeverID()
{
    int id = g_GameData->GetNextLeverID();
    g_GameData->SetNextLeverID(id + 1);
    return id;
}

// Null comes back with the report already sent, so a caller such as FeatureShip simply returns.
// Both sizes being positive is what callers rely on when they build rectangles from them.
const c_ObjectList* c_MapGenerator::StructureObject(int id, const char* feature)
{
    const c_ObjectList* def = KnownObject(id);
    if (def && def->m_Tiles >= 0 && def->m_SizeX > 0 && def->m_SizeY > 0)
        return def;
    SendProtectionCounter(feature);
    return nullptr;
}

bool c_MapGenerator::IsBuildingGround(int ground) const
{
    return s_GroundKinds(g_Game->m_WaterTileID).IsBuilding(ground);
}

// A decoration without a template does not block here, whereas Walkable counts it as blocking.
bool c_MapGenerator::DecoBlocks(int deco) const
{
    c_TileTemplate* tile = g_Game->GetTileTemplate(deco);
    return tile && tile->m_Block;
}

// Two opposite corners on the map are enough, since the map is itself a rectangle.
bool c_MapGenerator::RectInside(int x0, int y0, int x1, int y1) const { return Inside(x0, y0) && Inside(x1, y1); }

void c_MapGenerator::SetRect(uint8_t* layer, int x0, int y0, int x1, int y1, uint8_t value)
{
    // Both corners are included and the part off the map is skipped: x0 = -2 and x1 = 1 write
    // columns 0 and 1.
    for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < m_SizeY; y++)
        for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < m_SizeX; x++)
            layer[Index(x, y)] = value;
}

void c_MapGenerator::MarkRect(int x0, int y0, int x1, int y1)
{
    SetRect(m_Reserved, x0, y0, x1, y1);
    SetRect(m_NoMonster, x0, y0, x1, y1);
    SetRect(m_NoObject, x0, y0, x1, y1);
}

void c_MapGenerator::OceanToGround(int x0, int y0, int x1, int y1, int ground)
{
    for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < m_SizeY; y++)
        for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < m_SizeX; x++)
            if (IsOcean(m_Ground[Index(x, y)]))
                m_Ground[Index(x, y)] = ground;
}

// The cells form a plus centred one row below the door, with the door itself as its top.
void c_MapGenerator::FlagDoorFront(uint8_t* layer, int x, int y)
{
    const s_Site cells[5] = {{x, y}, {x, y + 1}, {x, y + 2}, {x - 1, y + 1}, {x + 1, y + 1}};
    for (const s_Site& cell : cells)
        SetFlag(layer, cell.x, cell.y);
}

void c_MapGenerator::FlagCells(std::initializer_list<s_Site> cells, uint8_t* layer, uint8_t* second)
{
    for (const s_Site& cell : cells)
    {
        SetFlag(layer, cell.x, cell.y);
        if (second)
            SetFlag(second, cell.x, cell.y);
    }
}

void c_MapGenerator::SetTarget(s_Entrances& entrance, int sizeX, int sizeY, int leadX, int leadY, int lit)
{
    entrance.SizeX = sizeX;
    entrance.SizeY = sizeY;
    entrance.leadToX = leadX;
    entrance.leadToY = leadY;
    entrance.Lit = lit;
}

void c_MapGenerator::TakeHeartChest(s_Entrances& entrance)
{
    // With the budget spent the entrance stays as it was, and the caller is not told.
    if (m_HeartChestBudget < 1)
        return;
    entrance.MustSpawnHeartChest = 1;
    m_HeartChestBudget--;
}

int c_MapGenerator::CountForWorldSize(const int (&counts)[3][2], int otherwise)
{
    int size = g_GameData->GetWorldSize();
    if (size < 0 || size > 2)
        return otherwise;
    // A row holds the lowest count and the number of possible values: {2, 3} gives 2, 3 or 4. A
    // spread of 1 still uses up a random draw, a spread of 0 does not.
    int spread = counts[size][1];
    return counts[size][0] + (spread > 0 ? eng::Random::next() % spread : 0);
}

// A counting sort of m_ScanRows by column; sites sharing a column keep their order. Each x must
// lie within x0 to x1, because it indexes the counters unchecked.
void c_MapGenerator::ByColumn(int x0, int x1, std::vector<s_Site>& sites) const
{
    sites.resize(m_ScanRows.size());
    if (m_ScanRows.empty() || x1 < x0)
        return;
    // Counts go one slot late, so that the running sum leaves each column's start in its own slot.
    // With x0 = 4, x1 = 6 and sites at x 5, 4, 5 the counts 0, 1, 2, 0 become 0, 1, 3, 3: column 4
    // starts at 0, column 5 at 1.
    m_ScanColumns.assign((size_t)(x1 - x0 + 2), 0);
    for (const s_Site& site : m_ScanRows)
        m_ScanColumns[(size_t)(site.x - x0 + 1)]++;
    for (size_t i = 1; i < m_ScanColumns.size(); i++)
        m_ScanColumns[i] += m_ScanColumns[i - 1];
    for (const s_Site& site : m_ScanRows)
        sites[(size_t)m_ScanColumns[(size_t)(site.x - x0)]++] = site;
}

void c_MapGenerator::ResetStampSites(c_SiteGrid& grid) const
{
    grid.Reset(k_StampLeft, m_SizeX - k_StampRightMargin, k_StampTop, m_SizeY - k_StampBottomMargin);
}

bool c_MapGenerator::PickSite(const std::vector<s_Site>& sites, s_Site& site) const
{
    // An empty list uses no random draw and leaves the site untouched.
    if (sites.empty())
        return false;
    site = sites[(size_t)(eng::Random::next() % (int)sites.size())];
    return true;
}

// Makes the table for a map of a new size; cells off the map are computed.
int c_MapGenerator::RingOutsideTable(int x, int y, bool unclamped) const
{
    if (!Inside(x, y))
        return unclamped ? CalculateRegionLevelUnclamped(x, y) : CalculateRegionLevel(x, y);
    m_RingsWidth = m_SizeX;
    m_RingsHeight = m_SizeY;
    m_Rings.resize((size_t)m_SizeX * (size_t)m_SizeY);
    // The level depends on the distance to the centre alone: one value per
    // pair of distances across and down, in either order.
    int centre = m_SizeX / 2;
    // Rows too are measured from half the width, so a tall map needs the longer reach: 100 by 200
    // gives a centre of 50 and a reach of 151.
    int reach = std::max(centre, std::max(m_SizeX - centre, m_SizeY - centre)) + 1;
    std::vector<int> levels((size_t)reach * (size_t)reach, -1);
    for (int cy = 0; cy < m_SizeY; cy++)
        for (int cx = 0; cx < m_SizeX; cx++)
        {
            int dx = std::abs(cx - centre);
            int dy = std::abs(cy - centre);
            // The smaller distance picks the row, so (3, 7) and (7, 3) share a slot. Being a
            // reference, it keeps the level computed below for later cells.
            int& level = levels[(size_t)std::min(dx, dy) * (size_t)reach + (size_t)std::max(dx, dy)];
            if (level < 0)
                level = CalculateRegionLevelUnclamped(cx, cy);
            // Levels are stored unclamped in one byte, so they must fit 0 to 255.
            m_Rings[Index(cx, cy)] = (uint8_t)level;
        }
    return Ring(x, y, unclamped);
}

bool c_MapGenerator::RedrawAllowed(int& draws, const char* loop)
{
    // The caller keeps the count across its loop: starting from 0, 500 draws pass and the next one
    // is reported and refused.
    if (++draws <= k_MaxRedraws)
        return true;
    BoundHit(loop);
    return false;
}
