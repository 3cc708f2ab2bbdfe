/*
 * Fills the game's tables of tile templates, map templates, objects, recipes and monsters from the
 * XML definition files, and answers lookups in them. Each Init method opens one content file and
 * walks its elements with ForEachFrom, and a Read method turns each element into one definition
 * stored under its id. The first definition of an id stays in the table and a repeated one does
 * not replace it. The free helpers copy attributes into the new definition, and values out of
 * range are clamped, replaced or reported through ReportStat. The lookups hand out the stored
 * pointers themselves, so callers share the definitions with the tables.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/clock.h"
#include "game/content_files.h"
#include "game/definition_file.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "game/tile_template.h"
#include "records/record_validation.h"
#include "records/record_xml.h"

namespace
{
using XmlNode = rapidxml::xml_node<>;
const auto Has = RecordXml::Has;
const auto ReadInt = RecordXml::ReadInt;
const auto ReadTrue = RecordXml::ReadTrue;
const auto Value = RecordXml::Value;

// Limits of the values that size or index something elsewhere; the data files
// are outside input.
const int k_MaxObjectID = 9999;          // known-item flags and new marks
const int k_MaxObjectFootprint = 100;    // cells a side of a multi-tile object
const int k_MaxZoneSize = 400;           // tiles a side of an interior
const int k_MaxBagSize = 500;            // slots of a chest or bag
// Caps the list of matching map templates that FindMapTemplateLevel draws from.
const int k_MaxCandidates = 1000;
// Limits of the values the strength, experience and price formulas raise to
// powers and multiply: the game's levels end at 99 and its modifiers lie in
// -3 to 3, so these leave every shipped value as it is.
const int k_MaxDefinitionLevel = 1000;
// Applied on both sides of zero, so a modifier may run from -1000 to 1000.
const int k_MaxModifier = 1000;

// Both ends belong to the range: a footprint of 100 passes k_MaxObjectFootprint and 101 does not.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// A number held to a range: a damaged or hostile file cannot push a formula
// past what an int holds.
int ReadLimited(XmlNode* node, const char* name, int absent, int low, int high)
{
    // The fallback for a missing attribute goes through the same clamp as a read value. With the
    // level limits 0 to 1000, a file value of 5000 becomes 1000 and -5 becomes 0.
    int value = ReadInt(node, name, absent);
    return value < low ? low : (value > high ? high : value);
}

// Calls read on every element from the first one of that name on.
template <typename Read>
void ForEachFrom(XmlNode* parent, const char* name, Read read)
{
    // A null parent, such as the root of a file that gave none, simply yields no calls, so callers
    // need no check of their own.
    for (XmlNode* node = parent ? parent->first_node(name) : nullptr; node; node = c_DefinitionFile::NextElement(node))
        read(node);
}

// Gives the tile type whose number is the word's position in the table, or -1 for a missing or
// unknown word. The match is exact, including upper and lower case.
int TileTypeFromWord(const char* word)
{
    // The order must stay in step with the TileType values, because the position is stored as the
    // tile's type: Ground is 0, Water1 is 2 and Fence is 11. The null entry holds place 10, which
    // no word can select; removing it would shift Fence to 10.
    static const char* const k_Words[] = {"Ground", "Decoration", "Water1", "Water2", "Water3", "Water4",
                                          "Beach",  "Normal",     "Empty",  "Wall",   nullptr, "Fence"};
    if (!word)
        return -1;
    // The null entry has to be skipped before strcmp, which may not be given a null pointer.
    for (int type = 0; type < (int)(sizeof(k_Words) / sizeof(k_Words[0])); ++type)
        if (k_Words[type] && strcmp(word, k_Words[type]) == 0)
            return type;
    return -1;
}

// Two kinds of attribute are handled here. The plainly assigned ones are overwritten on every
// call, with false or 0 when absent, while those behind a condition leave the tile as it was. The
// difference matters for the shared empty tiles, which pass through here once for each Empty
// definition.
void ApplyTileAttributes(c_TileTemplate* tile, XmlNode* node)
{
    tile->m_Opaque = ReadTrue(node, "Opaque", false);
    if (Has(node, "NPCType"))
        tile->SetNPC(ReadInt(node, "NPCType", 0), ReadInt(node, "NPCDirection", 0));
    tile->m_NoMonster = ReadTrue(node, "NoMonster", false);
    tile->m_SecondLayer = ReadTrue(node, "SecondLayer", false);
    tile->m_bbL = (int8_t)ReadInt(node, "bbL", 0);
    tile->m_bbT = (int8_t)ReadInt(node, "bbT", 0);
    tile->m_bbR = (int8_t)ReadInt(node, "bbR", 0);
    tile->m_bbB = (int8_t)ReadInt(node, "bbB", 0);
    // GiveAmount only counts together with ObjectWhenRemoved, and one object is given when it is
    // absent.
    if (Has(node, "ObjectWhenRemoved"))
        tile->SetObjectGathering(ReadInt(node, "ObjectWhenRemoved", -1), (int8_t)ReadInt(node, "GiveAmount", 1));
    if (Has(node, "WorkbenchTool"))
        tile->SetWorkbenchTool(ReadInt(node, "WorkbenchTool", -1));
    if (Has(node, "SpawnObject"))
        tile->SetSpawnObject(ReadInt(node, "SpawnObject", -1));
    // The destination is read only when Entrance is true; LeadTo attributes alone have no effect.
    if (ReadTrue(node, "Entrance", false))
        tile->SetEntrance(ReadInt(node, "LeadTo", 0), ReadInt(node, "LeadToX", 0), ReadInt(node, "LeadToY", 0));
    tile->m_Block = ReadTrue(node, "Block", false);
    if (ReadTrue(node, "Fire", false))
        tile->SetFire(true);
    if (ReadTrue(node, "Sleep", false))
        tile->SetSleep(true);
    tile->m_FullTop = ReadTrue(node, "fulltop", false);
    // The position in this table is the side number passed to SetCantCross: 0 north, 1 east, 2
    // south, 3 west.
    static const char* const k_Sides[4] = {"nocrossnorth", "nocrosseast", "nocrosssouth", "nocrosswest"};
    for (int side = 0; side < 4; ++side)
        if (ReadTrue(node, k_Sides[side], false))
            tile->SetCantCross(side, true);
}

// Collects the values that c_ObjectList::Init takes in one go; the rest of the object is set
// afterwards by ReadObjectAttributes and ReadObject. Absent numbers become 0, except WorkbenchTool
// and Rank, where -1 stands for none because 0 could be a real value.
s_ObjectBasics ReadObjectBasics(XmlNode* node)
{
    s_ObjectBasics basics;
    basics.m_Max = ReadInt(node, "Max", 0);
    basics.m_Type = ReadInt(node, "Type", 0);
    basics.m_SubType = ReadInt(node, "SubType", 0);
    basics.m_MinLevel = ReadInt(node, "MinLevel", 0);
    basics.m_MaxLevel = ReadInt(node, "MaxLevel", 0);
    basics.m_WorkbenchTool = ReadInt(node, "WorkbenchTool", -1);
    basics.m_Diamond = ReadInt(node, "Diamond", 0);
    basics.m_Rank = ReadInt(node, "Rank", -1);
    basics.m_AutoPickup = ReadTrue(node, "autopickup", false);
    basics.m_Special = ReadTrue(node, "special", false);
    basics.m_Hidden = ReadTrue(node, "hidden", false);
    basics.m_Block = ReadTrue(node, "block", false);
    basics.m_Resource = Value(node, "Resource");
    basics.m_ResourceIcon = Value(node, "ResourceIcon");
    basics.m_Label = Value(node, "Label");
    basics.m_Description = Value(node, "description");
    basics.m_Tooltip = Value(node, "tooltip");
    return basics;
}

// Reads the multi-tile footprint and the interior zone, two independent groups that are each
// present only when their leading attribute is. A group is taken whole or not at all: one bad side
// leaves its three fields as the constructor set them and reports the object's id.
void ReadObjectShape(c_ObjectList* object, XmlNode* node)
{
    if (Has(node, "Tiles"))
    {
        int sizeX = ReadInt(node, "SizeX", 0);
        int sizeY = ReadInt(node, "SizeY", 0);
        // Zero is accepted, which is also what an absent SizeX or SizeY reads as. A size of 3 by
        // 101 is refused entirely, so m_Tiles is not set without a usable size beside it.
        if (InRange(sizeX, 0, k_MaxObjectFootprint) && InRange(sizeY, 0, k_MaxObjectFootprint))
        {
            object->m_Tiles = ReadInt(node, "Tiles", -1);
            object->m_SizeX = sizeX;
            object->m_SizeY = sizeY;
        }
        else
            ReportStat("WrongObjectTileSize", object->m_ID);
    }
    // The template id is written only once both zone sides are within 0 to 400, so an object that
    // names an interior here also has a bounded size for it.
    if (Has(node, "MapTemplateID"))
    {
        int zoneX = ReadInt(node, "ZoneSizeX", 0);
        int zoneY = ReadInt(node, "ZoneSizeY", 0);
        if (InRange(zoneX, 0, k_MaxZoneSize) && InRange(zoneY, 0, k_MaxZoneSize))
        {
            object->m_MapTemplateID = ReadInt(node, "MapTemplateID", -1);
            object->m_ZoneSizeX = zoneX;
            object->m_ZoneSizeY = zoneY;
        }
        else
            ReportStat("WrongObjectZoneSize", object->m_ID);
    }
}

// Runs after Init on a new object. Values that fail their check are reported and skipped, leaving
// the field at what the object already held, and reading goes on with the next attribute.
void ReadObjectAttributes(c_ObjectList* object, XmlNode* node)
{
    int bagSize = ReadInt(node, "BagSize", 0);
    if (InRange(bagSize, 0, k_MaxBagSize))
        object->m_BagSize = bagSize;
    else
        ReportStat("WrongObjectBagSize", object->m_ID);
    object->m_CannotDelete = ReadTrue(node, "CannotDelete", false);
    object->m_HP = ReadInt(node, "HP", 0);
    object->m_PetId = ReadInt(node, "PetId", -1);
    object->SetSound(Value(node, "sound"));
    object->m_GiveItem = ReadInt(node, "GiveItem", -1);
    object->m_CanPlace = ReadTrue(node, "CanPlace", false);
    // Both attributes are needed. The count is tested after it is narrowed to eight bits, so the
    // stored value is the one that was checked, and m_Rotate is true only beside a count of at
    // least 1.
    if (ReadTrue(node, "Rotate", false) && Has(node, "NbOfRotate"))
    {
        int8_t rotations = (int8_t)ReadInt(node, "NbOfRotate", 0);
        if (rotations >= 1)
        {
            object->m_NbOfRotate = rotations;
            object->m_Rotate = true;
        }
        else
            ReportStat("WrongObjectRotation", object->m_ID);
    }
    // Three outcomes: the words true and false set the flag, and anything else, including no
    // attribute, keeps the object's own default. ReadTrue could not tell absent from false.
    const char* random = Value(node, "Random");
    if (random && strcmp(random, "false") == 0)
        object->m_Random = false;
    else if (random && strcmp(random, "true") == 0)
        object->m_Random = true;
    // An absent MaxStack means 1, so only a written value of 0 or less is reported.
    int maxStack = ReadInt(node, "MaxStack", 1);
    if (maxStack >= 1)
        object->m_MaxStack = maxStack;
    else
        ReportStat("WrongObjectMaxStack", object->m_ID);
    object->m_Plant = ReadInt(node, "Plant", -1);
    ReadObjectShape(object, node);
    object->m_NbSteps = ReadInt(node, "NbSteps", 0);
    object->m_PlantTimer = ReadInt(node, "PlantTimer", 0);
    object->m_SpawnTimer = ReadInt(node, "SpawnTimer", 60);
    object->m_WaterItem = ReadInt(node, "WaterItem", -1);
    object->m_Container = ReadInt(node, "Container", -1);
    object->m_SpeedIncrease = ReadInt(node, "SpeedIncrease", 0);
    object->m_AttackSpeedIncrease = ReadInt(node, "AttackSpeedIncrease", 0);
    object->m_HungerHelp = ReadInt(node, "HungerHelp", 0);
    object->m_PoisonDamage = ReadInt(node, "PoisonDamage", 0);
    object->m_Heal = ReadInt(node, "heal", 0);
}

// Collects the values for c_MonsterList::Init. Those that feed the formulas go through
// ReadLimited, so an excessive number is pulled to the nearest limit without a report and the
// monster is still created.
s_MonsterBasics ReadMonsterBasics(XmlNode* node)
{
    s_MonsterBasics basics;
    // HP and Damage may be negative here, since they are modifiers rather than final amounts: -3
    // stays -3, and -2000 becomes -1000.
    basics.m_HP = ReadLimited(node, "HP", 0, -k_MaxModifier, k_MaxModifier);
    basics.m_Damage = ReadLimited(node, "Damage", 0, -k_MaxModifier, k_MaxModifier);
    basics.m_Coin = ReadInt(node, "Coin", 0);
    basics.m_Speed = ReadInt(node, "Speed", 0);
    // Levels cannot go below 0, unlike the modifiers above. The two are limited separately, and
    // nothing here orders them.
    basics.m_MinLevel = ReadLimited(node, "MinLevel", 0, 0, k_MaxDefinitionLevel);
    basics.m_MaxLevel = ReadLimited(node, "MaxLevel", 0, 0, k_MaxDefinitionLevel);
    basics.m_AnimationSpeed = RecordXml::ReadDouble(node, "animationSpeed", 0.0);
    basics.m_AnimationSpeedMove = RecordXml::ReadDouble(node, "animationSpeedMove", 0.0);
    basics.m_Water = ReadTrue(node, "water", false);
    basics.m_Flying = ReadTrue(node, "flying", false);
    basics.m_Boss = ReadTrue(node, "boss", false);
    basics.m_Rare = ReadTrue(node, "rare", false);
    basics.m_Swap = ReadTrue(node, "swap", false);
    basics.m_Big = ReadTrue(node, "big", false);
    basics.m_Bigger = ReadTrue(node, "bigger", false);
    basics.m_ExtraBig = ReadTrue(node, "extrabig", false);
    basics.m_UseTop = ReadTrue(node, "usetop", false);
    basics.m_Chicken = ReadTrue(node, "chicken", false);
    basics.m_Size = ReadInt(node, "size", -1);
    basics.m_Resource = Value(node, "Resource");
    basics.m_MovementResource = Value(node, "MovementResource");
    basics.m_Label = Value(node, "Label");
    return basics;
}
}

// --- tile templates -----------------------------------------------------------

void c_Game::InitTilesTemplate()
{
    // The two empty templates must exist before the file is read, because ReadTileTemplate points
    // every Empty definition at one of them instead of creating its own.
    m_EmptyTileTemplate = new c_TileTemplate(-1);
    m_EmptyTileTemplate->m_Type = TileType_Empty;
    m_EmptySecondLayerTileTemplate = new c_TileTemplate(-1);
    m_EmptySecondLayerTileTemplate->m_Type = TileType_Empty;
    m_EmptySecondLayerTileTemplate->m_FullTop = true;
    m_EmptySecondLayerTileTemplate->m_SecondLayer = true;
    c_DefinitionFile file(content_files::k_Tiles);
    ForEachFrom(file.Root(), "Tile", [this](XmlNode* node) { ReadTileTemplate(node); });
}

// Turns one Tile element into a table entry. The type is settled first, since it decides whether
// the tile is kept, whether its id is remembered as water or beach, and whether it gets its own
// template or a shared one.
void c_Game::ReadTileTemplate(XmlNode* node)
{
    int id = ReadInt(node, "id", 0);
    int type = TileTypeFromWord(Value(node, "Type"));
    // A tile without a known kind cannot be drawn or crossed: it is not kept.
    if (type < 0)
        return;
    // The first id read for each kind of water is kept; -1 marks a kind not seen yet. Water3 is
    // two past Water1 and so fills element 2.
    if (type >= TileType_Water1 && type <= TileType_Water4 && m_WaterTileID[type - TileType_Water1] == -1)
        m_WaterTileID[type - TileType_Water1] = id;
    // There is no such test for the beach, so the last Beach definition sets the id.
    if (type == TileType_Beach)
        m_BeachTileID = id;
    c_TileTemplate* tile = nullptr;
    // Many ids can lead to the same empty template, one for each layer. Code that deletes
    // templates by walking the table must therefore free a shared pointer only once.
    if (type == TileType_Empty)
        tile = ReadTrue(node, "SecondLayer", false) ? m_EmptySecondLayerTileTemplate : m_EmptyTileTemplate;
    else if (m_TileTemplates.count(id) == 0)
        tile = new c_TileTemplate(id);
    // A later definition of an id already read is not kept.
    if (!tile)
        return;
    // Emplace leaves an existing entry alone, so an Empty definition with a known id does not take
    // over that id, though its attributes are still applied to the shared template below.
    m_TileTemplates.emplace(id, tile);
    tile->m_Type = (uint8_t)type;
    ApplyTileAttributes(tile, node);
}

// Gives null for an unknown id, which includes tiles dropped for an unknown type.
c_TileTemplate* c_Game::GetTileTemplate(int id)
{
    auto found = m_TileTemplates.find(id);
    return found == m_TileTemplates.end() ? nullptr : found->second;
}

// --- map templates ------------------------------------------------------------

void c_Game::InitMapsTemplate()
{
    c_DefinitionFile file(content_files::k_MapTemplates);
    ForEachFrom(file.Root(), "Template", [this](XmlNode* node) { ReadMapTemplate(node); });
}

void c_Game::ReadMapTemplate(XmlNode* node)
{
    int id = ReadInt(node, "id", 0);
    // An unknown type word and an id already present both end the reading before anything is
    // allocated, so the emplace below always takes the new template.
    int type = c_MapTemplate::TypeFromWord(Value(node, "Type"));
    if (type < 0 || m_MapTemplates.count(id) != 0)
        return;
    c_MapTemplate* map = new c_MapTemplate(id, ReadInt(node, "Level", 0), ReadTrue(node, "Deep", false));
    m_MapTemplates.emplace(id, map);
    map->m_Type = type;
    map->m_ColorR = ReadInt(node, "ColorR", 0);
    map->m_ColorG = ReadInt(node, "ColorG", 0);
    map->m_ColorB = ReadInt(node, "ColorB", 0);
    map->m_Weather = ReadTrue(node, "Weather", false);
    if (Has(node, "MaxPet"))
        map->m_MaxPet = (int8_t)ReadInt(node, "MaxPet", 0);
    map->m_Lit = ReadTrue(node, "Lit", false);
    map->m_Dungeon = ReadTrue(node, "Dungeon", false);
    // Direction 2 is both the value for an absent attribute and the replacement for a bad one. If
    // either direction is outside 0 to 3, both are reset, so the pair is never half from the file.
    map->m_ExitDirection = ReadInt(node, "ExitDirection", 2);
    map->m_EntranceDirection = ReadInt(node, "EntranceDirection", 2);
    // The directions pick among the four neighbours of a cell.
    if (!InRange(map->m_ExitDirection, 0, 3) || !InRange(map->m_EntranceDirection, 0, 3))
    {
        ReportStat("WrongMapTemplateDirection", id);
        map->m_ExitDirection = 2;
        map->m_EntranceDirection = 2;
    }
    // MinimapCropL stands for the whole crop: without it the other three sides are ignored, and
    // with it any missing side is 0.
    if (Has(node, "MinimapCropL"))
    {
        map->m_HasMinimapCrop = true;
        map->m_MinimapCropL = ReadInt(node, "MinimapCropL", 0);
        map->m_MinimapCropT = ReadInt(node, "MinimapCropT", 0);
        map->m_MinimapCropR = ReadInt(node, "MinimapCropR", 0);
        map->m_MinimapCropB = ReadInt(node, "MinimapCropB", 0);
    }
    map->m_TileWall = ReadInt(node, "TileWall", 0);
    map->m_TileEmpty = ReadInt(node, "TileEmpty", 0);
    map->m_TileGround = ReadInt(node, "TileGround", 0);
    map->m_TileEntrance = ReadInt(node, "TileEntrance", 0);
    // The buffer's size is passed along because the track names live in fixed arrays inside the
    // template.
    RecordXml::ReadText(node, "MusicDay", map->m_MusicDay, sizeof(map->m_MusicDay));
    RecordXml::ReadText(node, "MusicNight", map->m_MusicNight, sizeof(map->m_MusicNight));
    map->m_VolumeDay = ReadInt(node, "VolumeDay", 0);
    map->m_VolumeNight = ReadInt(node, "VolumeNight", 0);
    map->InitMonstersPossibility(node);
    map->InitObjectsPossibility(node);
    map->InitDecorationsPossibility(node);
    map->InitFishDrops(node);
}

// Looks up the id, then the one just before it. If 12 is not defined but 11 is, asking for 12
// gives template 11; null comes back only when both are missing. The result's own id can thus
// differ from the one asked for.
c_MapTemplate* c_Game::GetMapTemplate(int id)
{
    auto found = m_MapTemplates.find(id);
    if (found != m_MapTemplates.end())
        return found->second;
    found = m_MapTemplates.find(id - 1);
    return found == m_MapTemplates.end() ? nullptr : found->second;
}

// Picks at random one template id that matches level, type and depth exactly, and the wall tile
// too unless wallType is -1, which accepts any wall.
int c_Game::FindMapTemplateLevel(int level, int type, bool deep, int wallType)
{
    std::vector<int> candidates;
    for (auto& entry : m_MapTemplates)
    {
        const c_MapTemplate* map = entry.second;
        if (map->m_Level != level || map->m_Type != type || map->m_Deep != deep)
            continue;
        if (wallType != -1 && map->m_TileWall != wallType)
            continue;
        if ((int)candidates.size() < k_MaxCandidates)
            candidates.push_back(entry.first);
    }
    // The random generator is used only when something matched, even if there is a single
    // candidate. The check also keeps the remainder from dividing by zero.
    if (!candidates.empty())
        return candidates[eng::Random::next() % (int)candidates.size()];
    // The wanted combination is written into the report so that the gap in the map data can be
    // found from it.
    char text[500];
    snprintf(text, sizeof(text), deep ? "Level_%i_Type_%i_Deep_true_WallType_%i" : "Level_%i_Type_%i_Deep_false_WallType_%i",
             level, type, wallType);
    ReportStat("FindMapTemplate", text);
    // Callers get an id in every case; id 1 is the fallback, and it is not checked against the
    // table here.
    return 1;
}

// --- objects and recipes --------------------------------------------------------

void c_Game::InitObjects()
{
    c_DefinitionFile file(content_files::k_Objects);
    XmlNode* root = file.Root();
    if (!root)
        return;
    // Objects and recipes come from the same file, in separate sections. A section without an
    // Object child adds nothing, because the inner walk starts at the first child of that name.
    for (XmlNode* part = root->first_node("Objects"); part; part = c_DefinitionFile::NextElement(part))
        ForEachFrom(part, "Object", [this](XmlNode* node) { ReadObject(node); });
    for (XmlNode* part = root->first_node("plans"); part; part = part->next_sibling("plans"))
        ForEachFrom(part, "plan", [this](XmlNode* node) { ReadRecipe(node); });
}

// Builds one object fully and puts it into the table last, so an entry in m_Objects has had all
// its attributes read.
void c_Game::ReadObject(XmlNode* node)
{
    // The id indexes the known-item flags elsewhere, so one outside 0 to 9999 is refused before an
    // object is made.
    int id = ReadInt(node, "id", 0);
    if (!InRange(id, 0, k_MaxObjectID))
    {
        ReportStat("WrongObjectID", id);
        return;
    }
    // Testing for a repeated id before the allocation means there is nothing to delete on this
    // path, unlike in ReadRecipe and ReadMonster.
    if (m_Objects.count(id) != 0)
        return;
    c_ObjectList* object = new c_ObjectList(id);
    object->Init(ReadObjectBasics(node));
    ReadObjectAttributes(object, node);
    object->m_Damage = ReadInt(node, "Damage", 0);
    object->m_DamRed = ReadInt(node, "DamRed", 0);
    // The box counts as given when bbL is present; missing sides are then 0. The order of
    // arguments is left, right, top, bottom.
    if (Has(node, "bbL"))
        object->SetBoundingBox(ReadInt(node, "bbL", 0), ReadInt(node, "bbR", 0), ReadInt(node, "bbT", 0),
                               ReadInt(node, "bbB", 0));
    object->m_OffsetX = ReadInt(node, "offsetX", 0);
    object->m_OffsetY = ReadInt(node, "offsetY", 0);
    object->InitTiles(node);
    object->InitTools(node);
    m_Objects.emplace(id, object);
}

// The recipe is built before its id is tested, so a repeated one is complete when emplace refuses
// it and has to be deleted here. One is created at a time when createAmount is absent.
void c_Game::ReadRecipe(XmlNode* node)
{
    int id = ReadInt(node, "id", 0);
    c_RecipeList* recipe = new c_RecipeList(id);
    recipe->Init(Value(node, "name"), ReadInt(node, "create", 0), ReadInt(node, "createAmount", 1));
    recipe->InitIngredient(node);
    if (!m_Recipes.emplace(id, recipe).second)
        delete recipe;
}

c_RecipeList* c_Game::GetRecipe(int id)
{
    auto found = m_Recipes.find(id);
    return found == m_Recipes.end() ? nullptr : found->second;
}

// Walks the recipes in table order and gives the first that makes the object, or null. With
// withIngredients set, recipes with an empty ingredient list are passed over.
c_RecipeList* c_Game::GetFirstRecipeCreating(int objectID, bool withIngredients)
{
    for (auto& entry : m_Recipes)
        if (entry.second->m_Create == objectID && (!withIngredients || !entry.second->m_Ingredients.empty()))
            return entry.second;
    return nullptr;
}

// Recipes without ingredients count here as well, so a true result does not promise that
// GetFirstRecipeCreating finds one when ingredients are required.
bool c_Game::RecipeExistsToCreateItem(int objectID) { return GetFirstRecipeCreating(objectID, false) != nullptr; }

void c_Game::CheckForAvailablerecipe()
{
    for (auto& entry : m_Recipes)
        entry.second->CheckForAvailablerecipe(false);
}

// --- monsters -------------------------------------------------------------------

void c_Game::InitMonsters()
{
    c_DefinitionFile file(content_files::k_Monsters);
    XmlNode* root = file.Root();
    if (!root)
        return;
    for (XmlNode* part = root->first_node("Monsters"); part; part = c_DefinitionFile::NextElement(part))
        ForEachFrom(part, "Monster", [this](XmlNode* node) { ReadMonster(node); });
}

// Has no early test for a known id as ReadObject does: the monster is built in full, and the table
// decides at the end whether it stays.
void c_Game::ReadMonster(XmlNode* node)
{
    int id = ReadInt(node, "id", 0);
    s_MonsterBasics basics = ReadMonsterBasics(node);
    c_MonsterList* monster = new c_MonsterList(id);
    monster->Init(basics);
    monster->m_AutoLoot = ReadTrue(node, "autoloot", false);
    monster->m_SpawnTimer = ReadInt(node, "SpawnTimer", 60);
    if (const char* key = Value(node, "desc"))
        monster->SetDescription(key);
    monster->InitTiles(node);
    monster->InitDrops(node);
    monster->m_OffsetX = ReadInt(node, "offsetX", 0);
    monster->m_OffsetY = ReadInt(node, "offsetY", 0);
    monster->SetSounds(Value(node, "attacksound"), Value(node, "movesound"));
    // As with objects, bbL decides whether a box is read at all; otherwise the monster keeps the
    // one it was constructed with.
    if (Has(node, "bbL"))
        monster->m_BoundingBox = MarginBoundingBox(ReadInt(node, "bbL", 0), ReadInt(node, "bbR", 0),
                                                   ReadInt(node, "bbT", 0), ReadInt(node, "bbB", 0));
    // A later definition of the same id is read (and draws its coins) but not kept.
    if (!m_Monsters.emplace(id, monster).second)
        delete monster;
}
