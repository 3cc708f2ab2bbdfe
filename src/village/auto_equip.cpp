/*
 * Moves one piece of an item from the backpack into the equipment slot that its Type maps to in a
 * table. Each check that fails ends the attempt with both chests unchanged.
 */
#include "village/auto_equip.h"

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"

namespace
{
struct s_Slot
{
    int type;
    int slot;
};
// The row order matters too: the row index is added to firstStat in the report, so Type 4 in row 2
// with firstStat 59 reports 61.
const s_Slot k_Slots[] = {{5, 1}, {6, 8}, {4, 0}, {22, 5}, {23, 4}, {24, 2}, {25, 3}, {27, 7}, {26, 6}};
}

namespace auto_equip
{
void EquipIfFree(int objectID, int firstStat)
{
    const c_ObjectList* definition = FindObjectDefinition(objectID);
    c_Chest* equipment = g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr;
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    if (!definition || !equipment || !backpack)
        return;
    for (int k = 0; k < static_cast<int>(sizeof(k_Slots) / sizeof(k_Slots[0])); ++k)
    {
        int slot = k_Slots[k].slot;
        if (k_Slots[k].type != definition->m_Type)
            continue;
        // The size test guards the slot lookup; -1 marks an empty slot.
        if (slot >= equipment->m_BagSize || equipment->SlotItem(slot) != -1)
            return;
        if (objectID == -1)
            ReportStat("removing_item_negatif", firstStat + k);
        if (backpack->GetItemAmountTotal(objectID) < 1)
            return;
        // The slot is read back after the add, so the backpack gives up its piece only when the
        // item really arrived.
        if (equipment->AddItem(objectID, 1, -1, slot, false) == 0 && equipment->SlotItem(slot) == objectID)
            backpack->RemoveItem(objectID, 1, -1, false);
        return;
    }
}
}
