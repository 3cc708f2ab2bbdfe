// Which recipes the list shows, in which category and order.
#include <cstdio>
#include <vector>

#include "game/game.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "records/game_player_data.h"
#include "village/craft_rules.h"
#include "village/menu_creation.h"
#include "village/recipe_rank_sort.h"

namespace
{
// GenerateList picks these by category number, so their order has to match e_Category.
const char* const k_CategoryKeys[c_MenuCreation::k_NbCategories] = {
    "Category material", "Category tool",    "Category food",
    "Category other",    "Category bag",     "Category equipment",
    "Category potions",  "Category houses",  "Category interior decorations",
    "Category exterior decorations",         "Category already crafted"};

enum e_Category
{
    Category_Material,
    Category_Tool,
    Category_Food,
    Category_Other,
    Category_Bag,
    Category_Equipment,
    Category_Potions,
    Category_Houses,
    Category_Interior,
    Category_Exterior,
    Category_Crafted,
};

const int k_Canoe = 504;
const int k_Ship = 505;
const int k_Balloon = 506;
const int k_Lamp = 4005;
const int k_ShipArtifact = 8003;
const int k_FinalArtifact = 8004;

bool Known(int id) { return craft_rules::Known(id); }

bool IsEquipmentType(int type)
{
    switch (type)
    {
    case 4:
    case 5:
    case 6:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
        return true;
    default:
        return false;
    }
}

// The one-time vehicles and the lamp move to "already crafted" once known.
bool OneTimeResult(int id) { return id == k_Canoe || id == k_Ship || id == k_Lamp; }

// Once 506 itself is known it leaves "other", and CraftedOneTime takes it over.
bool BalloonShown() { return !Known(k_Balloon) && Known(k_ShipArtifact); }

bool OtherCategory(int id, int type)
{
    // The special ids are settled before the type test, so a known canoe cannot slip back into
    // "other" through type 8 or 15.
    if (OneTimeResult(id))
        return !Known(id);
    if (id == k_Balloon)
        return BalloonShown();
    return type == 8 || type == 15;
}

// Listed in "already crafted" without the availability and rank tests.
bool CraftedOneTime(int id)
{
    if (OneTimeResult(id))
        return Known(id);
    return id == k_Balloon && Known(k_Balloon) && Known(k_ShipArtifact);
}

bool ByType(int category, int id, int type, int subType)
{
    switch (category)
    {
    case Category_Material:
        return type == 17 || type == 16;
    case Category_Tool:
        return type == 13 || type == 12;
    case Category_Food:
        return type == 14 || type == 30;
    case Category_Other:
        return OtherCategory(id, type);
    case Category_Bag:
        // A type 7 object moves to "already crafted" once known, while type 20 stays here.
        return (type == 7 && !Known(id)) || type == 20;
    case Category_Equipment:
        return IsEquipmentType(type) && !Known(id);
    case Category_Potions:
        return type == 35 && id != 8301 && id != 8305;
    case Category_Houses:
        return type == 10;
    case Category_Interior:
        return type == 9 && subType == 0;
    case Category_Exterior:
        return type == 9 && subType == 1;
    default:
        // Takes in exactly what the bag and equipment cases turn away once it is known.
        return (type == 7 || IsEquipmentType(type)) && Known(id);
    }
}

bool HouseShownWithoutRecipe(int id) { return id == 2018 || id == 2019; }
}

// The order of the tests matters: crafted one-time objects pass before the rank test, and the two
// special houses are settled before availability can reject them.
bool c_MenuCreation::Accepts(int category, int id, const c_ObjectList* result, bool available)
{
    if (category == Category_Crafted && CraftedOneTime(id))
        return true;
    if (!result || result->m_Rank == -1)
        return false;
    if (category == Category_Houses && HouseShownWithoutRecipe(id))
        return result->m_Type == 10 && Known(k_FinalArtifact);
    // A known one has already been accepted above, so this turns away those not yet crafted,
    // whatever their type.
    if (category == Category_Crafted && OneTimeResult(id))
        return false;
    if (!available && !(g_GamePlayerData && g_GamePlayerData->m_CraftShowAll))
        return false;
    return ByType(category, id, result->m_Type, result->m_SubType);
}

// Fills one flat list, category after category. A category's first entry is found by adding up the
// counts before it, so list and counts have to be rebuilt together.
void c_MenuCreation::GenerateList()
{
    m_RecipeList.clear();
    for (int& count : m_CategoryCount)
        count = 0;
    m_Rows = 0;
    if (!g_Game)
        return;
    // Holds what Accepts needs, so that lookup and availability are done once per recipe and not
    // once per category.
    struct s_Candidate
    {
        int id;
        int result;
        const c_ObjectList* definition;
        bool available;
    };
    std::vector<s_Candidate> recipes;
    recipes.reserve(g_Game->m_Recipes.size());
    for (auto& entry : g_Game->m_Recipes)
    {
        c_RecipeList* recipe = entry.second;
        recipes.push_back({recipe->m_ID, recipe->m_Create, craft_rules::Result(*recipe),
                           recipe->CheckForAvailablerecipe(true)});
    }
    for (int k = 0; k < k_NbCategories; ++k)
    {
        int first = static_cast<int>(m_RecipeList.size());
        for (const s_Candidate& recipe : recipes)
        {
            if (!Accepts(k, recipe.result, recipe.definition, recipe.available))
                continue;
            m_RecipeList.push_back(static_cast<unsigned int>(recipe.id));
            m_CategoryCount[k]++;
        }
        // Only this category's part is sorted; an empty category passes an end one below its
        // start.
        quickSort(first, static_cast<int>(m_RecipeList.size()) - 1);
        snprintf(m_CategoryName[k], sizeof(m_CategoryName[k]), "%s", k_CategoryKeys[k]);
    }
    for (int count : m_CategoryCount)
        m_Rows += (count + m_Columns - 1) / m_Columns;
    // With the filter on, every category adds one more row, even an empty one.
    if (g_GamePlayerData && g_GamePlayerData->m_CraftFilter)
        m_Rows += k_NbCategories;
}
