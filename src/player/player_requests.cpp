#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

void c_Player::PlantSeed(int) {}

void c_Player::DoWorking(int kind, int uses, int column, int row)
{
    m_WorkKind = kind;
    m_WorkUses = uses;
    m_WorkX = column;
    m_WorkY = row;
}

void c_Player::ResetLocation() {}

void c_Player::PickUpObject(int x, int y, bool, const char*)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    c_Tile* tile = map ? map->GetTile(x, y) : nullptr;
    c_MapObject* object = tile ? tile->m_Object : nullptr;
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    if (!object || !backpack || !object->m_Definition)
        return;
    backpack->AddItem(object->m_Definition->m_ID, object->m_Amount, -1, -1, false);
    tile->RemoveObject();
    delete object;
}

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
