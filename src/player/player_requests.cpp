// What the screens ask of the avatar, and what the work on placed structures
// will complete: recipes learned, the timed work's arguments, and the action
// button's steps on a placed object's wall, visual object and decoration
// (nothing happens there yet).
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

namespace
{
const size_t k_MessageSize = 100;
}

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

void c_Player::DoWorking(int kind, int uses, int column, int row)
{
    m_WorkKind = kind;
    m_WorkUses = uses;
    m_WorkX = column;
    m_WorkY = row;
}


void c_Player::ActOnPlacedWall(s_ActionCall&) {}

void c_Player::ActOnPlacedVisualObject(s_ActionCall&) {}

void c_Player::ActOnPlacedDecoration(s_ActionCall&) {}
