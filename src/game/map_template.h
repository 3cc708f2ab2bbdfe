#pragma once
#include <cstdint>
#include <rapidxml/rapidxml.hpp>
#include <vector>

// Map kinds of mapstemplate.data ("Type").
enum MapTemplateType
{
    MapTemplateType_MainMap = 0,
    MapTemplateType_Cave = 1,
    MapTemplateType_Tipi = 2,
    MapTemplateType_House = 3,
    MapTemplateType_MerchantHouse = 4,
    MapTemplateType_Temple = 5,
    MapTemplateType_Crypt = 6,
    MapTemplateType_LavaCave = 7,
    MapTemplateType_DesertTower = 8,
    MapTemplateType_Basement = 9,
    MapTemplateType_Tower = 10,
    MapTemplateType_DesertLabyrinth = 11,
    MapTemplateType_Predefined = 12,
    MapTemplateType_CastleBasement = 13,
    MapTemplateType_FinalLabyrinth = 14,
    MapTemplateType_FinalDesert = 15,
    MapTemplateType_FinalBasement = 16,
    MapTemplateType_FinalBossRoom = 17,
    MapTemplateType_Castle = 18,
    MapTemplateType_InfernalTower = 19,
    MapTemplateType_Count = 20,
};

// The dwellings: tipi, house and castle.
inline bool IsDwellingType(int type)
{
    return type == MapTemplateType_Tipi || type == MapTemplateType_House || type == MapTemplateType_Castle;
}

// One monster, object or decoration the generator may place on such a map.
struct MapTemplateSpawn
{
    int32_t m_ID = 0;
    bool m_Night = false;
    int32_t m_SpawnFactor = 0;
    int32_t m_PosX = -1;  // -1: the generator picks the cell
    int32_t m_PosY = -1;
};

// Piece k of a wall set: base x 1000 + k (of a map's TileWall, 50 its locked
// door or stairs down, 51 open); wider than an int for the ships' nine-digit
// walls, which have no such pieces.
inline int64_t PieceTile(int base, int k) { return (int64_t)base * 1000 + k; }

// One kind of map: its level, tiles, colours, music and what may live on it.
class c_MapTemplate
{
public:
    c_MapTemplate(int id, int level, bool deep);
    ~c_MapTemplate();
    c_MapTemplate(const c_MapTemplate&) = delete;
    c_MapTemplate& operator=(const c_MapTemplate&) = delete;

    // Each appends the entries of the template element's children of its kind.
    void InitMonstersPossibility(rapidxml::xml_node<>* element);
    void InitObjectsPossibility(rapidxml::xml_node<>* element);
    void InitDecorationsPossibility(rapidxml::xml_node<>* element);
    void InitFishDrops(rapidxml::xml_node<>* element);

    // The Type word's kind, or -1 for a word outside the table (or none).
    static int TypeFromWord(const char* word);

    int32_t m_ID;
    int32_t m_Type;
    int32_t m_VolumeNight;
    int32_t m_VolumeDay;
    int32_t m_ExitDirection;
    int32_t m_EntranceDirection;
    int32_t m_ColorR;
    int32_t m_ColorG;
    int32_t m_ColorB;
    int8_t m_MaxPet;
    char m_MusicDay[30];
    char m_MusicNight[30];
    int32_t m_MinimapCropL;
    int32_t m_MinimapCropR;
    int32_t m_MinimapCropB;
    int32_t m_MinimapCropT;
    bool m_HasMinimapCrop;
    int32_t m_TileWall;
    int32_t m_TileGround;
    int32_t m_TileEntrance;
    int32_t m_TileEmpty;
    int32_t m_Level;
    std::vector<MapTemplateSpawn> m_MonstersPossibility;
    std::vector<MapTemplateSpawn> m_ObjectsPossibility;
    std::vector<MapTemplateSpawn> m_DecorationsPossibility;
    std::vector<int32_t> m_FishID;
    std::vector<int32_t> m_FishChance;
    std::vector<int32_t> m_FishWaterType;
    std::vector<int32_t> m_FishLowestFishingRod;
    bool m_Lit;
    bool m_Weather;
    bool m_Dungeon;
    bool m_Deep;

private:
    static void AppendSpawns(rapidxml::xml_node<>* element, const char* name, bool withTime,
                             std::vector<MapTemplateSpawn>& list);
};
