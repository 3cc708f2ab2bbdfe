#include "player/player.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "app/display_scale.h"
#include "game/game.h"
#include "records/game_player_data.h"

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

void c_Player::GetAttacked(int damage, c_MonsterList*, bool ignoreArmour)
{
    if (!g_GamePlayerData)
        return;
    long long dealt = damage;
    if (!ignoreArmour)
        dealt -= std::max(0, g_GamePlayerData->GetDamageReduction(false, false) / 3);
    dealt = std::max(dealt, 15LL);
    long long hp = (long long)g_GamePlayerData->m_Hp - dealt;
    g_GamePlayerData->SetHp((int)std::max<long long>(hp, INT_MIN));
}

bool c_Player::IsInCombat() const
{
    if (g_GamePlayerData && g_GamePlayerData->m_IsInBalloon)
        return false;
    return m_CombatTimer > 0.0f;
}

void FacedCell(const c_Player& player, int& column, int& row)
{
    static const int k_Offsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    column = player.m_PosX;
    row = player.m_PosY;
    if (player.m_Direction < 0 || player.m_Direction > 3)
        return;
    column += k_Offsets[player.m_Direction][0];
    row += k_Offsets[player.m_Direction][1];
}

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
