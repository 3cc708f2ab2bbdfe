// What the backpack's own buttons do: the smart transfer into the open
// storage chest and the context actions on the selected slot.
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "inventory/backpack.h"
#include "inventory/chest.h"
#include "inventory/inventory_services.h"
#include "inventory/item_use.h"
#include "inventory/personal_chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Put into the backpack in exchange for an animal that is released or made the pet.
const int k_Net = 2835;
}

void c_Backpack::SmartTransfer()
{
    c_PersonalChest* window = inventory::OpenScreen<c_PersonalChest>("personalchest");
    if (!window)
        return;
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(34, 0, 0, nullptr);
    c_Chest* target = window->m_Chest;
    if (!target || !m_Chest)
    {
        ReportStat("SmartTransferNullChest", 0);
        return;
    }
    for (int i = 0; i < m_Chest->m_BagSize; i++)
    {
        int id = m_Chest->m_ItemID[i];
        c_ObjectList* definition = id == -1 ? nullptr : FindObjectDefinition(id);
        // Only items that stack and that the storage chest already holds are moved; what overflows
        // its stacks may take empty slots there.
        if (!definition || definition->m_MaxStack < 2 || target->GetItemAmountTotal(id) <= 0)
            continue;
        int amount = m_Chest->m_Nb[i];
        // AddItem returns what did not fit, and just the difference leaves this slot: of 30 with
        // 12 left over, 18 are taken. A full chest therefore costs the backpack nothing.
        int left = target->AddItem(id, amount, -1, -1, false);
        if (amount - left > 0)
            inventory::TakeFromSlot(*m_Chest, id, amount - left, i, "removing_item_negatif", 68);
    }
    // The transfer may have emptied the selected slot, so the selection is dropped before both
    // windows are redrawn.
    SetCurrentSelectedItem(nullptr, 0, nullptr);
    inventory::SaveWholeGame();
    window->ShowChestItems();
    ShowChestItems();
}

void c_Backpack::DrinkPotion()
{
    int slot = SelectedFilledSlot();
    if (slot == -1)
    {
        ReportStat("removing_item_negatif", 44);
        return;
    }
    DrinkPotionFromBackpack(*this, m_Chest->SlotItem(slot));
    ShowChestItems();
}

void c_Backpack::Learn()
{
    int slot = SelectedFilledSlot();
    if (slot == -1)
    {
        ReportStat("removing_item_negatif", 144);
        return;
    }
    // Read before the removal, which can empty the slot and with it the id.
    int id = m_Chest->SlotItem(slot);
    ApplyLesson(id);
    // The book is used up, also when the lesson was already at its cap.
    m_Chest->RemoveItem(id, 1, -1, false);
    // One save after both steps, so the lesson and the loss of the book are stored together.
    inventory::SaveWholeGame();
    SetCurrentSelectedItem(nullptr, 0, nullptr);
    ShowChestItems();
}

int c_Backpack::PetOfSlot(int slot) const
{
    c_ObjectList* definition = inventory::SlotDefinition(m_Chest, slot);
    int petID = definition ? definition->m_PetId : -1;
    // An animal that names no monster of the game becomes nothing.
    if (petID == -1 || !g_Game || g_Game->m_Monsters.count(petID) == 0)
        return -1;
    return petID;
}

bool c_Backpack::NetHasRoom(int slot)
{
    // The slot a last animal leaves counts as room.
    if (m_Chest->SlotAmount(slot) <= 1 || m_Chest->CanAddItem(k_Net, 1))
        return true;
    inventory::ExplainOnHud("code_24");
    return false;
}

void c_Backpack::GiveNetForAnimal(int slot, int item)
{
    // The animal goes first: if it was the last of its stack, its slot is free when the net looks
    // for one.
    m_Chest->RemoveItem(item, 1, slot, false);
    m_Chest->AddItem(k_Net, 1, -1, -1, false);
}

void c_Backpack::ReleaseAnimal()
{
    int slot = SelectedFilledSlot();
    int petID = PetOfSlot(slot);
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (slot == -1 || petID == -1 || !map || !g_Player)
        return;
    c_MapTemplate* templ = g_Game->GetMapTemplate(map->m_TemplateID);
    int type = templ ? templ->m_Type : -1;
    c_Tile* tile = map->GetTile(g_Player->m_PosX, g_Player->m_PosY);
    const char* refusal = nullptr;
    // The first refusal that applies wins. The map must have template 0 or be a dwelling, then the
    // player's own tile must be able to take a monster, and the limit on animals counts in
    // dwellings alone.
    if (map->m_TemplateID != 0 && !IsDwellingType(type))
        refusal = "code_81";
    else if (!tile || tile->m_NoMonster || tile->m_Monster || IsWaterTileType(tile->m_Kind))
        refusal = "code_82";
    else if (IsDwellingType(type) && map->GetHowManyChickenInHouse() >= map->GetMaximumAmountOfPet())
        refusal = "code_83";
    if (refusal)
    {
        inventory::ExplainOnHud(refusal);
        return;
    }
    // Checked before the monster is created, so a refusal for lack of room leaves both map and
    // backpack as they were.
    if (!NetHasRoom(slot))
        return;
    // No free spawn id on the map: the animal stays in the backpack.
    if (!g_Game->AddNewPetMonster(petID))
        return;
    GiveNetForAnimal(slot, m_Chest->SlotItem(slot));
    SetCurrentSelectedItem(nullptr, 0, nullptr);
    ShowChestItems();
}

void c_Backpack::MakePet()
{
    int slot = SelectedFilledSlot();
    int petID = PetOfSlot(slot);
    if (slot == -1 || petID == -1 || !g_GamePlayerData)
        return;
    // -1 means no pet. A present pet is not replaced, and the animal stays in the backpack.
    if (g_GamePlayerData->m_Pet != -1)
    {
        inventory::ExplainOnHud("code_80");
        return;
    }
    if (!NetHasRoom(slot))
        return;
    inventory::PlaySound("sound_pickup_item");
    // The animal leaves before the pet is saved: a kill after the save
    // cannot keep both.
    GiveNetForAnimal(slot, m_Chest->SlotItem(slot));
    g_GamePlayerData->SetPet(petID);
    SetCurrentSelectedItem(nullptr, 0, nullptr);
    // Without a current map the pet is still recorded; it is just not placed.
    if (g_Game && g_Game->m_CurrentMap)
        g_Game->m_CurrentMap->CreateNewPet();
    ShowChestItems();
}
