// What the screens ask of the avatar: recipes learned.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/main_interface.h"
#include "ui/interface_touch.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

void c_Player::LearnedRecipe(int recipeID)
{
    if (!g_Game || recipeID < 0 || recipeID >= c_Game::k_NbRecipeMarks)
        return;
    g_Game->m_NewRecipes.set(recipeID);
    g_Game->CheckForNewRecipe();
    // Hidden; the HUD grows it for half a second from a fresh timer.
    c_MainInterface* hud = player_rules::Hud();
    if (!hud)
        return;
    if (c_InterfaceTouch* mark = hud->FindButton("Exclamation"))
        mark->setVisible(false);
    hud->m_ExclamationTimer = 0.5f;
}

