/*
 * Holds one player's progress and belongings, and converts them to an XML document and back. Init
 * fills in a new player, ParseXML replaces those values with stored ones, and GenerateXML writes
 * them out through the same field tables that the reading uses. The record owns its two chests,
 * its treasure maps and its pins. ValidGameData is the gate before a save, and SaveGame goes
 * through the world record in g_GameData, so that player and world are stored together.
 */
#include "records/game_player_data.h"

#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "engine/utf8.h"
#include "game/content_files.h"
#include "game/definition_file.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "records/chest_xml.h"
#include "records/game_data.h"
#include "records/record_validation.h"
#include "records/record_xml.h"

using namespace RecordXml;

c_GamePlayerData* g_GamePlayerData = nullptr;

namespace
{
// Init uses this id for the backpack, the equipped bag and the found flag; as an index into
// m_ObjectsFound it must stay below k_NbObjects.
const int k_StartBagItem = 400;
const int k_EquipmentSlots = 14;
// Counted from 0, so it must stay below k_EquipmentSlots.
const int k_EquipmentBagSlot = 9;
const size_t k_PinTextLimit = 299;

// The start tile and map of a new player, from the game's defaults file.
void ReadStartPosition(c_GamePlayerData& record)
{
    c_DefinitionFile file(content_files::k_Game);
    Node* gameData = Child(file.Root(), "gamedata");
    if (!gameData)
        return;
    Node* start = Child(gameData, "playerpos");
    record.m_PlayerPosX = ReadInt(start, "x", 0);
    record.m_PlayerPosY = ReadInt(start, "y", 0);
    ReadText(start, "scene", record.m_CurrentMap, sizeof(record.m_CurrentMap));
}

using s_IntField = s_Field<c_GamePlayerData, int>;
using s_TimerField = s_Field<c_GamePlayerData, double>;

// MainData in writing order: the position and hands, the light and potion
// timers, the progress, the hunger, the ids, the flags, then the maps. Fields
// marked true keep their value when absent; the others read 0 (false).
const s_IntField k_Position[] = {
    {&c_GamePlayerData::m_PlayerPosX, "PlayerPosX"},
    {&c_GamePlayerData::m_PlayerPosY, "PlayerPosY"},
    {&c_GamePlayerData::m_Hp, "Hp"},
    {&c_GamePlayerData::m_MaxHP, "MaxHP"},
    {&c_GamePlayerData::m_CurrentItem, "CurrentItem"},
    {&c_GamePlayerData::m_FoodItem, "FoodItem"},
};

const s_TimerField k_Timers[] = {
    {&c_GamePlayerData::m_CandleTimeLeft, "CandleTimeLeft"},
    {&c_GamePlayerData::m_TorchTimeLeft, "TorchTimeLeft", true},
    {&c_GamePlayerData::m_OilTimeLeft, "OilTimeLeft", true},
    {&c_GamePlayerData::m_BatteryTimeLeft, "BatteryTimeLeft"},
    {&c_GamePlayerData::m_ActivePotionTimer, "ActivePotionTimer"},
    {&c_GamePlayerData::m_ResetLocationTimer, "ResetLocationTimer", true},
};

const s_IntField k_Progress[] = {
    {&c_GamePlayerData::m_ActivePotion, "ActivePotion", true},
    {&c_GamePlayerData::m_Exp, "Exp"},
    {&c_GamePlayerData::m_Level, "Level"},
    {&c_GamePlayerData::m_Pet, "Pet", true},
    {&c_GamePlayerData::m_BonusHeart, "BonusHeart"},
    {&c_GamePlayerData::m_HeartTaken, "HeartTaken"},
    {&c_GamePlayerData::m_BonusAttack, "BonusAttack"},
    {&c_GamePlayerData::m_BonusDefense, "BonusDefense"},
    {&c_GamePlayerData::m_ExtraBonusAttack, "ExtraBonusAttack"},
    {&c_GamePlayerData::m_ExtraBonusDefense, "ExtraBonusDefense"},
    {&c_GamePlayerData::m_TowerExtraBonusAttack, "TowerExtraBonusAttack", true},
    {&c_GamePlayerData::m_TowerExtraBonusDefense, "TowerExtraBonusDefense", true},
    {&c_GamePlayerData::m_LessonAttack, "LessonAttack"},
    {&c_GamePlayerData::m_LessonDefense, "LessonDefense"},
    {&c_GamePlayerData::m_LessonHunger, "LessonHunger"},
    {&c_GamePlayerData::m_LessonToolHP, "LessonToolHP"},
    {&c_GamePlayerData::m_LessonAttackSpeed, "LessonAttackSpeed"},
    {&c_GamePlayerData::m_LessonFoodHeal, "LessonFoodHeal"},
    {&c_GamePlayerData::m_LessonShopRebate, "LessonShopRebate"},
    {&c_GamePlayerData::m_LessonPlantSpeed, "LessonPlantSpeed"},
    {&c_GamePlayerData::m_RespawnPositionX, "RespawnPositionX"},
    {&c_GamePlayerData::m_RespawnPositionY, "RespawnPositionY"},
    {&c_GamePlayerData::m_RespawnOutsidePositionX, "RespawnOutsidePositionX", true},
    {&c_GamePlayerData::m_RespawnOutsidePositionY, "RespawnOutsidePositionY", true},
};

// Hunger is a double and cannot sit among the ints of k_Progress; its own table keeps its place
// after them in the stored order.
const s_TimerField k_Hunger[] = {
    {&c_GamePlayerData::m_Hunger, "Hunger"},
};

// "NetorkPlayerID" is the stored form's own spelling.
const s_Field<c_GamePlayerData, uint64_t> k_Ids[] = {
    {&c_GamePlayerData::m_NetworkPlayerID, "NetorkPlayerID", true},
    {&c_GamePlayerData::m_InfernoToken, "InfernoToken", true},
};

const s_Field<c_GamePlayerData, bool> k_Flags[] = {
    {&c_GamePlayerData::m_ReceivedFacebookBonus, "ReceivedFacebookBonus"},
    {&c_GamePlayerData::m_CraftFilter, "CraftFilter"},
    {&c_GamePlayerData::m_IsInBalloon, "IsInBalloon"},
    {&c_GamePlayerData::m_CraftShowAll, "CraftShowAll"},
};

// A treasure map's element: its size class, its cell, its parts.
const s_Field<s_TreasureMap, int8_t> k_MapSize[] = {{&s_TreasureMap::Level, "Level"}};
// The cell is int while the other parts are int8_t, hence three tables; used in turn they write
// Level, PosX, PosY, NbPart, CurrentPart.
const s_Field<s_TreasureMap, int> k_MapCell[] = {{&s_TreasureMap::PosX, "PosX"}, {&s_TreasureMap::PosY, "PosY"}};
const s_Field<s_TreasureMap, int8_t> k_MapParts[] = {{&s_TreasureMap::NbPart, "NbPart"},
                                                     {&s_TreasureMap::CurrentPart, "CurrentPart"}};

// A pin's element before its text.
const s_Field<s_MiniMapPin, int> k_PinPlace[] = {
    {&s_MiniMapPin::Color, "Color"}, {&s_MiniMapPin::PosX, "PosX"}, {&s_MiniMapPin::PosY, "PosY"}};

// ReadMainData walks the same tables, so a field added to a table is both written and read, while
// a map name has to be added by hand in both functions.
void WriteMainData(Document& doc, Node* root, c_GamePlayerData& r)
{
    Node* main = AddElement(doc, root, "MainData");
    AddFields(doc, main, r, k_Position);
    AddFields(doc, main, r, k_Timers);
    AddFields(doc, main, r, k_Progress);
    AddFields(doc, main, r, k_Hunger);
    AddFields(doc, main, r, k_Ids);
    AddFields(doc, main, r, k_Flags);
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
        // The times may be fewer than the scores: with 3 scores and 2 times, floor 2 is written
        // with time 0 instead of reading past the vector.
        AddInt(doc, score, "BestTime", i < r.m_InfernoBestTimes.size() ? r.m_InfernoBestTimes[i] : 0);
    }
    WriteIndexList(doc, root, "ObjectsFound", "ObjectFound", r.m_ObjectsFound, c_GamePlayerData::k_NbObjects);
    Node* maps = AddElement(doc, root, "TreasureMaps");
    for (s_TreasureMap* map : r.m_TreasureMaps)
    {
        Node* node = AddElement(doc, maps, "TreasureMap");
        AddFields(doc, node, *map, k_MapSize);
        AddFields(doc, node, *map, k_MapCell);
        AddFields(doc, node, *map, k_MapParts);
    }
    Node* pins = AddElement(doc, root, "MiniMapPins");
    for (s_MiniMapPin* pin : r.m_MiniMapPins)
    {
        Node* node = AddElement(doc, pins, "MiniMapPin");
        AddFields(doc, node, *pin, k_PinPlace);
        // Counted in characters, so that a long label never ends inside a letter.
        size_t kept = eng::Utf8PrefixCharacters(pin->Text, k_PinTextLimit);
        // The kept length is in bytes, as substr needs: 400 two-byte letters are cut to 299
        // letters, which are 598 bytes.
        AddText(doc, node, "Text", pin->Text.substr(0, kept).c_str());
    }
    WriteIndexList(doc, root, "SpecialConditions", "Condition", r.m_SpecialConditions,
                   c_GamePlayerData::k_NbSpecialConditions);
    WriteIndexList(doc, root, "RecipesKnown", "RecipeKnown", r.m_RecipesKnown, c_GamePlayerData::k_NbRecipes);
    Node* hotBar = AddElement(doc, root, "HotBarItems");
    for (int i = 0; i < c_GamePlayerData::k_NbHotBarSlots; i++)
    {
        // A negative value marks an empty slot and is left out. With item 12 in slot 1 alone, one
        // HotBarItem is written, with Index 1 and Value 12.
        if (r.m_HotBarItems[i] < 0)
            continue;
        Node* node = AddElement(doc, hotBar, "HotBarItem");
        AddInt(doc, node, "Index", i);
        AddInt(doc, node, "Value", r.m_HotBarItems[i]);
    }
}

void ReadMainData(Node* main, c_GamePlayerData& r)
{
    ReadFields(main, r, k_Position);
    ReadFields(main, r, k_Timers);
    ReadFields(main, r, k_Progress);
    ReadFields(main, r, k_Hunger);
    ReadFields(main, r, k_Ids);
    ReadFields(main, r, k_Flags);
    ReadText(main, "CurrentMap", r.m_CurrentMap, sizeof(r.m_CurrentMap));
    ReadText(main, "RespawnMap", r.m_RespawnMap, sizeof(r.m_RespawnMap));
    ReadText(main, "RespawnInfernoTowerMap", r.m_RespawnInfernoTowerMap, sizeof(r.m_RespawnInfernoTowerMap));
}

// Restores scores by floor, in whatever order they are stored. Only the size of m_InfernoScores is
// tested, so both vectors must have the same length on entry, as Init leaves them. If a floor
// occurs twice, the last one wins.
void ReadTowerScores(Node* scores, c_GamePlayerData& r)
{
    for (Node* score = Child(scores, "InfernoScore"); score; score = Next(score))
    {
        int floor = ReadInt(score, "Lvl", 0);
        // Bounds the resize below, so a damaged Lvl cannot ask for a huge vector or a negative
        // index.
        if (floor < 0 || floor >= c_GamePlayerData::k_MaxTowerFloors)
            continue;
        if ((size_t)floor >= r.m_InfernoScores.size())
        {
            // With one entry and Lvl 4 both vectors grow to 5, and floors 1 to 3 hold 0 until
            // their own elements are read.
            r.m_InfernoScores.resize(floor + 1, 0);
            r.m_InfernoBestTimes.resize(floor + 1, 0);
        }
        r.m_InfernoScores[floor] = ReadInt(score, "Score", 0);
        r.m_InfernoBestTimes[floor] = ReadInt(score, "BestTime", 0);
    }
}

// Maps and pins are appended, so this expects a record whose lists are empty. Hot bar slots that
// the document omits keep their value, which is -1 after Init.
void ReadLists(Node* root, c_GamePlayerData& r)
{
    ReadIndexList(Child(root, "ObjectsFound"), "ObjectFound", r.m_ObjectsFound, c_GamePlayerData::k_NbObjects);
    for (Node* node = Child(Child(root, "TreasureMaps"), "TreasureMap"); node; node = Next(node))
    {
        s_TreasureMap* map = new s_TreasureMap();
        ReadFields(node, *map, k_MapSize);
        ReadFields(node, *map, k_MapCell);
        ReadFields(node, *map, k_MapParts);
        r.m_TreasureMaps.push_back(map);
    }
    for (Node* node = Child(Child(root, "MiniMapPins"), "MiniMapPin"); node; node = Next(node))
    {
        s_MiniMapPin* pin = new s_MiniMapPin();
        ReadFields(node, *pin, k_PinPlace);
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
        // An index outside the bar is dropped; it would write past m_HotBarItems.
        if (index >= 0 && index < c_GamePlayerData::k_NbHotBarSlots)
            r.m_HotBarItems[index] = ReadInt(node, "Value", 0);
    }
}

// A stored chest replaces the record's one once it is read whole: filling it
// asks the tutorials, which look at the record's backpack meanwhile.
void ReadChest(Node* root, const char* name, c_Chest*& chest)
{
    // Without the element the present chest stays. The pointer is taken by reference, so the
    // record's own member is replaced, and pointers held elsewhere to the old chest are dead
    // afterwards.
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

// Sets the values of a new player; they must pass ValidGameData, or the first save would end the
// program. Init allocates both chests and expects a record that has none yet.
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
    // Tile 60 lies within the 1 to 479 that ValidGameData demands; 0 would be refused.
    m_RespawnPositionX = m_RespawnPositionY = 60;
    m_RespawnOutsidePositionX = m_RespawnOutsidePositionY = 60;
    m_Hunger = 240.0;
    m_HeartTaken = 0;
    m_CurrentTowerFloor = 0;
    m_InfernoToken = 0;
    m_CurrentRank = 0;
    snprintf(m_RespawnMap, sizeof(m_RespawnMap), "%s", "worldmap");
    // The tower map may be empty: ValidGameData does not check it, unlike the other two map names.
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
    // Minus one marks an empty slot; 0 would pass as an item id and be written by WriteLists.
    for (int& item : m_HotBarItems)
        item = -1;
    // Has to come after the memset of m_ObjectsFound, which would clear it.
    m_ObjectsFound[k_StartBagItem] = true;
}

// Both chests are read through their pointers, so Init must have run before. The caller owns the
// returned buffer.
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

// A text without a root changes nothing. The tower scores are read only when there is a MainData
// element. The chests come last, so the tutorials asked while they fill see the numbers and lists
// already loaded.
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

// Raises current and maximum health together, so 180 of 240 becomes 240 of 300. The flag is not
// tested here: each call adds another 60. The record changes even when there is no HUD to refresh.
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

// A null name is stored as empty, which ValidGameData refuses, so a save made in that state ends
// the program.
void c_GamePlayerData::SetMap(const char* name) { snprintf(m_CurrentMap, sizeof(m_CurrentMap), "%s", name ? name : ""); }

// The backpack holds twice the bag's slots: a bag of 30 on a backpack of 50 asks for 2 * 30 - 50 =
// 10 more. The bag id changes even when no slots are added, and the whole game is saved at once.
void c_GamePlayerData::IncreaseCurrentBackpack(int slots, int bagItemID)
{
    // A smaller bag never shrinks the backpack: no item may be lost.
    m_Backpack->AddSlots(2 * slots - m_Backpack->m_BagSize);
    m_Backpack->m_BagItemID = bagItemID;
    SaveGame();
}

// Saves the whole game, not just the player: the world record writes its own row, then calls
// SaveGameData on the record in g_GamePlayerData. Passing false starts a new transaction, so this
// must not be called inside an open one. The result is dropped; a failed write has shown its popup
// by then.
void c_GamePlayerData::SaveGame()
{
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

namespace
{
// Looks at 50 bytes at most: a name with no terminator among them gives length 50 and is refused.
bool MapNameValid(const char* name)
{
    size_t length = strnlen(name, 50);
    return length >= 2 && length <= 49;
}
}

// Decides whether the record r may be saved. The map names are checked on their own because they
// report their text; the numbers go into one list for CheckRanges. Health, experience and the
// timers have no entry and are saved as they are.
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
    // The largest int, so a check up to it only refuses negative values.
    const long long any = 0x7fffffff;
    std::vector<s_RangeCheck> checks = {
        {"WrongPlayerPosX", r->m_PlayerPosX, 0, 360},
        {"WrongPlayerPosY", r->m_PlayerPosY, 0, 360},
        {"WrongFoodItem", r->m_FoodItem, -1, 10000},
        {"WrongCurrentItem", r->m_CurrentItem, -1, 10000},
    };
    // Minus one is allowed as the empty slot. The slots share one report name, so the name does
    // not tell which of them was wrong.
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
