/*
 * Answers what a recipe needs, what the player can supply and what the gap costs in diamonds. The
 * functions keep no state: they read the recipe passed in, the running game and the cells around
 * the avatar. DiamondPrice joins the other rules, setting the clamped amounts against the
 * available stock, ingredient by ingredient.
 */
#include "village/craft_rules.h"

#include <algorithm>
#include <climits>

#include "game/game.h"
#include "game/game_records.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// North, south, east, west of the avatar.
const int k_Neighbours[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

int TileWorkbench(int tileID)
{
    if (tileID == -1 || !g_Game)
        return -1;
    c_TileTemplate* tile = g_Game->GetTileTemplate(tileID);
    // A tile without a template or extra data gives -1, the same value as a tile that provides no
    // workbench.
    return tile && tile->m_Extra ? tile->m_Extra->m_WorkbenchTool : -1;
}

// The neighbour cell, or null off the map (asked without the map's off-map report).
c_Tile* Neighbour(int k)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || !g_Player)
        return nullptr;
    int x = g_Player->m_PosX + k_Neighbours[k][0];
    int y = g_Player->m_PosY + k_Neighbours[k][1];
    if (x < 0 || y < 0 || x >= map->m_SizeX || y >= map->m_SizeY)
        return nullptr;
    return map->GetTile(x, y);
}

bool AnyNeighbourProvides(int kind, bool walls)
{
    for (int k = 0; k < 4; ++k)
    {
        c_Tile* tile = Neighbour(k);
        int id = tile ? (walls ? tile->m_Childs.m_WallID : tile->m_Childs.m_DecorationID) : -1;
        if (TileWorkbench(id) == kind)
            return true;
    }
    return false;
}
}

namespace craft_rules
{
int IngredientCount(const c_RecipeList& recipe)
{
    return static_cast<int>(std::min<size_t>(recipe.m_Ingredients.size(), k_MaxIngredients));
}

int Nb(const c_RecipeList& recipe, int i)
{
    if (i < 0 || static_cast<size_t>(i) >= recipe.m_Nb.size())
        return 0;
    return std::max(0, recipe.m_Nb[i]);
}

int CraftAmount(const c_RecipeList& recipe) { return std::max(1, recipe.m_CreateAmount); }

c_RecipeList* FindRecipe(long id)
{
    // Checked before the cast, because a long wider than int would be cut down to the id of some
    // other recipe.
    if (id < INT_MIN || id > INT_MAX || !g_Game)
        return nullptr;
    return g_Game->GetRecipe(static_cast<int>(id));
}

c_ObjectList* Result(const c_RecipeList& recipe) { return FindObjectDefinition(recipe.m_Create); }

int Available(int objectID)
{
    // Limited while still unsigned: a total above INT_MAX would otherwise turn negative in the
    // cast.
    return static_cast<int>(std::min<unsigned int>(c_RecipeList::GetTotalAmountItemInHouse(objectID), INT_MAX));
}

bool Known(int objectID) { return GameRecords::KnowsObject(objectID); }

int WorkbenchKind(const c_RecipeList& recipe)
{
    const c_ObjectList* result = Result(recipe);
    return result ? result->m_WorkbenchTool : -1;
}

bool WorkbenchNearby(int kind, bool walls)
{
    // Must come before the neighbour tests, where -1 means "no workbench" and would fail beside
    // four workbenches.
    if (kind == -1)
        return true;
    if (walls && AnyNeighbourProvides(kind, true))
        return true;
    return AnyNeighbourProvides(kind, false);
}

int DiamondPrice(c_RecipeList& recipe, long long q)
{
    long long sum = 0;
    for (int i = 0; i < IngredientCount(recipe); ++i)
    {
        int id = recipe.m_Ingredients[i];
        long long need = q * Nb(recipe, i);
        long long have = Available(id);
        // An ingredient in sufficient supply is skipped before the price and known tests, so it
        // cannot block the purchase.
        if (have >= need)
            continue;
        const c_ObjectList* ingredient = FindObjectDefinition(id);
        int price = ingredient ? ingredient->GetDiamondCost(true) : 0;
        if (price < 1 || !Known(id))
            return -1;
        long long missing = need - have;
        // Dividing first avoids overflow and keeps the sum within int for the final cast. With q
        // 3, 4 per craft and 5 owned, 7 are missing; at a price of 2 they add 14. At a price of
        // 100 and a sum of 0, up to 21,474,836 missing units pass.
        if (missing > (INT_MAX - sum) / price)
            return -1;
        sum += missing * price;
    }
    return static_cast<int>(sum);
}
}
