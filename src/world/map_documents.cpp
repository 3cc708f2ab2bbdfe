// The map's two stored documents: MainInfo (records, transitions, levers,
// conditions, size) and one block's cells. Attributes go in the order the
// stored form gives; flags are "true" (map), "true"/"false" (lever) or "1"
// (cells and transitions), each written only as the form says.
#include <algorithm>
#include <cstdio>

#include "game/game.h"
#include "game/map_template.h"
#include "game/seed_list.h"
#include "records/record_xml.h"
#include "village/npc.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_storage.h"
#include "world/tile.h"

using RecordXml::AddElement;
using RecordXml::AddFlag;
using RecordXml::AddInt;
using RecordXml::AddText;
using RecordXml::Document;
using XmlNode = RecordXml::Node;

namespace
{
void AddTrueWhen(Document& doc, XmlNode* node, const char* name, bool value)
{
    if (value)
        AddText(doc, node, name, "true");
}

void AddOneWhen(Document& doc, XmlNode* node, const char* name, bool value)
{
    if (value)
        AddText(doc, node, name, "1");
}

void AddIdWhenSet(Document& doc, XmlNode* node, const char* name, int id)
{
    if (id != -1)
        AddInt(doc, node, name, id);
}

void WriteTransition(Document& doc, XmlNode* list, c_Tile* tile)
{
    XmlNode* node = AddElement(doc, list, "transition");
    AddText(doc, node, "name", tile->m_TransitionName);
    AddInt(doc, node, "x", tile->m_PosX);
    AddInt(doc, node, "y", tile->m_PosY);
    AddInt(doc, node, "leadToX", tile->m_LeadToX);
    AddInt(doc, node, "leadToY", tile->m_LeadToY);
    AddInt(doc, node, "SizeX", tile->m_TransitionSizeX);
    AddInt(doc, node, "SizeY", tile->m_TransitionSizeY);
    AddInt(doc, node, "TemplateID", tile->m_TransitionTemplateID);
    AddOneWhen(doc, node, "TowardCave", tile->m_TowardCave);
    AddOneWhen(doc, node, "MustSpawnHeartChest", tile->m_MustSpawnHeartChest);
    AddInt(doc, node, "MapLevel", tile->m_TransitionMapLevel);
    AddInt(doc, node, "Artifact", tile->m_TransitionArtifact);
    AddOneWhen(doc, node, "SubsequentEntranceGenerated", tile->m_SubsequentEntranceGenerated);
    if (!tile->m_SubsequentEntrances)
        return;
    int number = 1;
    for (const s_SubsequentEntrance& entrance : *tile->m_SubsequentEntrances)
    {
        char templateName[32];
        char nameName[32];
        snprintf(templateName, sizeof(templateName), "TemplateID%i", number);
        snprintf(nameName, sizeof(nameName), "name%i", number);
        AddInt(doc, node, doc.allocate_string(templateName), entrance.m_TemplateID);
        AddText(doc, node, doc.allocate_string(nameName), entrance.m_Name);
        ++number;
    }
}

void WriteLeverTiles(Document& doc, XmlNode* node, const char* name, const std::vector<s_LeverTile>& tiles)
{
    for (const s_LeverTile& tile : tiles)
    {
        XmlNode* child = AddElement(doc, node, name);
        AddInt(doc, child, "PosX", tile.PosX);
        AddInt(doc, child, "PosY", tile.PosY);
        AddInt(doc, child, "TemplateID", tile.TemplateID);
    }
}

void WriteLever(Document& doc, XmlNode* list, const c_Levers& lever)
{
    XmlNode* node = AddElement(doc, list, "lever");
    AddInt(doc, node, "ID", lever.m_ID);
    AddInt(doc, node, "PosX", lever.m_PosX);
    AddInt(doc, node, "PosY", lever.m_PosY);
    AddInt(doc, node, "TileOn", lever.m_TileOn);
    AddInt(doc, node, "TileOff", lever.m_TileOff);
    AddText(doc, node, "Sound", lever.m_Sound);
    AddInt(doc, node, "ObjectRequired", lever.m_ObjectRequired);
    AddFlag(doc, node, "Repeat", lever.m_Repeat);
    AddFlag(doc, node, "Activated", lever.m_Activated);
    if (lever.m_VisualEffect != 0)
    {
        AddInt(doc, node, "VisualEffect", lever.m_VisualEffect);
        AddInt(doc, node, "VisualEffectPosX", lever.m_VisualEffectPosX);
        AddInt(doc, node, "VisualEffectPosY", lever.m_VisualEffectPosY);
    }
    if (lever.m_HasEntrance)
    {
        XmlNode* entrance = AddElement(doc, node, "Entrance");
        AddInt(doc, entrance, "PosX", lever.m_EntrancePosX);
        AddInt(doc, entrance, "PosY", lever.m_EntrancePosY);
        AddInt(doc, entrance, "LeadX", lever.m_EntranceLeadX);
        AddInt(doc, entrance, "LeadY", lever.m_EntranceLeadY);
        AddInt(doc, entrance, "DungeonTemplateID", lever.m_EntranceTemplateID);
        AddInt(doc, entrance, "EntranceSizeX", lever.m_EntranceSizeX);
        AddInt(doc, entrance, "EntranceSizeY", lever.m_EntranceSizeY);
        AddInt(doc, entrance, "Artifact", lever.m_EntranceArtifact);
    }
    WriteLeverTiles(doc, node, "TilesOn", lever.m_TilesOn);
    WriteLeverTiles(doc, node, "TilesOff", lever.m_TilesOff);
}

void WriteCondition(Document& doc, XmlNode* list, const c_MonstersCondition& condition)
{
    XmlNode* node = AddElement(doc, list, "MonsterCondition");
    AddInt(doc, node, "ID", condition.m_ID);
    AddInt(doc, node, "TopLeftX", condition.m_TopLeftX);
    AddInt(doc, node, "TopLeftY", condition.m_TopLeftY);
    AddInt(doc, node, "BottomRightX", condition.m_BottomRightX);
    AddInt(doc, node, "BottomRightY", condition.m_BottomRightY);
    AddInt(doc, node, "ActionType", condition.m_ActionType);
    AddInt(doc, node, "ActionID", condition.m_ActionID);
}

void WriteGroundCell(Document& doc, XmlNode* list, c_Tile* tile)
{
    XmlNode* node = AddElement(doc, list, "tile");
    AddInt(doc, node, "id", tile->m_TileID);
    AddInt(doc, node, "x", tile->m_PosX);
    AddInt(doc, node, "y", tile->m_PosY);
    AddIdWhenSet(doc, node, "wall", tile->m_Childs.m_WallID);
    AddIdWhenSet(doc, node, "deco", tile->m_Childs.m_DecorationID);
    AddIdWhenSet(doc, node, "visualobject", tile->m_Childs.m_VisualObjectID);
    AddOneWhen(doc, node, "nomonster", tile->m_NoMonster);
    if (tile->m_NPC)
        AddInt(doc, node, "NPC", tile->m_NPC->m_ID);
    AddOneWhen(doc, node, "noobject", tile->m_NoObject);
    AddIdWhenSet(doc, node, "ObjectOnMapID", tile->m_ObjectOnMapID);
    if (tile->m_Seed && tile->m_Seed->m_SeedID != -1)
    {
        AddInt(doc, node, "CurrentSeed", tile->m_Seed->m_SeedID);
        AddInt(doc, node, "CurrentTimer", static_cast<int>(tile->m_Seed->m_CurrentTime));
    }
}

void WriteUpperCell(Document& doc, XmlNode* list, c_Tile* tile)
{
    XmlNode* node = AddElement(doc, list, "tile");
    AddInt(doc, node, "id", tile->m_TileID);
    AddInt(doc, node, "posX", tile->m_PosX);
    AddInt(doc, node, "posY", tile->m_PosY);
    AddIdWhenSet(doc, node, "wall", tile->m_Childs.m_WallID);
    AddIdWhenSet(doc, node, "ObjectOnMapID", tile->m_ObjectOnMapID);
}
}

void c_Map::WriteMapInfo(Document& doc, XmlNode* root)
{
    XmlNode* info = AddElement(doc, root, "MapInfo");
    AddInt(doc, info, "SpawnID", m_SpawnID);
    AddInt(doc, info, "TemplateID", m_TemplateID);
    AddText(doc, info, "MusicDay", m_MusicDay);
    AddText(doc, info, "MusicNight", m_MusicNight);
    AddInt(doc, info, "VolumeDay", m_VolumeDay);
    AddInt(doc, info, "VolumeNight", m_VolumeNight);
    AddTrueWhen(doc, info, "Lit", m_Lit);
    AddTrueWhen(doc, info, "Weather", m_Weather);
    AddTrueWhen(doc, info, "Dungeon", m_Dungeon);
    AddText(doc, info, "RespawnMap", m_RespawnMap);
    AddInt(doc, info, "RespawnX", m_RespawnX);
    AddInt(doc, info, "RespawnY", m_RespawnY);
    c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    if (!mapTemplate || mapTemplate->m_Type != MapTemplateType_MainMap)
    {
        AddText(doc, info, "LightRespawnMap", m_LightRespawnMap);
        AddInt(doc, info, "LightRespawnX", m_LightRespawnX);
        AddInt(doc, info, "LightRespawnY", m_LightRespawnY);
    }
    AddInt(doc, info, "FloorLevel", m_FloorLevel);
    AddInt(doc, info, "MapLevel", m_MapLevel);
    AddInt(doc, info, "Artifact", m_Artifact);
    AddInt(doc, info, "NextObjectOnMapID", m_NextObjectOnMapID);
    if (m_HasMinimap)
    {
        XmlNode* crop = AddElement(doc, info, "MinimapCrop");
        AddInt(doc, crop, "T", m_MinimapCropT);
        AddInt(doc, crop, "R", m_MinimapCropR);
        AddInt(doc, crop, "B", m_MinimapCropB);
        AddInt(doc, crop, "L", m_MinimapCropL);
    }
    for (size_t i = 0; i < m_FishID.size(); ++i)
    {
        XmlNode* fish = AddElement(doc, info, "fish");
        AddInt(doc, fish, "id", m_FishID[i]);
        AddInt(doc, fish, "chance", m_FishChance[i]);
        AddInt(doc, fish, "WaterType", m_FishWaterType[i]);
        AddInt(doc, fish, "LowestFishingRod", m_FishLowestFishingRod[i]);
    }
}

void c_Map::WriteMainInfo(Document& doc)
{
    XmlNode* root = RecordXml::StartDocument(doc);
    WriteMapInfo(doc, root);
    XmlNode* transitions = AddElement(doc, root, "transitions");
    for (c_Tile* tile : m_Tiles)
        if (tile && tile->m_IsTransition)
            WriteTransition(doc, transitions, tile);
    XmlNode* levers = AddElement(doc, root, "levers");
    for (c_Levers* lever : m_Levers)
        WriteLever(doc, levers, *lever);
    XmlNode* conditions = AddElement(doc, root, "MonstersCondition");
    for (c_MonstersCondition* condition : m_MonstersConditions)
        WriteCondition(doc, conditions, *condition);
    XmlNode* tiles = AddElement(doc, root, "tiles");
    AddInt(doc, tiles, "sizeX", m_SizeX);
    AddInt(doc, tiles, "sizeY", m_SizeY);
}

void c_Map::WriteBlock(Document& doc, int bx, int by)
{
    XmlNode* root = RecordXml::StartDocument(doc);
    XmlNode* tiles = AddElement(doc, root, "tiles");
    XmlNode* upper = AddElement(doc, root, "layer2");
    int endX = std::min((bx + 1) * MapStorage::k_BlockSide, m_SizeX);
    int endY = std::min((by + 1) * MapStorage::k_BlockSide, m_SizeY);
    // Column by column: x ascending, y ascending within each column.
    for (int x = bx * MapStorage::k_BlockSide; x < endX; ++x)
    {
        for (int y = by * MapStorage::k_BlockSide; y < endY; ++y)
        {
            size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
            if (index < m_Tiles.size() && m_Tiles[index])
                WriteGroundCell(doc, tiles, m_Tiles[index]);
            c_Tile* cell = index < m_Tiles2.size() ? m_Tiles2[index] : nullptr;
            if (cell && cell->m_TileID != -1)
                WriteUpperCell(doc, upper, cell);
        }
    }
}
