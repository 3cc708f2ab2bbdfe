// Cave doors in the cliff faces of the overworld: every cliff cell that can
// hold one is listed, the list shuffled and thinned, and a limited number
// become doors, each with the record of the cave behind it. Also the island
// test the structures share.
#include <algorithm>
#include <cstdlib>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"

namespace
{
const int k_Desert = 10;
const int k_Dino = 41;
const int k_Snow = 52;
const int k_Lava = 54;
// Cave walls that belong to one ground only; a plain cave has another.
const int k_DesertWall = 310;
const int k_SnowWall = 275;
const int k_LavaWall = 315;
const int k_IslandWall = 300;
const int k_DeepLevel = 9;
const int k_IslandReach = 19;

int DoorLimit(int worldSize)
{
    static const int k_Limits[] = {42, 82, 120};
    return worldSize >= 0 && worldSize <= 2 ? k_Limits[worldSize] : k_Limits[0];
}

bool IsSpecialWall(int wall)
{
    return wall == k_SnowWall || wall == k_DesertWall || wall == k_LavaWall || wall == k_IslandWall;
}
}

void c_MapGenerator::GenerateDungeonEntrance()
{
    std::vector<int> xs;
    std::vector<int> ys;
    for (int x = 4; x <= m_SizeX - 5; x++)
        for (int y = 6; y <= m_SizeY - 7; y++)
            if (CanHaveEntrance(x, y, xs, ys, (int)xs.size(), true))
            {
                xs.push_back(x);
                ys.push_back(y);
            }
    int n = (int)xs.size();
    for (int k = n - 1; k >= 1; k--)
    {
        int j = eng::Random::next() % k;
        std::swap(xs[k], xs[j]);
        std::swap(ys[k], ys[j]);
    }
    // A cliff whose front lies in a pocket the camp's land does not join holds
    // no door; it goes after the shuffle, which stays as it was.
    std::vector<uint8_t> reach = CampReach();
    for (int i = 0; i < n; i++)
        if (!DoorReached(reach, xs[i], ys[i]))
            xs[i] = ys[i] = -1;
    // Of two candidates too close together the earlier is dropped, while the
    // later one still stands in the list.
    int survivors = 0;
    for (int i = 0; i < n; i++)
    {
        if (CanHaveEntrance(xs[i], ys[i], xs, ys, n, false))
        {
            survivors++;
            continue;
        }
        xs[i] = ys[i] = -1;
    }
    int total = std::min(survivors, DoorLimit(g_GameData->GetWorldSize()));
    int deepQuota = total / 7;
    int doors[9] = {};
    int made = 0;
    for (int i = 0; i < n && made < total; i++)
    {
        if (xs[i] < 0)
            continue;
        int level = CalculateRegionLevel(xs[i], ys[i]);
        bool deep = deepQuota > 0 && level >= 4;
        if (deep)
            deepQuota--;
        bool heartChest = m_HeartChestBudget >= 1;
        GenerateOneDungeonEntrance(xs[i], ys[i], heartChest, deep);
        // A heart-chest cave costs the budget twice.
        if (heartChest)
            m_HeartChestBudget--;
        doors[level]++;
        xs[i] = ys[i] = -1;
        made++;
    }
    // Rings with few doors take every candidate left in them.
    bool small = g_GameData->GetWorldSize() == 0;
    for (int level = 2; level <= 8; level++)
    {
        if (small ? doors[level] >= 3 : doors[level] > 3)
            continue;
        for (int i = 0; i < n; i++)
            if (xs[i] >= 0 && CalculateRegionLevel(xs[i], ys[i]) == level)
            {
                GenerateOneDungeonEntrance(xs[i], ys[i], false, false);
                xs[i] = ys[i] = -1;
            }
    }
}

bool c_MapGenerator::CanHaveEntrance(int x, int y, std::vector<int>& xs, std::vector<int>& ys, int count, bool quick)
{
    if (!HasLayers() || x < 2 || y < 1 || x + 2 >= m_SizeX || y + 2 >= m_SizeY)
        return false;
    c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return false;
    auto wall = [&](int cx, int cy) { return m_Wall[Index(cx, cy)]; };
    auto ground = [&](int cx, int cy) { return m_Ground[Index(cx, cy)]; };
    // The door lies in the middle row of a cliff three rows tall, with open
    // ground below it.
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (wall(x + dx, y + dy) != map->m_TileWall)
                return false;
    for (int dx = -1; dx <= 1; dx++)
        if (wall(x + dx, y + 2) != -1)
            return false;
    for (int dy = -1; dy <= 1; dy++)
        for (int side : {x - 2, x + 2})
            if (wall(side, y + dy) != map->m_TileWall && wall(side, y + dy) != map->m_TileEmpty)
                return false;
    int inland = g_Game->m_WaterTileID[0];
    for (int dx = -2; dx <= 2; dx++)
    {
        if (IsWater(ground(x + dx, y)))
            return false;
        for (int dy = 0; dy <= 2; dy++)
            if (ground(x + dx, y + dy) == k_Lava || (dy > 0 && inland != -1 && ground(x + dx, y + dy) == inland))
                return false;
    }
    for (int dx = -1; dx <= 1; dx++)
        if (ground(x + dx, y - 1) == k_Lava)
            return false;
    // The way out runs straight down from the door: a tree the forests stood
    // there (its top may reach the cliff) would shut the cave's exit.
    for (int dy = 0; dy <= 2; dy++)
        if (m_Deco[Index(x, y + dy)] != -1)
            return false;
    if (quick)
        return true;
    // Off the map is no door.
    for (int cx = std::max(0, x - 6); cx <= x + 5 && cx < m_SizeX; cx++)
        if (wall(cx, y) == map->m_TileEntrance)
            return false;
    int entries = std::min(count, (int)std::min(xs.size(), ys.size()));
    for (int i = 0; i < entries; i++)
    {
        int X = xs[i];
        int Y = ys[i];
        if (X < 0)
            continue;
        if (abs(X - x) <= 3 && abs(Y - y) <= 3 && X != x && Y != y)
            return false;
        if (Y == y && X != x && abs(X - x) <= 4)
            return false;
    }
    return true;
}

void c_MapGenerator::GenerateOneDungeonEntrance(int x, int y, bool heartChest, bool deep)
{
    c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map || !Inside(x, y))
        return;
    int level = CalculateRegionLevel(x, y);
    for (int dy = 1; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++)
            if (Inside(x + dx, y + dy) && IsWater(m_Ground[Index(x + dx, y + dy)]))
                m_Ground[Index(x + dx, y + dy)] = 0;
    m_Wall[Index(x, y)] = map->m_TileEntrance;
    s_Entrances entrance;
    entrance.SubsequentEntranceGenerated = 1;
    if (heartChest)
    {
        entrance.MustSpawnHeartChest = 1;
        m_HeartChestBudget--;
    }
    entrance.x = x;
    entrance.y = y;
    entrance.Artifact = -1;
    entrance.MapLevel = deep ? k_DeepLevel : level;
    if (deep)
        m_Wall[Index(x, y)] = map->m_TileEntrance * 1000 + 900;
    int type = MapTemplateType_Cave;
    int wall = -1;
    PlaceCaveTemplate(entrance, x, y, entrance.MapLevel, deep, type, wall);
    entrance.SizeX = 40 + eng::Random::next() % 16;
    entrance.SizeY = 40 + eng::Random::next() % 16;
    entrance.leadToX = entrance.SizeX / 2;
    entrance.leadToY = entrance.SizeY - 6;
    NameZone(entrance);
    FlagDoorFront(m_NoMonster, x, y);
    FlagDoorFront(m_NoObject, x, y);
    PlanDeeperLevel(entrance, heartChest, type, wall);
    m_Entrances.push_back(entrance);
}

// The cave behind a door: its kind by the ground at the door, its level d.
void c_MapGenerator::PlaceCaveTemplate(s_Entrances& entrance, int x, int y, int d, bool deep, int& type, int& wall)
{
    int ground = m_Ground[Index(x, y)];
    int id = -1;
    if (ground == k_Desert)
    {
        bool even = eng::Random::next() % 2 == 0;
        if (d >= 3 && even)
            id = g_Game->FindMapTemplateLevel(d, MapTemplateType_Cave, false, k_DesertWall);
    }
    if (id == -1 && ground == k_Snow)
        id = g_Game->FindMapTemplateLevel(d, MapTemplateType_Cave, false, k_SnowWall);
    if (id == -1 && !deep && d >= 4 && ground == k_Dino)
        id = g_Game->FindMapTemplateLevel(d, MapTemplateType_LavaCave, false, k_LavaWall);
    if (id == -1 && IsOnIsland(x, y))
    {
        bool even = eng::Random::next() % 2 == 0;
        if (d >= 5 && even)
            id = g_Game->FindMapTemplateLevel(d, MapTemplateType_Cave, false, k_IslandWall);
    }
    if (id == -1)
        id = PlainCaveTemplate(d);
    c_MapTemplate* cave = g_Game->GetMapTemplate(id);
    entrance.TemplateID = id;
    entrance.Lit = cave && cave->m_Lit ? 1 : 0;
    type = cave ? cave->m_Type : MapTemplateType_Cave;
    wall = cave ? cave->m_TileWall : -1;
}

// A cave of any wall but those kept for the desert, snow, lava and islands.
// With no such cave at that level the draw could never end: after its bound
// it takes template 1, as a lookup that finds nothing does.
int c_MapGenerator::PlainCaveTemplate(int d)
{
    for (int draws = 0; draws < 500; draws++)
    {
        int id = g_Game->FindMapTemplateLevel(d, MapTemplateType_Cave, false, -1);
        c_MapTemplate* cave = g_Game->GetMapTemplate(id);
        if (!cave || !IsSpecialWall(cave->m_TileWall))
            return id;
    }
    SendProtectionCounter("GenerateDungeonEntrance");
    return 1;
}

void c_MapGenerator::PlanDeeperLevel(s_Entrances& entrance, bool heartChest, int type, int wall)
{
    int r = eng::Random::next() % 100;
    bool plan = r < 80 || heartChest;
    if (type == MapTemplateType_LavaCave)
        plan = plan && entrance.MapLevel == k_DeepLevel;
    if (!plan)
        return;
    s_Entrances deeper;
    deeper.Artifact = 0;
    int level = entrance.MapLevel == k_DeepLevel ? 10 : entrance.MapLevel;
    deeper.TemplateID = g_Game->FindMapTemplateLevel(level, type, true, wall);
    NameZone(deeper);
    entrance.SubsequentEntrances.push_back(deeper);
}

bool c_MapGenerator::IsOnIsland(int x, int y) const
{
    if (m_OceanSideCount == 0 || !HasLayers())
        return false;
    const int directions[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int sides = 0;
    for (int d = 0; d < 4; d++)
    {
        if (IslandDirection(x, y, directions[d][0], directions[d][1]))
            sides++;
        // Three of four are needed.
        if (sides + (3 - d) < 3)
            return false;
    }
    return sides >= 3;
}

// All five lines of the direction meet the ocean within reach.
bool c_MapGenerator::IslandDirection(int x, int y, int dx, int dy) const
{
    for (int line = -2; line <= 2; line++)
    {
        bool hit = false;
        for (int step = 1; step <= k_IslandReach && !hit; step++)
        {
            int cx = x + dx * step + (dx == 0 ? line : 0);
            int cy = y + dy * step + (dy == 0 ? line : 0);
            // Cells off the map and those of the first row and column never count.
            if (cx < 1 || cy < 1 || cx >= m_SizeX || cy >= m_SizeY)
                continue;
            hit = IsOcean(m_Ground[Index(cx, cy)]);
        }
        if (!hit)
            return false;
    }
    return true;
}
