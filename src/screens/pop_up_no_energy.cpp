#include "screens/pop_up_no_energy.h"

#include "game/game.h"
#include "game/map_template.h"
#include "player/player.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
const int k_TowerFloorType = 19;
// The cell of a tower floor where the lobby's popups open.
const int k_LobbyColumn = 15;
const int k_LobbyRow = 4;

bool OverTowerScreens()
{
    return g_SceneManager->Find("popupdied") || g_SceneManager->Find("menuselecttowerfloor") ||
           g_SceneManager->Find("popupcompletedfloor");
}

bool OnTowerLobbyCell()
{
    if (!g_Game || !g_Game->m_CurrentMap || !g_Player)
        return false;
    c_MapTemplate* floor = g_Game->GetMapTemplate(g_Game->m_CurrentMap->m_TemplateID);
    return floor && floor->m_Type == k_TowerFloorType && g_Player->m_PosX == k_LobbyColumn &&
           g_Player->m_PosY == k_LobbyRow;
}
}

c_PopUpNoEnergy::c_PopUpNoEnergy(const char* name) : c_Menu(name) {}

c_PopUpNoEnergy* c_PopUpNoEnergy::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpNoEnergy>(name, value, flag);
}

void c_PopUpNoEnergy::Close()
{
    if (!g_SceneManager)
        return;
    if (OverTowerScreens())
    {
        g_SceneManager->PopMenu(1);
        return;
    }
    if (!OnTowerLobbyCell())
        return;
    g_SceneManager->PopMenu(1);
    g_Game->PlayerDied(false);
    g_Player->SetInBossCombat(false);
}
