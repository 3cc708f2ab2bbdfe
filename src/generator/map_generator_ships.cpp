// Ships anchored in the dark sea of the outer rings, each with a way into its
// hold. A Mountain world has no sea: a bay is carved into the middle of its
// right edge and the one ship moored there.
#include <cstdlib>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/cell_sum.h"
#include "generator/map_generator.h"
#include "records/game_data.h"

namespace
{
const int k_Ship = 7007;
const int k_ShipWall = 104000403;

// Columns counted from the right edge (first, last) and the half heights of
// their rows around the middle row.
struct s_BayBand
{
    int first;
    int last;
    int water;  // -1: no water rows
    int cleared;
};

const s_BayBand k_Bay[] = {{3, 1, 8, 9}, {5, 4, 7, 8}, {7, 6, 6, 7}, {8, 8, 5, 6},
                           {9, 9, 4, 5}, {10, 10, 3, 4}, {11, 11, 2, 3}, {12, 12, -1, 4}};
const s_BayBand k_BayShore[] = {{3, 1, 0, 10}, {5, 4, 0, 9}, {7, 6, 0, 8}, {8, 8, 0, 7}, {10, 10, 0, 3}, {11, 11, 0, 1}};
}

void c_MapGenerator::FeatureShip()
{
    const c_ObjectList* ship = StructureObject(k_Ship, "Ship");
    if (!ship)
        return;
    int type = g_GameData->GetWorldType();
    if (type == 0)
        CarveBay();
    int ships = 1;
    if (type != 0)
    {
        int r = eng::Random::next() % 100;
        int size = g_GameData->GetWorldSize();
        if (size == 2 || (size == 1 && r < 50))
            ships = 2;
    }
    s_Site first;
    // Built once; a ship changes the marks only inside its rectangle.
    c_CellSum blocked;
    auto marked = [this](int x, int y) { return ShipBlocked(x, y); };
    if (type != 0)
        blocked.Build(m_SizeX, m_SizeY, marked);
    for (int i = 0; i < ships; i++)
    {
        s_Site site;
        if (!ShipSite(ship, i, first, blocked, site))
        {
            SendProtectionCounter("Ship");
            return;
        }
        BuildShip(ship, i, site.x, site.y);
        if (type != 0)
            blocked.Update(site.x - 2, site.y - ship->m_SizeY, site.x + ship->m_SizeX, site.y, marked);
        first = site;
    }
}

void c_MapGenerator::CarveBay()
{
    int middle = m_SizeY / 2;
    int water = g_Game->m_WaterTileID[2];
    for (const s_BayBand& band : k_Bay)
        for (int x = m_SizeX - band.first; x <= m_SizeX - band.last; x++)
        {
            if (band.water >= 0)
                for (int y = middle - band.water; y <= middle + band.water; y++)
                    if (Inside(x, y))
                    {
                        m_Ground[Index(x, y)] = water;
                        m_Wall[Index(x, y)] = -1;
                        m_Reserved[Index(x, y)] = 1;
                    }
            for (int y = middle - band.cleared; y <= middle + band.cleared; y++)
                if (Inside(x, y))
                {
                    m_Wall[Index(x, y)] = -1;
                    m_Reserved[Index(x, y)] = 1;
                }
        }
}

// Cells a ship may not cover: all but open deep or edge sea without a wall, a
// reservation or a blocking decoration.
bool c_MapGenerator::ShipBlocked(int x, int y) const
{
    size_t cell = Index(x, y);
    int ground = m_Ground[cell];
    bool sea = ground != -1 && (ground == g_Game->m_WaterTileID[2] || ground == g_Game->m_WaterTileID[3]);
    return !sea || m_Wall[cell] != -1 || m_Reserved[cell] || HasBlockingDeco(cell);
}

bool c_MapGenerator::ShipSite(const c_ObjectList* ship, int index, const s_Site& first, const c_CellSum& blocked,
                              s_Site& site)
{
    int sx = ship->m_SizeX;
    int sy = ship->m_SizeY;
    if (g_GameData->GetWorldType() == 0)
    {
        // The bay's mooring, untested but for the map's edges.
        site = {m_SizeX - 8, m_SizeY / 2 + 5};
        if (!RectInside(site.x - 2, site.y - sy, site.x + sx, site.y))
            return false;
        for (const s_BayBand& band : k_BayShore)
            SetRect(m_Reserved, m_SizeX - band.first, m_SizeY / 2 - band.cleared, m_SizeX - band.last,
                    m_SizeY / 2 + band.cleared);
        return true;
    }
    std::vector<s_Site> sites;
    ScanSites(sites, 4, m_SizeX - 3, 12, m_SizeY - 7, [&](int x, int y) {
        int level = Ring(x + sx / 2, y - sy / 2);
        if (level != (index == 0 ? 7 : 6))
            return false;
        if (index > 0 && abs(x + 2 * (sx / 2) - first.x) < 20 && abs(y - 2 * (sy / 2) - first.y) < 40)
            return false;
        if (x - 2 < 4 || x + sx > m_SizeX - 5 || y - sy < 4 || y + 1 >= m_SizeY - 4)
            return false;
        return blocked.Count(x - 2, y - sy, x + sx, y + 1) == 0;
    });
    return PickSite(sites, site);
}

void c_MapGenerator::BuildShip(const c_ObjectList* ship, int index, int X, int Y)
{
    int sx = ship->m_SizeX;
    int sy = ship->m_SizeY;
    int level = index == 0 ? 7 : CalculateRegionLevel(X + sx / 2, Y - sy / 2);
    DrawOneWall(X, Y, k_Ship);
    SetRect(m_NoObject, X - 2, Y - sy, X + sx, Y);
    SetRect(m_Reserved, X - 2, Y - sy, X + sx, Y);
    FlagCells({{X - 2, Y - 5}, {X - 1, Y - 6}, {X - 1, Y - 5}, {X - 1, Y - 4}, {X, Y - 6}, {X, Y - 5}, {X, Y - 4}},
              m_NoObject, m_NoMonster);
    s_Entrances entrance;
    entrance.x = X;
    entrance.y = Y - 5;
    entrance.TemplateID = g_Game->FindMapTemplateLevel(level, MapTemplateType_Predefined, false, k_ShipWall);
    entrance.MapLevel = level;
    SetTarget(entrance, ship->m_ZoneSizeX, ship->m_ZoneSizeY, 7, 19, 1);
    // The first ship carries the ship artifact; the second one none, but it
    // may hold a heart chest.
    entrance.Artifact = index == 0 ? 8003 : 0;
    if (index > 0)
        TakeHeartChest(entrance);
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}
