#include "records/game_player_data.h"

#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "engine/utf8.h"
#include "game/definition_file.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "records/chest_xml.h"
#include "records/game_data.h"
#include "records/record_xml.h"
#include "records/record_validation.h"

using namespace RecordXml;

c_GamePlayerData* g_GamePlayerData = nullptr;

namespace
{
const int k_StartBagItem = 400;
const int k_EquipmentSlots = 14;
const int k_EquipmentBagSlot = 9;
const size_t k_PinTextLimit = 299;

// The start tile and map of a new player, from the game's defaults file.
void ReadStartPosition(c_GamePlayerData& record)
{
    c_DefinitionFile file("kvol_scenes/game.data");
    Node* gameData = Child(file.Root(), "gamedata");
    if (!gameData)
        return;
    Node* start = Child(gameData, "playerpos");
    record.m_PlayerPosX = ReadInt(start, "x", 0);
    record.m_PlayerPosY = ReadInt(start, "y", 0);
    ReadText(start, "scene", record.m_CurrentMap, sizeof(record.m_CurrentMap));
}

void WriteMainData(Document& doc, Node* root, c_GamePlayerData& r)
{
    Node* main = AddElement(doc, root, "MainData");
    AddInt(doc, main, "PlayerPosX", r.m_PlayerPosX);
    AddInt(doc, main, "PlayerPosY", r.m_PlayerPosY);
    AddInt(doc, main, "Hp", r.m_Hp);
    AddInt(doc, main, "MaxHP", r.m_MaxHP);
    AddInt(doc, main, "CurrentItem", r.m_CurrentItem);
    AddInt(doc, main, "FoodItem", r.m_FoodItem);
    AddDouble(doc, main, "CandleTimeLeft", r.m_CandleTimeLeft);
    AddDouble(doc, main, "TorchTimeLeft", r.m_TorchTimeLeft);
    AddDouble(doc, main, "OilTimeLeft", r.m_OilTimeLeft);
    AddDouble(doc, main, "BatteryTimeLeft", r.m_BatteryTimeLeft);
    AddDouble(doc, main, "ActivePotionTimer", r.m_ActivePotionTimer);
    AddDouble(doc, main, "ResetLocationTimer", r.m_ResetLocationTimer);
    AddInt(doc, main, "ActivePotion", r.m_ActivePotion);
    AddInt(doc, main, "Exp", r.m_Exp);
    AddInt(doc, main, "Level", r.m_Level);
    AddInt(doc, main, "Pet", r.m_Pet);
    AddInt(doc, main, "BonusHeart", r.m_BonusHeart);
    AddInt(doc, main, "HeartTaken", r.m_HeartTaken);
    AddInt(doc, main, "BonusAttack", r.m_BonusAttack);
    AddInt(doc, main, "BonusDefense", r.m_BonusDefense);
    AddInt(doc, main, "ExtraBonusAttack", r.m_ExtraBonusAttack);
    AddInt(doc, main, "ExtraBonusDefense", r.m_ExtraBonusDefense);
    AddInt(doc, main, "TowerExtraBonusAttack", r.m_TowerExtraBonusAttack);
    AddInt(doc, main, "TowerExtraBonusDefense", r.m_TowerExtraBonusDefense);
    AddInt(doc, main, "LessonAttack", r.m_LessonAttack);
    AddInt(doc, main, "LessonDefense", r.m_LessonDefense);
    AddInt(doc, main, "LessonHunger", r.m_LessonHunger);
    AddInt(doc, main, "LessonToolHP", r.m_LessonToolHP);
    AddInt(doc, main, "LessonAttackSpeed", r.m_LessonAttackSpeed);
    AddInt(doc, main, "LessonFoodHeal", r.m_LessonFoodHeal);
    AddInt(doc, main, "LessonShopRebate", r.m_LessonShopRebate);
    AddInt(doc, main, "LessonPlantSpeed", r.m_LessonPlantSpeed);
    AddInt(doc, main, "RespawnPositionX", r.m_RespawnPositionX);
    AddInt(doc, main, "RespawnPositionY", r.m_RespawnPositionY);
    AddInt(doc, main, "RespawnOutsidePositionX", r.m_RespawnOutsidePositionX);
    AddInt(doc, main, "RespawnOutsidePositionY", r.m_RespawnOutsidePositionY);
    AddDouble(doc, main, "Hunger", r.m_Hunger);
    AddU64(doc, main, "NetorkPlayerID", r.m_NetworkPlayerID);
    AddU64(doc, main, "InfernoToken", r.m_InfernoToken);
    AddFlag(doc, main, "ReceivedFacebookBonus", r.m_ReceivedFacebookBonus);
    AddFlag(doc, main, "CraftFilter", r.m_CraftFilter);
    AddFlag(doc, main, "IsInBalloon", r.m_IsInBalloon);
    AddFlag(doc, main, "CraftShowAll", r.m_CraftShowAll);
    AddText(doc, main, "CurrentMap", r.m_CurrentMap);
    AddText(doc, main, "RespawnMap", r.m_RespawnMap);
    AddText(doc, main, "RespawnInfernoTowerMap", r.m_RespawnInfernoTowerMap);
}

void WriteLists(Document& doc, Node* root, c_GamePlayerData& r)
{
    Node* scores = AddElement(doc, root, "InfernoScores");
    for (size_t i = 0; i < r.m_InfernoScores.size(); i++)
    {
        Node* score = AddElement(doc, scores, "InfernoScore");
        AddInt(doc, score, "Lvl", (int)i);
        AddInt(doc, score, "Score", r.m_InfernoScores[i]);
        AddInt(doc, score, "BestTime", i < r.m_InfernoBestTimes.size() ? r.m_InfernoBestTimes[i] : 0);
    }
    WriteIndexList(doc, root, "ObjectsFound", "ObjectFound", r.m_ObjectsFound, c_GamePlayerData::k_NbObjects);
    Node* maps = AddElement(doc, root, "TreasureMaps");
    for (s_TreasureMap* map : r.m_TreasureMaps)
    {
        Node* node = AddElement(doc, maps, "TreasureMap");
        AddInt(doc, node, "Level", map->Level);
        AddInt(doc, node, "PosX", map->PosX);
        AddInt(doc, node, "PosY", map->PosY);
        AddInt(doc, node, "NbPart", map->NbPart);
        AddInt(doc, node, "CurrentPart", map->CurrentPart);
    }
    Node* pins = AddElement(doc, root, "MiniMapPins");
    for (s_MiniMapPin* pin : r.m_MiniMapPins)
    {
        Node* node = AddElement(doc, pins, "MiniMapPin");
        AddInt(doc, node, "Color", pin->Color);
        AddInt(doc, node, "PosX", pin->PosX);
        AddInt(doc, node, "PosY", pin->PosY);
        // Counted in characters, so that a long label never ends inside a letter.
        size_t kept = eng::Utf8PrefixCharacters(pin->Text, k_PinTextLimit);
        AddText(doc, node, "Text", pin->Text.substr(0, kept).c_str());
    }
    WriteIndexList(doc, root, "SpecialConditions", "Condition", r.m_SpecialConditions,
                   c_GamePlayerData::k_NbSpecialConditions);
    WriteIndexList(doc, root, "RecipesKnown", "RecipeKnown", r.m_RecipesKnown, c_GamePlayerData::k_NbRecipes);
    Node* hotBar = AddElement(doc, root, "HotBarItems");
    for (int i = 0; i < c_GamePlayerData::k_NbHotBarSlots; i++)
    {
        if (r.m_HotBarItems[i] < 0)
            continue;
        Node* node = AddElement(doc, hotBar, "HotBarItem");
        AddInt(doc, node, "Index", i);
        AddInt(doc, node, "Value", r.m_HotBarItems[i]);
    }
}

void ReadMainData(Node* main, c_GamePlayerData& r)
{
    r.m_PlayerPosX = ReadInt(main, "PlayerPosX", 0);
    r.m_PlayerPosY = ReadInt(main, "PlayerPosY", 0);
    r.m_Hp = ReadInt(main, "Hp", 0);
    r.m_MaxHP = ReadInt(main, "MaxHP", 0);
    r.m_CurrentItem = ReadInt(main, "CurrentItem", 0);
    r.m_FoodItem = ReadInt(main, "FoodItem", 0);
    r.m_CandleTimeLeft = ReadDouble(main, "CandleTimeLeft", 0);
    r.m_TorchTimeLeft = ReadDouble(main, "TorchTimeLeft", r.m_TorchTimeLeft);
    r.m_OilTimeLeft = ReadDouble(main, "OilTimeLeft", r.m_OilTimeLeft);
    r.m_BatteryTimeLeft = ReadDouble(main, "BatteryTimeLeft", 0);
    r.m_ActivePotionTimer = ReadDouble(main, "ActivePotionTimer", 0);
    r.m_ResetLocationTimer = ReadDouble(main, "ResetLocationTimer", r.m_ResetLocationTimer);
    r.m_ActivePotion = ReadInt(main, "ActivePotion", r.m_ActivePotion);
    r.m_Exp = ReadInt(main, "Exp", 0);
    r.m_Level = ReadInt(main, "Level", 0);
    r.m_Pet = ReadInt(main, "Pet", r.m_Pet);
    r.m_BonusHeart = ReadInt(main, "BonusHeart", 0);
    r.m_HeartTaken = ReadInt(main, "HeartTaken", 0);
    r.m_BonusAttack = ReadInt(main, "BonusAttack", 0);
    r.m_BonusDefense = ReadInt(main, "BonusDefense", 0);
    r.m_ExtraBonusAttack = ReadInt(main, "ExtraBonusAttack", 0);
    r.m_ExtraBonusDefense = ReadInt(main, "ExtraBonusDefense", 0);
    r.m_TowerExtraBonusAttack = ReadInt(main, "TowerExtraBonusAttack", r.m_TowerExtraBonusAttack);
    r.m_TowerExtraBonusDefense = ReadInt(main, "TowerExtraBonusDefense", r.m_TowerExtraBonusDefense);
    r.m_LessonAttack = ReadInt(main, "LessonAttack", 0);
    r.m_LessonDefense = ReadInt(main, "LessonDefense", 0);
    r.m_LessonHunger = ReadInt(main, "LessonHunger", 0);
    r.m_LessonToolHP = ReadInt(main, "LessonToolHP", 0);
    r.m_LessonAttackSpeed = ReadInt(main, "LessonAttackSpeed", 0);
    r.m_LessonFoodHeal = ReadInt(main, "LessonFoodHeal", 0);
    r.m_LessonShopRebate = ReadInt(main, "LessonShopRebate", 0);
    r.m_LessonPlantSpeed = ReadInt(main, "LessonPlantSpeed", 0);
    r.m_RespawnPositionX = ReadInt(main, "RespawnPositionX", 0);
    r.m_RespawnPositionY = ReadInt(main, "RespawnPositionY", 0);
    r.m_RespawnOutsidePositionX = ReadInt(main, "RespawnOutsidePositionX", r.m_RespawnOutsidePositionX);
    r.m_RespawnOutsidePositionY = ReadInt(main, "RespawnOutsidePositionY", r.m_RespawnOutsidePositionY);
    r.m_Hunger = ReadDouble(main, "Hunger", 0);
    r.m_NetworkPlayerID = (uint64_t)ReadInt64(main, "NetorkPlayerID", (int64_t)r.m_NetworkPlayerID);
    r.m_InfernoToken = (uint64_t)ReadInt64(main, "InfernoToken", (int64_t)r.m_InfernoToken);
    r.m_ReceivedFacebookBonus = ReadTrue(main, "ReceivedFacebookBonus", false);
    r.m_CraftFilter = ReadTrue(main, "CraftFilter", false);
    r.m_IsInBalloon = ReadTrue(main, "IsInBalloon", false);
    r.m_CraftShowAll = ReadTrue(main, "CraftShowAll", false);
    ReadText(main, "CurrentMap", r.m_CurrentMap, sizeof(r.m_CurrentMap));
    ReadText(main, "RespawnMap", r.m_RespawnMap, sizeof(r.m_RespawnMap));
    ReadText(main, "RespawnInfernoTowerMap", r.m_RespawnInfernoTowerMap, sizeof(r.m_RespawnInfernoTowerMap));
}

void ReadTowerScores(Node* scores, c_GamePlayerData& r)
{
    for (Node* score = Child(scores, "InfernoScore"); score; score = Next(score))
    {
        int floor = ReadInt(score, "Lvl", 0);
        if (floor < 0 || floor >= c_GamePlayerData::k_MaxTowerFloors)
            continue;
        if ((size_t)floor >= r.m_InfernoScores.size())
        {
            r.m_InfernoScores.resize(floor + 1, 0);
            r.m_InfernoBestTimes.resize(floor + 1, 0);
        }
        r.m_InfernoScores[floor] = ReadInt(score, "Score", 0);
        r.m_InfernoBestTimes[floor] = ReadInt(score, "BestTime", 0);
    }
}

void ReadLists(Node* root, c_GamePlayerData& r)
{
    ReadIndexList(Child(root, "ObjectsFound"), "ObjectFound", r.m_ObjectsFound, c_GamePlayerData::k_NbObjects);
    for (Node* node = Child(Child(root, "TreasureMaps"), "TreasureMap"); node; node = Next(node))
    {
        s_TreasureMap* map = new s_TreasureMap();
        map->Level = (int8_t)ReadInt(node, "Level", 0);
        map->PosX = ReadInt(node, "PosX", 0);
        map->PosY = ReadInt(node, "PosY", 0);
        map->NbPart = (int8_t)ReadInt(node, "NbPart", 0);
        map->CurrentPart = (int8_t)ReadInt(node, "CurrentPart", 0);
        r.m_TreasureMaps.push_back(map);
    }
    for (Node* node = Child(Child(root, "MiniMapPins"), "MiniMapPin"); node; node = Next(node))
    {
        s_MiniMapPin* pin = new s_MiniMapPin();
        pin->Color = ReadInt(node, "Color", 0);
        pin->PosX = ReadInt(node, "PosX", 0);
        pin->PosY = ReadInt(node, "PosY", 0);
        const char* text = Value(node, "Text");
        pin->Text = text ? text : "";
        r.m_MiniMapPins.push_back(pin);
    }
    ReadIndexList(Child(root, "SpecialConditions"), "Condition", r.m_SpecialConditions,
                  c_GamePlayerData::k_NbSpecialConditions);
    ReadIndexList(Child(root, "RecipesKnown"), "RecipeKnown", r.m_RecipesKnown, c_GamePlayerData::k_NbRecipes);
    for (Node* node = Child(Child(root, "HotBarItems"), "HotBarItem"); node; node = Next(node))
    {
        int index = ReadInt(node, "Index", 0);
        if (index >= 0 && index < c_GamePlayerData::k_NbHotBarSlots)
            r.m_HotBarItems[index] = ReadInt(node, "Value", 0);
    }
}

// A stored chest replaces the record's one once it is read whole: filling it
// asks the tutorials, which look at the record's backpack meanwhile.
void ReadChest(Node* root, const char* name, c_Chest*& chest)
{
    Node* element = Child(root, name);
    if (!element)
        return;
    c_Chest* read = ChestXml::Read(element);
    delete chest;
    chest = read;
}
}

c_GamePlayerData::~c_GamePlayerData()
{
    delete m_Backpack;
    delete m_Equipment;
    for (s_TreasureMap* map : m_TreasureMaps)
        delete map;
    for (s_MiniMapPin* pin : m_MiniMapPins)
        delete pin;
}

void c_GamePlayerData::Init()
{
    ReadStartPosition(*this);
    m_FoodItem = -1;
    m_CurrentItem = -1;
    m_ReceivedFacebookBonus = false;
    m_CraftFilter = false;
    m_CraftShowAll = false;
    m_IsInBalloon = false;
    m_CandleTimeLeft = 479.0;
    m_TorchTimeLeft = 179.0;
    m_OilTimeLeft = 479.0;
    m_BatteryTimeLeft = 1799.0;
    m_ActivePotionTimer = 0.0;
    m_ResetLocationTimer = 0.0;
    m_Hp = 240;
    m_MaxHP = 240;
    m_ActivePotion = -1;
    m_Pet = -1;
    m_Level = 1;
    m_Exp = 0;
    m_BonusHeart = 1;
    m_BonusAttack = m_BonusDefense = 0;
    m_ExtraBonusAttack = m_ExtraBonusDefense = 0;
    m_TowerExtraBonusAttack = m_TowerExtraBonusDefense = 0;
    m_LessonAttack = m_LessonDefense = m_LessonHunger = m_LessonToolHP = 0;
    m_LessonAttackSpeed = m_LessonFoodHeal = m_LessonShopRebate = m_LessonPlantSpeed = 0;
    m_RespawnPositionX = m_RespawnPositionY = 60;
    m_RespawnOutsidePositionX = m_RespawnOutsidePositionY = 60;
    m_Hunger = 240.0;
    m_HeartTaken = 0;
    m_CurrentTowerFloor = 0;
    m_InfernoToken = 0;
    m_CurrentRank = 0;
    snprintf(m_RespawnMap, sizeof(m_RespawnMap), "%s", "worldmap");
    m_RespawnInfernoTowerMap[0] = 0;
    m_Backpack = new c_Chest(k_StartBagItem, 50);
    m_Backpack->m_Type = 0;
    m_InfernoScores.assign(1, 0);
    m_InfernoBestTimes.assign(1, 0);
    m_Equipment = new c_Chest(0, k_EquipmentSlots);
    m_Equipment->m_Type = 3;
    m_Equipment->AddItem(k_StartBagItem, 1, -1, k_EquipmentBagSlot, false);
    memset(m_ObjectsFound, 0, sizeof(m_ObjectsFound));
    memset(m_SpecialConditions, 0, sizeof(m_SpecialConditions));
    memset(m_RecipesKnown, 0, sizeof(m_RecipesKnown));
    for (int& item : m_HotBarItems)
        item = -1;
    m_ObjectsFound[k_StartBagItem] = true;
}

char* c_GamePlayerData::GenerateXML(int& length)
{
    Document doc;
    Node* root = StartDocument(doc);
    WriteMainData(doc, root, *this);
    WriteLists(doc, root, *this);
    ChestXml::Write(doc, root, "Backpack", m_Backpack);
    ChestXml::Write(doc, root, "Equipment", m_Equipment);
    return Print(doc, length);
}

void c_GamePlayerData::ParseXML(char* text, int length)
{
    c_Reader reader(text, length);
    Node* root = reader.Root();
    if (!root)
        return;
    Node* main = Child(root, "MainData");
    if (main)
    {
        ReadMainData(main, *this);
        ReadTowerScores(Child(root, "InfernoScores"), *this);
    }
    ReadLists(root, *this);
    ReadChest(root, "Backpack", m_Backpack);
    ReadChest(root, "Equipment", m_Equipment);
}

void c_GamePlayerData::LikeFacebook()
{
    m_Hp += 60;
    m_MaxHP += 60;
    m_ReceivedFacebookBonus = true;
    if (!g_Game || !g_Game->m_Interface)
        return;
    g_Game->m_Interface->UpdateHeart();
    g_Game->m_Interface->UpdateHungerBarBackground();
}

void c_GamePlayerData::SetPos(int x, int y)
{
    m_PlayerPosX = x;
    m_PlayerPosY = y;
}

void c_GamePlayerData::SetMap(const char* name) { snprintf(m_CurrentMap, sizeof(m_CurrentMap), "%s", name ? name : ""); }

void c_GamePlayerData::IncreaseCurrentBackpack(int slots, int bagItemID)
{
    // A smaller bag never shrinks the backpack: no item may be lost.
    m_Backpack->AddSlots(2 * slots - m_Backpack->m_BagSize);
    m_Backpack->m_BagItemID = bagItemID;
    SaveGame();
}

void c_GamePlayerData::SaveGame()
{
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

namespace
{
bool MapNameValid(const char* name)
{
    size_t length = strnlen(name, 50);
    return length >= 2 && length <= 49;
}
}

bool c_GamePlayerData::ValidGameData(c_GamePlayerData* r)
{
    if (!MapNameValid(r->m_CurrentMap))
    {
        ReportStat("WrongCurrentMap", r->m_CurrentMap);
        return false;
    }
    if (!MapNameValid(r->m_RespawnMap))
    {
        ReportStat("WrongRespawnMap", r->m_RespawnMap);
        return false;
    }
    const long long any = 0x7fffffff;
    std::vector<s_RangeCheck> checks = {
        {"WrongPlayerPosX", r->m_PlayerPosX, 0, 360},
        {"WrongPlayerPosY", r->m_PlayerPosY, 0, 360},
        {"WrongFoodItem", r->m_FoodItem, -1, 10000},
        {"WrongCurrentItem", r->m_CurrentItem, -1, 10000},
    };
    for (int item : r->m_HotBarItems)
        checks.push_back({"WrongHotBarItem", item, -1, 10000});
    checks.insert(checks.end(), {
        {"WrongLevel", r->m_Level, 0, any},
        {"WrongBonusHeart", r->m_BonusHeart, 0, 20},
        {"WrongBonusHeartTaken", r->m_HeartTaken, 0, 11},
        {"WrongBonusAttack", r->m_BonusAttack, 0, 20},
        {"WrongBonusDefense", r->m_BonusDefense, 0, 20},
        {"WrongExtraBonusAttack", r->m_ExtraBonusAttack, 0, any},
        {"WrongExtraBonusDefense", r->m_ExtraBonusDefense, 0, any},
        {"WrongTowerExtraBonusAttack", r->m_TowerExtraBonusAttack, 0, any},
        {"WrongTowerExtraBonusDefense", r->m_TowerExtraBonusDefense, 0, any},
        {"WrongLessonAttack", r->m_LessonAttack, 0, any},
        {"WrongLessonDefense", r->m_LessonDefense, 0, any},
        {"WrongLessonHunger", r->m_LessonHunger, 0, any},
        {"WrongLessonToolHP", r->m_LessonToolHP, 0, any},
        {"WrongLessonAttackSpeed", r->m_LessonAttackSpeed, 0, any},
        {"WrongLessonFoodHeal", r->m_LessonFoodHeal, 0, any},
        {"WrongLessonShopRebate", r->m_LessonShopRebate, 0, any},
        {"WrongLessonPlantSpeed", r->m_LessonPlantSpeed, 0, any},
        {"WrongRespawnPositionX", r->m_RespawnPositionX, 1, 479},
        {"WrongRespawnPositionY", r->m_RespawnPositionY, 1, 479},
        {"WrongRespawnOutsidePositionX", r->m_RespawnOutsidePositionX, 1, 479},
        {"WrongRespawnOutsidePositionY", r->m_RespawnOutsidePositionY, 1, 479},
    });
    return CheckRanges(checks);
}
