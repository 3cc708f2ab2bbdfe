// The generated map's spawn points: one "root/Spawn" document per map in
// tables Monsters and Objects, in the game scene's spawn form. The game row
// beside it (the whole spawn table) is only made here, never written.
#include <cstring>

#include "app/hollowmere.h"
#include "generator/map_generator.h"
#include "records/record_xml.h"

namespace
{
using RecordXml::AddElement;
using RecordXml::AddFlag;
using RecordXml::AddInt;
using Document = RecordXml::Document;
using Node = RecordXml::Node;

// The game scene keeps its whole spawn tables in the row of this name.
const char k_GameRow[] = "game";

// The attributes both kinds begin with: ids, slot, placement and time.
Node* AddSpawn(Document& doc, Node* root, int id, const char* kindName, int kind, int slot,
               const s_GenerateSpawn& spawn)
{
    Node* node = AddElement(doc, root, "Spawn");
    AddInt(doc, node, "id", id);
    AddInt(doc, node, kindName, kind);
    AddInt(doc, node, "MapSpawnID", slot);
    AddFlag(doc, node, "posRandom", spawn.posRandom != 0);
    if (spawn.night)
        node->append_attribute(doc.allocate_attribute("Time", "night"));
    return node;
}

void AddCell(Document& doc, Node* node, const s_GenerateSpawn& spawn)
{
    AddInt(doc, node, "posX", spawn.posX);
    AddInt(doc, node, "posY", spawn.posY);
}

void AddRectangle(Document& doc, Node* node, const s_GenerateSpawn& spawn)
{
    AddInt(doc, node, "topleftX", spawn.topleftX);
    AddInt(doc, node, "topleftY", spawn.topleftY);
    AddInt(doc, node, "bottomrightX", spawn.bottomrightX);
    AddInt(doc, node, "bottomrightY", spawn.bottomrightY);
}
}

// Makes the map's row and the game row (in that order, or the game row first)
// and stores the document in the map's row.
bool c_MapGenerator::WriteSpawnRow(const char* table, const char* name, bool gameRowFirst, Document& doc)
{
    if (!g_Hollowmere || strlen(name) >= (size_t)k_RowKeySize)
        return false;
    const char* game = g_Hollowmere->m_CurrentGameID;
    g_Hollowmere->CreateRowData(table, game, gameRowFirst ? k_GameRow : name);
    g_Hollowmere->CreateRowData(table, game, gameRowFirst ? name : k_GameRow);
    return WriteRow(table, name, doc);
}

bool c_MapGenerator::SaveMonster(const char* name)
{
    Document doc;
    Node* root = RecordXml::StartDocument(doc);
    for (const s_GenerateMonster& spawn : m_Monsters)
    {
        Node* node = AddSpawn(doc, root, spawn.id, "MonsterId", spawn.MonsterId, m_MapSpawnID, spawn);
        if (spawn.HeartChestDrop)
            AddFlag(doc, node, "HeartChestDrop", true);
        if (spawn.posRandom & 1)
            AddRectangle(doc, node, spawn);
        else
            AddCell(doc, node, spawn);
        AddInt(doc, node, "timer", spawn.timer);
    }
    m_Monsters.clear();
    return WriteSpawnRow("Monsters", name, false, doc);
}

// Every object spawn carries its rectangle: a fixed one comes with the cell
// -1, -1 and gets its place inside the rectangle the first time it spawns.
bool c_MapGenerator::SaveObject(const char* name)
{
    Document doc;
    Node* root = RecordXml::StartDocument(doc);
    for (const s_GenerateObject& spawn : m_Objects)
    {
        Node* node = AddSpawn(doc, root, spawn.id, "ObjectId", spawn.ObjectId, m_MapSpawnID, spawn);
        if (!(spawn.posRandom & 1))
            AddCell(doc, node, spawn);
        AddRectangle(doc, node, spawn);
        AddInt(doc, node, "timer", spawn.timer);
    }
    m_Objects.clear();
    return WriteSpawnRow("Objects", name, true, doc);
}
