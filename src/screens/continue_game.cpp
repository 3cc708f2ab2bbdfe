/*
 * Passes opening and updates straight on to c_Menu, the updates only while the menu is active, and
 * stops the player's movement in the destructor, so it happens however the menu goes away.
 */
#include "screens/continue_game.h"

#include "player/player.h"
#include "ui/menu_factory.h"

c_ContinueGame::c_ContinueGame(const char* name) : c_Menu(name) {}

c_ContinueGame::~c_ContinueGame()
{
    if (g_Player)
        g_Player->StopMoving();
}

c_ContinueGame* c_ContinueGame::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ContinueGame>(name, value, flag);
}

bool c_ContinueGame::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    return true;
}

void c_ContinueGame::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}
