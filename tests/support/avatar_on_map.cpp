/*
 * Hangs the avatar's sprites on a map first, then runs its Init and sets its position, so that the
 * position is known when ReloadTiles draws the tiles around it.
 */
#include "support/avatar_on_map.h"

#include "player/player.h"
#include "world/map.h"

namespace test_support
{
void HangAvatarOnMap(c_Map& map, int x, int y)
{
    for (c_Sprite* sprite : {g_Player->m_VehicleSprite, g_Player->m_BalloonShadow, g_Player->m_BottomNode,
                             g_Player->m_CaughtItemSprite})
        map.m_WorldNode->addChild(sprite);
    map.AddSecondLayer();
    map.m_WorldNode->addChild(g_Player->m_TopNode);
    map.SetActive(true);
    g_Player->Init();
    g_Player->SetPlayerPosX(x);
    g_Player->SetPlayerPosY(y);
    map.ReloadTiles(false, false);
    g_Player->SetAllImage("Arret_Devant", true, false);
}
}
