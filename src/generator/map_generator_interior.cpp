// An interior, made whole the first time the player steps through its door:
// the canvas from the door tile, the generator of the template's Type, the
// exit at the entry, decorations and population, then one transaction with
// the whole-game save.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/hollowmere.h"
#include "app/xml_reader.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/spawn_data.h"
#include "generator/map_generator.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "village/npc.h"
#include "world/map.h"
#include "world/map_storage.h"
#include "world/tile.h"

namespace
{
const int k_StairsUp = 110000000;
const int k_StairsDown = 110000002;
const int k_CaveStairs[3] = {110000007, 110000008, 110000009};

// What an interior changes in the world's records before its save: put back
// when the save does not go through, so memory matches the database.
struct s_WorldSnapshot
{
    int m_ZoneID = 0;
    int m_LeverID = 0;
    int m_ConditionID = 0;
    int m_NPCID = 0;
    size_t m_Chests = 0;
    std::set<int> m_Villagers;
    bool m_SlotUsed = false;
    bool m_NPCsChanged = false;
    s_SpawnState m_ObjectSlot[c_SpawnData::k_NbSlotRecords];
    s_SpawnState m_MonsterSlot[c_SpawnData::k_NbSlotRecords];
    // The villagers of the stored map being made anew, taken out of the game.
    std::vector<c_NPC*> m_Retired;

    void Take(int slot)
    {
        m_ZoneID = g_GameData->GetNextZoneIDName();
        m_LeverID = g_GameData->GetNextLeverID();
        m_ConditionID = g_GameData->GetNextMonsterConditionID();
        m_NPCID = g_GameData->GetNextNPCID();
        m_Chests = g_GameData->GetChestList().size();
        for (auto& entry : g_Game->m_NPCs)
            m_Villagers.insert(entry.first);
        m_SlotUsed = g_GameData->IsMapSpawnIDUsed(slot);
        m_NPCsChanged = g_Game->m_NPCsChanged;
        memcpy(m_ObjectSlot, g_Game->m_SpawnData.m_Maps[slot], sizeof(m_ObjectSlot));
        memcpy(m_MonsterSlot, g_Game->m_SpawnMonsterData.m_Maps[slot], sizeof(m_MonsterSlot));
    }

    void Restore(int slot) const
    {
        g_GameData->SetNextZoneIDName(m_ZoneID);
        g_GameData->SetNextLeverID(m_LeverID);
        g_GameData->SetNextMonsterConditionID(m_ConditionID);
        g_GameData->SetNextNPCID(m_NPCID);
        for (c_NPC* villager : m_Retired)
            g_Game->m_NPCs[villager->m_ID] = villager;
        std::vector<c_Chest*>& chests = g_GameData->GetChestList();
        for (size_t i = m_Chests; i < chests.size(); i++)
            delete chests[i];
        if (chests.size() > m_Chests)
            chests.resize(m_Chests);
        for (auto entry = g_Game->m_NPCs.begin(); entry != g_Game->m_NPCs.end();)
        {
            if (m_Villagers.count(entry->first))
            {
                ++entry;
                continue;
            }
            delete entry->second;
            entry = g_Game->m_NPCs.erase(entry);
        }
        g_GameData->SetMapSpawnIDUsed(slot, m_SlotUsed);
        g_Game->m_NPCsChanged = m_NPCsChanged;
        memcpy(g_Game->m_SpawnData.m_Maps[slot], m_ObjectSlot, sizeof(m_ObjectSlot));
        memcpy(g_Game->m_SpawnMonsterData.m_Maps[slot], m_MonsterSlot, sizeof(m_MonsterSlot));
    }
};

// The flag patterns around an exit; cells off the map are passed over, so an
// entry at an edge clips them.
enum ExitFlags
{
    ExitFlags_None,
    ExitFlags_Column,
    ExitFlags_Ring,
    ExitFlags_RingWithCorners,
    ExitFlags_RingWithoutTop,
    ExitFlags_ShortColumn,
};

struct s_Offset
{
    int dx;
    int dy;
};

const s_Offset k_Ring[] = {{0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
}

bool c_MapGenerator::GenerateInterior(const char* name, c_Tile* door)
{
    c_MapTemplate* map = nullptr;
    if (!CheckDoor(name, door, map))
    {
        TellUnableToSave();
        return false;
    }
    // One slot per map, asked once: the writers, the wipe and the mark share it.
    int slot = g_GameData->GetAvailableMapSpawnID();
    if (slot < 0 || slot >= c_SpawnData::k_NbMapSlots)
    {
        TellUnableToSave();
        return false;
    }
    s_WorldSnapshot snapshot;
    snapshot.Take(slot);
    // An inferno-tower floor is made anew under its old name: the villagers
    // of the old one would stay in the game, belonging to no map.
    if (map->m_Type == MapTemplateType_InfernalTower)
        RetireStoredVillagers(name, snapshot.m_Retired);
    m_MapSpawnID = slot;
    BeginInterior(name, door, map);
    RunInteriorGenerator(map);
    if (map->m_Type != MapTemplateType_MerchantHouse)
    {
        m_RuleCounter = 0;
        for (int rule = 0; rule < (int)map->m_DecorationsPossibility.size(); rule++)
            GenerateOneDecoration(rule);
    }
    GenerateObjects();
    GenerateMonsters();
    bool stored = StoreInterior(map);
    FreeLayers();
    ClearRecords();
    m_MapSpawnID = -1;
    g_Game->m_Generating = false;
    if (!stored)
        snapshot.Restore(slot);
    else
        ReleaseRetired(name, snapshot.m_Retired);
    return stored;
}

// The villagers named on the cells of the map's stored blocks.
void c_MapGenerator::RetireStoredVillagers(const char* name, std::vector<c_NPC*>& retired)
{
    for (int block = 0; block < MapStorage::k_MaxBlocks; block++)
    {
        char row[MapStorage::k_RowNameSize];
        if (!MapStorage::BlockRowName(row, name, block))
            return;
        int length = 0;
        char* data = g_Hollowmere->LoadData("Maps", g_Hollowmere->m_CurrentGameID, "Data", row, length);
        if (!data)
            return;
        std::vector<char> text(data, data + (length > 0 ? length : 0));
        delete[] data;
        text.push_back('\0');
        rapidxml::xml_document<> doc;
        if (XmlReader::Parse(doc, text.data()))
            RetireNamedVillagers(doc.first_node(), retired);
    }
}

void c_MapGenerator::RetireNamedVillagers(rapidxml::xml_node<>* root, std::vector<c_NPC*>& retired)
{
    // Every element of the block, the cells of both layers among them.
    std::vector<rapidxml::xml_node<>*> todo;
    if (root)
        todo.push_back(root);
    while (!todo.empty())
    {
        rapidxml::xml_node<>* cell = todo.back();
        todo.pop_back();
        for (rapidxml::xml_node<>* child = cell->first_node(); child; child = child->next_sibling())
            todo.push_back(child);
        rapidxml::xml_attribute<>* npc = cell->first_attribute("NPC");
        char* end = nullptr;
        long id = npc ? strtol(npc->value(), &end, 10) : -1;
        if (!npc || end == npc->value() || *end || id < 0 || id > INT32_MAX)
            continue;
        auto found = g_Game->m_NPCs.find((int)id);
        if (found == g_Game->m_NPCs.end())
            continue;
        retired.push_back(found->second);
        g_Game->m_NPCs.erase(found);
    }
}

// The old map's cells may still show them until the transit replaces it.
void c_MapGenerator::ReleaseRetired(const char* name, std::vector<c_NPC*>& retired)
{
    bool shown = g_Game->m_CurrentMap && g_Game->m_CurrentMap->getName() == name;
    for (c_NPC* villager : retired)
    {
        if (shown)
            g_Game->m_RetiredNPCs.push_back(villager);
        else
            delete villager;
    }
    retired.clear();
}

// The door tile comes from the save: its size, its entry and its template
// are checked before anything is allocated.
bool c_MapGenerator::CheckDoor(const char* name, c_Tile* door, c_MapTemplate*& map)
{
    if (strlen(name) >= sizeof(m_MapName) || !g_Hollowmere)
        return false;
    int sizeX = door->m_TransitionSizeX;
    int sizeY = door->m_TransitionSizeY;
    if (sizeX < 1 || sizeY < 1 || sizeX > k_MaxMapSide || sizeY > k_MaxMapSide)
        return false;
    if (door->m_LeadToX < 0 || door->m_LeadToY < 0 || door->m_LeadToX >= sizeX || door->m_LeadToY >= sizeY)
        return false;
    map = g_Game->GetMapTemplate(door->m_TransitionTemplateID);
    return map && FitsGenerator(map, sizeX, sizeY) && ReadOriginMap(door, m_Origin);
}

bool c_MapGenerator::FitsGenerator(const c_MapTemplate* map, int sizeX, int sizeY)
{
    int smallestX = 1;
    int smallestY = 1;
    SmallestDoor(map->m_Type, smallestX, smallestY);
    return sizeX >= smallestX && sizeY >= smallestY;
}

void c_MapGenerator::SmallestDoor(int type, int& sizeX, int& sizeY)
{
    sizeX = sizeY = 1;
    switch (type)
    {
    case MapTemplateType_Cave:
        sizeX = k_MinCaveWidth;
        sizeY = k_MinCaveHeight;
        return;
    case MapTemplateType_LavaCave:
        sizeY = k_MinCaveHeight;
        return;
    // The round rooms around (9, 11), their stairs' lever and its area.
    case MapTemplateType_Tower:
    case MapTemplateType_FinalBossRoom:
        sizeX = 19;
        sizeY = 24;
        return;
    // Three columns of six rooms down to row 87, the entry below them.
    case MapTemplateType_DesertTower:
    case MapTemplateType_FinalDesert:
        sizeX = 37;
        sizeY = 90;
        return;
    // The rooms and spike rooms in columns 3 to 13 down to row 63, the entry below.
    case MapTemplateType_CastleBasement:
    case MapTemplateType_FinalBasement:
        sizeX = 14;
        sizeY = 66;
        return;
    // The layout's gate, boss cell and ways up and down over 30 x 30.
    case MapTemplateType_InfernalTower:
        sizeX = sizeY = 30;
        return;
    default:
        return;
    }
}

void c_MapGenerator::BeginInterior(const char* name, c_Tile* door, const c_MapTemplate* map)
{
    ClearRecords();
    m_NextObjectOnMapID = m_NextObjectSpawnID = m_NextMonsterSpawnID = 0;
    m_MustSpawnHeartChest = door->m_MustSpawnHeartChest;
    m_EntryX = door->m_LeadToX;
    m_EntryY = door->m_LeadToY;
    m_SizeX = door->m_TransitionSizeX;
    m_SizeY = door->m_TransitionSizeY;
    m_TemplateID = door->m_TransitionTemplateID;
    snprintf(m_MapName, sizeof(m_MapName), "%s", name);
    AllocateLayers();
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    for (size_t i = 0; i < cells; i++)
    {
        m_Ground[i] = map->m_TileGround;
        m_Wall[i] = map->m_TileEmpty;
    }
}

namespace
{
struct s_Exit
{
    int tile;  // -1: no exit tile
    int dy;    // row of the exit tile relative to the entry
    ExitFlags flags;
};
}

void c_MapGenerator::RunInteriorGenerator(const c_MapTemplate* map)
{
    bool fromWorld = m_Origin.m_TemplateID == 0;
    int floor = m_Origin.m_FloorLevel;
    int type = map->m_Type;
    s_Exit exit = {-1, 1, ExitFlags_None};
    s_Exit below = {map->m_TileEntrance, 1, ExitFlags_Column};
    if (type == MapTemplateType_FinalLabyrinth)
        type = floor == 0 ? MapTemplateType_Temple : MapTemplateType_DesertLabyrinth;
    switch (type)
    {
    case MapTemplateType_Cave:
        GenerateCave();
        PlaceCaveExit(map);
        return;
    case MapTemplateType_LavaCave:
        GenerateInsideRiver(54);
        // fall through
    case MapTemplateType_Temple:
    case MapTemplateType_Crypt:
    case MapTemplateType_Basement:
        MarkRoomGrid();
        GenerateTemple();
        exit = fromWorld ? below
                         : s_Exit{map->m_Type == MapTemplateType_Temple || map->m_Type == MapTemplateType_FinalLabyrinth
                                      ? k_StairsUp
                                      : k_StairsDown,
                                  -1, ExitFlags_Ring};
        break;
    case MapTemplateType_CastleBasement:
    case MapTemplateType_FinalBasement:
        GenerateCastleBasement();
        exit = {k_StairsDown, 1, ExitFlags_Column};
        break;
    case MapTemplateType_DesertLabyrinth:
        MarkRoomGrid();
        GenerateDesertTempleLabyrinth();
        exit = fromWorld ? below : s_Exit{k_StairsUp, -1, ExitFlags_Ring};
        break;
    case MapTemplateType_DesertTower:
    case MapTemplateType_FinalDesert:
        GenerateDesertTemple();
        exit = fromWorld ? s_Exit{map->m_TileEntrance, 1, ExitFlags_ShortColumn}
                         : s_Exit{k_StairsUp, 1, ExitFlags_RingWithoutTop};
        break;
    case MapTemplateType_Tower:
        GenerateTower();
        exit = fromWorld ? below : s_Exit{k_StairsUp, -1, ExitFlags_Ring};
        break;
    case MapTemplateType_FinalBossRoom:
        GenerateFinalBossRoom();
        exit = {k_StairsUp, -1, ExitFlags_Ring};
        break;
    case MapTemplateType_Predefined:
        GeneratePredefined();
        break;
    case MapTemplateType_InfernalTower:
        GenerateInfernalTower();
        break;
    case MapTemplateType_Tipi:
        GenerateTipi();
        exit = {map->m_TileEntrance, 1, ExitFlags_None};
        break;
    case MapTemplateType_House:
    case MapTemplateType_Castle:
        if (type == MapTemplateType_House)
            GenerateHouse();
        else
            GenerateCastle();
        // A first-level house or castle is left the way it was entered.
        if (m_EntranceTile->m_TransitionMapLevel != 1)
            exit = {map->m_TileEntrance, 1, ExitFlags_None};
        break;
    case MapTemplateType_MerchantHouse:
    {
        GenerateMerchantHouse();
        // The cellar variant is left through its own template's exit.
        const c_MapTemplate* own = g_Game->GetMapTemplate(m_TemplateID);
        exit = {own ? own->m_TileEntrance : map->m_TileEntrance, 1, ExitFlags_None};
        break;
    }
    default:
        // No generator: TileEmpty walls over the template's ground.
        return;
    }
    PlaceExit(exit.tile, exit.dy, exit.flags);
    if (type == MapTemplateType_Tower && !fromWorld && (floor == 2 || floor == 5 || floor == 8))
        for (int y = 5; y <= 7; y++)
            for (int x = 8; x <= 10; x++)
                SetFlag(m_NoObject, x, y);
}

void c_MapGenerator::PlaceExit(int tile, int dy, int flags)
{
    int x = m_EntryX;
    int y = m_EntryY;
    if (tile != -1 && Inside(x, y + dy))
        m_Wall[Index(x, y + dy)] = tile;
    switch (flags)
    {
    case ExitFlags_Column:
    case ExitFlags_ShortColumn:
        for (int row = flags == ExitFlags_Column ? y - 2 : y - 1; row <= y + 1; row++)
            SetFlag(m_NoMonster, x, row);
        for (int row = y - 5; row <= y + 1; row++)
            SetFlag(m_NoObject, x, row);
        return;
    case ExitFlags_Ring:
    case ExitFlags_RingWithCorners:
    case ExitFlags_RingWithoutTop:
        for (const s_Offset& cell : k_Ring)
        {
            SetFlag(m_NoObject, x + cell.dx, y + cell.dy);
            if (flags != ExitFlags_RingWithoutTop || cell.dy != -2)
                SetFlag(m_NoMonster, x + cell.dx, y + cell.dy);
        }
        if (flags == ExitFlags_RingWithCorners)
        {
            SetFlag(m_NoMonster, x - 1, y + 1);
            SetFlag(m_NoMonster, x + 1, y + 1);
        }
        return;
    default:
        return;
    }
}

void c_MapGenerator::SetFlag(uint8_t* layer, int x, int y)
{
    if (Inside(x, y))
        layer[Index(x, y)] = 1;
}

// A cave from the world map is left by its door below the entry; a cave
// reached from another level by stairs up, cut into the rock around the entry.
void c_MapGenerator::PlaceCaveExit(const c_MapTemplate* map)
{
    if (m_Origin.m_TemplateID == 0)
    {
        GenerateSecondLayer();
        PlaceExit(map->m_TileEntrance, 1, ExitFlags_Column);
        return;
    }
    int x = m_EntryX;
    int y = m_EntryY;
    int rock = m_Wall[0];
    for (int row = y - 2; row <= y; row++)
        for (int column = x - 1; column <= x + 1; column++)
            if (Inside(column, row))
                m_Wall[Index(column, row)] = rock;
    for (int step = 0; step < 3; step++)
        if (Inside(x, y - step))
            m_Deco[Index(x, y - step)] = k_CaveStairs[step];
    PlaceExit(-1, 0, ExitFlags_RingWithCorners);
    GenerateSecondLayer();
}

// The room-grid area of the labyrinth generators: free cells between the side
// margins, from row 6 down to the entry.
void c_MapGenerator::MarkRoomGrid()
{
    for (int y = 6; y < m_EntryY; y++)
        for (int x = 3; x < m_SizeX - 3; x++)
            m_Wall[Index(x, y)] = -2;
}

bool c_MapGenerator::StoreInterior(const c_MapTemplate* map)
{
    if (!g_Hollowmere->StartDBTransaction())
        return false;
    if (!SaveMap(m_MapName) || !SaveMonster(m_MapName) || !SaveObject(m_MapName))
    {
        g_Hollowmere->RollbackDBTransaction();
        TellUnableToSave();
        return false;
    }
    g_Game->m_NPCsChanged = true;
    g_Game->Cleanup(m_MapSpawnID);
    // An inferno-tower floor is made anew on every entry: it keeps no slot.
    if (map->m_Type != MapTemplateType_InfernalTower)
        g_GameData->SetMapSpawnIDUsed(m_MapSpawnID, true);
    if (!g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, true))
    {
        // The whole-game save has told the player.
        g_Hollowmere->RollbackDBTransaction();
        return false;
    }
    if (!g_Hollowmere->EndDBTransaction())
    {
        TellUnableToSave();
        return false;
    }
    return true;
}
