#pragma once

class c_ObjectList;
class c_RecipeList;

// The crafting rules both crafting pages apply (the recipe list for one
// craft, the detail page for its quantity). Recipes and objects are content
// data: amounts below 0 count 0, a result amount below 1 reads 1, and every
// product of amounts is worked out in 64 bits; a sum past the int maximum is
// a price nobody can pay.
namespace craft_rules
{
// The rules look at the first ten ingredients only.
const int k_MaxIngredients = 10;

int IngredientCount(const c_RecipeList& recipe);
// Amount of ingredient i per craft (0 below 0 or outside the list).
int Nb(const c_RecipeList& recipe, int i);
// Results of one craft (at least 1).
int CraftAmount(const c_RecipeList& recipe);

// The recipe of that id in the running game, or null (ids outside int too).
c_RecipeList* FindRecipe(long id);
// The result's definition, or null.
c_ObjectList* Result(const c_RecipeList& recipe);

// What the player has of the object for crafting: backpack, the house's
// chests on a house map, the weapon in hand for object 51 (the recipes' own
// rule), at most the int maximum.
int Available(int objectID);
// Whether the player's known flag of the object is set (ids outside the
// record are unknown).
bool Known(int objectID);

// The workbench kind the result needs (-1: anywhere; also for an undefined result).
int WorkbenchKind(const c_RecipeList& recipe);
// Whether a cell next to the avatar, in the order north, south, east, west,
// provides the kind by its decoration, or (walls first, when asked) its wall.
bool WorkbenchNearby(int kind, bool walls);

// Diamonds for what q crafts lack; 0 when nothing is missing; -1 when a
// missing ingredient is unknown, has no price, or the sum passes the int
// maximum.
int DiamondPrice(c_RecipeList& recipe, long long q);
}
