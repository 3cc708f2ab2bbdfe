// The desert temple inside the desert, with its door to a desert tower, and
// the rock outcrops strewn over the desert after it.
#include <algorithm>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/cell_sum.h"
#include "generator/map_generator.h"

namespace
{
const int k_Desert = 10;
const int k_DesertTemple = 7002;
// Desert cells per scattered outcrop.
const int k_CellsPerOutcrop = 80;
}

void c_MapGenerator::FeatureDesertTemple()
{
    const c_ObjectList* temple = StructureObject(k_DesertTemple, "DesertTemple");
    if (temple)
        BuildDesertTemple(temple);
    DrawOutcrops();
}

void c_MapGenerator::BuildDesertTemple(const c_ObjectList* temple)
{
    int sx = temple->m_SizeX;
    int sy = temple->m_SizeY;
    c_CellSum blocked;
    blocked.Build(m_SizeX, m_SizeY, [this](int x, int y) {
        size_t cell = Index(x, y);
        return m_Ground[cell] != k_Desert || m_Wall[cell] != -1 || m_Deco[cell] != -1;
    });
    std::vector<s_Site> sites;
    ScanStampSites(sites, [&](int x, int y) {
        int px = x + 2;
        int py = y - 2;
        // The test skips cells off the map; the stamp and its flags may not leave it.
        return Ring(px + 2, py) >= 5 && RectInside(px - 1, py - sy - 1, px + sx, py + 2) &&
               blocked.Count(px - 4, py - sy + 1, px + sx - 1, py + 4) == 0;
    });
    s_Site site;
    if (!PickSite(sites, site))
        return;
    int px = site.x + 2;
    int py = site.y - 2;
    DrawOneWall(px, py, k_DesertTemple);
    SetRect(m_NoObject, px - 1, py - sy - 1, px + sx, py + 2);
    FlagDoorFront(m_NoMonster, px + 2, py);
    s_Entrances entrance;
    entrance.x = px + sx / 2;
    entrance.y = py;
    entrance.MapLevel = CalculateRegionLevel(entrance.x, entrance.y);
    entrance.TemplateID = g_Game->FindMapTemplateLevel(entrance.MapLevel, MapTemplateType_DesertTower, false, 290);
    SetTarget(entrance, 37, 95, 18, 89, 0);
    TakeHeartChest(entrance);
    entrance.Artifact = -1;
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}

void c_MapGenerator::DrawOutcrops()
{
    if (m_DesertX < 0)
        return;
    c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    int R = m_DesertRadius;
    int xL = m_DesertX - R < -5 ? 0 : m_DesertX - R + 6;
    int xR = std::min(m_DesertX + R - 6, m_SizeY);
    int yT = m_DesertY - R < -5 ? 0 : m_DesertY - R + 6;
    int yB = std::min(m_DesertY + R - 6, m_SizeX);
    int desert = 0;
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    for (size_t cell = 0; cell < cells; cell++)
        desert += m_Ground[cell] == k_Desert && m_Wall[cell] == -1;
    if (desert >= k_CellsPerOutcrop && xR > xL && yB > yT)
        for (int i = 0; i < desert / k_CellsPerOutcrop; i++)
        {
            int cx = xL + eng::Random::next() % (xR - xL);
            int cy = yT + eng::Random::next() % (yB - yT);
            int h = 5 + eng::Random::next() % 2;
            DrawOutcrop(cx - 2, cx + 2, cy - h / 2, cy - h / 2 + h - 1, map->m_TileWall);
        }
    FillOutcrops(xL, xR, yT, yB, map->m_TileWall);
}

// Outcrops where they fit, until none fits: each one walls in at least the
// site it was drawn for, so the filling ends.
void c_MapGenerator::FillOutcrops(int xL, int xR, int yT, int yB, int wall)
{
    std::vector<s_Site> sites;
    // One window for every size drawn: a site's rectangle never leaves the
    // window of its own size, so the larger one counts the same; an outcrop
    // changes the marks only where it draws.
    auto marked = [this](int x, int y) {
        size_t cell = Index(x, y);
        return m_Wall[cell] != -1 || m_NoObject[cell] || IsWater(m_Ground[cell]);
    };
    c_CellSum blocked;
    blocked.Build(m_SizeX, m_SizeY, xL - 2, yT - 2, xR + 2 + 4, yB + 2 + 5, marked);
    for (;;)
    {
        int a = eng::Random::next() % 3;
        int b = eng::Random::next() % 3;
        ScanSites(sites, xL, xR, yT, yB, [&](int x, int y) {
            return RectInside(x - 2, y - 2, x + a + 4, y + b + 5) &&
                   blocked.Count(x - 2, y - 2, x + a + 4, y + b + 5) == 0;
        });
        s_Site site;
        if (!PickSite(sites, site))
            return;
        int x0 = site.x + (-3 - a) / 2;
        int x1 = site.x + (a + 3) / 2;
        DrawOutcrop(x0, x1, site.y, site.y + b + 3, wall);
        blocked.Update(x0, site.y, x1, site.y + b + 3, marked);
    }
}

// Rock on the cells of the rectangle that are dry, free and away from the edges.
void c_MapGenerator::DrawOutcrop(int x0, int x1, int y0, int y1, int wall)
{
    for (int y = std::max(3, y0); y <= y1 && y < m_SizeY - 3; y++)
        for (int x = std::max(0, x0); x <= x1 && x < m_SizeX - 3; x++)
        {
            size_t cell = Index(x, y);
            if (!IsWater(m_Ground[cell]) && m_Wall[cell] == -1 && !m_NoObject[cell])
                m_Wall[cell] = wall;
        }
}
