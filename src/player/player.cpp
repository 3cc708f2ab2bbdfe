#include "player/player.h"

#include "game/game.h"

c_Player* g_Player = nullptr;

void c_Player::LearnedRecipe(int recipeID)
{
    if (!g_Game || recipeID < 0 || recipeID >= c_Game::k_NbRecipeMarks)
        return;
    g_Game->m_NewRecipes.set(recipeID);
    g_Game->CheckForNewRecipe();
}

void c_Player::StopMoving() {}
