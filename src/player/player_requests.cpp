// What the screens, the records and the map ask of the avatar and what the
// player actions will complete: recipes learned, the action button's entry,
// the timed work's arguments, damage and the pick-up.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "game/game.h"
#include "game/object_list.h"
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
}

void c_Player::Action(bool, float) {}

void c_Player::PlantSeed(int) {}

void c_Player::DoWorking(int kind, int uses, int column, int row)
{
    m_WorkKind = kind;
    m_WorkUses = uses;
    m_WorkX = column;
    m_WorkY = row;
}

void c_Player::ResetLocation() {}

void c_Player::GetAttacked(int damage, c_MonsterList*, bool ignoreArmour)
{
    if (!g_GamePlayerData)
        return;
    long long dealt = damage;
    if (!ignoreArmour)
        dealt -= std::max(0, g_GamePlayerData->GetDamageReduction(false, false) / 3);
    dealt = std::max(dealt, 15LL);
    long long hp = static_cast<long long>(g_GamePlayerData->m_Hp) - dealt;
    g_GamePlayerData->SetHp(static_cast<int>(std::max<long long>(hp, INT_MIN)));
}

bool c_Player::IsInCombat() const
{
    if (g_GamePlayerData && g_GamePlayerData->m_IsInBalloon)
        return false;
    return m_CombatTimer > 0.0f;
}

bool c_Player::PickUpObject(int x, int y, bool fromAction, char* message)
{
    c_Tile* cell = player_rules::CellAt(x, y);
    c_MapObject* object = cell ? cell->m_Object : nullptr;
    c_ObjectList* definition = object ? object->m_Definition : nullptr;
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    if (!definition || !backpack)
        return false;
    if (player_rules::IsTreasure(definition->m_ID) && !player_rules::DetectorWorks())
        return false;
    if (!fromAction && !(definition->m_AutoPickup && !definition->m_Hidden))
        return false;
    int item = definition->m_GiveItem != -1 ? definition->m_GiveItem : definition->m_ID;
    if (!backpack->CanAddItem(item, object->m_Amount))
    {
        if (message)
            snprintf(message, k_MessageSize, "%s", "code_24");
        return false;
    }
    backpack->AddItem(item, object->m_Amount, -1, -1, false);
    cell->RemoveObject();
    delete object;
    SetBeep();
    return true;
}
