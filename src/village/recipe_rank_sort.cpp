/*
 * Sorts part of a recipe list by the rank of what each recipe makes. The public quickSort checks
 * the range and looks up the ranks, then the inner one orders ids and ranks together.
 */
#include "village/recipe_rank_sort.h"

#include <utility>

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

// The recipes of the range with their ranks beside them, looked up once.
struct s_Ranked
{
    std::vector<unsigned int>& recipes;
    std::vector<int> ranks;
    int base;

    // The ranks start at the range's first entry: with base 3, list entry 5 has its rank at index
    // 2.
    int& Rank(int i) { return ranks[i - base]; }
};

void swap(s_Ranked& list, int i, int j)
{
    std::swap(list.recipes[i], list.recipes[j]);
    std::swap(list.Rank(i), list.Rank(j));
}

int partition(s_Ranked& list, int lo, int hi)
{
    // Ranks 3, 1, 2 have pivot 2: the 1 is swapped to the front, then the pivot with the 3, giving
    // 1, 2, 3 and returning index 1.
    int pivot = list.Rank(hi);
    int i = lo - 1;
    for (int j = lo; j < hi; ++j)
    {
        if (list.Rank(j) <= pivot)
        {
            ++i;
            swap(list, i, j);
        }
    }
    swap(list, i + 1, hi);
    return i + 1;
}

void quickSort(s_Ranked& list, int lo, int hi)
{
    while (lo < hi)
    {
        int p = partition(list, lo, hi);
        quickSort(list, lo, p - 1);
        lo = p + 1;
    }
}
}

namespace recipe_rank_sort
{
void quickSort(std::vector<unsigned int>& recipes, int lo, int hi)
{
    if (lo < 0 || hi >= static_cast<int>(recipes.size()) || lo >= hi)
        return;
    s_Ranked list{recipes, {}, lo};
    list.ranks.reserve(static_cast<size_t>(hi - lo + 1));
    for (int i = lo; i <= hi; ++i)
        list.ranks.push_back(RankOf(recipes[i]));
    ::quickSort(list, lo, hi);
}
}
