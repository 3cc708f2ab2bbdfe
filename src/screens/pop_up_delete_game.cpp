/*
 * Shows the name of one saved game and deletes that game on request. init looks the entry up in
 * the open saved-games list and copies its id, and DeleteGame works from that copy alone.
 */
#include "screens/pop_up_delete_game.h"

#include <climits>
#include <cstdio>

#include "app/hollowmere.h"
#include "screens/menu_my_games.h"
#include "ui/interface_label.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

c_PopUpDeleteGame::c_PopUpDeleteGame(const char* name) : c_Menu(name) {}

c_PopUpDeleteGame::~c_PopUpDeleteGame() = default;

c_PopUpDeleteGame* c_PopUpDeleteGame::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpDeleteGame>(name, value, flag);
}

bool c_PopUpDeleteGame::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    c_MenuMyGames* list = g_SceneManager ? dynamic_cast<c_MenuMyGames*>(g_SceneManager->Find("menumygames")) : nullptr;
    // The placeholder and indexes past the list name no game.
    const s_SavedGame* game = list && value > 0 && value < INT_MAX ? list->Entry(static_cast<int>(value)) : nullptr;
    // The popup still opens without a game; the id stays empty, and DeleteGame then only closes
    // it.
    if (!game)
        return true;
    if (c_InterfaceLabel* name = FindLabel("game_name"))
        name->setString(game->m_Name);
    // Copied so that the id does not depend on the list keeping its entry in memory.
    snprintf(m_GameID, sizeof(m_GameID), "%s", game->m_ID);
    return true;
}

void c_PopUpDeleteGame::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_PopUpDeleteGame::DeleteGame()
{
    if (m_GameID[0] && g_Hollowmere)
        g_Hollowmere->DeleteGame(m_GameID);
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}
