// The structures whose interiors hold the artifacts, one each per world: a
// desert temple on the fifth ring, a tower on the third or fourth, a fishing
// site on the second with a lever that rebuilds part of it, and a walled
// temple square on the fourth with four small temples and a central shrine.
#include <cstdio>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/cell_sum.h"
#include "generator/ground_kinds.h"
#include "generator/map_generator.h"

namespace
{
// These are object ids: StructureObject looks them up, then the temples and the fishing site are
// drawn with DrawOneWall, the lever and the shrine with DrawOneDeco.
const int k_DesertTemple = 7002;
const int k_Tower = 7003;
const int k_SmallTemple = 7004;
const int k_FishingSite = 7006;
const int k_Lever = 6033;
const int k_Shrine = 6096;
// The next two are whole tile values that the fishing lever places as they are, unlike its other
// tiles, which are offsets from the site's first tile.
const int k_OpenStairs = 110000000;
const int k_Rubble = 110000066;

// Fills only the template, level and artifact. The caller still has to set the position, the
// target and the name before it stores the entrance.
void DesertTowerRecord(s_Entrances& entrance, int level, int wall, int artifact)
{
    entrance.TemplateID = g_Game->FindMapTemplateLevel(level, MapTemplateType_DesertTower, false, wall);
    entrance.MapLevel = level;
    entrance.Artifact = artifact;
}
}

// Cells a building may not cover: unbuildable ground, walls, reserved cells
// and decorations that block.
// The cheap tests of the layers go before the ground's and the tile lookup.
bool c_MapGenerator::BuildingBlocked(const s_GroundKinds& grounds, int x, int y) const
{
    size_t cell = Index(x, y);
    return m_Wall[cell] != -1 || m_Reserved[cell] || !grounds.IsBuilding(m_Ground[cell]) || HasBlockingDeco(cell);
}

void c_MapGenerator::BuildBuildingBlocks(c_CellSum& blocked) const
{
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    // The counts reflect the layers at the time of this call, so anything stamped later stays
    // unseen until UpdateBuildingBlocks covers its rectangle.
    blocked.Build(m_SizeX, m_SizeY, [&](int x, int y) { return BuildingBlocked(grounds, x, y); });
}

void c_MapGenerator::UpdateBuildingBlocks(c_CellSum& blocked, int x0, int y0, int x1, int y1) const
{
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    blocked.Update(x0, y0, x1, y1, [&](int x, int y) { return BuildingBlocked(grounds, x, y); });
}

void c_MapGenerator::FeatureArtifactDesertTemple()
{
    const c_ObjectList* temple = StructureObject(k_DesertTemple, "GenerateArtifaactDesert");
    if (!temple)
        return;
    int sx = temple->m_SizeX;
    int sy = temple->m_SizeY;
    c_CellSum blocked;
    BuildBuildingBlocks(blocked);
    std::vector<s_Site> sites;
    // The scanned cell is not the temple's anchor: the anchor lies two right and two up, so cell
    // (100, 100) stands for px 102, py 98. The same shift is applied to the picked site below, and
    // the two must stay equal or the temple lands where nothing was tested.
    ScanStampSites(sites, [&](int x, int y) {
        int px = x + 2;
        int py = y - 2;
        // The test skips cells off the map; the stamp and its flags may not leave it.
        return Ring(px, py + 2) == 5 && RectInside(px - 1, py - sy - 1, px + sx, py + 2) &&
               blocked.Count(px - 4, py - sy + 1, px + sx - 1, py + 4) == 0;
    });
    s_Site site;
    if (!PickSite(sites, site))
    {
        SendFeatureStat("bigbug", "GenerateArtifaactDesert");
        return;
    }
    int px = site.x + 2;
    int py = site.y - 2;
    DrawOneWall(px, py, k_DesertTemple);
    SetRect(m_NoObject, px - 1, py - sy - 1, px + sx, py + 2);
    // Reserved cells count as blocked in BuildingBlocked, so a later building that uses that test
    // keeps off the temple and its margin.
    SetRect(m_Reserved, px - 1, py - sy - 1, px + sx, py + 2);
    OceanToGround(px - 1, py - sy - 1, px + sx, py + 2, 0);
    // It needs no desert: its footprint becomes one.
    for (int y = py - sy + 1; y <= py; y++)
        for (int x = px; x < px + sx; x++)
        {
            // The anchor is the bottom left cell and rows run upward: py 98 with a height of 4
            // covers rows 95 to 98.
            m_Ground[Index(x, y)] = 10;
            m_NoMonster[Index(x, y)] = 1;
        }
    FlagDoorFront(m_NoMonster, px + 2, py);
    s_Entrances entrance;
    entrance.x = px + sx / 2;
    entrance.y = py;
    DesertTowerRecord(entrance, 5, 490, 8001);
    // The third number is half the first, rounded down, and the fourth is six less than the
    // second. BuildArtifactTemples keeps the same relation for its random sizes.
    SetTarget(entrance, 37, 95, 18, 89, 0);
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}

// If no site passes, the world simply gets no tower from here and no stat is sent.
void c_MapGenerator::FeatureArtifactTower()
{
    const c_ObjectList* tower = StructureObject(k_Tower, "ArtifactTower");
    if (!tower)
        return;
    int sx = tower->m_SizeX;
    c_CellSum blocked;
    BuildTowerBlocks(blocked);
    std::vector<s_Site> sites;
    ScanStampSites(sites, [&](int x, int y) {
        // The ring is taken at the tower's middle column, while x stays the left edge for the site
        // test and for BuildTower.
        int ring = Ring(x + sx / 2, y);
        return (ring == 3 || ring == 4) && TowerSiteFree(tower, x, y, blocked);
    });
    s_Site site;
    if (PickSite(sites, site))
        BuildTower(tower, site.x, site.y, 8002);
}

// Both objects are looked up before anything is drawn, so the site is never built without its
// lever.
void c_MapGenerator::FeatureArtifactFishing()
{
    const c_ObjectList* site = StructureObject(k_FishingSite, "GenerateArtifactFishing");
    const c_ObjectList* lever = StructureObject(k_Lever, "GenerateArtifactFishing");
    if (!site || !lever)
        return;
    int sx = site->m_SizeX;
    int sy = site->m_SizeY;
    int cx = m_SizeX / 2;
    int cy = m_SizeY / 2;
    c_CellSum blocked;
    BuildBuildingBlocks(blocked);
    std::vector<s_Site> sites;
    // The excluded box applies to the anchor cell alone. On a 1000 by 1000 map it rejects x 493 to
    // 504 with y 500 to 515.
    ScanStampSites(sites, [&](int x, int y) {
        // Never in the box south of the start.
        if (x >= cx - 7 && x <= cx + 4 && y >= cy && y <= cy + 15)
            return false;
        return Ring(x + 1, y - 1) == 2 && RectInside(x - 1, y - sy - 1, x + sx + 1, y + 2) &&
               blocked.Count(x - 2, y - sy - 1, x + sx + 2, y + 2) == 0;
    });
    s_Site at;
    if (!PickSite(sites, at))
    {
        SendFeatureStat("bigbug", "GenerateArtifactFishing");
        return;
    }
    int X = at.x;
    int Y = at.y;
    DrawOneWall(X, Y, k_FishingSite);
    SetRect(m_NoObject, X - 1, Y - sy - 1, X + sx + 1, Y + 2);
    SetRect(m_Reserved, X - 1, Y - sy - 1, X + sx + 1, Y + 2);
    OceanToGround(X - 1, Y - sy - 1, X + sx + 1, Y + 2, 0);
    FlagDoorFront(m_NoMonster, X + 1, Y - 1);
    s_Entrances entrance;
    entrance.x = X + sx / 2;
    // The door is one row above the anchor, in the row where the lever also stands.
    entrance.y = Y - 1;
    DesertTowerRecord(entrance, 2, 493, 8008);
    SetTarget(entrance, 37, 95, 18, 89, 0);
    NameZone(entrance);
    m_Entrances.push_back(entrance);
    AddFishingLever(site->m_Tiles, lever->m_Tiles, X, Y);
}

// The lever rebuilds the site: switched on, the pier moves one column left
// and the way down opens.
void c_MapGenerator::AddFishingLever(int T, int leverTiles, int X, int Y)
{
    DrawOneDeco(X + 2, Y - 1, k_Lever, false);
    s_GenerateLever lever;
    lever.PosX = X + 2;
    lever.PosY = Y - 1;
    lever.ObjectRequired = -1;
    lever.Repeat = 0;
    lever.VisualEffect = 0;
    // The size bound cuts a longer name short and keeps the terminator.
    snprintf(lever.Sound, sizeof(lever.Sound), "%s", "sound_push_button");
    lever.TileOn = leverTiles + 2;
    lever.TileOff = leverTiles;
    lever.HasEntrance = 0;
    lever.TilesOff = {{T + 4, X + 1, Y - 1}, {T + 7, X + 1, Y - 2}, {T + 20, X + 2, Y - 2},
                      {T + 21, X, Y - 3},    {T + 22, X + 1, Y - 3}, {T + 23, X + 2, Y - 3}};
    // The pier tiles T + 20 to T + 23 reappear one column left, for example T + 20 goes from X + 2
    // to X + 1, and rubble fills the column they leave. The shift reaches X - 1, which lies in the
    // margin the site reserved.
    lever.TilesOn = {{T + 24, X, Y - 1},         {T + 25, X, Y - 2},     {T + 20, X + 1, Y - 2},
                     {T + 21, X - 1, Y - 3},     {T + 22, X, Y - 3},     {T + 23, X + 1, Y - 3},
                     {k_OpenStairs, X + 1, Y - 1}, {T + 26, X + 1, Y - 2}, {k_Rubble, X + 2, Y - 2},
                     {k_Rubble, X + 2, Y - 3}};
    // The ID is taken only once a site has been found, so a failed search uses none.
    lever.ID = TakeLeverID();
    m_Levers.push_back(lever);
}

void c_MapGenerator::FeatureArtifactTemples()
{
    if (!StructureObject(k_SmallTemple, "ArtifactTemple") || !StructureObject(k_Shrine, "ArtifactTemple"))
        return;
    c_CellSum blocked;
    // An id of -1 means there is no such tile, and the test below then skips the ground
    // comparison.
    int inland = g_Game->m_WaterTileID[0];
    blocked.Build(m_SizeX, m_SizeY, [&](int x, int y) {
        size_t cell = Index(x, y);
        return m_Reserved[cell] || (inland != -1 && m_Ground[cell] == inland);
    });
    std::vector<s_Site> sites;
    // The tested square reaches nine cells from the centre but building reaches only eight, which
    // leaves a spare ring around the walls.
    ScanStampSites(sites, [&](int x, int y) {
        return Ring(x, y) == 4 && RectInside(x - 9, y - 9, x + 9, y + 9) &&
               blocked.Count(x - 9, y - 9, x + 9, y + 9) == 0;
    });
    s_Site centre;
    if (!PickSite(sites, centre))
    {
        SendProtectionCounter("ArtifactTemple");
        return;
    }
    BuildArtifactTemples(centre.x, centre.y);
}

void c_MapGenerator::BuildArtifactTemples(int cx, int cy)
{
    MarkRect(cx - 8, cy - 8, cx + 8, cy + 8);
    // Water becomes ground 0 over the whole square, then the floor overwrites all but the
    // outermost ring. With the centre at 200, the ring lies at 192 and 208 and the floor spans 193
    // to 207.
    for (int y = cy - 8; y <= cy + 8; y++)
        for (int x = cx - 8; x <= cx + 8; x++)
            if (IsWater(m_Ground[Index(x, y)]))
                m_Ground[Index(x, y)] = 0;
    for (int y = cy - 7; y <= cy + 7; y++)
        for (int x = cx - 7; x <= cx + 7; x++)
            m_Ground[Index(x, y)] = 25;
    // The bounds go in as left, right, top, bottom, unlike the corner pairs of the rectangle
    // helpers.
    DrawTempleWalls(cx - 7, cx + 7, cy - 7, cy + 7, cx - 1, cy);
    const s_Site temples[4] = {{cx - 5, cy - 2}, {cx - 5, cy + 4}, {cx + 3, cy - 2}, {cx + 3, cy + 4}};
    for (const s_Site& temple : temples)
        DrawOneWall(temple.x, temple.y, k_SmallTemple);
    DrawOneDeco(cx - 1, cy, k_Shrine, false);
    // Each door is one column right of its temple's or the shrine's anchor, in the same order as
    // the drawing above. Artifacts are matched by index, so 8000 goes to the shrine; move a temple
    // and its door together.
    const s_Site doors[5] = {{cx - 4, cy - 2}, {cx - 4, cy + 4}, {cx + 4, cy - 2}, {cx + 4, cy + 4}, {cx, cy}};
    const int artifacts[5] = {8100, 8101, 8102, 8103, 8000};
    for (int i = 0; i < 5; i++)
    {
        s_Entrances entrance;
        entrance.x = doors[i].x;
        entrance.y = doors[i].y;
        entrance.TemplateID = g_Game->FindMapTemplateLevel(4, MapTemplateType_Temple, false, 455);
        // A remainder of 0 to 10 gives a sizeX of 35 to 45, whose half is 17 to 22. The single
        // draw r feeds both later numbers, 60 to 70 and 54 to 64, so they stay six apart.
        int sizeX = 35 + eng::Random::next() % 11;
        int r = eng::Random::next() % 11;
        SetTarget(entrance, sizeX, 60 + r, sizeX / 2, 54 + r, 0);
        entrance.MapLevel = 4;
        entrance.Artifact = artifacts[i];
        NameZone(entrance);
        m_Entrances.push_back(entrance);
    }
}
