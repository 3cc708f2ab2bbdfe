// Hand-made maps: the layout object's three tile grids copied into the
// middle of the map with the villagers and entrances their tiles call for,
// and the levers and doors that a few known maps add. The infernal tower
// levels stamp their layout the same way.
#include <climits>
#include <cstdio>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"
#include "world/tile.h"

namespace
{
const int k_KeyHole = 110000004;
const int k_OpenedHole = 110000000;
const int k_TowerDoor = 110000082;
const int k_FirstInfernal = 300100;
const int k_TowerGate = 300000;
const int k_CastleCellar = 200000;

// The tile's template, or null for an id without one or of kind Empty: such
// a cell of a layout counts as empty.
const c_TileTemplate* LayoutTile(int64_t id)
{
    if (id > INT32_MAX || id < INT32_MIN)
        return nullptr;
    c_TileTemplate* tile = g_Game->GetTileTemplate((int)id);
    return tile && tile->m_Type != TileType_Empty ? tile : nullptr;
}

// The villager kind of a layout tile's NPCType; -1 places none. The infernal
// levels know the first four.
int VillagerKind(int npcType, bool predefined)
{
    static const int kinds[4] = {2, 1, 0, 3};
    if (npcType >= 0 && npcType < 4)
        return kinds[npcType];
    if (predefined && npcType >= 5 && npcType <= 7)
        return npcType;
    return -1;
}
}

void c_MapGenerator::GeneratePredefined()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    StampLayout(map->m_TileEntrance, true);
    AddPredefinedLevers();
    if (m_TemplateID == k_TowerGate)
        AddTowerEntrance();
}

// Grid cell k counts from the bottom row up, left to right in each row; the
// footprint is centred (a spare row above, a spare column to the right) and
// may be larger than the map, whose cells off it are skipped.
void c_MapGenerator::StampLayout(int object, bool predefined)
{
    const c_ObjectList* layout = KnownObject(object);
    if (!layout || layout->m_Tiles < 0 || layout->m_SizeX < 1 || layout->m_SizeY < 1)
        return;
    int sx = layout->m_SizeX;
    int sy = layout->m_SizeY;
    int64_t T = layout->m_Tiles;
    int64_t N = (int64_t)sx * sy;
    int x0 = (m_SizeX - sx) / 2;
    int bottom = m_SizeY - 1 - (m_SizeY - sy) / 2;
    for (int64_t k = 0; k < N; k++)
    {
        int x = x0 + (int)(k % sx);
        int y = bottom - (int)(k / sx);
        if (Inside(x, y))
            StampLayoutCell(x, y, T + k, T + N + k, T + 2 * N + k, predefined);
    }
}

void c_MapGenerator::StampLayoutCell(int x, int y, int64_t groundID, int64_t wallID, int64_t secondID,
                                     bool predefined)
{
    size_t cell = Index(x, y);
    const c_TileTemplate* wall = LayoutTile(wallID);
    m_Wall[cell] = wall ? (int32_t)wallID : -1;
    // Solid layout walls of an infernal level keep monsters off.
    if (wall && !predefined)
        m_NoMonster[cell] = 1;
    if (LayoutTile(secondID))
        m_Layer2[cell] = (int32_t)secondID;
    const c_TileTemplate* ground = LayoutTile(groundID);
    if (ground)
    {
        m_Ground[cell] = (int32_t)groundID;
        if (ground->m_NoMonster)
            m_NoMonster[cell] = 1;
        int kind = ground->HasNPC() ? VillagerKind(ground->m_Extra->m_NPCType, predefined) : -1;
        if (kind != -1)
            GenerateOneNPC(x, y, kind, ground->m_Extra->m_NPCDirection);
    }
    if (predefined && wall && wall->m_Extra && wall->m_Extra->m_Entrance)
        AddLayoutEntrance(x, y, wall);
}

// A way out of the layout into a new zone of the kind its tile names; skipped
// when the content cannot say where it leads or how large it is.
void c_MapGenerator::AddLayoutEntrance(int x, int y, const c_TileTemplate* wall)
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    const c_MapTemplate* leadTo = g_Game->GetMapTemplate(wall->m_Extra->m_LeadTo);
    if (!map || !leadTo)
    {
        ReportOnce("GeneratePredefinedEntrance", wall->m_Extra->m_LeadTo);
        return;
    }
    int found = g_Game->FindMapTemplateLevel(map->m_Level, leadTo->m_Type, false, leadTo->m_TileWall);
    const c_MapTemplate* target = g_Game->GetMapTemplate(found);
    const c_ObjectList* zone = target ? KnownObject(target->m_TileEntrance) : nullptr;
    if (!zone || zone->m_ZoneSizeX < 1 || zone->m_ZoneSizeY < 1 || zone->m_ZoneSizeX > k_MaxMapSide ||
        zone->m_ZoneSizeY > k_MaxMapSide)
    {
        ReportOnce("GeneratePredefinedEntrance", found);
        return;
    }
    s_Entrances entrance;
    entrance.x = x;
    entrance.y = y;
    entrance.MustSpawnHeartChest = m_MustSpawnHeartChest;
    entrance.Artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : -1;
    entrance.TemplateID = found;
    entrance.SizeX = zone->m_ZoneSizeX;
    entrance.SizeY = zone->m_ZoneSizeY;
    entrance.leadToX = wall->m_Extra->m_LeadToX;
    entrance.leadToY = wall->m_Extra->m_LeadToY;
    entrance.MapLevel = map->m_Level;
    entrance.Lit = 0;
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}

s_GenerateLever c_MapGenerator::KeyLever(int x, int y, int object, int on, int off)
{
    s_GenerateLever lever;
    lever.ID = TakeLeverID();
    lever.PosX = x;
    lever.PosY = y;
    lever.ObjectRequired = object;
    snprintf(lever.Sound, sizeof(lever.Sound), "%s", "sound_got_special_item");
    lever.TileOn = on;
    lever.TileOff = off;
    return lever;
}

// A lever starts off: nothing else draws its cell and the cells it switches
// before it is first pulled, so they show their off tiles from the start.
void c_MapGenerator::DrawLeverOff(const s_GenerateLever& lever)
{
    SetPiece(m_Deco, lever.PosX, lever.PosY, lever.TileOff);
    for (const s_GenerateLeverTile& cell : lever.TilesOff)
    {
        const c_TileTemplate* tile = g_Game->GetTileTemplate(cell.TemplateID);
        SetPiece(tile && tile->m_SecondLayer ? m_Layer2 : m_Deco, cell.PosX, cell.PosY, cell.TemplateID);
    }
}

void c_MapGenerator::AddPredefinedLevers()
{
    size_t before = m_Levers.size();
    AddKnownLevers();
    for (size_t i = before; i < m_Levers.size(); i++)
        DrawLeverOff(m_Levers[i]);
}

void c_MapGenerator::AddKnownLevers()
{
    switch (m_TemplateID)
    {
    case 200001:
    case 200002:
    {
        m_Levers.push_back(KeyLever(14, 30, 8104, k_OpenedHole, k_KeyHole));
        s_GenerateLever gate = KeyLever(14, 15, 8107, 105000958, 105000536);
        gate.TilesOn.push_back({105000957, 14, 14});
        gate.TilesOff.push_back({105000547, 14, 14});
        m_Levers.push_back(gate);
        return;
    }
    case 200003:
    case 200004:
        m_Levers.push_back(KeyLever(8, 31, 8105, k_OpenedHole, k_KeyHole));
        return;
    case 200005:
    case 200006:
        m_Levers.push_back(KeyLever(14, 31, 8106, k_OpenedHole, k_KeyHole));
        return;
    case k_CastleCellar:
    {
        s_GenerateLever lever = KeyLever(9, 4, -1, 103000915, 103000917);
        lever.TilesOn.push_back({k_OpenedHole, 10, 6});
        lever.TilesOff.push_back({k_KeyHole, 10, 6});
        m_Levers.push_back(lever);
        s_Entrances cellar;
        cellar.x = 10;
        cellar.y = 6;
        cellar.TemplateID = g_Game->FindMapTemplateLevel(3, MapTemplateType_CastleBasement, false, -1);
        cellar.MapLevel = 3;
        cellar.SizeX = 18;
        cellar.SizeY = 71;
        cellar.leadToX = 3;
        cellar.leadToY = 65;
        cellar.Artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : -1;
        cellar.Lit = 0;
        NameZone(cellar);
        m_Entrances.push_back(cellar);
        return;
    }
    default:
        return;
    }
}

// The infernal tower's door: its levels are all called "Tower" and made anew.
void c_MapGenerator::AddTowerEntrance()
{
    if (!Inside(11, 15))
        return;
    s_Entrances tower;
    tower.x = 11;
    tower.y = 15;
    snprintf(tower.name, sizeof(tower.name), "%s", "Tower");
    tower.TemplateID = k_FirstInfernal;
    tower.MapLevel = 1;
    tower.SizeX = tower.SizeY = 30;
    tower.leadToX = 15;
    tower.leadToY = 26;
    tower.Lit = 1;
    tower.Artifact = -1;
    m_Entrances.push_back(tower);
    SetPiece(m_Wall, 11, 15, k_TowerDoor);
}
