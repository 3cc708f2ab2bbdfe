#include "player/player.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "app/display_scale.h"
#include "game/game.h"
#include "app/hollowmere.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "world/map.h"
#include "world/tile.h"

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

namespace
{
const int k_FramesPerKeyStep = 8;

// One cell along the held keys: onto a cell that exists and does not block.
void KeyStep(c_Player& player)
{
    int dx = player.m_KeyMoveX > 0.0f ? 1 : (player.m_KeyMoveX < 0.0f ? -1 : 0);
    int dy = player.m_KeyMoveY > 0.0f ? 1 : (player.m_KeyMoveY < 0.0f ? -1 : 0);
    if (dx != 0)
        player.m_Direction = dx > 0 ? 1 : 3;
    else if (dy != 0)
        player.m_Direction = dy > 0 ? 2 : 0;
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || !map->CheckPosition(player.m_PosX + dx, player.m_PosY + dy))
        return;
    c_Tile* tile = map->GetTile(player.m_PosX + dx, player.m_PosY + dy);
    if (!tile || tile->m_Blocking)
        return;
    player.SetPlayerPosX(player.m_PosX + dx);
    player.SetPlayerPosY(player.m_PosY + dy);
    if (g_GamePlayerData)
        g_GamePlayerData->SetPos(player.m_PosX, player.m_PosY);
}
}

void c_Player::update(float)
{
    if (m_SaveRequested)
    {
        m_SaveRequested = false;
        if (g_GameData && g_Hollowmere)
            g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
        if (g_UserData)
            g_UserData->SaveUserData();
    }
    if (!m_KeyMoving || (m_KeyMoveX == 0.0f && m_KeyMoveY == 0.0f))
    {
        m_KeyStepFrames = 0;
        return;
    }
    if (++m_KeyStepFrames < k_FramesPerKeyStep)
        return;
    m_KeyStepFrames = 0;
    KeyStep(*this);
}
