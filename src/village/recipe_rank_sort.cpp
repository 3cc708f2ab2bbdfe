#include "village/recipe_rank_sort.h"

#include "game/game.h"
#include "game/object_list.h"
#include "game/recipe_list.h"

namespace
{
int RankOf(unsigned int recipeID)
{
    c_RecipeList* recipe = g_Game ? g_Game->GetRecipe(static_cast<int>(recipeID)) : nullptr;
    c_ObjectList* result = recipe ? FindObjectDefinition(recipe->m_Create) : nullptr;
    return result ? result->m_Rank : -1;
}
}

namespace recipe_rank_sort
{
void quickSort(std::vector<unsigned int>& recipes, int lo, int hi)
{
    if (lo < 0 || hi >= static_cast<int>(recipes.size()))
        return;
    while (lo < hi)
    {
        int p = partition(recipes, lo, hi);
        quickSort(recipes, lo, p - 1);
        lo = p + 1;
    }
}

int partition(std::vector<unsigned int>& recipes, int lo, int hi)
{
    int pivot = RankOf(recipes[hi]);
    int i = lo - 1;
    for (int j = lo; j < hi; ++j)
    {
        if (RankOf(recipes[j]) <= pivot)
        {
            ++i;
            swap(recipes, i, j);
        }
    }
    swap(recipes, i + 1, hi);
    return i + 1;
}

void swap(std::vector<unsigned int>& recipes, int i, int j)
{
    unsigned int kept = recipes[i];
    recipes[i] = recipes[j];
    recipes[j] = kept;
}
}
