#pragma once
#include <vector>

// The crafting pages' order of recipes: by the Rank of each recipe's result
// (-1 for a result without a definition), with this quicksort's own order for
// equal ranks. lo and hi are indexes of the list, both included; a range
// outside the list sorts nothing.
namespace recipe_rank_sort
{
// While lo < hi: p = partition of lo..hi, quickSort of lo..p - 1, lo = p + 1.
// partition takes the rank at hi as the pivot and swaps every entry of a rank
// not above it to the front, in order, then the pivot after them.
void quickSort(std::vector<unsigned int>& recipes, int lo, int hi);
}
