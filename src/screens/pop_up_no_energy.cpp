/*
 * Decides what closing the no-energy popup does from where it was opened. Over one of the death or
 * tower screens it only closes; on the lobby cell of a tower floor it also runs the player's death
 * and ends the boss combat.
 */
#include "screens/pop_up_no_energy.h"

#include "game/game.h"
#include "game/map_template.h"
#include "player/player.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
// The cell of a tower floor where the lobby's popups open.
const int k_LobbyColumn = 15;
const int k_LobbyRow = 4;

// Needs g_SceneManager, which Close checks first.
bool OverTowerScreens()
{
    return g_SceneManager->Find("popupdied") || g_SceneManager->Find("menuselecttowerfloor") ||
           g_SceneManager->Find("popupcompletedfloor");
}

bool OnTowerLobbyCell()
{
    c_MapTemplate* floor = CurrentMapTemplate();
    return floor && g_Player && floor->m_Type == MapTemplateType_InfernalTower && g_Player->m_PosX == k_LobbyColumn &&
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
    // Tested before the cell, so no death is run while one of these screens is open.
    if (OverTowerScreens())
    {
        g_SceneManager->PopMenu(1);
        return;
    }
    if (!OnTowerLobbyCell())
        return;
    g_SceneManager->PopMenu(1);
    g_Game->PlayerDied(false);
    // OnTowerLobbyCell has already found g_Player to be set.
    g_Player->SetInBossCombat(false);
}
