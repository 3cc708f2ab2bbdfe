// The spawn-point rows of a map: one document of Spawn elements per map in
// table Objects and one in table Monsters. Stored rows are outside input: a
// point of another map is skipped, ids that name no record mark none.
#include <cstring>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_list.h"
#include "game/spawn_monster.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "world/map.h"

namespace
{
using XmlNode = RecordXml::Node;
using RecordXml::Has;
using RecordXml::ReadInt;
using RecordXml::ReadTrue;

// Row that holds the points of map id 0. It is a fixed name because such a row can be rewritten
// while another map is current.
const char k_WorldRow[] = "worldmap";

bool IsNight(XmlNode* element)
{
    // A missing Time, or one that is not exactly "night", reads as day. AddSpawn relies on this
    // and writes the attribute for night points only.
    const char* time = RecordXml::Value(element, "Time");
    return time && strcmp(time, "night") == 0;
}

// Every element from the root's first Spawn to its last child, in order.
template <class Read>
void ForEachSpawn(const char* text, int length, Read read)
{
    RecordXml::c_Reader reader(text, length);
    XmlNode* first = RecordXml::Child(reader.Root(), "Spawn");
    // Without a Spawn child the loop does nothing. Element names are not checked after the first,
    // so a later sibling with another name is read as a point too; the type check drops only nodes
    // such as comments and text.
    for (XmlNode* element = first; element; element = element->next_sibling())
        if (element->type() == rapidxml::node_element)
            read(element);
}

bool OfMap(XmlNode* element, int mapSpawnID)
{
    // A missing MapSpawnID reads as 0, so such an element is accepted for the world map and
    // skipped for other maps.
    int stored = ReadInt(element, "MapSpawnID", 0);
    if (stored == mapSpawnID)
        return true;
    ReportStatOnce("SpawnRowOtherMap", stored);
    return false;
}

template <class Point>
void ReadCorner(XmlNode* element, Point* point)
{
    // The presence of topleftX alone decides. The other three sides fall back to 0 when missing,
    // and without topleftX InitCorner is not called at all.
    if (Has(element, "topleftX"))
        point->InitCorner(ReadInt(element, "topleftX", 0), ReadInt(element, "topleftY", 0),
                          ReadInt(element, "bottomrightX", 0), ReadInt(element, "bottomrightY", 0));
}

// The text is the current map's row name: the world map's own name for 0.
const char* RowName(int mapSpawnID)
{
    if (mapSpawnID == 0)
        return k_WorldRow;
    // The id is not compared with the current map, so a caller with a non-zero id must pass the
    // current map's own, or the points land in the wrong row. Null, without a game or a map, makes
    // StoreRow write nothing.
    return g_Game && g_Game->m_CurrentMap ? g_Game->m_CurrentMap->getName().c_str() : nullptr;
}

char* LoadRow(const char* table, int& length)
{
    // Null covers both a scene that is not ready and whatever LoadData returns as null. Otherwise
    // the caller owns the buffer and frees it with delete[].
    if (!g_Hollowmere || !g_Game || !g_Game->m_CurrentMap)
        return nullptr;
    return g_Hollowmere->LoadData(table, g_Hollowmere->m_CurrentGameID, "Data",
                                  g_Game->m_CurrentMap->getName().c_str(), length);
}

void StoreRow(const char* table, int mapSpawnID, RecordXml::Document& doc)
{
    const char* row = RowName(mapSpawnID);
    if (!g_Hollowmere || !row)
        return;
    int length = 0;
    // Print hands over an array that belongs to this function, so it is freed once SaveData has
    // returned.
    char* text = RecordXml::Print(doc, length);
    g_Hollowmere->SaveData(table, g_Hollowmere->m_CurrentGameID, row, "Data", text, length);
    delete[] text;
}

// The attributes both kinds begin with.
XmlNode* AddSpawn(RecordXml::Document& doc, XmlNode* root, int id, const char* kindName, int kind, int mapSpawnID,
                  bool posRandom, bool night)
{
    XmlNode* node = RecordXml::AddElement(doc, root, "Spawn");
    RecordXml::AddInt(doc, node, "id", id);
    RecordXml::AddInt(doc, node, kindName, kind);
    RecordXml::AddInt(doc, node, "MapSpawnID", mapSpawnID);
    RecordXml::AddFlag(doc, node, "posRandom", posRandom);
    // rapidxml keeps these two pointers without copying the text, so they must outlive the
    // document. String literals do.
    if (night)
        node->append_attribute(doc.allocate_attribute("Time", "night"));
    return node;
}

// The rectangle of a random point, or the position of a fixed one.
template <class Point>
void AddPlace(RecordXml::Document& doc, XmlNode* node, const Point* point)
{
    // A random point without a corner gets neither a rectangle nor a position. Read back, it has
    // position 0, 0 and no InitCorner call.
    if (point->m_PosRandom && point->m_HasCorner)
    {
        RecordXml::AddInt(doc, node, "topleftX", point->m_TopLeftX);
        RecordXml::AddInt(doc, node, "topleftY", point->m_TopLeftY);
        RecordXml::AddInt(doc, node, "bottomrightX", point->m_BottomRightX);
        RecordXml::AddInt(doc, node, "bottomrightY", point->m_BottomRightY);
    }
    if (!point->m_PosRandom)
    {
        RecordXml::AddInt(doc, node, "posX", point->m_PosX);
        RecordXml::AddInt(doc, node, "posY", point->m_PosY);
    }
}
}

// Points are appended to the buckets, not replaced. Loading a map whose points are still there
// would double them, so UnloadSpawns has to drop them first.
void c_Game::InitObjectsSpawn()
{
    int length = 0;
    char* text = LoadRow("Objects", length);
    if (!text)
    {
        ReportStat("NoObjectSpawnFile", 0);
        return;
    }
    // m_CurrentMap needs no check here, because LoadRow returns null without one.
    ReadObjectSpawns(text, length, m_CurrentMap->m_SpawnID);
    delete[] text;
}

void c_Game::InitNPCsSpawn() {}

void c_Game::InitMonstersSpawn()
{
    int length = 0;
    char* text = LoadRow("Monsters", length);
    if (!text)
    {
        ReportStat("NoMonsterSpawnFile", 0);
        return;
    }
    ReadMonsterSpawns(text, length, m_CurrentMap->m_SpawnID);
    delete[] text;
}

void c_Game::ReadObjectSpawns(const char* text, int length, int mapSpawnID)
{
    ForEachSpawn(text, length, [this, mapSpawnID](XmlNode* element) {
        if (!OfMap(element, mapSpawnID))
            return;
        c_SpawnList* point = new c_SpawnList(ReadInt(element, "id", 0));
        point->Init(mapSpawnID, static_cast<unsigned>(ReadInt(element, "ObjectId", 0)), ReadInt(element, "posX", 0),
                    ReadInt(element, "posY", 0), ReadInt(element, "timer", 0), ReadTrue(element, "posRandom", false),
                    IsNight(element));
        // GetData may return null for a stored id. The point is still kept, only no record is
        // marked as used.
        if (s_SpawnState* record = m_SpawnData.GetData(mapSpawnID, point->m_SpawnID))
            record->m_Used = 1;
        ReadCorner(element, point);
        // From here the bucket owns the point, and UnloadSpawns or DeleteObjectPoint deletes it.
        AddNewObjectSpawn(point);
    });
}

void c_Game::ReadMonsterSpawns(const char* text, int length, int mapSpawnID)
{
    ForEachSpawn(text, length, [this, mapSpawnID](XmlNode* element) {
        int id = ReadInt(element, "id", 0);
        int monsterID = ReadInt(element, "MonsterId", 0);
        // Missing attributes read as 0, so an element with neither id is dropped here as well.
        // This test comes before OfMap, so on any map such an element is counted under this stat
        // and not as a point of another map.
        if (ReadInt(element, "MapSpawnID", 0) == 0 && id == 0)
        {
            ReportStat("MonsterSpawn0Init", monsterID);
            return;
        }
        if (!OfMap(element, mapSpawnID))
            return;
        c_SpawnMonster* point = new c_SpawnMonster(id);
        point->Init(mapSpawnID, static_cast<unsigned>(monsterID), ReadInt(element, "posX", 0),
                    ReadInt(element, "posY", 0), ReadInt(element, "timer", 0), ReadTrue(element, "posRandom", false),
                    ReadTrue(element, "NoMove", false), ReadTrue(element, "NoWander", false), IsNight(element),
                    ReadTrue(element, "HeartChestDrop", false));
        ReadCorner(element, point);
        // Condition is touched only when stored, so other points keep the value they were made
        // with.
        if (Has(element, "Condition"))
            point->m_Condition = static_cast<int16_t>(ReadInt(element, "Condition", -1));
        if (s_SpawnState* record = m_SpawnMonsterData.GetData(mapSpawnID, id))
            record->m_Used = 1;
        // SpawnBucket wraps the id over the twenty buckets: 47 goes to bucket 7 and -3 to bucket
        // 17.
        m_MonsterSpawnBuckets[SpawnBucket(id)].push_back(point);
    });
}

// The row is rebuilt whole from the points in memory, so the map's points must be loaded before
// this is called: one missing from the buckets disappears from the save. A map without points
// stores a document with no Spawn elements.
void c_Game::SaveSpawnObjects(int mapSpawnID)
{
    RecordXml::Document doc;
    XmlNode* root = RecordXml::StartDocument(doc);
    for (std::vector<c_SpawnList*>& bucket : m_ObjectSpawnBuckets)
    {
        for (c_SpawnList* point : bucket)
        {
            // The buckets mix the points of several maps. Output follows bucket order, so id 20
            // (bucket 0) is written before id 1.
            if (point->m_MapSpawnID != mapSpawnID)
                continue;
            XmlNode* node = AddSpawn(doc, root, point->m_SpawnID, "ObjectId", point->m_ObjectID, mapSpawnID,
                                     point->m_PosRandom != 0, point->m_Night != 0);
            AddPlace(doc, node, point);
            RecordXml::AddInt(doc, node, "timer", point->m_Time);
        }
    }
    StoreRow("Objects", mapSpawnID, doc);
}

void c_Game::SaveSpawnMonsters(int mapSpawnID)
{
    RecordXml::Document doc;
    XmlNode* root = RecordXml::StartDocument(doc);
    for (std::vector<c_SpawnMonster*>& bucket : m_MonsterSpawnBuckets)
    {
        for (c_SpawnMonster* point : bucket)
        {
            if (point->m_MapSpawnID != mapSpawnID)
                continue;
            XmlNode* node = AddSpawn(doc, root, point->m_SpawnID, "MonsterId", point->GetMonsterID(false),
                                     mapSpawnID, point->m_PosRandom != 0, point->m_Night != 0);
            // Written only when set, since ReadMonsterSpawns takes a missing flag as false.
            if (point->m_HeartChestDrop)
                RecordXml::AddFlag(doc, node, "HeartChestDrop", true);
            AddPlace(doc, node, point);
            RecordXml::AddInt(doc, node, "timer", point->m_Time);
        }
    }
    StoreRow("Monsters", mapSpawnID, doc);
}
