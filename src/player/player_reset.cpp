// Putting a stuck player back on the world map, near its centre.
#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
// An hour before the reset screen offers it again.
const double k_ResetWait = 3600.0;
}

void c_Player::ResetLocation()
{
    if (g_GamePlayerData)
        g_GamePlayerData->m_ResetLocationTimer = k_ResetWait;
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    int x = 0;
    int y = 0;
    // The world map is kept while inside a sub-map; no free cell, no move.
    if (!world || !player_rules::FirstFreeCell(*world, world->m_SizeX / 2, world->m_SizeY / 2, x, y))
        return;
    g_Game->Teleport(x, y, "worldmap", true);
    if (g_SceneManager)
        g_SceneManager->RemoveAllMenus();
}
