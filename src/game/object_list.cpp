/*
 * Holds an object's definition and works out the values that depend on recipes or on the player.
 * Init and the other setters fill the fields from the data. The level, diamond price and coin
 * value are then computed on each request, by following recipes from an object to its ingredients
 * when the object has no figure of its own. These walks keep a path of the object ids already
 * entered, so that circular recipe data ends. Nothing computed is cached, so a changed recipe or
 * lesson count shows at the next call.
 */
#include "game/object_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/recipe_list.h"
#include "game/game_records.h"
#include "records/record_xml.h"
#include "ui/owned_text.h"

namespace
{
// Recipe chains are data: a chain that comes back to an object already on it
// would never end, so it is cut there and reported once per run.
void ReportRecipeCycle(int objectID)
{
    // The flag is set only once g_Hollowmere exists, so a cycle met before that is not lost: the
    // next one found is still reported.
    static bool s_Reported = false;
    if (s_Reported || !g_Hollowmere)
        return;
    s_Reported = true;
    g_Hollowmere->SendStat("RecipeChainCycle", objectID, nullptr);
}

bool OnPath(const std::vector<int>& path, int id) { return std::find(path.begin(), path.end(), id) != path.end(); }

// A null value leaves the field as it was, which after construction is an empty string. Longer
// text is cut to size - 1 characters and stays terminated.
void CopyText(char* field, size_t size, const char* value)
{
    if (value)
        snprintf(field, size, "%s", value);
}

// An empty name counts as corrupted too, since its terminator is below '0'.
bool ImageNameCorrupted(const char* name) { return name[0] < '0' || name[0] > 'z'; }

const c_RecipeList* FirstRecipeMaking(int objectID, bool withIngredients)
{
    return g_Game ? g_Game->GetFirstRecipeCreating(objectID, withIngredients) : nullptr;
}

// The recipe whose first ten ingredients make up the price of an object without
// a price of its own; null without one, or when the object is already on the
// chain being priced (that part of the loop then costs nothing).
const c_RecipeList* PricingRecipe(int objectID, const std::vector<int>& path)
{
    // The recipe is looked up before the path is tested, so an object that no recipe makes is not
    // reported as a cycle.
    const c_RecipeList* recipe = FirstRecipeMaking(objectID, false);
    if (!recipe || !OnPath(path, objectID))
        return recipe;
    ReportRecipeCycle(objectID);
    return nullptr;
}

// Ingredients after the tenth add nothing to a price.
size_t PricedIngredients(const c_RecipeList* recipe) { return std::min<size_t>(recipe->m_Ingredients.size(), 10); }
}

eng::Rect DefaultBoundingBox()
{
    float tile = (float)g_TileSize;
    float scale = (float)g_GlobalScalingGame;
    float half = (float)(g_TileSize / 2);
    return eng::Rect(-half * scale, -half * scale, tile * scale, tile * scale);
}

// Left and top margins move the corner, while width and height lose both margins of their axis.
// With a tile of 32, a scale of 2 and left and right margins of 4, x is (4 - 16) * 2 = -24 and the
// width is 64 - 64 * 8 / 32 = 48, so the box stays centred.
eng::Rect MarginBoundingBox(int bbL, int bbR, int bbT, int bbB)
{
    int tile = g_TileSize;
    int scale = g_GlobalScalingGame;
    float half = (float)(tile / 2);
    float x = ((float)(tile * bbL) / 32.0f - half) * (float)scale;
    float y = ((float)(tile * bbT) / 32.0f - half) * (float)scale;
    float width = (float)(tile * scale) - (float)(tile * scale * (bbL + bbR)) / 32.0f;
    float height = (float)(tile * scale) - (float)(tile * scale * (bbT + bbB)) / 32.0f;
    return eng::Rect(x, y, width, height);
}

// The bounding box is computed here from the display scale of the moment and then stored, so a
// later change of scale does not reach it.
c_ObjectList::c_ObjectList(int id)
    : m_Resource(), m_ResourceIcon(), m_Label(), m_Description(), m_Tooltip(), m_Sound(nullptr), m_ID(id), m_Max(0),
      m_WorkbenchTool(-1), m_Type(0), m_SubType(0), m_AutoPickup(false), m_Block(false), m_Hidden(false),
      m_OffsetX(0), m_OffsetY(0), m_MinLevel(0), m_MaxLevel(0), m_Special(false), m_CannotDelete(false),
      m_Damage(0), m_DamRed(0), m_Diamond(0), m_Heal(0), m_BoundingBox(DefaultBoundingBox()), m_Plant(-1),
      m_NbSteps(0), m_PlantTimer(0), m_SpawnTimer(60), m_Tiles(-1), m_SizeX(0), m_SizeY(0), m_MapTemplateID(-1),
      m_ZoneSizeX(0), m_ZoneSizeY(0), m_MaxStack(1), m_CanPlace(false), m_Rotate(false), m_NbOfRotate(0),
      m_Random(true), m_BagSize(0), m_GiveItem(-1), m_Container(-1), m_WaterItem(-1), m_SpeedIncrease(0),
      m_HungerHelp(0), m_PoisonDamage(0), m_AttackSpeedIncrease(0), m_Rank(-1), m_HP(0), m_PetId(-1)
{
}

c_ObjectList::~c_ObjectList() { delete[] m_Sound; }

void c_ObjectList::Init(const s_ObjectBasics& basics)
{
    CopyText(m_Resource, sizeof(m_Resource), basics.m_Resource);
    CopyText(m_ResourceIcon, sizeof(m_ResourceIcon), basics.m_ResourceIcon);
    CopyText(m_Label, sizeof(m_Label), basics.m_Label);
    CopyText(m_Description, sizeof(m_Description), basics.m_Description);
    CopyText(m_Tooltip, sizeof(m_Tooltip), basics.m_Tooltip);
    m_MinLevel = basics.m_MinLevel;
    m_MaxLevel = basics.m_MaxLevel;
    m_Max = basics.m_Max;
    m_Type = basics.m_Type;
    m_SubType = basics.m_SubType;
    m_AutoPickup = basics.m_AutoPickup;
    m_WorkbenchTool = basics.m_WorkbenchTool;
    m_Block = basics.m_Block;
    m_Hidden = basics.m_Hidden;
    m_Special = basics.m_Special;
    m_Diamond = basics.m_Diamond;
    m_Rank = basics.m_Rank;
    // From here on the fields do not come from basics. They go back to their defaults, so values
    // specific to a kind of object must be set after Init or they are lost.
    m_Plant = -1;
    m_NbSteps = 0;
    m_PlantTimer = 0;
    m_CanPlace = false;
    m_Rotate = false;
    m_SpeedIncrease = 0;
    m_HungerHelp = 0;
    m_PoisonDamage = 0;
    m_AttackSpeedIncrease = 0;
    m_SpawnTimer = 60;
}

void c_ObjectList::InitTiles(rapidxml::xml_node<>* element)
{
    for (rapidxml::xml_node<>* tile = RecordXml::Child(element, "tilePossible"); tile; tile = RecordXml::Next(tile))
    {
        TileList entry;
        entry.m_ID = RecordXml::ReadInt(tile, "id", 0);
        entry.m_WallLevel = RecordXml::ReadInt(tile, "WallLevel", -1);
        m_TilePossible.push_back(entry);
    }
}

void c_ObjectList::InitTools(rapidxml::xml_node<>* element)
{
    for (rapidxml::xml_node<>* tool = RecordXml::Child(element, "ToolPossible"); tool; tool = RecordXml::Next(tool))
        m_ToolPossible.push_back(RecordXml::ReadInt(tool, "id", 0));
}

void c_ObjectList::SetSound(const char* sound)
{
    // The destructor releases m_Sound with delete[], so the text kept here must be an array this
    // object owns.
    ReplaceText(m_Sound, sound);
}

void c_ObjectList::SetBoundingBox(int bbL, int bbR, int bbT, int bbB)
{
    m_BoundingBox = MarginBoundingBox(bbL, bbR, bbT, bbB);
}

bool c_ObjectList::ContainTile(int id) const
{
    for (const TileList& tile : m_TilePossible)
        if (tile.m_ID == id)
            return true;
    return false;
}

bool c_ObjectList::HasTool() const
{
    // Being listed as a tool is not enough: the current item must also be in the backpack at least
    // once.
    int current = GameRecords::CurrentItem();
    if (std::find(m_ToolPossible.begin(), m_ToolPossible.end(), current) == m_ToolPossible.end())
        return false;
    return GameRecords::BackpackAmount(current) >= 1;
}

const char* c_ObjectList::GetResource() const
{
    // The flag is shared by all objects, so one bad name silences this report for the rest of the
    // run. GetIconResource has a flag of its own.
    static bool s_Reported = false;
    if (ImageNameCorrupted(m_Resource) && !s_Reported && g_Hollowmere)
    {
        s_Reported = true;
        g_Hollowmere->SendStat("ImageCorrupted", 4, nullptr);
    }
    return m_Resource;
}

const char* c_ObjectList::GetIconResource() const
{
    static bool s_Reported = false;
    if (ImageNameCorrupted(m_Resource) && !s_Reported && g_Hollowmere)
    {
        s_Reported = true;
        g_Hollowmere->SendStat("ImageCorrupted", m_ResourceIcon[0] ? 6 : 5, nullptr);
    }
    return m_ResourceIcon[0] ? m_ResourceIcon : m_Resource;
}

// Follows the first ingredient of the first recipe until an object with a level of its own turns
// up. If A and B have level 0, A is made from B and B from C of level 7, A gets 7. A chain that
// breaks off or loops gives 1; 0 comes back only for an object with neither a level nor a recipe.
int c_ObjectList::GetMinLevel() const
{
    const c_ObjectList* object = this;
    std::vector<int> path;
    bool throughRecipe = false;
    while (object->m_MinLevel == 0)
    {
        // Passing true asks for a recipe with ingredients, which the read of m_Ingredients[0]
        // below depends on.
        const c_RecipeList* recipe = FirstRecipeMaking(object->m_ID, true);
        if (!recipe)
            return throughRecipe ? 1 : 0;
        path.push_back(object->m_ID);
        int ingredient = recipe->m_Ingredients[0];
        object = FindObjectDefinition(ingredient);
        throughRecipe = true;
        if (!object)
            return 1;
        if (OnPath(path, ingredient))
        {
            ReportRecipeCycle(ingredient);
            return 1;
        }
    }
    return throughRecipe ? std::max<int>(object->m_MinLevel, 1) : object->m_MinLevel;
}

int c_ObjectList::GetDiamondCost(bool ownOnly) const
{
    // With ownOnly, 0 means the object has no price of its own. c_RecipeList::IsAvailable relies
    // on this to tell bought ingredients from crafted ones.
    if (ownOnly || m_Diamond != 0)
        return m_Diamond;
    std::vector<int> path;
    return (int)DiamondCost(path);
}

uint32_t c_ObjectList::DiamondCost(std::vector<int>& path) const
{
    if (m_Diamond != 0)
        return (uint32_t)m_Diamond;
    const c_RecipeList* recipe = PricingRecipe(m_ID, path);
    if (!recipe)
        return 0;
    // The id is on the path only while its ingredients are priced. Popping it afterwards lets two
    // branches share an ingredient without that counting as a cycle.
    path.push_back(m_ID);
    uint32_t sum = 0;
    for (size_t i = 0; i < PricedIngredients(recipe); ++i)
    {
        const c_ObjectList* ingredient = FindObjectDefinition(recipe->m_Ingredients[i]);
        uint32_t each = ingredient ? ingredient->DiamondCost(path) : 0;
        uint32_t cost = each * (uint32_t)recipe->m_Nb[i];
        // An ingredient that comes to nothing still costs 1, whatever its amount. Two ingredients
        // at 3 diamonds plus one without a price give 6 + 1 = 7; if the recipe makes 2 objects,
        // each costs 7 / 2 = 3, rounded down.
        sum += cost ? cost : 1;
    }
    path.pop_back();
    return sum / (uint32_t)recipe->m_CreateAmount;
}

int c_ObjectList::GetValue(bool steep) const
{
    std::vector<int> path;
    return (int)Value(steep, path);
}

uint32_t c_ObjectList::Value(bool steep, std::vector<int>& path) const
{
    if (m_Diamond != 0)
    {
        int level = m_MinLevel;
        // Up to level 3 the value is price times level, above it a power of the level. A price of
        // 10 gives 30 at level 3, and at level 4 it gives 45, or 60 when steep. A priced object of
        // level 0 is worth 0.
        if (level > 3)
            return (uint32_t)(int)(pow((double)level, steep ? 1.3 : 1.1) * (double)m_Diamond);
        return (uint32_t)m_Diamond * (uint32_t)level;
    }
    const c_RecipeList* recipe = PricingRecipe(m_ID, path);
    if (!recipe)
        return 0;
    path.push_back(m_ID);
    uint32_t sum = 0;
    for (size_t i = 0; i < PricedIngredients(recipe); ++i)
    {
        const c_ObjectList* ingredient = FindObjectDefinition(recipe->m_Ingredients[i]);
        // Unlike in DiamondCost, an ingredient without a value adds 0 here, so the whole object
        // may be worth 0.
        if (ingredient)
            sum += (uint32_t)recipe->m_Nb[i] * ingredient->Value(steep, path);
    }
    path.pop_back();
    return sum / (uint32_t)recipe->m_CreateAmount;
}

int c_ObjectList::GetHP() const
{
    int lessons = GameRecords::LessonToolHP();
    // Each lesson adds a twentieth, rounded down after multiplying: 30 with 3 lessons is 30 + 90 /
    // 20 = 34. GetHealValue uses the same rule.
    return m_HP + (m_HP * lessons) / 20;
}

int c_ObjectList::GetHealValue() const
{
    int lessons = GameRecords::LessonFoodHeal();
    return m_Heal + (m_Heal * lessons) / 20;
}
