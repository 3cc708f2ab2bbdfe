/*
 * Sorts out the loot that never becomes a backpack stack, by item id first and then by the
 * definition's type. Each branch credits its record before the stack leaves the chest, and true
 * means the slot was dealt with here, even when the stack had to stay.
 */
#include "inventory/loot_pieces.h"

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/inventory_services.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/user_data.h"

namespace
{
const int k_FullHealPotion = 10;
const int k_Diamond = 40;
const int k_TreasureMap = 4023;
const int k_CollectionType = 36;
const char k_Negative[] = "removing_item_negatif";

bool TakeTreasureMap(c_Chest& loot, int amount, int slot, int reason)
{
    // Without player data the stack stays, yet the answer is true so that the map is not handled
    // as an ordinary item.
    if (!g_GamePlayerData)
        return true;
    // Success shows only in the list's growth: 2 maps before and 3 after empties the slot, 2 and 2
    // leaves it. The call is made once for the whole stack, whatever its amount.
    size_t before = g_GamePlayerData->m_TreasureMaps.size();
    g_GamePlayerData->AddTreasureMap();
    if (g_GamePlayerData->m_TreasureMaps.size() > before)
        inventory::TakeFromSlot(loot, k_TreasureMap, amount, slot, k_Negative, reason);
    return true;
}
}

bool TakeAccountLoot(c_Chest& loot, int slot, const s_LootReports& reports)
{
    // Id and amount are read before anything is removed, since the later steps still need them.
    int id = loot.SlotItem(slot);
    int amount = loot.SlotAmount(slot);
    if (id == k_FullHealPotion || id == k_Diamond)
    {
        if (!g_UserData)
            return true;
        bool diamond = id == k_Diamond;
        (diamond ? g_UserData->m_Diamonds : g_UserData->m_FullHealPotions) += amount;
        inventory::SaveAccount();
        inventory::TakeFromSlot(loot, id, amount, slot, k_Negative, diamond ? reports.diamond : reports.potion);
        return true;
    }
    if (id == k_TreasureMap)
        return TakeTreasureMap(loot, amount, slot, reports.treasureMap);
    c_ObjectList* definition = FindObjectDefinition(id);
    if (!definition || definition->m_Type != k_CollectionType)
        return false;
    if (g_GlobalStats)
        g_GlobalStats->SetCollectionFound(id);
    loot.RemoveItem(id, amount, slot, false);
    return true;
}
