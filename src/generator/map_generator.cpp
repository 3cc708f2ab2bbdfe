/*
 * Owns the canvas and record lists of the map being generated and sends each request down the
 * interior or the overworld path. GenerateMap resets the per-call state first, then lets the door
 * choose the path. The layers are raw arrays sized from m_SizeX and m_SizeY, so both must be set
 * before AllocateLayers and stay unchanged while Index is used. The remaining methods read the map
 * being left, add object spawns, and log or count events by name, so that repeated trouble is
 * reported once.
 */
#include "generator/map_generator.h"

#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "engine/log.h"
#include "game/game.h"
#include "game/object_list.h"
#include "records/game_data.h"
#include "ui/scene_manager.h"
#include "world/map.h"

c_MapGenerator* g_GlobalMapGenerator = nullptr;

namespace
{
template <typename T>
T* NewLayer(size_t cells, T value)
{
    // new[] leaves plain integers and pointers uninitialised, so the loop below must write every
    // cell.
    T* layer = new T[cells];
    for (size_t i = 0; i < cells; i++)
        layer[i] = value;
    return layer;
}

// Takes the pointer by reference to null it: a repeated free then does nothing, and HasLayers
// turns false once m_Ground is gone.
template <typename T>
void DeleteLayer(T*& layer)
{
    delete[] layer;
    layer = nullptr;
}
}

c_MapGenerator::~c_MapGenerator()
{
    // A generation abandoned half-way still leaves no canvas behind.
    FreeLayers();
    ClearRecords();
}

void c_MapGenerator::AllocateLayers()
{
    FreeLayers();
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    // Empty is -1 because 0 is a real ground id; the byte flags start at 0, meaning unmarked.
    m_Ground = NewLayer<int32_t>(cells, -1);
    m_Wall = NewLayer<int32_t>(cells, -1);
    m_Deco = NewLayer<int32_t>(cells, -1);
    m_ObjectOnMapID = NewLayer<int32_t>(cells, -1);
    m_ObjectOnMapIDLayer2 = NewLayer<int32_t>(cells, -1);
    m_Reserved = NewLayer<uint8_t>(cells, 0);
    m_NoMonster = NewLayer<uint8_t>(cells, 0);
    m_NoObject = NewLayer<uint8_t>(cells, 0);
    m_Layer2 = NewLayer<int32_t>(cells, -1);
    m_NPCs = NewLayer<c_NPC*>(cells, nullptr);
}

void c_MapGenerator::FreeLayers()
{
    // Snapshots and packed blocks describe the old canvas, so they must not outlive it.
    m_FloorSnapshots.clear();
    DropPackedAhead();
    DeleteLayer(m_Ground);
    DeleteLayer(m_Wall);
    DeleteLayer(m_Deco);
    DeleteLayer(m_ObjectOnMapID);
    DeleteLayer(m_ObjectOnMapIDLayer2);
    DeleteLayer(m_Reserved);
    DeleteLayer(m_NoMonster);
    DeleteLayer(m_NoObject);
    DeleteLayer(m_Layer2);
    DeleteLayer(m_NPCs);
}

void c_MapGenerator::ClearRecords()
{
    m_Entrances.clear();
    m_Monsters.clear();
    m_Objects.clear();
    m_Levers.clear();
    m_MonstersConditions.clear();
}

bool c_MapGenerator::GenerateMap(const char* name, c_Tile* door, int step)
{
    m_EntranceTile = door;
    m_MustSpawnHeartChest = 0;
    if (!g_Game || !g_GameData || !name)
        return false;
    static const int k_HeartChestBudgets[] = {16, 35, 50};
    // Sizes 0, 1 and 2 give budgets of 16, 35 and 50; another size keeps the previous budget. This
    // runs on every call, each overworld step included.
    int size = g_GameData->GetWorldSize();
    if (size >= 0 && size <= 2)
        m_HeartChestBudget = k_HeartChestBudgets[size];
    if (door)
        return GenerateInterior(name, door);
    return GenerateOverworldStep(name, step);
}

// Finds the door by pointer identity. When the door is not found, origin has already been
// overwritten, so callers must check the result.
bool c_MapGenerator::ReadOriginMap(c_Tile* door, s_OriginMap& origin)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || map->m_SizeX <= 0)
        return false;
    origin = s_OriginMap();
    snprintf(origin.m_Name, sizeof(origin.m_Name), "%s", map->getName().c_str());
    origin.m_TemplateID = map->m_TemplateID;
    origin.m_FloorLevel = map->m_FloorLevel;
    snprintf(origin.m_RespawnMap, sizeof(origin.m_RespawnMap), "%s", map->m_RespawnMap);
    origin.m_RespawnX = map->m_RespawnX;
    origin.m_RespawnY = map->m_RespawnY;
    snprintf(origin.m_LightRespawnMap, sizeof(origin.m_LightRespawnMap), "%s", map->m_LightRespawnMap);
    origin.m_LightRespawnX = map->m_LightRespawnX;
    origin.m_LightRespawnY = map->m_LightRespawnY;
    for (size_t i = 0; i < map->m_Tiles.size(); i++)
    {
        if (map->m_Tiles[i] != door)
            continue;
        // Tiles lie row by row: on a map 100 wide, index 250 is column 50, row 2. The width test
        // above keeps this division from dividing by zero.
        origin.m_DoorX = (int)(i % (size_t)map->m_SizeX);
        origin.m_DoorY = (int)(i / (size_t)map->m_SizeX);
        return true;
    }
    return false;
}

void c_MapGenerator::BoundHit(const char* loop)
{
    int& hits = m_BoundHits[loop];
    // A new map entry starts at 0 and the increment comes after the test, so only the first hit
    // logs.
    if (hits++ == 0)
        eng::androidLog(eng::LOG_WARN, "generator", "the loop %.60s stopped at its bound", loop);
}

void c_MapGenerator::NotePasses(const char* loop, int passes)
{
    int& largest = m_LargestPasses[loop];
    if (passes > largest)
        largest = passes;
}

void c_MapGenerator::SendStat(const char* name, const char* text)
{
    m_StatsSent[name]++;
    if (g_Hollowmere)
        g_Hollowmere->SendStat(name, text, nullptr);
}

void c_MapGenerator::SendStat(const char* name, int value)
{
    m_StatsSent[name]++;
    if (g_Hollowmere)
        g_Hollowmere->SendStat(name, value, nullptr);
}

void c_MapGenerator::ReportOnce(const char* name, int value)
{
    // Only the name is remembered, so a later call with another value sends nothing.
    if (m_Reported.insert(name).second)
        SendStat(name, value);
}

const c_ObjectList* c_MapGenerator::KnownObject(int object)
{
    const c_ObjectList* def = FindObjectDefinition(object);
    if (!def && m_MissingObjects.insert(object).second)
        eng::androidLog(eng::LOG_WARN, "generator", "object %i has no definition: not placed", object);
    return def;
}

void c_MapGenerator::SendProtectionCounter(const char* feature) { SendFeatureStat("ProtectionCounter", feature); }

void c_MapGenerator::SendFeatureStat(const char* name, const char* feature)
{
    char text[k_RowKeySize];
    int type = g_GameData ? g_GameData->GetWorldType() : 0;
    // At worst 96 characters: 23 of fixed text, three integers of 11 and 40 of the feature, which
    // fits the 100 bytes.
    snprintf(text, sizeof(text), "TemplateID_%i_Size_%i_Type%i_%.40s", m_TemplateID, m_SizeX, type, feature);
    SendStat(name, text);
}

bool c_MapGenerator::AddObjectSpawn(int object, int left, int top, int right, int bottom, bool posRandom)
{
    const c_ObjectList* def = KnownObject(object);
    if (!def)
        return false;
    s_GenerateObject spawn;
    spawn.ObjectId = object;
    // The id is taken only after the definition is found, so a refused object uses none up.
    spawn.id = m_NextObjectSpawnID++;
    spawn.posX = spawn.posY = -1;
    spawn.topleftX = left;
    spawn.topleftY = top;
    spawn.bottomrightX = right;
    spawn.bottomrightY = bottom;
    spawn.posRandom = posRandom ? 1 : 0;
    spawn.night = 0;
    spawn.timer = def->m_SpawnTimer;
    m_Objects.push_back(spawn);
    return true;
}

void c_MapGenerator::TellUnableToSave()
{
    if (g_SceneManager)
        g_SceneManager->PushMenu("popupwarningunabletosave", 0, true, false, nullptr);
}
