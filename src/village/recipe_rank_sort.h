#pragma once
#include <vector>

// The crafting pages' order of recipes: by the Rank of each recipe's result
// (-1 for a result without a definition), with this quicksort's own order for
// equal ranks. lo and hi are indexes of the list, both included; a range
// outside the list sorts nothing.
namespace recipe_rank_sort
{
void quickSort(std::vector<unsigned int>& recipes, int lo, int hi);
int partition(std::vector<unsigned int>& recipes, int lo, int hi);
void swap(std::vector<unsigned int>& recipes, int i, int j);
}
