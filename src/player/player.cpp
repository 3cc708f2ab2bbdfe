#include "player/player.h"

#include <cstring>

#include "app/display_scale.h"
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

void c_Player::Action(bool, float) {}

bool c_Player::SameAnimation(const char* animation) const { return animation && strcmp(m_CurrentAnim, animation) == 0; }

void c_Player::SetPlayerPosX(int x)
{
    m_PosX = x;
    m_PixelX = static_cast<float>(x * g_TileSize * g_GlobalScalingGame);
    m_IsWalking = false;
}

void c_Player::SetPlayerPosY(int y)
{
    m_PosY = y;
    m_PixelY = static_cast<float>(y * g_TileSize * g_GlobalScalingGame);
    m_IsWalking = false;
}

void c_Player::update(float) {}
