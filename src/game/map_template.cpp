/*
 * Holds what a kind of map is made of and fills its lists of possible spawns and fish from XML. A
 * template is constructed with an id, a level and the deep flag, then its element goes to the Init
 * methods, in whatever order, since each appends to its own lists. Three of them share
 * AppendSpawns. Calling one twice with the same element doubles its entries.
 */
#include "game/map_template.h"
#include "records/record_xml.h"

#include <cstring>


namespace
{
// The index is the MapTemplateType value, so the order must follow the enum. Matching is exact,
// case and spaces included: "Desert tower" gives 8, "DesertTower" gives -1.
const char* const k_TypeWords[MapTemplateType_Count] = {
    "MainMap",     "Cave",           "Tipi",           "House",           "MerchantHouse",
    "Temple",      "Crypt",          "LavaCave",       "Desert tower",    "Basement",
    "Tower",       "Desert Labyrinth", "Predefined",   "Castle Basement", "Final Labyrinth",
    "Final Desert", "Final Basement", "Final boss room", "Castle",        "InfernalTower",
};
}

c_MapTemplate::c_MapTemplate(int id, int level, bool deep)
    : m_ID(id), m_Type(-1), m_VolumeNight(0), m_VolumeDay(0), m_ExitDirection(2), m_EntranceDirection(2),
      m_ColorR(0), m_ColorG(0), m_ColorB(0), m_MaxPet(0), m_MusicDay(), m_MusicNight(), m_MinimapCropL(0),
      m_MinimapCropR(0), m_MinimapCropB(0), m_MinimapCropT(0), m_HasMinimapCrop(false), m_TileWall(0),
      m_TileGround(0), m_TileEntrance(0), m_TileEmpty(0), m_Level(level), m_Lit(false), m_Weather(false),
      m_Dungeon(false), m_Deep(deep)
{
}

c_MapTemplate::~c_MapTemplate() = default;

int c_MapTemplate::TypeFromWord(const char* word)
{
    if (!word)
        return -1;
    for (int type = 0; type < MapTemplateType_Count; ++type)
        if (strcmp(word, k_TypeWords[type]) == 0)
            return type;
    return -1;
}

void c_MapTemplate::AppendSpawns(rapidxml::xml_node<>* element, const char* name, bool withTime,
                                 std::vector<MapTemplateSpawn>& list)
{
    for (rapidxml::xml_node<>* child = RecordXml::Child(element, name); child; child = RecordXml::Next(child))
    {
        MapTemplateSpawn spawn;
        spawn.m_ID = RecordXml::ReadInt(child, "id", 0);
        const char* time = RecordXml::Value(child, "Time");
        // Time may be absent and strcmp needs a non-null string, hence the test before it. Any
        // word but "night" leaves the flag false, and decorations pass withTime as false, so
        // theirs is ignored.
        spawn.m_Night = withTime && time && strcmp(time, "night") == 0;
        spawn.m_SpawnFactor = RecordXml::ReadInt(child, "SpawnFactor", 0);
        spawn.m_PosX = RecordXml::ReadInt(child, "PosX", -1);
        spawn.m_PosY = RecordXml::ReadInt(child, "PosY", -1);
        list.push_back(spawn);
    }
}

void c_MapTemplate::InitMonstersPossibility(rapidxml::xml_node<>* element)
{
    AppendSpawns(element, "Monster", true, m_MonstersPossibility);
}

void c_MapTemplate::InitObjectsPossibility(rapidxml::xml_node<>* element)
{
    AppendSpawns(element, "Object", true, m_ObjectsPossibility);
}

void c_MapTemplate::InitDecorationsPossibility(rapidxml::xml_node<>* element)
{
    AppendSpawns(element, "Decoration", false, m_DecorationsPossibility);
}

void c_MapTemplate::InitFishDrops(rapidxml::xml_node<>* element)
{
    for (rapidxml::xml_node<>* fish = RecordXml::Child(element, "fish"); fish; fish = RecordXml::Next(fish))
    {
        // The four vectors run in parallel: index i is the same fish in all of them, so each must
        // get its entry here.
        m_FishID.push_back(RecordXml::ReadInt(fish, "id", 0));
        m_FishChance.push_back(RecordXml::ReadInt(fish, "chance", 0));
        m_FishWaterType.push_back(RecordXml::ReadInt(fish, "WaterType", 0));
        m_FishLowestFishingRod.push_back(RecordXml::ReadInt(fish, "LowestFishingRod", 0));
    }
}
