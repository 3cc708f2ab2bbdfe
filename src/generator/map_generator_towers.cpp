// Rooms of a fixed small layout: a tower floor (a round room whose hidden
// lever opens the stairs once the floor is cleared, chests on the top floor),
// the final boss room, and an infernal tower level stamped from its layout
// object with a gate and a way up.
#include <cstdio>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
// Opens a room's floor in the wall layer, flags the cells that must stay clear, then queues levers
// and the monster conditions that refer to them by ID. Tower floors and the boss room carve
// circles around one fixed centre, while the infernal level stamps a layout and writes over it. A
// lever needs its ID, taken from a counter in g_GameData, before its condition is added, because
// the condition copies it. Top floor chests come last, since they look for open cells in the
// layers as they then stand.
const int k_TowerType = 10;
const int k_TopFloor = 9;
const int k_RoomX = 9;
const int k_RoomY = 11;
const int k_LeverTile = 110000065;
const int k_TowerStairs = 110000002;
const int k_InfernalStairs = 110000084;
const int k_InfernalWayDown = 110000083;
const int k_FirstInfernal = 300100;
const int k_LastInfernal = 301000;
const int k_TopChests[6] = {4013, 4013, 4013, 4015, 4015, 4017};

// The gate's floor by infernal tower level.
int GateGround(int templateID)
{
    static const int grounds[10] = {402, 400, 10, 405, 402, 42, 15, 9005, 25, 52};
    // Whole hundreds from 300100 to 301000 have an entry: 300400 gives index 3 and ground 405,
    // 301000 gives index 9, the last one. Other IDs return 0 before the table is read.
    if (templateID < k_FirstInfernal || templateID > k_LastInfernal || templateID % 100 != 0)
        return 0;
    return grounds[(templateID - k_FirstInfernal) / 100];
}

// The caller still has to set the ID, the tile lists and the artifact. A sound name longer than
// the field is cut by snprintf.
s_GenerateLever HiddenLever(const char* sound)
{
    s_GenerateLever lever;
    lever.PosX = lever.PosY = -1;
    lever.ObjectRequired = -1;
    snprintf(lever.Sound, sizeof(lever.Sound), "%s", sound);
    lever.TileOn = lever.TileOff = k_LeverTile;
    return lever;
}
}

// Moves the shared counter on at once, so the next condition gets a different ID.
int c_MapGenerator::TakeConditionID()
{
    int id = g_GameData->GetNextMonsterConditionID();
    g_GameData->SetNextMonsterConditionID(id + 1);
    return id;
}

// Copies only the lever's ID, so the ID must be set before this call; later changes to the lever
// do not matter here.
void c_MapGenerator::AddLeverCondition(const s_GenerateLever& lever, int x0, int y0, int x1, int y1, int type)
{
    s_GenerateMonstersCondition condition;
    condition.ID = TakeConditionID();
    condition.TopLeftX = x0;
    condition.TopLeftY = y0;
    condition.BottomRightX = x1;
    condition.BottomRightY = y1;
    condition.ActionType = type;
    condition.ActionID = lever.ID;
    m_MonstersConditions.push_back(condition);
}

// Writes off the map are dropped, so rooms can pass fixed coordinates without checking the map
// size.
void c_MapGenerator::SetWall(int x, int y, int tile)
{
    if (Inside(x, y))
        m_Wall[Index(x, y)] = tile;
}

void c_MapGenerator::SetDeco(int x, int y, int tile)
{
    if (Inside(x, y))
        m_Deco[Index(x, y)] = tile;
}

// Clears walls along circles of radius 0 to R - 1, so R = 7 reaches six cells from the centre.
// Each circle is stepped with integer arithmetic: for r = 2, d starts at -1, the offsets (1, 2)
// and (2, 1) follow (0, 2), and the loop ends once x passes y.
void c_MapGenerator::CircularRoom(int R)
{
    for (int r = 0; r < R; r++)
    {
        DrawCircle(m_Wall, k_RoomX, k_RoomY, 0, r, -1, true, false, false);
        int d = 3 - 2 * r;
        int x = 0;
        int y = r;
        do
        {
            x++;
            if (d > 0)
            {
                y--;
                d += 4 * (x - y) + 10;
            }
            else
                d += 4 * x + 6;
            DrawCircle(m_Wall, k_RoomX, k_RoomY, x, y, -1, true, false, false);
        } while (y >= x);
    }
}

void c_MapGenerator::GenerateTower()
{
    int floor = m_Origin.m_FloorLevel;
    bool top = floor == k_TopFloor;
    CircularRoom(top ? 5 : 7);
    // Clears the whole square four cells around the centre, so no wall cell is left between the
    // circles there.
    if (!top)
        for (int y = 7; y <= 15; y++)
            for (int x = 5; x <= 13; x++)
                SetWall(x, y, -1);
    if (m_Origin.m_TemplateID == 0)
        for (int y = m_EntryY; y >= m_EntryY - 3; y--)
        {
            SetWall(m_EntryX, y, -1);
            SetFlag(m_NoMonster, m_EntryX, y);
        }
    // Keeps the middle free for the stairs at (10, 10) and the arrival cell (8, 11).
    for (int y = 9; y <= 12; y++)
        for (int x = 7; x <= 11; x++)
        {
            SetFlag(m_NoMonster, x, y);
            SetFlag(m_NoObject, x, y);
        }
    int artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : -1;
    // Floor 8 gets no lever when the entrance carries an artifact; all other cases do.
    if (artifact == -1 || floor != 8)
        AddTowerLever(artifact);
    GenerateSecondLayer();
    if (top)
        for (int chest : k_TopChests)
            PlaceTopFloorChest(chest);
}

void c_MapGenerator::AddTowerLever(int artifact)
{
    int floor = m_Origin.m_FloorLevel;
    s_GenerateLever lever = HiddenLever("sound_got_special_item");
    lever.ID = g_GameData->GetNextLeverID();
    lever.TilesOn.push_back({k_TowerStairs, 10, 10});
    lever.TilesOff.push_back({k_LeverTile, 10, 10});
    lever.HasEntrance = 1;
    lever.EntrancePosX = lever.EntrancePosY = 10;
    lever.LeadX = 8;
    lever.LeadY = 11;
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
    // Going up from floor 3 or 6 raises the level used to find the next template by one.
    if (floor == 3 || floor == 6)
        level++;
    lever.DungeonTemplateID = g_Game->FindMapTemplateLevel(level, k_TowerType, false, -1);
    g_GameData->SetNextLeverID(g_GameData->GetNextLeverID() + 1);
    lever.EntranceSizeX = 19;
    lever.EntranceSizeY = 24;
    lever.Artifact = artifact;
    m_Levers.push_back(lever);
    // The rectangle spans 19 by 24 cells, the same size as the map the stairs lead to.
    AddLeverCondition(lever, 0, 0, 18, 23, 2);
}

// A chest stands on the floor with room around it: no wall or decoration
// next to it that would hide it or block its front.
bool c_MapGenerator::TopFloorChestCell(int x, int y, int ground) const
{
    size_t cell = Index(x, y);
    if (m_NoObject[cell] || m_NoMonster[cell] || m_Deco[cell] != -1 || m_Wall[cell] != -1)
        return false;
    // Index is not guarded here, so the caller must keep x and y at least one cell from the edge.
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (m_Ground[Index(x + dx, y + dy)] != ground)
                return false;
    auto wall = [&](int cx, int cy) { return m_Wall[Index(cx, cy)] != -1; };
    auto deco = [&](int cx, int cy) { return m_Deco[Index(cx, cy)] != -1; };
    auto wallBelow = [&](int cx, int cy) { return Inside(cx, cy + 1) && wall(cx, cy + 1); };
    const s_Site upper[5] = {{x - 1, y - 1}, {x, y - 1}, {x + 1, y - 1}, {x - 1, y}, {x + 1, y}};
    // A decoration above or beside the chest counts only where no wall covers the same cell.
    for (const s_Site& n : upper)
        if (!wall(n.x, n.y) && deco(n.x, n.y))
            return false;
    for (int cx : {x - 1, x + 1})
        if (!wall(cx, y + 1) && !wallBelow(cx, y + 1) && deco(cx, y + 1))
            return false;
    if (wall(x, y + 1))
        return false;
    // A decoration right in front is accepted only if a wall stands in the row below it.
    return wallBelow(x, y + 1) || !deco(x, y + 1);
}

void c_MapGenerator::PlaceTopFloorChest(int chest)
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map || m_SizeX < 5 || m_SizeY < 5)
        return;
    std::vector<s_Site> cells;
    // The two-cell margin keeps the neighbour reads inside the map; a side of 5 leaves one
    // candidate, 2. The scan runs again for each chest and so sees the current layers.
    for (int x = 2; x <= m_SizeX - 3; x++)
        for (int y = 2; y <= m_SizeY - 3; y++)
            if (TopFloorChestCell(x, y, map->m_TileGround))
                cells.push_back({x, y});
    if (cells.empty())
        return;
    const s_Site& cell = cells[eng::Random::next() % cells.size()];
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
    SpawnOneChest(cell.x, cell.y, chest, level, true);
}

void c_MapGenerator::GenerateFinalBossRoom()
{
    CircularRoom(5);
    GenerateSecondLayer();
}

void c_MapGenerator::GenerateInfernalTower()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    StampLayout(map->m_TileEntrance, false);
    // Written after the stamp, so the layout cannot overwrite it.
    SetWall(15, 27, k_InfernalWayDown);
    SetRect(m_NoMonster, 14, 4, 16, 7);
    SetFlag(m_NoMonster, 15, 8);
    SetRect(m_NoMonster, 14, 24, 16, 24);
    SetFlag(m_NoMonster, 15, 25);
    SetRect(m_NoMonster, 12, 26, 18, 27);

    int g = GateGround(m_TemplateID);
    s_GenerateLever gate = HiddenLever("sound_push_button");
    gate.ID = TakeLeverID();
    // The two gate cells switch from the lever tile to this level's ground.
    gate.TilesOn = {{g, 15, 8}, {g, 15, 7}};
    gate.TilesOff = {{k_LeverTile, 15, 8}, {k_LeverTile, 15, 7}};
    gate.Artifact = -1;
    m_Levers.push_back(gate);
    AddLeverCondition(gate, 4, 3, 27, 27, 0);

    s_GenerateLever exit = HiddenLever("sound_got_special_item");
    exit.ID = TakeLeverID();
    exit.TilesOn.push_back({k_InfernalStairs, 15, 4});
    exit.TilesOff.push_back({k_LeverTile, 15, 4});
    exit.HasEntrance = 1;
    exit.EntrancePosX = 15;
    exit.EntrancePosY = 4;
    exit.LeadX = 15;
    exit.LeadY = 26;
    // The arrival cell (15, 26) lies just above the way down that this layout has at (15, 27).
    exit.DungeonTemplateID = NextInfernalLevel(m_TemplateID);
    exit.EntranceSizeX = exit.EntranceSizeY = 30;
    exit.Artifact = -1;
    m_Levers.push_back(exit);
    AddLeverCondition(exit, 14, 4, 16, 6, 1);
}

// Steps by 100 and wraps: 300100 leads to 300200, and 301000 leads back to 300100.
int c_MapGenerator::NextInfernalLevel(int templateID)
{
    return templateID >= k_LastInfernal ? k_FirstInfernal : templateID + 100;
}
