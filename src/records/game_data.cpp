/*
 * Keeps the state of one world in memory and turns it into an XML document and back. Init gives a
 * new world its values, ParseXML lays a stored document over whatever the record holds, and
 * GenerateXML builds the text that the save writes. The k_Numbers and k_Flags tables drive both
 * directions, so a field listed there is written and read alike. Chests are owned pointers in
 * m_Chests, found by scanning for their map and tile or by list index.
 */
#include "records/game_data.h"

#include <cstdio>
#include <cstring>

#include "game/content_files.h"
#include "game/definition_file.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "records/chest_xml.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "records/stats.h"

using namespace RecordXml;

c_GameData* g_GameData = nullptr;

// Each global is nulled after its delete, because the save tests these pointers to learn whether a
// record exists. Calling this twice is harmless.
void DeletePerGameRecords()
{
    delete g_GameData;
    g_GameData = nullptr;
    delete g_GamePlayerData;
    g_GamePlayerData = nullptr;
    delete g_Stats;
    g_Stats = nullptr;
}

namespace
{
// MainData after Time: the numbers, then the flags, in writing order. The
// generator levels keep their value when absent; two flags read true then.
const s_Field<c_GameData, int> k_Numbers[] = {
    {&c_GameData::m_GameSize, "GameSize"},
    {&c_GameData::m_GameVersion, "GameVersion"},
    {&c_GameData::m_GameType, "GameType"},
    {&c_GameData::m_NextZoneIDName, "NextZoneIDName"},
    {&c_GameData::m_NextNPCID, "NextNPCID"},
    {&c_GameData::m_NextQuestID, "NextQuestID"},
    {&c_GameData::m_NextLeverID, "NextLeverID"},
    {&c_GameData::m_NextMonsterConditionID, "NextMonsterConditionID"},
    {&c_GameData::m_Difficulty, "Difficulty"},
    {&c_GameData::m_RiverLevel, "RiverLevel", true},
    {&c_GameData::m_IslandLevel, "IslandLevel", true},
    {&c_GameData::m_MountainLevel, "MountainLevel", true},
    {&c_GameData::m_ForestLevel, "ForestLevel", true},
    {&c_GameData::m_MonsterLevel, "MonsterLevel", true},
};

// After the name come two switches: whether to keep the present value when the attribute is
// absent, and otherwise the value to read. RandomArea with false, true therefore reads true when
// absent, while Hardcore reads false.
const s_Field<c_GameData, bool> k_Flags[] = {
    {&c_GameData::m_ForceDino, "ForceDino"},
    {&c_GameData::m_ForceDesert, "ForceDesert"},
    {&c_GameData::m_ForceSnow, "ForceSnow"},
    {&c_GameData::m_RandomArea, "RandomArea", false, true},
    {&c_GameData::m_Hardcore, "Hardcore"},
    {&c_GameData::m_InfernoTowerPlaced, "InfernoTowerPlaced"},
    {&c_GameData::m_FirstHousePlaced, "FirstHousePlaced"},
    {&c_GameData::m_FirstDayPassed, "FirstDayPassed", false, true},
};

const size_t k_ZoneIDLimit = 99;

void WriteMainData(Document& doc, Node* root, c_GameData& g)
{
    Node* main = AddElement(doc, root, "MainData");
    // The save checks that the time is at most 100000 before it gets here, so the cast to int
    // loses nothing.
    AddInt(doc, main, "Time", (int)g.m_Time);
    AddFields(doc, main, g, k_Numbers);
    AddFields(doc, main, g, k_Flags);
    AddText(doc, main, "GameName", g.m_GameName);
}

void ReadMainData(Node* main, c_GameData& g)
{
    g.m_Time = (unsigned int)ReadInt(main, "Time", 0);
    ReadFields(main, g, k_Numbers);
    ReadFields(main, g, k_Flags);
    g.m_GameName[0] = 0;
    ReadText(main, "GameName", g.m_GameName, sizeof(g.m_GameName));
}

void WriteZoneList(Document& doc, Node* root, const char* listName, const char* itemName,
                   const std::set<std::string>& zones)
{
    Node* list = AddElement(doc, root, listName);
    for (const std::string& zone : zones)
        AddText(doc, AddElement(doc, list, itemName), "ZoneID", zone.substr(0, k_ZoneIDLimit).c_str());
}

// Adds to the set without clearing it. Repeated ids collapse into one entry, and an item without a
// ZoneID is skipped, since a std::string cannot be built from null.
void ReadZoneList(Node* list, const char* itemName, std::set<std::string>& zones)
{
    for (Node* item = Child(list, itemName); item; item = Next(item))
    {
        const char* zone = Value(item, "ZoneID");
        if (zone)
            zones.insert(zone);
    }
}

// Both coordinates and the exact, case-sensitive map name must agree. A null map is compared as
// the empty name, because strcmp must not be given null.
bool SameChestPlace(c_Chest* chest, const char* map, int x, int y)
{
    return chest->m_PosX == x && chest->m_PosY == y && strcmp(chest->m_Map, map ? map : "") == 0;
}
}

c_GameData::~c_GameData()
{
    for (c_Chest* chest : m_Chests)
        delete chest;
}

// Sets the values of a new world. The clock comes from the defaults file and keeps its value when
// that has no gamedata element. The chest, boss and zone collections are not emptied here, so Init
// expects a fresh record.
void c_GameData::Init()
{
    c_DefinitionFile file(content_files::k_Game);
    Node* gameData = Child(file.Root(), "gamedata");
    if (gameData)
        m_Time = (unsigned int)ReadInt(Child(gameData, "startingtime"), "value", 0);
    memset(m_SpawnZoneIDUsed, 0, sizeof(m_SpawnZoneIDUsed));
    memset(m_SpecialConditions, 0, sizeof(m_SpecialConditions));
    m_GameName[0] = 0;
    m_GameSize = 1;
    m_GameType = 2;
    m_NextZoneIDName = m_NextNPCID = m_NextQuestID = m_NextLeverID = m_NextMonsterConditionID = 0;
    m_Difficulty = 0;
    m_RiverLevel = m_IslandLevel = m_MountainLevel = m_ForestLevel = m_MonsterLevel = 3;
    m_ForceDino = m_ForceDesert = m_ForceSnow = false;
    m_RandomArea = true;
    m_Hardcore = false;
    m_FirstHousePlaced = false;
    // A new world has not passed its first day, whereas ReadMainData takes a document without the
    // FirstDayPassed attribute as having passed it.
    m_FirstDayPassed = false;
    m_InfernoTowerPlaced = true;
}

// The caller frees the returned buffer with delete[], as WriteGameRow does. The element names must
// match those in ParseXML, or that section is lost on the next load.
char* c_GameData::GenerateXML(int& length)
{
    Document doc;
    Node* root = StartDocument(doc);
    WriteMainData(doc, root, *this);
    WriteIndexList(doc, root, "SpawnZoneIDUsed", "ZoneUsed", m_SpawnZoneIDUsed, k_NbMapSpawnIDs);
    WriteIndexList(doc, root, "SpecialConditions", "Condition", m_SpecialConditions, k_NbSpecialConditions);
    WriteZoneList(doc, root, "BossesKilled", "BossKilled", m_BossesKilled);
    WriteZoneList(doc, root, "ZonesExplored", "ZoneExplored", m_ZonesExplored);
    Node* chests = AddElement(doc, root, "Chests");
    for (c_Chest* chest : m_Chests)
        ChestXml::Write(doc, chests, "Chest", chest);
    return Print(doc, length);
}

// A text without a root leaves the record untouched. Sections are looked up by name, so their
// order in the document does not matter. Chests are appended, so parsing twice into one record
// would double them.
void c_GameData::ParseXML(char* text, int length)
{
    c_Reader reader(text, length);
    Node* root = reader.Root();
    if (!root)
        return;
    Node* main = Child(root, "MainData");
    if (main)
        ReadMainData(main, *this);
    ReadIndexList(Child(root, "SpawnZoneIDUsed"), "ZoneUsed", m_SpawnZoneIDUsed, k_NbMapSpawnIDs);
    ReadIndexList(Child(root, "SpecialConditions"), "Condition", m_SpecialConditions, k_NbSpecialConditions);
    for (Node* chest = Child(Child(root, "Chests"), "Chest"); chest; chest = Next(chest))
        m_Chests.push_back(ChestXml::Read(chest));
    ReadZoneList(Child(root, "BossesKilled"), "BossKilled", m_BossesKilled);
    ReadZoneList(Child(root, "ZonesExplored"), "ZoneExplored", m_ZonesExplored);
}

// Checks the record passed in, not this one. The casts to unsigned turn a negative value into a
// huge one: -1 becomes 4294967295, which is above the limit of 2.
bool c_GameData::ValidGameData(c_GameData* g)
{
    return CheckRanges({
        {"WrongTime", (long long)g->m_Time, 0, 100000},
        {"WrongGameSize", (long long)(unsigned int)g->m_GameSize, 0, 2},
        {"WrongGameType", (long long)(unsigned int)g->m_GameType, 0, 2},
        {"WrongDifficulty", (long long)(unsigned int)g->m_Difficulty, 0, 2},
    });
}

void c_GameData::SetTime(unsigned int time) { m_Time = time; }
unsigned int c_GameData::GetTime() { return m_Time; }
const char* c_GameData::GetGameName() { return m_GameName; }

void c_GameData::SetGameName(const char* name)
{
    // Room for 190 bytes: at most 189 characters of the typed name.
    snprintf(m_GameName, 190, "%s", name ? name : "");
}

void c_GameData::SetWorldSize(int size) { m_GameSize = size; }
int c_GameData::GetWorldSize() { return m_GameSize; }
void c_GameData::SetWorldType(int type) { m_GameType = type; }
int c_GameData::GetWorldType() { return m_GameType; }

// Finds the lowest free id but does not reserve it: with 0, 1 and 2 taken it returns 3, and
// returns 3 again until SetMapSpawnIDUsed marks it.
int c_GameData::GetAvailableMapSpawnID()
{
    for (int id = 0; id < k_NbMapSpawnIDs; id++)
        if (!m_SpawnZoneIDUsed[id])
            return id;
    ReportStat("BugAllZoneUsed", 0);
    return -1;
}

// The flag is stored before the scene is told, so the scene's update can see the new state. An id
// outside 0 to 1999 changes nothing and does not reach the scene.
void c_GameData::SetMapSpawnIDUsed(int id, bool used)
{
    if (id < 0 || id >= k_NbMapSpawnIDs)
        return;
    m_SpawnZoneIDUsed[id] = used;
    if (g_Game)
        g_Game->UpdateLastSpawnIDUsed();
}

bool c_GameData::IsMapSpawnIDUsed(int id) { return id >= 0 && id < k_NbMapSpawnIDs && m_SpawnZoneIDUsed[id]; }

int c_GameData::GetNextZoneIDName() { return m_NextZoneIDName; }
void c_GameData::SetNextZoneIDName(int value) { m_NextZoneIDName = value; }
int c_GameData::GetNextNPCID() { return m_NextNPCID; }
void c_GameData::SetNextNPCID(int value) { m_NextNPCID = value; }
int c_GameData::GetNextQuestID() { return m_NextQuestID; }
void c_GameData::SetNextQuestID(int value) { m_NextQuestID = value; }
int c_GameData::GetNextLeverID() { return m_NextLeverID; }
void c_GameData::SetNextLeverID(int value) { m_NextLeverID = value; }
int c_GameData::GetNextMonsterConditionID() { return m_NextMonsterConditionID; }
void c_GameData::SetNextMonsterConditionID(int value) { m_NextMonsterConditionID = value; }

// An id outside 0 to 499 counts as not completed; the bounds are tested before the array is read.
bool c_GameData::IsSpecialConditionCompleted(int id)
{
    return id >= 0 && id < k_NbSpecialConditions && m_SpecialConditions[id];
}

void c_GameData::SetSpecialConditionCompleted(int id, bool completed)
{
    if (id >= 0 && id < k_NbSpecialConditions)
        m_SpecialConditions[id] = completed;
}

// Adds a chest to the world and returns it; the list keeps ownership, so the caller must not
// delete it. With 25 slots, kind 0 gives 50 and kind 2 gives 25; kind -1 becomes a huge unsigned
// number and is not doubled either. If a chest already stands at the place, lookups keep returning
// the earlier one.
c_Chest* c_GameData::CreateNewChest(int bagItemID, int x, int y, const char* map, int kind, int slots)
{
    // Backpacks and storage chests hold twice their object's slot count.
    int count = (unsigned int)kind <= 1 ? 2 * slots : slots;
    c_Chest* chest = new c_Chest(bagItemID, count);
    chest->m_Type = kind;
    if (map)
    {
        snprintf(chest->m_Map, sizeof(chest->m_Map), "%s", map);
        chest->m_PosX = x;
        chest->m_PosY = y;
    }
    m_Chests.push_back(chest);
    return chest;
}

c_Chest* c_GameData::GetChest(const char* map, int x, int y)
{
    int index = GetChestPositionID(map, x, y);
    return index < 0 ? nullptr : m_Chests[index];
}

c_Chest* c_GameData::GetChest(int index)
{
    if (index < 0 || (size_t)index >= m_Chests.size())
        return nullptr;
    return m_Chests[index];
}

std::vector<c_Chest*>& c_GameData::GetChestList() { return m_Chests; }

// A linear scan that returns the first match or -1. The index is a position, not a lasting id:
// after DestroyChest removes index 1, the chest at 2 is found at 1.
int c_GameData::GetChestPositionID(const char* map, int x, int y)
{
    for (size_t i = 0; i < m_Chests.size(); i++)
        if (SameChestPlace(m_Chests[i], map, x, y))
            return (int)i;
    return -1;
}

// Removes at most one chest, the first that matches. For kinds other than 0 only the place
// decides; the chest's own type is not compared.
void c_GameData::DestroyChest(int kind, int x, int y, const char* map)
{
    for (size_t i = 0; i < m_Chests.size(); i++)
    {
        c_Chest* chest = m_Chests[i];
        // The backpack kind is removed wherever it stands.
        bool match = kind == 0 ? chest->m_Type == 0 : SameChestPlace(chest, map, x, y);
        if (!match)
            continue;
        // Taken out of the list before the delete, so m_Chests does not hold a dead pointer. The
        // return has to follow, since erase shifts the later chests down under i.
        m_Chests.erase(m_Chests.begin() + i);
        delete chest;
        return;
    }
}

void c_GameData::SetGameVersion(int version) { m_GameVersion = version; }
void c_GameData::SetDifficulty(int difficulty) { m_Difficulty = difficulty; }
int c_GameData::GetDifficulty() { return m_Difficulty; }
void c_GameData::SetRiverLevel(int level) { m_RiverLevel = level; }
int c_GameData::GetRiverLevel() { return m_RiverLevel; }
void c_GameData::SetIslandLevel(int level) { m_IslandLevel = level; }
int c_GameData::GetIslandLevel() { return m_IslandLevel; }
void c_GameData::SetMountainLevel(int level) { m_MountainLevel = level; }
int c_GameData::GetMountainLevel() { return m_MountainLevel; }
void c_GameData::SetForestLevel(int level) { m_ForestLevel = level; }
int c_GameData::GetForestLevel() { return m_ForestLevel; }
void c_GameData::SetMonsterLevel(int level) { m_MonsterLevel = level; }
int c_GameData::GetMonsterLevel() { return m_MonsterLevel; }
// The Force setters, like SetRandomArea and SetHardcore, take an int and store any nonzero value
// as true.
void c_GameData::SetForceDino(int value) { m_ForceDino = value != 0; }
bool c_GameData::GetForceDino() { return m_ForceDino; }
void c_GameData::SetForceDesert(int value) { m_ForceDesert = value != 0; }
bool c_GameData::GetForceDesert() { return m_ForceDesert; }
void c_GameData::SetForceSnow(int value) { m_ForceSnow = value != 0; }
bool c_GameData::GetForceSnow() { return m_ForceSnow; }
void c_GameData::SetRandomArea(int value) { m_RandomArea = value != 0; }
bool c_GameData::GetRandomArea() { return m_RandomArea; }
void c_GameData::SetHardcore(int value) { m_Hardcore = value != 0; }
bool c_GameData::GetHardcore() { return m_Hardcore; }
int c_GameData::GetGameVersion() { return m_GameVersion; }
bool c_GameData::IsFirstHousePlaced() { return m_FirstHousePlaced; }
void c_GameData::SetFirstHousePlace() { m_FirstHousePlaced = true; }
bool c_GameData::IsFirstDayPassed() { return m_FirstDayPassed; }
void c_GameData::SetFirstDayPassed() { m_FirstDayPassed = true; }
// Ids compare exactly, case included; adding one twice keeps a single entry.
bool c_GameData::IsBossKilled(std::string zoneID) { return m_BossesKilled.count(zoneID) != 0; }
void c_GameData::AddBossKilled(std::string zoneID) { m_BossesKilled.insert(zoneID); }
bool c_GameData::IsZoneExplored(std::string zoneID) { return m_ZonesExplored.count(zoneID) != 0; }
void c_GameData::AddZoneExplored(std::string zoneID) { m_ZonesExplored.insert(zoneID); }
