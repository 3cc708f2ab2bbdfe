#include "world_checks.h"

#include <chrono>
#include <cstdio>
#include <set>

#include "app/hollowmere.h"
#include "game/game.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_xml.h"

namespace
{
const int k_EdgeBlocker = 110000060;
const int k_Fence = 900;
const int k_DesertTemple = 7002;
const int k_CampPickups[8] = {4201, 4201, 4200, 4200, 4200, 4206, 4206, 4207};

bool Ocean(int ground)
{
    for (int i = 1; i < 4; i++)
        if (ground == g_Game->m_WaterTileID[i])
            return true;
    return false;
}

bool Water(int ground) { return ground == g_Game->m_WaterTileID[0] || Ocean(ground); }

// The stored document of one row (null root when it is missing).
struct s_Row
{
    s_Row(const char* table, const char* key)
    {
        int length = 0;
        char* text = g_Hollowmere->LoadData(table, g_Hollowmere->m_CurrentGameID, "Data", key, length);
        reader = text ? new RecordXml::c_Reader(text, length) : nullptr;
        delete[] text;
    }
    ~s_Row() { delete reader; }
    s_Row(const s_Row&) = delete;
    s_Row& operator=(const s_Row&) = delete;
    RecordXml::Node* Root() const { return reader ? reader->Root() : nullptr; }
    RecordXml::c_Reader* reader;
};
}

void c_WorldChecks::Fault(const std::string& check)
{
    for (const std::string& fault : m_Faults)
        if (fault == check)
            return;
    m_Faults.push_back(check);
}

bool c_WorldChecks::Generate(c_MapGenerator& gen, const char* name)
{
    m_Type = g_GameData->GetWorldType();
    auto bugMapsSent = [&gen]() {
        auto found = gen.m_StatsSent.find("BugMap");
        return found == gen.m_StatsSent.end() ? 0 : found->second;
    };
    int bugMaps = bugMapsSent();
    for (int step = 0; step <= 20; step++)
    {
        if (step == 13)
            m_Population.Begin();
        if (step == 19)
        {
            CheckSpawns(gen);
            m_Population.Check(gen);
        }
        auto start = std::chrono::steady_clock::now();
        bool done = gen.GenerateMap(name, nullptr, step);
        m_StepTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!done)
        {
            Fault("step " + std::to_string(step) + " refused");
            return false;
        }
        if (step == 0)
            CheckOcean(gen);
        if (step == 1)
            m_Desert = gen.m_DesertX != -1;
        if (step == 12)
            CheckCamp(gen);
        if (step == 18)
            CheckCanvas(gen);
        if (step == 19)
            CheckRows(gen, name);
    }
    m_BugMaps = bugMapsSent() - bugMaps;
    int centre = gen.m_SizeX / 2;
    if (g_GamePlayerData->m_PlayerPosX != centre || g_GamePlayerData->m_PlayerPosY != centre ||
        g_GamePlayerData->m_RespawnPositionX != centre || g_GamePlayerData->m_RespawnPositionY != centre)
        Fault("the player does not start and respawn at the centre");
    return true;
}

void c_WorldChecks::CheckOcean(const c_MapGenerator& gen)
{
    static const int k_Sides[3] = {168, 248, 360};
    int size = g_GameData->GetWorldSize();
    if (size < 0 || size > 2 || gen.m_SizeX != k_Sides[size] || gen.m_SizeY != gen.m_SizeX)
        Fault("the map is not the world size's square");
    if (gen.m_EntryX != gen.m_SizeX / 2 || gen.m_EntryY != gen.m_SizeY / 2)
        Fault("the entry is not the centre");
    int count = gen.m_OceanSideCount;
    bool counted = m_Type == 0 ? count == 0 : m_Type == 1 ? count == 4 : count == 1 || count == 2;
    if (!counted)
        Fault("ocean sides " + std::to_string(count) + " on world type " + std::to_string(m_Type));
    std::set<int> sides;
    for (int i = 0; i < count && i < 4; i++)
        if (gen.m_OceanSides[i] >= 0 && gen.m_OceanSides[i] <= 3)
            sides.insert(gen.m_OceanSides[i]);
    if ((int)sides.size() != count)
        Fault("ocean sides are not distinct sides");
}

void c_WorldChecks::CheckCamp(const c_MapGenerator& gen)
{
    int ex = gen.m_EntryX;
    int ey = gen.m_EntryY;
    for (int x = ex - 1; x <= ex + 1; x++)
        for (int y = ey - 1; y <= ey + 1; y++)
            if (gen.m_Ground[gen.Index(x, y)] != 20)
                Fault("the entry's 3 x 3 is not ground 20 after step 12");
    int fences = 0;
    for (int x = ex - 2; x <= ex + 2; x++)
        for (int y = ey - 2; y <= ey + 2; y++)
        {
            bool ring = x == ex - 2 || x == ex + 2 || y == ey - 2 || y == ey + 2;
            bool opening = x == ex || y == ey;
            bool fence = gen.m_Deco[gen.Index(x, y)] == k_Fence;
            fences += fence;
            if (ring && !opening && !fence)
                Fault("a camp ring cell has no fence after step 12");
        }
    if (fences != 12)
        Fault("the camp has not twelve fences");
}

bool c_WorldChecks::NearDesertTemple(const c_MapGenerator& gen, int x, int y)
{
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++)
            if (gen.Inside(x + dx, y + dy) && gen.m_Wall[gen.Index(x + dx, y + dy)] / 1000 == k_DesertTemple)
                return true;
    return false;
}

void c_WorldChecks::CheckCanvas(const c_MapGenerator& gen)
{
    int w = gen.m_SizeX;
    int h = gen.m_SizeY;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            size_t cell = gen.Index(x, y);
            int ground = gen.m_Ground[cell];
            // A Mountain world's one sea is the bay its ship is moored in
            // (the coast smoothing may widen it by a cell or two).
            bool bay = x >= w - 14 && y >= h / 2 - 11 && y <= h / 2 + 11;
            if (m_Type == 0 && Ocean(ground) && !bay)
                Fault("sea on world type 0 outside the ship's bay");
            if (m_Type == 1 && (ground == 41 || ground == 54))
                Fault("dinosaur land or lava on world type 1");
            // The artifact desert temple brings its own sand, which the ground
            // smoothing may spread a little.
            if (ground == 10 && !m_Desert && !NearDesertTemple(gen, x, y))
                Fault("desert sand without a desert");
            bool outer = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (outer && !Water(ground) && gen.m_Wall[cell] == -1 && gen.m_Deco[cell] != k_EdgeBlocker)
                m_OpenEdgeCells++;
        }
}

// The camp's eight object spawns in table order (the ids and rectangles of
// every spawn are the population checks').
void c_WorldChecks::CheckSpawns(const c_MapGenerator& gen)
{
    const std::vector<s_GenerateObject>& objects = gen.m_Objects;
    bool camp = false;
    for (size_t i = 0; i + 8 <= objects.size() && !camp; i++)
    {
        camp = true;
        for (int k = 0; k < 8 && camp; k++)
            camp = objects[i + k].ObjectId == k_CampPickups[k];
    }
    if (!camp)
        Fault("the camp's eight spawns are not in a row");
}

// The stored map: its size, its blocks, every cell once (column by column
// in a block, the second layer row by row) and its spawns in order.
void c_WorldChecks::CheckRows(const c_MapGenerator& gen, const char* name)
{
    int w = gen.m_SizeX;
    int h = gen.m_SizeY;
    char key[100];
    snprintf(key, sizeof(key), "%s_MainInfo", name);
    s_Row info("Maps", key);
    RecordXml::Node* tiles = RecordXml::Child(info.Root(), "tiles");
    RecordXml::Node* mapInfo = RecordXml::Child(info.Root(), "MapInfo");
    if (RecordXml::ReadInt(tiles, "sizeX", -1) != w || RecordXml::ReadInt(tiles, "sizeY", -1) != h)
        Fault("the stored size is not the map's");
    if (RecordXml::ReadInt(mapInfo, "RespawnX", -1) != w / 2 || RecordXml::ReadInt(mapInfo, "RespawnY", -1) != h / 2)
        Fault("the stored respawn is not the centre");
    int across = (w + c_MapGenerator::k_BlockSide - 1) / c_MapGenerator::k_BlockSide;
    std::vector<uint8_t> seen((size_t)w * h, 0);
    for (int block = 0; block < across * across; block++)
    {
        snprintf(key, sizeof(key), "%s_%i", name, block);
        s_Row row("Maps", key);
        RecordXml::Node* cells = RecordXml::Child(row.Root(), "tiles");
        if (!cells)
        {
            Fault("a block row is missing");
            continue;
        }
        int lastX = -1, lastY = -1;
        for (RecordXml::Node* tile = cells->first_node(); tile; tile = tile->next_sibling())
        {
            int x = RecordXml::ReadInt(tile, "x", -1);
            int y = RecordXml::ReadInt(tile, "y", -1);
            if (x < 0 || y < 0 || x >= w || y >= h || x / c_MapGenerator::k_BlockSide + (y / c_MapGenerator::k_BlockSide) * across != block)
            {
                Fault("a stored cell lies outside its block");
                continue;
            }
            if (seen[(size_t)y * w + x]++)
                Fault("a cell is stored twice");
            if (x < lastX || (x == lastX && y <= lastY))
                Fault("cells are not stored column by column");
            lastX = x, lastY = y;
        }
        lastX = lastY = -1;
        for (RecordXml::Node* tile = RecordXml::Child(RecordXml::Child(row.Root(), "layer2"), "tile"); tile;
             tile = RecordXml::Next(tile))
        {
            int x = RecordXml::ReadInt(tile, "posX", -1);
            int y = RecordXml::ReadInt(tile, "posY", -1);
            if (y < lastY || (y == lastY && x <= lastX))
                Fault("the second layer is not stored row by row");
            lastX = x, lastY = y;
        }
    }
    for (uint8_t count : seen)
        if (count != 1)
            Fault("a cell is not stored exactly once");
    // 25, 49 or 81 blocks, and none beyond.
    snprintf(key, sizeof(key), "%s_%i", name, across * across);
    if (s_Row("Maps", key).Root())
        Fault("a block row beyond the map is stored");
    s_Row objects("Objects", name);
    int expected = 100000;
    for (RecordXml::Node* spawn = RecordXml::Child(objects.Root(), "Spawn"); spawn; spawn = RecordXml::Next(spawn))
        if (RecordXml::ReadInt(spawn, "id", -1) != expected++)
            Fault("stored object spawn ids do not run from 100000, each once");
}
