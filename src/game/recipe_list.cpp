/*
 * Decides whether a recipe can be used, whether its ingredients are at hand and whether its result
 * may still be made. Init and InitIngredient load the recipe, with ingredient ids and amounts in
 * two parallel vectors. Availability is a recursive search through the other recipes of g_Game,
 * while the stock and limit checks read the game records. Init must run before InitIngredient,
 * which looks at m_Create.
 */
#include "game/recipe_list.h"

#include <algorithm>
#include <cstring>

#include "app/hollowmere.h"
#include "game/definition_file.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/game_records.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "player/player.h"
#include "world/map.h"

namespace
{
const int k_ObjectUnavailable = 2822;
const int k_ObjectNeverLearned = 506;
const int k_ObjectInHand = 51;

// A recipe whose crafted ingredient is made, through other recipes, from itself
// would be looked into for ever: such a loop makes nothing available.
void ReportRecipeLoop(int objectID)
{
    static bool s_Reported = false;
    if (s_Reported || !g_Hollowmere)
        return;
    s_Reported = true;
    g_Hollowmere->SendStat("RecipeAvailabilityCycle", objectID, nullptr);
}

bool IsHouseMap(const c_MapTemplate* map)
{
    return map && IsDwellingType(map->m_Type);
}
}

c_RecipeList::c_RecipeList(int id) : m_Name(), m_Create(0), m_ID(id), m_CreateAmount(1) {}

c_RecipeList::~c_RecipeList() = default;

void c_RecipeList::Init(const char* name, int create, int createAmount)
{
    m_Create = create;
    m_CreateAmount = (createAmount == 0 || createAmount == 1) ? 1 : createAmount;
    if (!name)
        name = "";
    size_t length = strlen(name);
    // A name of up to 49 characters fits with its terminator and is copied whole.
    if (length < sizeof(m_Name))
    {
        memcpy(m_Name, name, length + 1);
        return;
    }
    ReportStat("RecipeLabelTooLong", m_ID);
    memcpy(m_Name, name, 48);
    m_Name[48] = 0;
}

void c_RecipeList::InitIngredient(rapidxml::xml_node<>* element)
{
    int worldType = GameRecords::WorldType();
    // In worlds of type 0 or 2, the recipe for object 504 takes ingredient 5016 wherever the data
    // says 5000.
    bool swapFor504 = m_Create == 504 && (worldType == 0 || worldType == 2);
    rapidxml::xml_node<>* ingredient = RecordXml::Child(element, "ingredient");
    for (; ingredient; ingredient = c_DefinitionFile::NextElement(ingredient))
    {
        int id = RecordXml::ReadInt(ingredient, "id", 0);
        if (swapFor504 && id == 5000)
            id = 5016;
        // Both vectors grow together, so index i is the same ingredient in each.
        m_Ingredients.push_back(id);
        m_Nb.push_back(RecordXml::ReadInt(ingredient, "Nb", 0));
    }
}

// Each ingredient must be known to the player or be the result of another available recipe. Ids
// without a definition are passed over, and a recipe without ingredients is available.
bool c_RecipeList::IsAvailable(std::vector<int>& path)
{
    for (int id : m_Ingredients)
    {
        if (GameRecords::KnowsObject(id))
            continue;
        const c_ObjectList* ingredient = FindObjectDefinition(id);
        if (!ingredient)
            continue;
        // An unknown ingredient with a diamond price of its own blocks the recipe at once, without
        // a search for a recipe that makes it.
        if (ingredient->GetDiamondCost(true) != 0 || id == k_ObjectUnavailable)
            return false;
        if (std::find(path.begin(), path.end(), id) != path.end())
        {
            ReportRecipeLoop(id);
            return false;
        }
        path.push_back(id);
        bool craftable = false;
        for (auto& entry : g_Game->m_Recipes)
        {
            if (entry.second->m_Create == id && entry.second->IsAvailable(path))
            {
                craftable = true;
                break;
            }
        }
        // Removed on success and failure alike, so the path holds only the ingredients above the
        // current one and siblings may share an ingredient.
        path.pop_back();
        if (!craftable)
            return false;
    }
    return true;
}

bool c_RecipeList::CheckForAvailablerecipe(bool onlyCheck)
{
    if (!g_Game)
        return false;
    std::vector<int> path;
    if (!IsAvailable(path))
        return false;
    if (onlyCheck)
        return true;
    // Only recipe ids the player record can flag are learned.
    if (m_Create == k_ObjectNeverLearned || m_ID < 0 || m_ID >= c_Game::k_NbRecipeMarks ||
        GameRecords::KnowsRecipe(m_ID))
        return true;
    // KnowsRecipe was false just above, so the player is told once, before the record is marked.
    if (g_Player)
        g_Player->LearnedRecipe(m_ID);
    GameRecords::SetRecipeKnown(m_ID);
    return true;
}

unsigned int c_RecipeList::GetTotalAmountItemInHouse(int id)
{
    unsigned int total = (unsigned int)GameRecords::BackpackAmount(id);
    if (IsHouseMap(CurrentMapTemplate()))
        total += (unsigned int)GameRecords::ChestAmountOnMap(g_Game->m_CurrentMap->getName().c_str(), id);
    // A weapon in hand is counted on top of the backpack amount.
    if (id == k_ObjectInHand && GameRecords::WeaponInHand() == k_ObjectInHand)
        total += 1;
    return total;
}

bool c_RecipeList::GotMax()
{
    if (!g_Game)
        return false;
    const c_ObjectList* result = FindObjectDefinition(m_Create);
    // A limit of -1 means no limit. A limit of 0 is reached before anything has been made.
    if (!result || result->m_Max == -1)
        return false;
    return GameRecords::ObjectsCreated(m_Create) >= result->m_Max;
}

bool c_RecipeList::CanCreate(int n)
{
    if (n == 0 || GotMax())
        return false;
    // n x Nb in 64 bits: a large quantity must not wrap into a small need. An
    // amount below 0 in the data needs nothing.
    for (size_t i = 0; i < m_Ingredients.size(); ++i)
    {
        // Making 3 with an amount of 4 needs 12 at hand.
        long long need = (long long)n * std::max(0, m_Nb[i]);
        if ((long long)GetTotalAmountItemInHouse(m_Ingredients[i]) < need)
            return false;
    }
    return true;
}
