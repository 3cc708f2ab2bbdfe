// The generated map's rows of table Maps: "%s_MainInfo" (the map's records)
// and one "%s_%i" row per 40 × 40 block (its cells), in the stored map form.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <rapidxml/rapidxml_print.hpp>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_xml.h"
#include "village/npc.h"
#include "world/tile.h"

namespace
{
using Document = RecordXml::Document;
using Node = RecordXml::Node;
using RecordXml::AddElement;
using RecordXml::AddInt;

// An inferno-tower floor is left at this cell of the map it was entered from.
const int k_InfernoWayBackX = 12;
const int k_InfernoWayBackY = 15;

// A fixed text of a presence flag: not copied.
void AddPresence(Document& doc, Node* node, const char* name)
{
    node->append_attribute(doc.allocate_attribute(name, "1"));
}

// A text field of a record, copied into the document as far as its
// terminator or its size goes.
void AddField(Document& doc, Node* node, const char* name, const char* text, size_t size)
{
    size_t length = strnlen(text, size);
    char* copy = doc.allocate_string(nullptr, length + 1);
    memcpy(copy, text, length);
    copy[length] = 0;
    node->append_attribute(doc.allocate_attribute(name, copy, 0, length));
}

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

bool c_MapGenerator::WriteRow(const char* table, const char* key, Document& doc)
{
    m_RowText.clear();
    rapidxml::print(std::back_inserter(m_RowText), doc, 0);
    const char* game = g_Hollowmere->m_CurrentGameID;
    // An update of a missing row reports done: only a changed row is written.
    return g_Hollowmere->SaveData(table, game, key, "Data", m_RowText.data(), (int)m_RowText.size()) &&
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
    Document doc;
    Node* root = RecordXml::StartDocument(doc);
    WriteMapInfo(doc, AddElement(doc, root, "MapInfo"), map, name);
    Node* transitions = AddElement(doc, root, "transitions");
    if (m_EntranceTile)
        WriteWayBack(doc, AddElement(doc, transitions, "transition"), map);
    for (const s_Entrances& entrance : m_Entrances)
        WriteEntrance(doc, AddElement(doc, transitions, "transition"), entrance);
    m_Entrances.clear();
    Node* levers = AddElement(doc, root, "levers");
    for (const s_GenerateLever& lever : m_Levers)
        WriteLever(doc, AddElement(doc, levers, "lever"), lever);
    m_Levers.clear();
    Node* conditions = AddElement(doc, root, "MonstersCondition");
    for (const s_GenerateMonstersCondition& condition : m_MonstersConditions)
    {
        Node* node = AddElement(doc, conditions, "MonsterCondition");
        AddInt(doc, node, "ID", condition.ID);
        AddInt(doc, node, "TopLeftX", condition.TopLeftX);
        AddInt(doc, node, "TopLeftY", condition.TopLeftY);
        AddInt(doc, node, "BottomRightX", condition.BottomRightX);
        AddInt(doc, node, "BottomRightY", condition.BottomRightY);
        AddInt(doc, node, "ActionType", condition.ActionType);
        AddInt(doc, node, "ActionID", condition.ActionID);
    }
    m_MonstersConditions.clear();
    Node* tiles = AddElement(doc, root, "tiles");
    AddInt(doc, tiles, "sizeX", m_SizeX);
    AddInt(doc, tiles, "sizeY", m_SizeY);
    g_Hollowmere->CreateRowData("Maps", g_Hollowmere->m_CurrentGameID, key);
    if (!WriteRow("Maps", key, doc))
        return false;
    return SaveBlocks(name, doc);
}

void c_MapGenerator::WriteMapInfo(Document& doc, Node* info, const c_MapTemplate* map, const char* name)
{
    const s_OriginMap& origin = m_Origin;
    bool interior = m_EntranceTile != nullptr;
    AddInt(doc, info, "SpawnID", m_MapSpawnID);
    AddInt(doc, info, "TemplateID", m_TemplateID);
    AddField(doc, info, "MusicDay", map->m_MusicDay, sizeof(map->m_MusicDay));
    AddField(doc, info, "MusicNight", map->m_MusicNight, sizeof(map->m_MusicNight));
    AddInt(doc, info, "VolumeDay", map->m_VolumeDay);
    AddInt(doc, info, "VolumeNight", map->m_VolumeNight);
    if (map->m_Lit)
        RecordXml::AddFlag(doc, info, "Lit", true);
    if (map->m_Weather)
        RecordXml::AddFlag(doc, info, "Weather", true);
    if (map->m_Dungeon)
        RecordXml::AddFlag(doc, info, "Dungeon", true);
    AddInt(doc, info, "NextObjectOnMapID", m_NextObjectOnMapID);
    AddInt(doc, info, "NextObjectSpawnID", m_NextObjectSpawnID);
    if (interior)
    {
        AddField(doc, info, "RespawnMap", origin.m_RespawnMap, sizeof(origin.m_RespawnMap));
        AddInt(doc, info, "RespawnX", origin.m_RespawnX);
        AddInt(doc, info, "RespawnY", origin.m_RespawnY);
    }
    else
    {
        AddField(doc, info, "RespawnMap", name, sizeof(m_MapName));
        AddInt(doc, info, "RespawnX", m_EntryX);
        AddInt(doc, info, "RespawnY", m_EntryY);
    }
    if (interior && map->m_Type != MapTemplateType_MainMap)
        WriteLightRespawn(doc, info, map);
    AddInt(doc, info, "ColorR", 0);
    AddInt(doc, info, "ColorG", 0);
    AddInt(doc, info, "ColorB", 0);
    AddInt(doc, info, "FloorLevel", interior ? origin.m_FloorLevel + 1 : 0);
    AddInt(doc, info, "MapLevel", interior ? m_EntranceTile->m_TransitionMapLevel : 0);
    AddInt(doc, info, "Artifact", interior ? m_EntranceTile->m_TransitionArtifact : -1);
    if (map->m_HasMinimapCrop)
    {
        Node* crop = AddElement(doc, info, "MinimapCrop");
        AddInt(doc, crop, "T", map->m_MinimapCropT);
        AddInt(doc, crop, "R", map->m_MinimapCropR);
        AddInt(doc, crop, "B", map->m_MinimapCropB);
        AddInt(doc, crop, "L", map->m_MinimapCropL);
    }
    for (size_t i = 0; i < map->m_FishID.size(); i++)
    {
        Node* fish = AddElement(doc, info, "fish");
        AddInt(doc, fish, "id", map->m_FishID[i]);
        AddInt(doc, fish, "chance", i < map->m_FishChance.size() ? map->m_FishChance[i] : 0);
        AddInt(doc, fish, "WaterType", i < map->m_FishWaterType.size() ? map->m_FishWaterType[i] : 0);
        AddInt(doc, fish, "LowestFishingRod",
               i < map->m_FishLowestFishingRod.size() ? map->m_FishLowestFishingRod[i] : 0);
    }
}

// Where the player goes after a death by darkness: the light respawn of the
// level above, or, from a ground floor, the cell in front of the door.
void c_MapGenerator::WriteLightRespawn(Document& doc, Node* info, const c_MapTemplate* map)
{
    const s_OriginMap& origin = m_Origin;
    if (origin.m_FloorLevel != 0)
    {
        AddField(doc, info, "LightRespawnMap", origin.m_LightRespawnMap, sizeof(origin.m_LightRespawnMap));
        AddInt(doc, info, "LightRespawnX", origin.m_LightRespawnX);
        AddInt(doc, info, "LightRespawnY", origin.m_LightRespawnY);
        return;
    }
    int x = origin.m_DoorX;
    int y = origin.m_DoorY;
    Step(map->m_ExitDirection, x, y);
    AddField(doc, info, "LightRespawnMap", origin.m_Name, sizeof(origin.m_Name));
    AddInt(doc, info, "LightRespawnX", x);
    AddInt(doc, info, "LightRespawnY", y);
}

// The first transition of an interior leads back to the map the player came from.
void c_MapGenerator::WriteWayBack(Document& doc, Node* node, const c_MapTemplate* map)
{
    const s_OriginMap& origin = m_Origin;
    int type = map->m_Type;
    bool inferno = type == MapTemplateType_InfernalTower;
    if (inferno && g_GamePlayerData)
        AddField(doc, node, "name", g_GamePlayerData->m_RespawnInfernoTowerMap,
                 sizeof(g_GamePlayerData->m_RespawnInfernoTowerMap));
    else
        AddField(doc, node, "name", origin.m_Name, sizeof(origin.m_Name));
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
    AddInt(doc, node, "x", x);
    AddInt(doc, node, "y", y);
    AddInt(doc, node, "leadToX", leadX);
    AddInt(doc, node, "leadToY", leadY);
    AddInt(doc, node, "SizeX", 0);
    AddInt(doc, node, "SizeY", 0);
    AddInt(doc, node, "TemplateID", 0);
    AddInt(doc, node, "MapLevel", 0);
    AddInt(doc, node, "Artifact", -1);
}

void c_MapGenerator::WriteEntrance(Document& doc, Node* node, const s_Entrances& entrance)
{
    AddField(doc, node, "name", entrance.name, sizeof(entrance.name));
    AddInt(doc, node, "x", entrance.x);
    AddInt(doc, node, "y", entrance.y);
    AddInt(doc, node, "leadToX", entrance.leadToX);
    AddInt(doc, node, "leadToY", entrance.leadToY);
    AddInt(doc, node, "SizeX", entrance.SizeX);
    AddInt(doc, node, "SizeY", entrance.SizeY);
    AddInt(doc, node, "TemplateID", entrance.TemplateID);
    AddInt(doc, node, "MapLevel", entrance.MapLevel);
    AddInt(doc, node, "Artifact", entrance.Artifact);
    if (entrance.Lit == 0)
        AddPresence(doc, node, "TowardCave");
    if (entrance.MustSpawnHeartChest)
        AddPresence(doc, node, "MustSpawnHeartChest");
    if (entrance.SubsequentEntranceGenerated)
        AddPresence(doc, node, "SubsequentEntranceGenerated");
    char attribute[100];
    for (size_t i = 0; i < entrance.SubsequentEntrances.size(); i++)
    {
        const s_Entrances& next = entrance.SubsequentEntrances[i];
        snprintf(attribute, sizeof(attribute), "TemplateID%i", (int)i + 1);
        AddInt(doc, node, doc.allocate_string(attribute), next.TemplateID);
        snprintf(attribute, sizeof(attribute), "name%i", (int)i + 1);
        AddField(doc, node, doc.allocate_string(attribute), next.name, sizeof(next.name));
    }
}

void c_MapGenerator::WriteLever(Document& doc, Node* node, const s_GenerateLever& lever)
{
    AddInt(doc, node, "ID", lever.ID);
    AddInt(doc, node, "PosX", lever.PosX);
    AddInt(doc, node, "PosY", lever.PosY);
    AddInt(doc, node, "TileOn", lever.TileOn);
    AddInt(doc, node, "TileOff", lever.TileOff);
    AddField(doc, node, "Sound", lever.Sound, sizeof(lever.Sound));
    AddInt(doc, node, "ObjectRequired", lever.ObjectRequired);
    if (lever.VisualEffect != 0)
    {
        AddInt(doc, node, "VisualEffect", lever.VisualEffect);
        AddInt(doc, node, "VisualEffectPosX", lever.VisualEffectPosX);
        AddInt(doc, node, "VisualEffectPosY", lever.VisualEffectPosY);
    }
    RecordXml::AddFlag(doc, node, "Repeat", lever.Repeat != 0);
    RecordXml::AddFlag(doc, node, "Activated", false);
    if (lever.HasEntrance)
    {
        Node* entrance = AddElement(doc, node, "Entrance");
        AddInt(doc, entrance, "PosX", lever.EntrancePosX);
        AddInt(doc, entrance, "PosY", lever.EntrancePosY);
        AddInt(doc, entrance, "LeadX", lever.LeadX);
        AddInt(doc, entrance, "LeadY", lever.LeadY);
        AddInt(doc, entrance, "DungeonTemplateID", lever.DungeonTemplateID);
        AddInt(doc, entrance, "EntranceSizeX", lever.EntranceSizeX);
        AddInt(doc, entrance, "EntranceSizeY", lever.EntranceSizeY);
        AddInt(doc, entrance, "Artifact", lever.Artifact);
    }
    for (const s_GenerateLeverTile& tile : lever.TilesOn)
        WriteLeverTile(doc, AddElement(doc, node, "TilesOn"), tile);
    for (const s_GenerateLeverTile& tile : lever.TilesOff)
        WriteLeverTile(doc, AddElement(doc, node, "TilesOff"), tile);
}

void c_MapGenerator::WriteLeverTile(Document& doc, Node* node, const s_GenerateLeverTile& tile)
{
    AddInt(doc, node, "PosX", tile.PosX);
    AddInt(doc, node, "PosY", tile.PosY);
    AddInt(doc, node, "TemplateID", tile.TemplateID);
}

// One document, cleared after each block: tiles column by column, the second
// layer row by row.
bool c_MapGenerator::SaveBlocks(const char* name, Document& doc)
{
    int blocksX = NumberOfBlocks(m_SizeX);
    int blocksY = NumberOfBlocks(m_SizeY);
    int block = 0;
    for (int by = 0; by < blocksY; by++)
        for (int bx = 0; bx < blocksX; bx++, block++)
        {
            char key[k_RowKeySize];
            if (!KeyFits(snprintf(key, sizeof(key), "%s_%i", name, block)))
                return false;
            doc.clear();
            Node* root = RecordXml::StartDocument(doc);
            Node* tiles = AddElement(doc, root, "tiles");
            Node* layer2 = AddElement(doc, root, "layer2");
            int x0 = bx * k_BlockSide;
            int y0 = by * k_BlockSide;
            int x1 = x0 + k_BlockSide < m_SizeX ? x0 + k_BlockSide : m_SizeX;
            int y1 = y0 + k_BlockSide < m_SizeY ? y0 + k_BlockSide : m_SizeY;
            for (int x = x0; x < x1; x++)
                for (int y = y0; y < y1; y++)
                    WriteTile(doc, AddElement(doc, tiles, "tile"), x, y);
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                    if (m_Layer2[Index(x, y)] != -1)
                        WriteUpperTile(doc, AddElement(doc, layer2, "tile"), x, y);
            g_Hollowmere->CreateRowData("Maps", g_Hollowmere->m_CurrentGameID, key);
            if (!WriteRow("Maps", key, doc))
                return false;
        }
    doc.clear();
    return true;
}

void c_MapGenerator::WriteTile(Document& doc, Node* node, int x, int y)
{
    size_t cell = Index(x, y);
    AddInt(doc, node, "id", m_Ground[cell]);
    AddInt(doc, node, "x", x);
    AddInt(doc, node, "y", y);
    int wall = m_Wall[cell];
    int deco = m_Deco[cell];
    int object = m_ObjectOnMapID[cell];
    // The object-on-map id is written once, beside what it belongs to.
    if (wall != -1)
    {
        AddInt(doc, node, "wall", wall);
        if (object != -1)
            AddInt(doc, node, "ObjectOnMapID", object);
    }
    if (deco != -1)
    {
        AddInt(doc, node, "deco", deco);
        if (wall == -1 && object != -1)
            AddInt(doc, node, "ObjectOnMapID", object);
    }
    if (m_NoMonster[cell])
        AddPresence(doc, node, "nomonster");
    if (m_NPCs[cell])
        AddInt(doc, node, "NPC", m_NPCs[cell]->m_ID);
    if (m_NoObject[cell])
        AddPresence(doc, node, "noobject");
}

void c_MapGenerator::WriteUpperTile(Document& doc, Node* node, int x, int y)
{
    size_t cell = Index(x, y);
    AddInt(doc, node, "id", m_Layer2[cell]);
    AddInt(doc, node, "posX", x);
    AddInt(doc, node, "posY", y);
    AddInt(doc, node, "wall", m_Layer2[cell]);
    if (m_ObjectOnMapIDLayer2[cell] != -1)
        AddInt(doc, node, "ObjectOnMapID", m_ObjectOnMapIDLayer2[cell]);
}
