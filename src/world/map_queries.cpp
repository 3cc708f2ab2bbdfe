// What the map answers for the player's actions, the spawns and the treasure
// maps: fishing, the balloon, treasure places, region levels, free spawn ids,
// new entrances and the shore test.
#include <cstdio>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/spawn_data.h"
#include "game/tile_template.h"
#include "generator/region_level.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Cells nearer than this to an edge are not candidates. A map 11 cells high leaves the single row
// and column 5, and at 10 the loops would be empty, hence the limit below.
const int k_TreasureBorder = 5;
const int k_LowestTreasureMap = 11;
const int k_LavaGround = 54;

// A range test on the tile type, so it relies on Water1 to Water4 being consecutive in the enum.
bool IsWaterKind(int kind) { return kind >= TileType_Water1 && kind <= TileType_Water4; }

// Leaves out Water1, so land that touches only that kind does not count as shore.
bool IsDeepWaterKind(int kind) { return kind >= TileType_Water2 && kind <= TileType_Water4; }

// Gives -1 without a game or a template, which matches no map type the callers compare with.
int MapTypeOf(int templateId)
{
    c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(templateId) : nullptr;
    return mapTemplate ? mapTemplate->m_Type : -1;
}

bool Holds(int item)
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    return backpack && backpack->GetItemAmountTotal(item) > 0;
}

bool IsTreasureGround(int id)
{
    static const int k_Grounds[] = {0, 10, 15, 16, 17, 20, 41, 50, 51, 52};
    for (int ground : k_Grounds)
        if (id == ground)
            return true;
    return false;
}

// A cell a treasure map can be read by: a wall, water or a marked ground.
bool IsLandmark(const c_Tile* tile)
{
    static const int k_Grounds[] = {25, 40, 50, 51, 53, 54};
    if (tile->m_Childs.m_WallID != -1 || IsWaterKind(tile->m_Kind))
        return true;
    for (int ground : k_Grounds)
        if (tile->m_TileID == ground)
            return true;
    return false;
}

// The caught item's limit for one game is reached.
bool CatchLimitReached(int item)
{
    c_ObjectList* definition = FindObjectDefinition(item);
    if (!definition || definition->m_Max == -1 || !g_Stats)
        return false;
    auto received = g_Stats->m_ObjectsReceived.find(item);
    return received != g_Stats->m_ObjectsReceived.end() && received->second >= definition->m_Max;
}
}

// True for land, other than ground 52, with Water2 to Water4 among its eight neighbours. The
// random tile search works out the same condition from its grid records, so the two must change
// together.
bool c_Map::MustHaveBeachTile(int x, int y)
{
    c_Tile* tile = CellAt(m_Tiles, x, y);
    if (!tile || IsWaterKind(tile->m_Kind) || tile->m_TileID == 52)
        return false;
    static const int k_Around[8][2] = {{-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, 1}, {0, -1}};
    for (const auto& offset : k_Around)
    {
        // Off the map there is no cell, so the map's edge alone never makes a shore.
        c_Tile* neighbour = CellAt(m_Tiles, x + offset[0], y + offset[1]);
        if (neighbour && IsDeepWaterKind(neighbour->m_Kind))
            return true;
    }
    return false;
}

// Returns the item caught, or -1. The first entry that passes wins, so the order of the fish lists
// shapes the odds: with two suitable entries of chance 50, the first is caught half the time and
// the second a quarter.
int c_Map::FindFish()
{
    if (!g_Player)
        return -1;
    static const int k_Step[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    int px = g_Player->m_PosX;
    int py = g_Player->m_PosY;
    // A direction outside 0 to 3 falls back to 2, the step to the row below.
    int facing = g_Player->m_Direction >= 0 && g_Player->m_Direction < 4 ? g_Player->m_Direction : 2;
    // The faced cell comes first, so its water kind decides when several kinds surround the
    // player; the other sides are looked at only if it is not water.
    const int looked[5][2] = {{px + k_Step[facing][0], py + k_Step[facing][1]}, {px + 1, py}, {px - 1, py},
                              {px, py + 1}, {px, py - 1}};
    int water = 0;
    for (const auto& cell : looked)
    {
        c_Tile* tile = CellAt(m_Tiles, cell[0], cell[1]);
        if (tile && IsWaterKind(tile->m_Kind))
        {
            water = tile->m_Kind;
            break;
        }
    }
    int item = g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : 0;
    // Rods are ranked by item id, and anything else in hand counts as 0. Holding 2814 satisfies an
    // entry asking for 2813 but not one asking for 2815.
    int rod = item >= 2813 && item <= 2815 ? item : 0;
    for (size_t i = 0; i < m_FishID.size(); ++i)
    {
        // The parallel lists may be shorter than the list of ids: a missing water type fits any
        // water, a missing rod asks for none, and a missing chance is 0, which can never be drawn.
        int waterType = i < m_FishWaterType.size() ? m_FishWaterType[i] : -1;
        int lowestRod = i < m_FishLowestFishingRod.size() ? m_FishLowestFishingRod[i] : 0;
        int chance = i < m_FishChance.size() ? m_FishChance[i] : 0;
        if ((waterType != water && waterType != -1) || rod < lowestRod)
            continue;
        // A chance of 30 passes for draws 0 to 29. The number is drawn before the limit is looked
        // up and only for entries that fit the water and rod, so reordering these tests changes
        // the random sequence.
        if (eng::Random::next() % 100 >= chance || CatchLimitReached(m_FishID[i]))
            continue;
        return m_FishID[i];
    }
    return -1;
}

// Answers for the game's current map, not for the map it is called on, and only on template 0. In
// the balloon it tests the landing; on foot, the take-off.
bool c_Map::CanUseBalloon()
{
    c_Map* current = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!current || current->m_TemplateID != 0 || !g_Player || g_Player->m_IsForcedMoving)
        return false;
    int px = g_Player->m_PosX;
    int py = g_Player->m_PosY;
    if (g_GamePlayerData && g_GamePlayerData->m_IsInBalloon)
    {
        // The landing cell is two rows below the player's position and must be free on both
        // layers.
        c_Tile* landing = current->GetTile(px, py + 2);
        if (!landing || landing->m_Object || landing->m_Monster || current->CellAt(current->m_Tiles2, px, py + 2) ||
            landing->m_IsTransition || landing->m_NPC || landing->m_Blocking)
            return false;
        // Water is accepted as a landing only while item 504 or 505 is in the backpack.
        return !IsWaterKind(landing->m_Kind) || Holds(505) || Holds(504);
    }
    if (current->CellAt(current->m_Tiles2, px, py))
        return false;
    // A monster on the player's cell or any of its eight neighbours prevents take-off.
    for (int dx = -1; dx <= 1; ++dx)
    {
        for (int dy = -1; dy <= 1; ++dy)
        {
            c_Tile* around = current->CellAt(current->m_Tiles, px + dx, py + dy);
            if (around && around->m_Monster)
                return false;
        }
    }
    return py > 4;
}

// Collects every suitable cell, then draws one, so each is equally likely. On failure x and y stay
// 0, a position inside the excluded border and so never a real answer.
void c_Map::GetTreasureMapLocation(int level, int& x, int& y, int easy)
{
    x = 0;
    y = 0;
    int n = m_SizeY;
    if (n < k_LowestTreasureMap)
    {
        ReportStat("ProblemNoPlaceForTreasureMap", 0);
        return;
    }
    // Level 3 accepts regions of level 3 only, or 2 to 3 when easy; level 12 accepts 7 to 8.
    int lowest = easy ? 2 : (level < 7 ? level : 7);
    int highest = level < 8 ? level : 8;
    std::vector<int> candidates;
    for (int cx = k_TreasureBorder; cx < n - k_TreasureBorder; ++cx)
    {
        for (int cy = k_TreasureBorder; cy < n - k_TreasureBorder; ++cy)
        {
            c_Tile* tile = CellAt(m_Tiles, cx, cy);
            if (!tile || tile->m_Object || tile->m_Childs.m_WallID != -1 || tile->m_Childs.m_DecorationID != -1 ||
                tile->m_ObjectOnMapID != -1 || tile->m_Childs.m_VisualObjectID != -1 ||
                CellAt(m_Tiles2, cx, cy) || IsWaterKind(tile->m_Kind) || tile->m_NPC || tile->m_Blocking)
                continue;
            int region = CalculateRegionLevel(cx, cy);
            if (region < lowest || region > highest || tile->m_Kind != TileType_Ground ||
                !IsTreasureGround(tile->m_TileID))
                continue;
            bool nearLava = false;
            int landmarks = 0;
            // The window is 9 cells wide and 5 high, while lava counts only in the inner 3 x 3.
            // The centre is counted too, so on ground 50 or 51 it is itself one of the two
            // landmarks needed.
            for (int dx = -4; dx <= 4; ++dx)
            {
                for (int dy = -2; dy <= 2; ++dy)
                {
                    c_Tile* around = CellAt(m_Tiles, cx + dx, cy + dy);
                    if (!around)
                        continue;
                    nearLava = nearLava || (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && around->m_TileID == k_LavaGround);
                    landmarks += IsLandmark(around) ? 1 : 0;
                }
            }
            // Packed as one number and unpacked after the draw: with a width of 100, cell (12, 7)
            // becomes 712, then 712 % 100 = 12 and 712 / 100 = 7.
            if (!nearLava && landmarks > 1)
                candidates.push_back(cx + cy * m_SizeX);
        }
    }
    if (candidates.empty())
    {
        ReportStat("ProblemNoPlaceForTreasureMap", 0);
        return;
    }
    int picked = candidates[static_cast<size_t>(eng::Random::next()) % candidates.size()];
    x = picked % m_SizeX;
    y = picked / m_SizeX;
}

int c_Map::CalculateRegionLevel(int x, int y) { return RegionLevel(m_SizeX, x, y); }

int c_Map::GetNextObjectSpawnID() { return NextSpawnID(false); }

int c_Map::GetNextMonsterSpawnID() { return NextSpawnID(true); }

// Finds the lowest unused record but does not mark it, so asking again before the record is marked
// used gives the same id. Returns -1 when there is none.
int c_Map::NextSpawnID(bool monsters)
{
    bool world = m_SpawnID == 0;
    const char* stat = monsters ? (world ? "BugNextMonsterSpawnIDWrongMainMap" : "BugNextMonsterSpawnIDWrong")
                                : (world ? "BugNextObjectSpawnIDWrongMainMap" : "BugNextObjectSpawnIDWrong");
    c_SpawnTable* table = nullptr;
    if (g_Game)
        table = monsters ? static_cast<c_SpawnTable*>(&g_Game->m_SpawnMonsterData) : &g_Game->m_SpawnData;
    // A map without a spawn slot has no ids to give.
    if (!table || m_SpawnID < 0 || m_SpawnID >= c_SpawnTable::k_NbMapSlots)
    {
        ReportStat(stat, 0);
        return -1;
    }
    // Slot 0 is the world, with its own records and ids starting at k_FirstWorldID; other maps use
    // the plain index. If records 0 and 1 are used, a map gets 2 and the world k_FirstWorldID + 2.
    const s_SpawnState* records = world ? table->m_World : table->m_Maps[m_SpawnID];
    int count = world ? c_SpawnTable::k_NbWorldRecords : c_SpawnTable::k_NbSlotRecords;
    for (int i = 0; i < count; ++i)
        if (!records[i].m_Used)
            return world ? c_SpawnTable::k_FirstWorldID + i : i;
    // Every id is in use: handing one out would share its record.
    ReportStat(stat, 0);
    return -1;
}

void c_Map::GenerateEntrance(int x, int y, int leadToX, int leadToY, int templateID, int sizeX, int sizeY,
                             int artifact)
{
    c_Map* current = g_Game ? g_Game->m_CurrentMap : nullptr;
    bool tower = current && MapTypeOf(current->m_TemplateID) == MapTemplateType_InfernalTower;
    char name[k_TextSize];
    if (tower)
    {
        snprintf(name, sizeof(name), "%s", "Tower");
    }
    else
    {
        // The counter moves on with each name, so successive entrances get different zone names;
        // those made in a tower all share one.
        int zone = g_GameData ? g_GameData->GetNextZoneIDName() : 0;
        snprintf(name, sizeof(name), "Zone%i", zone);
        if (g_GameData)
            g_GameData->SetNextZoneIDName(zone + 1);
    }
    c_Tile* tile = GetTile(x, y);
    if (!tile)
        return;
    c_MapTemplate* target = g_Game ? g_Game->GetMapTemplate(templateID) : nullptr;
    tile->SetTransition(name, leadToX, leadToY, !tower, false, sizeX, sizeY, templateID, target ? target->m_Level : 0,
                        artifact, false);
    m_MainInfoDirty = true;
}

// Does nothing outside template 0, whereas removing and showing the elements work on any map and
// pass over null cells without a report.
void c_Map::GenerateCaveElements()
{
    if (m_TemplateID != 0)
        return;
    for (c_Tile* tile : m_Tiles)
    {
        if (tile)
            tile->GenerateCaveElements();
        else
            ReportStat("TileIsNullGenerateCaveElement", 0);
    }
}

void c_Map::RemoveCaveElements()
{
    for (c_Tile* tile : m_Tiles)
        if (tile)
            tile->RemoveCaveElements();
}

void c_Map::ShowCaveElement()
{
    for (c_Tile* tile : m_Tiles)
        if (tile)
            tile->ShowCaveElement();
}
