// The castle-like structures (the final castle in a corner of the world, the
// castle on the third ring, the inferno tower), which share one site search,
// and the towers on the islands, each searched anew over the canvas as the
// earlier towers left it.
#include <climits>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/cell_sum.h"
#include "generator/ground_kinds.h"
#include "generator/island_map.h"
#include "generator/map_generator.h"
#include "generator/site_grid.h"
#include "records/game_data.h"

namespace
{
enum CastleKind
{
    CastleKind_Final,
    CastleKind_Castle,
    CastleKind_Inferno,
};

struct s_CastleKind
{
    int object;
    const char* feature;
    // Band of region levels of the door column; the final castle reads the
    // level before its limit, so only the far corners pass.
    int lowLevel;
    int highLevel;
    // The final castle and the inferno tower keep off the edges.
    bool keepsOffEdges;
};

const s_CastleKind k_Castles[] = {
    {7010, "FinalCastle", 8, 1000, true},
    {7005, "Castle", 3, 3, false},
    {7013, "INFERNO_TOWER", 4, 6, true},
};

const int k_Tower = 7003;

const int k_Towers[3][2] = {{1, 2}, {3, 3}, {5, 3}};
}

void c_MapGenerator::FeatureFinalCastle() { FeatureCastleLike(CastleKind_Final); }

void c_MapGenerator::FeatureCastle() { FeatureCastleLike(CastleKind_Castle); }

void c_MapGenerator::FeatureInfernoTower() { FeatureCastleLike(CastleKind_Inferno); }

void c_MapGenerator::FeatureCastleLike(int kind)
{
    const s_CastleKind& castle = k_Castles[kind];
    const c_ObjectList* def = StructureObject(castle.object, castle.feature);
    if (!def)
        return;
    int sx = def->m_SizeX;
    int sy = def->m_SizeY;
    c_CellSum blocked;
    BuildBuildingBlocks(blocked);
    int edge = castle.keepsOffEdges ? 2 : 0;
    int top = castle.keepsOffEdges ? 4 : 0;
    auto passes = [&](int x, int y) {
        int level = Ring(x + sx / 2, y, kind == CastleKind_Final);
        if (level < castle.lowLevel || level > castle.highLevel)
            return false;
        int x0 = x - 2;
        int x1 = x + sx + 1;
        int y0 = y - sy + 1;
        int y1 = y + 2;
        if (x0 < 0 || x1 >= m_SizeX - edge || y0 < top || y1 >= m_SizeY - top)
            return false;
        return blocked.Count(x0, y0, x1, y1) == 0;
    };
    std::vector<s_Site> sites;
    if (m_SizeX >= 15 && m_SizeY >= 19)
        ScanStampSites(sites, passes);
    s_Site site;
    if (!PickSite(sites, site))
    {
        SendProtectionCounter(castle.feature);
        return;
    }
    BuildCastle(kind, def, site.x, site.y);
}

void c_MapGenerator::BuildCastle(int kind, const c_ObjectList* def, int x, int y)
{
    int sx = def->m_SizeX;
    int sy = def->m_SizeY;
    DrawOneWall(x, y, def->m_ID);
    SetRect(m_NoObject, x - 2, y - sy + 1, x + sx + 1, y + 2);
    SetRect(m_Reserved, x - 2, y - sy + 1, x + sx + 1, y + 2);
    OceanToGround(x - 2, y - sy + 1, x + sx + 1, y + 2, 0);
    int d = x + sx / 2;
    s_Entrances entrance;
    entrance.Artifact = -1;
    entrance.x = d;
    entrance.y = y;
    switch (kind)
    {
    case CastleKind_Final:
        FlagCells({{d - 1, y}, {d + 1, y}, {d, y - 1}, {d, y}, {d, y + 1}}, m_NoObject, m_NoMonster);
        entrance.y = y - 2;
        SetTarget(entrance, 80, 80, 20, 74, 0);
        entrance.TemplateID = 150000;
        entrance.MapLevel = 10;
        break;
    case CastleKind_Castle:
        FlagCells({{d, y + 2}, {d - 2, y + 2}, {d - 1, y + 1}, {d - 1, y + 2}, {d - 1, y + 3}}, m_NoObject,
                  m_NoMonster);
        entrance.x = d - 1;
        SetTarget(entrance, def->m_ZoneSizeX, def->m_ZoneSizeY, def->m_ZoneSizeX / 2 + 1, def->m_ZoneSizeY - 5, 1);
        entrance.TemplateID = 200000;
        entrance.MapLevel = 3;
        entrance.Artifact = 8009;
        break;
    default:
        FlagDoorFront(m_NoObject, d, y);
        FlagDoorFront(m_NoMonster, d, y);
        entrance.y = y - 1;
        SetTarget(entrance, 30, 30, 15, 21, 1);
        entrance.TemplateID = 300000;
        entrance.MapLevel = 4;
        break;
    }
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}

void c_MapGenerator::FeatureTower()
{
    int count = CountForWorldSize(k_Towers, 1);
    const c_ObjectList* tower = StructureObject(k_Tower, "Tower");
    if (!tower || m_SizeX < 15 || m_SizeY < 19)
        return;
    // Without ocean there is no island.
    if (m_OceanSideCount == 0)
        return;
    int sx = tower->m_SizeX;
    int sy = tower->m_SizeY;
    std::vector<s_Site> sites;
    c_CellSum blocked;
    c_IslandMap islands;
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    BuildTowerBlocks(blocked);
    islands.Build(*this);
    // The island test is the cheapest and passes least: it goes first.
    auto passes = [&](int x, int y) {
        if (!islands.OnIsland(x + sx / 2, y))
            return false;
        int level = Ring(x + sx / 2, y);
        return level >= 3 && level <= 7 && !grounds.IsOcean(m_Ground[Index(x + sx / 2, y)]) &&
               TowerSiteFree(tower, x, y, blocked);
    };
    c_SiteGrid grid;
    ResetStampSites(grid);
    grid.TestAll(passes);
    for (int i = 0; i < count; i++)
    {
        grid.Collect(sites);
        s_Site site;
        if (!PickSite(sites, site))
            continue;
        BuildTower(tower, site.x, site.y, -1);
        // The next tower searches the canvas as this one left it: its block
        // is reserved and the ocean in it turned into ground.
        int bx0 = site.x - 2, by0 = site.y - sy - 1, bx1 = site.x + sx + 2, by1 = site.y + 3;
        UpdateTowerBlocks(blocked, bx0, by0, bx1, by1);
        int ix0 = site.x - 1, iy0 = site.y - sy, ix1 = site.x + sx + 1, iy1 = site.y + 2;
        islands.Update(*this, ix0, iy0, ix1, iy1);
        // Positions whose test reads a changed cell: a block window meeting
        // the block (the ground changed inside it), and the rows and columns
        // whose island answer the update computed again.
        grid.Test(bx0 - sx - 1, by0 - 2, bx1 + 2, by1 + sy - 2, passes);
        grid.Test(INT_MIN / 2, iy0 - 2, INT_MAX / 2, iy1 + 2, passes);
        grid.Test(ix0 - 2 - sx / 2, INT_MIN / 2, ix1 + 2 - sx / 2, INT_MAX / 2, passes);
    }
}

// Cells a tower may not stand on or beside: any decoration counts.
void c_MapGenerator::BuildTowerBlocks(c_CellSum& blocked) const
{
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    blocked.Build(m_SizeX, m_SizeY, [&](int x, int y) { return TowerBlocked(grounds, x, y); });
}

void c_MapGenerator::UpdateTowerBlocks(c_CellSum& blocked, int x0, int y0, int x1, int y1) const
{
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    blocked.Update(x0, y0, x1, y1, [&](int x, int y) { return TowerBlocked(grounds, x, y); });
}

// The cheap tests of the layers go before the ground's.
bool c_MapGenerator::TowerBlocked(const s_GroundKinds& grounds, int x, int y) const
{
    size_t cell = Index(x, y);
    return m_Wall[cell] != -1 || m_Deco[cell] != -1 || m_Reserved[cell] || !grounds.IsBuilding(m_Ground[cell]);
}

// The test starts two rows below the tower's top; its flags reach one row
// above the top, so that row too must lie on the map.
bool c_MapGenerator::TowerSiteFree(const c_ObjectList* tower, int x, int y, const c_CellSum& blocked) const
{
    int sx = tower->m_SizeX;
    int sy = tower->m_SizeY;
    if (x - 2 < 0 || x + sx + 1 >= m_SizeX || y - sy < 0 || y + 2 >= m_SizeY)
        return false;
    return blocked.Count(x - 2, y - sy + 2, x + sx + 1, y + 2) == 0;
}

void c_MapGenerator::BuildTower(const c_ObjectList* tower, int x, int y, int artifact)
{
    int sx = tower->m_SizeX;
    int sy = tower->m_SizeY;
    DrawOneWall(x, y, tower->m_ID);
    SetRect(m_NoObject, x - 1, y - sy, x + sx + 1, y + 2);
    SetRect(m_Reserved, x - 1, y - sy, x + sx + 1, y + 2);
    OceanToGround(x - 1, y - sy, x + sx + 1, y + 2, 0);
    FlagDoorFront(m_NoMonster, x + 1, y);
    s_Entrances entrance;
    entrance.x = x + sx / 2;
    entrance.y = y;
    entrance.MapLevel = CalculateRegionLevel(entrance.x, entrance.y);
    entrance.TemplateID = g_Game->FindMapTemplateLevel(entrance.MapLevel, MapTemplateType_Tower, false, -1);
    SetTarget(entrance, 19, 24, 9, 18, 0);
    entrance.Artifact = artifact;
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}
