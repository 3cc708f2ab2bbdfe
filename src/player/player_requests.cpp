#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "player/player.h"

void c_Player::PlantSeed(int) {}

void c_Player::DoWorking(int kind, int uses, int column, int row)
{
    m_WorkKind = kind;
    m_WorkUses = uses;
    m_WorkX = column;
    m_WorkY = row;
}

void c_Player::ResetLocation() {}

void c_Player::ForceMovePlayer(int column, int row, bool keepAnim)
{
    int tile = g_TileSize * g_GlobalScalingGame;
    m_ForcedTargetX = column * tile;
    m_ForcedTargetY = row * tile;
    // The walk flag goes with the walk itself, which the avatar's update runs.
    m_ForcedMoveKeepsAnim = keepAnim;
}

void c_Player::SetAllImage(const char* animation, bool faceDown, bool)
{
    snprintf(m_CurrentAnim, sizeof(m_CurrentAnim), "%s", animation ? animation : "");
    if (faceDown)
        m_Direction = 2;
}

void c_Player::SetInBossCombat(bool on)
{
    m_InBossCombat = on;
    if (!on && g_Hollowmere)
        g_Hollowmere->SetAmbient();
}
