// What the screens, the records and the map ask of the avatar and what the
// player actions will complete: recipes learned, the action button's entry,
// damage and the pick-up.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const size_t k_MessageSize = 100;
}

void c_Player::LearnedRecipe(int recipeID)
{
    if (!g_Game || recipeID < 0 || recipeID >= c_Game::k_NbRecipeMarks)
        return;
    g_Game->m_NewRecipes.set(recipeID);
    g_Game->CheckForNewRecipe();
}

void c_Player::Action(bool, float) {}

void c_Player::PlantSeed(int) {}

void c_Player::ResetLocation() {}

