// The generated map's rows of table Maps: "%s_MainInfo" (the map's records)
// and one "%s_%i" row per 40 × 40 block (its cells), in the stored map form.
// Each is printed straight into a reused text: a block of the largest world is
// some 80 kB of XML, too much to build as nodes first within a frame.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "village/npc.h"
#include "world/tile.h"

namespace
{
// An inferno-tower floor is left at this cell of the map it was entered from.
const int k_InfernoWayBackX = 12;
const int k_InfernoWayBackY = 15;

// The cell one step in a direction (0 back, 1 right, 2 front, 3 left).
void Step(int direction, int& x, int& y)
{
    if (direction == 0)
        y--;
    else if (direction == 1)
        x++;
    else if (direction == 2)
        y++;
    else if (direction == 3)
        x--;
}

int NumberOfBlocks(int side) { return (side + c_MapGenerator::k_BlockSide - 1) / c_MapGenerator::k_BlockSide; }
}

// A name that does not fit is refused, never cut: a cut key would name
// another map's row.
bool c_MapGenerator::KeyFits(int written) { return written > 0 && written < k_RowKeySize; }

bool c_MapGenerator::WriteRow(const char* table, const char* key)
{
    if (!m_Printer.Finish())
        return false;
    const char* game = g_Hollowmere->m_CurrentGameID;
    // An update of a missing row reports done: only a changed row is written.
    return g_Hollowmere->SaveData(table, game, key, "Data", m_Printer.Data(), (int)m_Printer.Length()) &&
           g_Hollowmere->RowsChanged() > 0;
}

bool c_MapGenerator::SaveMap(const char* name)
{
    c_MapTemplate* map = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    char key[k_RowKeySize];
    bool ready = map && g_Hollowmere && HasLayers() && KeyFits(snprintf(key, sizeof(key), "%s_MainInfo", name));
    if (!ready)
    {
        m_Entrances.clear();
        m_Levers.clear();
        m_MonstersConditions.clear();
        return false;
    }
    RecordXml::c_Printer& out = m_Printer;
    out.Begin();
    out.Open("root");
    WriteMapInfo(map, name);
    out.Open("transitions");
    if (m_EntranceTile)
        WriteWayBack(map);
    for (const s_Entrances& entrance : m_Entrances)
        WriteEntrance(entrance);
    m_Entrances.clear();
    out.Close();
    out.Open("levers");
    for (const s_GenerateLever& lever : m_Levers)
        WriteLever(lever);
    m_Levers.clear();
    out.Close();
    out.Open("MonstersCondition");
    for (const s_GenerateMonstersCondition& condition : m_MonstersConditions)
    {
        out.Open("MonsterCondition");
        out.Int("ID", condition.ID);
        out.Int("TopLeftX", condition.TopLeftX);
        out.Int("TopLeftY", condition.TopLeftY);
        out.Int("BottomRightX", condition.BottomRightX);
        out.Int("BottomRightY", condition.BottomRightY);
        out.Int("ActionType", condition.ActionType);
        out.Int("ActionID", condition.ActionID);
        out.Close();
    }
    m_MonstersConditions.clear();
    out.Close();
    out.Open("tiles");
    out.Int("sizeX", m_SizeX);
    out.Int("sizeY", m_SizeY);
    g_Hollowmere->CreateRowData("Maps", g_Hollowmere->m_CurrentGameID, key);
    if (!WriteRow("Maps", key))
        return false;
    return SaveBlocks(name);
}

void c_MapGenerator::WriteMapInfo(const c_MapTemplate* map, const char* name)
{
    RecordXml::c_Printer& out = m_Printer;
    const s_OriginMap& origin = m_Origin;
    bool interior = m_EntranceTile != nullptr;
    out.Open("MapInfo");
    out.Int("SpawnID", m_MapSpawnID);
    out.Int("TemplateID", m_TemplateID);
    out.Text("MusicDay", map->m_MusicDay, sizeof(map->m_MusicDay));
    out.Text("MusicNight", map->m_MusicNight, sizeof(map->m_MusicNight));
    out.Int("VolumeDay", map->m_VolumeDay);
    out.Int("VolumeNight", map->m_VolumeNight);
    if (map->m_Lit)
        out.Text("Lit", "true", 4);
    if (map->m_Weather)
        out.Text("Weather", "true", 4);
    if (map->m_Dungeon)
        out.Text("Dungeon", "true", 4);
    out.Int("NextObjectOnMapID", m_NextObjectOnMapID);
    out.Int("NextObjectSpawnID", m_NextObjectSpawnID);
    if (interior)
    {
        out.Text("RespawnMap", origin.m_RespawnMap, sizeof(origin.m_RespawnMap));
        out.Int("RespawnX", origin.m_RespawnX);
        out.Int("RespawnY", origin.m_RespawnY);
    }
    else
    {
        out.Text("RespawnMap", name, sizeof(m_MapName));
        out.Int("RespawnX", m_EntryX);
        out.Int("RespawnY", m_EntryY);
    }
    if (interior && map->m_Type != MapTemplateType_MainMap)
        WriteLightRespawn(map);
    out.Int("ColorR", 0);
    out.Int("ColorG", 0);
    out.Int("ColorB", 0);
    out.Int("FloorLevel", interior ? origin.m_FloorLevel + 1 : 0);
    out.Int("MapLevel", interior ? m_EntranceTile->m_TransitionMapLevel : 0);
    out.Int("Artifact", interior ? m_EntranceTile->m_TransitionArtifact : -1);
    if (map->m_HasMinimapCrop)
    {
        out.Open("MinimapCrop");
        out.Int("T", map->m_MinimapCropT);
        out.Int("R", map->m_MinimapCropR);
        out.Int("B", map->m_MinimapCropB);
        out.Int("L", map->m_MinimapCropL);
        out.Close();
    }
    for (size_t i = 0; i < map->m_FishID.size(); i++)
    {
        out.Open("fish");
        out.Int("id", map->m_FishID[i]);
        out.Int("chance", i < map->m_FishChance.size() ? map->m_FishChance[i] : 0);
        out.Int("WaterType", i < map->m_FishWaterType.size() ? map->m_FishWaterType[i] : 0);
        out.Int("LowestFishingRod", i < map->m_FishLowestFishingRod.size() ? map->m_FishLowestFishingRod[i] : 0);
        out.Close();
    }
    out.Close();
}

// Where the player goes after a death by darkness: the light respawn of the
// level above, or, from a ground floor, the cell in front of the door.
void c_MapGenerator::WriteLightRespawn(const c_MapTemplate* map)
{
    RecordXml::c_Printer& out = m_Printer;
    const s_OriginMap& origin = m_Origin;
    if (origin.m_FloorLevel != 0)
    {
        out.Text("LightRespawnMap", origin.m_LightRespawnMap, sizeof(origin.m_LightRespawnMap));
        out.Int("LightRespawnX", origin.m_LightRespawnX);
        out.Int("LightRespawnY", origin.m_LightRespawnY);
        return;
    }
    int x = origin.m_DoorX;
    int y = origin.m_DoorY;
    Step(map->m_ExitDirection, x, y);
    out.Text("LightRespawnMap", origin.m_Name, sizeof(origin.m_Name));
    out.Int("LightRespawnX", x);
    out.Int("LightRespawnY", y);
}

// The first transition of an interior leads back to the map the player came from.
void c_MapGenerator::WriteWayBack(const c_MapTemplate* map)
{
    RecordXml::c_Printer& out = m_Printer;
    const s_OriginMap& origin = m_Origin;
    int type = map->m_Type;
    bool inferno = type == MapTemplateType_InfernalTower;
    out.Open("transition");
    if (inferno && g_GamePlayerData)
        out.Text("name", g_GamePlayerData->m_RespawnInfernoTowerMap, sizeof(g_GamePlayerData->m_RespawnInfernoTowerMap));
    else
        out.Text("name", origin.m_Name, sizeof(origin.m_Name));
    int entrance = map->m_EntranceDirection;
    int x = m_EntryX + (entrance == 1 ? 1 : entrance == 3 ? -1 : 0);
    bool firstLevelBuilding = m_EntranceTile->m_TransitionMapLevel == 1 &&
                              (type == MapTemplateType_House || type == MapTemplateType_Castle);
    bool upperTowerFloor = type == MapTemplateType_Tower && origin.m_FloorLevel != 0;
    int y = m_EntryY;
    if (entrance == 0 || firstLevelBuilding || upperTowerFloor)
        y = m_EntryY - 1;
    else if (entrance == 2)
        y = m_EntryY + 1;
    int leadX = k_InfernoWayBackX;
    int leadY = k_InfernoWayBackY;
    if (!inferno)
    {
        leadX = origin.m_DoorX;
        leadY = origin.m_DoorY;
        Step(map->m_ExitDirection, leadX, leadY);
    }
    out.Int("x", x);
    out.Int("y", y);
    out.Int("leadToX", leadX);
    out.Int("leadToY", leadY);
    out.Int("SizeX", 0);
    out.Int("SizeY", 0);
    out.Int("TemplateID", 0);
    out.Int("MapLevel", 0);
    out.Int("Artifact", -1);
    out.Close();
}

void c_MapGenerator::WriteEntrance(const s_Entrances& entrance)
{
    RecordXml::c_Printer& out = m_Printer;
    out.Open("transition");
    out.Text("name", entrance.name, sizeof(entrance.name));
    out.Int("x", entrance.x);
    out.Int("y", entrance.y);
    out.Int("leadToX", entrance.leadToX);
    out.Int("leadToY", entrance.leadToY);
    out.Int("SizeX", entrance.SizeX);
    out.Int("SizeY", entrance.SizeY);
    out.Int("TemplateID", entrance.TemplateID);
    out.Int("MapLevel", entrance.MapLevel);
    out.Int("Artifact", entrance.Artifact);
    if (entrance.Lit == 0)
        out.Text("TowardCave", "1", 1);
    if (entrance.MustSpawnHeartChest)
        out.Text("MustSpawnHeartChest", "1", 1);
    if (entrance.SubsequentEntranceGenerated)
        out.Text("SubsequentEntranceGenerated", "1", 1);
    char attribute[100];
    for (size_t i = 0; i < entrance.SubsequentEntrances.size(); i++)
    {
        const s_Entrances& next = entrance.SubsequentEntrances[i];
        snprintf(attribute, sizeof(attribute), "TemplateID%i", (int)i + 1);
        out.Int(attribute, next.TemplateID);
        snprintf(attribute, sizeof(attribute), "name%i", (int)i + 1);
        out.Text(attribute, next.name, sizeof(next.name));
    }
    out.Close();
}

void c_MapGenerator::WriteLever(const s_GenerateLever& lever)
{
    RecordXml::c_Printer& out = m_Printer;
    out.Open("lever");
    out.Int("ID", lever.ID);
    out.Int("PosX", lever.PosX);
    out.Int("PosY", lever.PosY);
    out.Int("TileOn", lever.TileOn);
    out.Int("TileOff", lever.TileOff);
    out.Text("Sound", lever.Sound, sizeof(lever.Sound));
    out.Int("ObjectRequired", lever.ObjectRequired);
    if (lever.VisualEffect != 0)
    {
        out.Int("VisualEffect", lever.VisualEffect);
        out.Int("VisualEffectPosX", lever.VisualEffectPosX);
        out.Int("VisualEffectPosY", lever.VisualEffectPosY);
    }
    out.Text("Repeat", lever.Repeat != 0 ? "true" : "false", 5);
    out.Text("Activated", "false", 5);
    if (lever.HasEntrance)
    {
        out.Open("Entrance");
        out.Int("PosX", lever.EntrancePosX);
        out.Int("PosY", lever.EntrancePosY);
        out.Int("LeadX", lever.LeadX);
        out.Int("LeadY", lever.LeadY);
        out.Int("DungeonTemplateID", lever.DungeonTemplateID);
        out.Int("EntranceSizeX", lever.EntranceSizeX);
        out.Int("EntranceSizeY", lever.EntranceSizeY);
        out.Int("Artifact", lever.Artifact);
        out.Close();
    }
    for (const s_GenerateLeverTile& tile : lever.TilesOn)
        WriteLeverTile("TilesOn", tile);
    for (const s_GenerateLeverTile& tile : lever.TilesOff)
        WriteLeverTile("TilesOff", tile);
    out.Close();
}

void c_MapGenerator::WriteLeverTile(const char* element, const s_GenerateLeverTile& tile)
{
    RecordXml::c_Printer& out = m_Printer;
    out.Open(element);
    out.Int("PosX", tile.PosX);
    out.Int("PosY", tile.PosY);
    out.Int("TemplateID", tile.TemplateID);
    out.Close();
}

// A block's row before it is stored: its text compressed, by whichever
// thread printed it, and whether that thread is done with it.
struct c_MapGenerator::s_PackedBlock
{
    char* compressed = nullptr;
    int length = 0;
    std::atomic<bool> ready{false};
};

// The overworld's blocks are stored as the frame before packed them (no step
// between changes a layer); a map without them has them packed as it is stored.
bool c_MapGenerator::SaveBlocks(const char* name)
{
    int blocksX = NumberOfBlocks(m_SizeX);
    int count = blocksX * NumberOfBlocks(m_SizeY);
    std::vector<s_PackedBlock> packed((size_t)count);
    bool ahead = m_PackedAhead.size() == packed.size();
    for (size_t block = 0; ahead && block < packed.size(); block++)
    {
        packed[block].compressed = m_PackedAhead[block].first;
        packed[block].length = m_PackedAhead[block].second;
        packed[block].ready.store(true);
        m_PackedAhead[block].first = nullptr;
    }
    DropPackedAhead();
    bool stored = PackBlocks(packed, blocksX, ahead ? count : 0, name);
    for (s_PackedBlock& entry : packed)
        delete[] entry.compressed;
    return stored;
}

void c_MapGenerator::PackBlocksAhead()
{
    DropPackedAhead();
    if (!HasLayers())
        return;
    int blocksX = NumberOfBlocks(m_SizeX);
    std::vector<s_PackedBlock> packed((size_t)(blocksX * NumberOfBlocks(m_SizeY)));
    PackBlocks(packed, blocksX, 0, nullptr);
    for (s_PackedBlock& entry : packed)
        m_PackedAhead.emplace_back(entry.compressed, entry.length);
}

void c_MapGenerator::DropPackedAhead()
{
    for (const std::pair<char*, int>& block : m_PackedAhead)
        delete[] block.first;
    m_PackedAhead.clear();
}

// The blocks from first on are printed and compressed on a few threads at once
// (the layers are only read) while this one, given a name, seals and stores
// them in block order: the salts are drawn and the rows written as a single
// thread would.
bool c_MapGenerator::PackBlocks(std::vector<s_PackedBlock>& packed, int blocksX, int first, const char* name)
{
    int count = (int)packed.size();
    std::atomic<int> next(first);
    // Packs the next block nobody has taken; false when none is left.
    auto packOne = [this, &packed, &next, count, blocksX](RecordXml::c_Printer& printer) {
        int block = next++;
        if (block >= count)
            return false;
        s_PackedBlock& entry = packed[(size_t)block];
        entry.compressed = PackBlock(printer, block, blocksX, entry.length);
        entry.ready.store(true, std::memory_order_release);
        return true;
    };
    unsigned cores = std::thread::hardware_concurrency();
    unsigned packers = std::min({k_MaxPackers, cores ? cores : 1u, (unsigned)(count - first)});
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < packers; i++)
    {
        // Without another thread this one packs the rest.
        try
        {
            helpers.emplace_back([&packOne]() {
                RecordXml::c_Printer printer;
                while (packOne(printer))
                {
                }
            });
        }
        catch (const std::system_error&)
        {
            break;
        }
    }
    bool stored = true;
    for (int block = 0; block < count && stored; block++)
    {
        s_PackedBlock& entry = packed[(size_t)block];
        // Waiting for the block, this thread packs the next one nobody has taken.
        while (!entry.ready.load(std::memory_order_acquire))
            if (!packOne(m_Printer))
                std::this_thread::yield();
        stored = !name || StoreBlock(name, block, entry);
    }
    // After a refused row the blocks nobody has taken are left unpacked.
    next.store(count);
    for (std::thread& helper : helpers)
        helper.join();
    return stored;
}

// One block's document: tiles column by column, the second layer row by row.
char* c_MapGenerator::PackBlock(RecordXml::c_Printer& out, int block, int blocksX, int& length) const
{
    int x0 = block % blocksX * k_BlockSide;
    int y0 = block / blocksX * k_BlockSide;
    int x1 = x0 + k_BlockSide < m_SizeX ? x0 + k_BlockSide : m_SizeX;
    int y1 = y0 + k_BlockSide < m_SizeY ? y0 + k_BlockSide : m_SizeY;
    out.Begin();
    out.Open("root");
    out.Open("tiles");
    for (int x = x0; x < x1; x++)
        for (int y = y0; y < y1; y++)
            WriteTile(out, x, y);
    out.Close();
    out.Open("layer2");
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            if (m_Layer2[Index(x, y)] != -1)
                WriteUpperTile(out, x, y);
    if (!out.Finish())
        return nullptr;
    return BlobPacking::Compress(out.Data(), (int)out.Length(), length);
}

bool c_MapGenerator::StoreBlock(const char* name, int block, s_PackedBlock& packed)
{
    char key[k_RowKeySize];
    if (!KeyFits(snprintf(key, sizeof(key), "%s_%i", name, block)) || !packed.compressed)
        return false;
    int blobLength = 0;
    BlobPacking::Seal(packed.compressed, packed.length, blobLength);
    const char* game = g_Hollowmere->m_CurrentGameID;
    g_Hollowmere->CreateRowData("Maps", game, key);
    // An update of a missing row reports done: only a changed row is written.
    return g_Hollowmere->SavePackedData("Maps", game, key, "Data", packed.compressed, blobLength) &&
           g_Hollowmere->RowsChanged() > 0;
}

// The attribute of a constant name.
#define HM_NUMBER(name, value) RecordXml::s_Number{name, sizeof(name) - 1, value}

void c_MapGenerator::WriteTile(RecordXml::c_Printer& out, int x, int y) const
{
    size_t cell = Index(x, y);
    RecordXml::s_Number numbers[9];
    int count = 0;
    numbers[count++] = HM_NUMBER("id", m_Ground[cell]);
    numbers[count++] = HM_NUMBER("x", x);
    numbers[count++] = HM_NUMBER("y", y);
    int wall = m_Wall[cell];
    int deco = m_Deco[cell];
    int object = m_ObjectOnMapID[cell];
    // The object-on-map id is written once, beside what it belongs to.
    if (wall != -1)
    {
        numbers[count++] = HM_NUMBER("wall", wall);
        if (object != -1)
            numbers[count++] = HM_NUMBER("ObjectOnMapID", object);
    }
    if (deco != -1)
    {
        numbers[count++] = HM_NUMBER("deco", deco);
        if (wall == -1 && object != -1)
            numbers[count++] = HM_NUMBER("ObjectOnMapID", object);
    }
    // The presence flags read "1", as the number does.
    if (m_NoMonster[cell])
        numbers[count++] = HM_NUMBER("nomonster", 1);
    if (m_NPCs[cell])
        numbers[count++] = HM_NUMBER("NPC", m_NPCs[cell]->m_ID);
    if (m_NoObject[cell])
        numbers[count++] = HM_NUMBER("noobject", 1);
    out.NumbersElement("tile", numbers, count);
}

void c_MapGenerator::WriteUpperTile(RecordXml::c_Printer& out, int x, int y) const
{
    size_t cell = Index(x, y);
    RecordXml::s_Number numbers[5] = {HM_NUMBER("id", m_Layer2[cell]), HM_NUMBER("posX", x), HM_NUMBER("posY", y),
                                      HM_NUMBER("wall", m_Layer2[cell]),
                                      HM_NUMBER("ObjectOnMapID", m_ObjectOnMapIDLayer2[cell])};
    out.NumbersElement("tile", numbers, m_ObjectOnMapIDLayer2[cell] != -1 ? 5 : 4);
}
