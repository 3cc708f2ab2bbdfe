// The generated map's spawn points: one "root/Spawn" document per map in
// tables Monsters and Objects, in the game scene's spawn form. The game row
// beside it (the whole spawn table) is only made here, never written.
#include <cstring>

#include "app/hollowmere.h"
#include "generator/map_generator.h"

namespace
{
// The game scene keeps its whole spawn tables in the row of this name.
const char k_GameRow[] = "game";

// The attributes both kinds begin with: ids, slot, placement and time.
void AddSpawn(RecordXml::c_Printer& out, int id, const char* kindName, int kind, int slot, const s_GenerateSpawn& spawn)
{
    out.Open("Spawn");
    out.Int("id", id);
    out.Int(kindName, kind);
    out.Int("MapSpawnID", slot);
    out.Text("posRandom", spawn.posRandom != 0 ? "true" : "false", 5);
    if (spawn.night)
        out.Text("Time", "night", 5);
}

void AddCell(RecordXml::c_Printer& out, const s_GenerateSpawn& spawn)
{
    out.Int("posX", spawn.posX);
    out.Int("posY", spawn.posY);
}

void AddRectangle(RecordXml::c_Printer& out, const s_GenerateSpawn& spawn)
{
    out.Int("topleftX", spawn.topleftX);
    out.Int("topleftY", spawn.topleftY);
    out.Int("bottomrightX", spawn.bottomrightX);
    out.Int("bottomrightY", spawn.bottomrightY);
}
}

// Makes the map's row and the game row (in that order, or the game row first)
// and stores the printed document in the map's row.
bool c_MapGenerator::WriteSpawnRow(const char* table, const char* name, bool gameRowFirst)
{
    if (!g_Hollowmere || strlen(name) >= (size_t)k_RowKeySize)
        return false;
    const char* game = g_Hollowmere->m_CurrentGameID;
    g_Hollowmere->CreateRowData(table, game, gameRowFirst ? k_GameRow : name);
    g_Hollowmere->CreateRowData(table, game, gameRowFirst ? name : k_GameRow);
    return WriteRow(table, name);
}

bool c_MapGenerator::SaveMonster(const char* name)
{
    RecordXml::c_Printer& out = m_Printer;
    out.Begin();
    out.Open("root");
    for (const s_GenerateMonster& spawn : m_Monsters)
    {
        AddSpawn(out, spawn.id, "MonsterId", spawn.MonsterId, m_MapSpawnID, spawn);
        if (spawn.HeartChestDrop)
            out.Text("HeartChestDrop", "true", 4);
        if (spawn.posRandom & 1)
            AddRectangle(out, spawn);
        else
            AddCell(out, spawn);
        out.Int("timer", spawn.timer);
        out.Close();
    }
    m_Monsters.clear();
    return WriteSpawnRow("Monsters", name, false);
}

// Every object spawn carries its rectangle: a fixed one comes with the cell
// -1, -1 and gets its place inside the rectangle the first time it spawns.
bool c_MapGenerator::SaveObject(const char* name)
{
    RecordXml::c_Printer& out = m_Printer;
    out.Begin();
    out.Open("root");
    for (const s_GenerateObject& spawn : m_Objects)
    {
        AddSpawn(out, spawn.id, "ObjectId", spawn.ObjectId, m_MapSpawnID, spawn);
        if (!(spawn.posRandom & 1))
            AddCell(out, spawn);
        AddRectangle(out, spawn);
        out.Int("timer", spawn.timer);
        out.Close();
    }
    m_Objects.clear();
    return WriteSpawnRow("Objects", name, true);
}
