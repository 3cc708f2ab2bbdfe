/*
 * Turns taps on item slots into selecting, moving or dropping. TapSlot is the entry: it chooses
 * the slot pictures, clears the hot-bar and equipment highlights, and picks one of Drop, Select,
 * Unpin or Move, or leaves the selection alone. The selection lives in three statics of
 * c_Interface that these functions share, so whatever reads them, such as ResetSelectionPictures,
 * has to run before ClearSlotSelection. Move hands the stack to MoveFromLoot or MoveBetween,
 * depending on whether it comes out of a loot chest.
 */
#include "inventory/slot_taps.h"

#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/equipment.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "inventory/loot_pieces.h"
#include "inventory/main_interface.h"
#include "inventory/menu_sell.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"

namespace
{
// The two kinds are values of c_Chest::m_Type; the next two constants are item ids.
const int k_LootKind = 2;
const int k_EquipmentKind = 3;
const int k_FullHealPotion = 10;
const int k_Diamond = 40;
const int k_NbHotBarSlots = c_GamePlayerData::k_NbHotBarSlots;

// The two pictures of a slot frame for this tap.
struct s_SlotImages
{
    const char* normal;
    const char* selected;
};

bool IsLoot(const c_Chest* chest) { return chest && chest->m_Type == k_LootKind; }

// The normal picture also has to suit the window that held the selection, since Move resets that
// one's frames. With a loot slot selected and a backpack slot tapped, normal is the loot picture
// while selected stays "inventory_case_selected".
s_SlotImages Images(const c_Chest* tapped)
{
    bool compact = CompactLayout();
    const char* lootNormal = compact ? "equipment_case" : "seedselector_highlight_empty";
    const char* lootSelected = compact ? "equipment_case_selected" : "seedselector_highlight";
    s_SlotImages images = {"inventory_case", "inventory_case_selected"};
    if (IsLoot(c_Interface::m_ChestSelected) || IsLoot(tapped))
        images.normal = lootNormal;
    if (IsLoot(tapped))
        images.selected = lootSelected;
    return images;
}

// A hot-bar selection of the HUD, which closing windows leave alone.
bool HudSelection()
{
    c_Interface* hud = inventory::Hud();
    return hud && c_Interface::m_ChestMenuSelected == hud;
}

void SetupSellDialog(int slot)
{
    if (c_MenuSell* sell = inventory::OpenScreen<c_MenuSell>("detailsell"))
        sell->Setup(slot);
}

// The selection's slot frames on its screen back to normal.
void ResetSelectionPictures(const char* normal)
{
    // Works from the shared selection, so it does nothing once ClearSlotSelection has run.
    c_Interface* screen = c_Interface::m_ChestMenuSelected;
    c_Chest* chest = c_Interface::m_ChestSelected;
    if (!screen || !chest)
        return;
    if (chest->m_Type != k_EquipmentKind)
    {
        SetSlotPictures(*screen, chest->m_BagSize, normal);
        return;
    }
    // The equipment window names its frames differently and has its own normal picture, so the one
    // passed in is not used for it.
    for (int i = 0; i < chest->m_BagSize; i++)
    {
        char name[48];
        snprintf(name, sizeof(name), "EquipmentBackground%i", i);
        if (c_InterfaceTouch* frame = screen->FindButton(name))
            frame->SetImage("equipment_case", false, false);
    }
}

void Drop(const s_SlotImages& images)
{
    // A hot-bar selection survives a drop, but the sell dialog is emptied in either case.
    if (!HudSelection())
    {
        if (g_Game && c_Interface::m_ChestMenuSelected && c_Interface::m_ChestSelected)
        {
            ResetSelectionPictures(images.normal);
            inventory::PlayClick();
        }
        ClearSlotSelection();
    }
    SetupSellDialog(-1);
}

// TapSlot calls this for a filled slot only, so id is not -1 and chest is not null.
void Select(c_Interface& handler, c_Interface* screen, int slot, c_Chest* chest, const s_SlotImages& images)
{
    int id = chest->SlotItem(slot);
    if (chest->m_Type == 0 || chest->m_Type == 1)
    {
        inventory::ClearNewItem(id);
        handler.ShowChestItems();
    }
    // All frames go back to normal first, which takes the highlight off a slot selected earlier on
    // this screen before the new one is marked.
    if (chest->m_Type != k_EquipmentKind)
        SetSlotPictures(*screen, chest->m_BagSize, images.normal);
    c_Interface::m_ChestMenuSelected = screen;
    c_MainInterface* hud = inventory::Hud();
    // The hot bar is coloured only for an item that can go there, tapped in a chest of type 0
    // while no sell dialog is open.
    if (chest->m_Type == 0 && !inventory::IsOpen("detailsell") && hud && inventory::GoesOnHotBar(id))
        hud->ColorHotBar(true);
    c_Interface::m_ChestSelected = chest;
    c_Interface::m_ChestSlotSelected = slot;
    char name[48];
    snprintf(name, sizeof(name), "InterfaceSlot_%i", slot);
    if (c_InterfaceTouch* frame = screen->FindButton(name))
        frame->SetImage(images.selected, false, false);
    if (c_Equipment* equipment = inventory::OpenScreen<c_Equipment>("equipment"))
        equipment->ShowHighLightSlot(id);
    inventory::PlayClick();
    SetupSellDialog(slot);
}

// A hot-bar slot was selected and a window slot is tapped: the hot bar lets
// go of the item, which stays in the backpack.
void Unpin()
{
    inventory::PlayClick();
    c_MainInterface* hud = inventory::Hud();
    for (int i = 0; hud && i < k_NbHotBarSlots; i++)
    {
        char name[32];
        snprintf(name, sizeof(name), "HotBarBackground%i", i);
        if (c_InterfaceTouch* background = hud->FindButton(name))
        {
            background->SetImage("hotbar_spot", false, false);
            background->SetOpacity(0.7f);
        }
    }
    // With a hot-bar selection this static holds a hot-bar index, and the range test keeps it
    // inside m_HotBarItems.
    int slot = c_Interface::m_ChestSlotSelected;
    if (g_GamePlayerData && slot >= 0 && slot < k_NbHotBarSlots)
    {
        // Compared before the slot is emptied, because the test needs the item the slot still
        // holds.
        if (g_GamePlayerData->m_CurrentItem == g_GamePlayerData->m_HotBarItems[slot])
            g_GamePlayerData->SetCurrentItem(-1);
        g_GamePlayerData->SetHotBarItem(slot, -1);
    }
    ClearSlotSelection();
}

void MoveFromLoot(c_Chest& loot, int s, c_Chest& destination, int t)
{
    // Read before TakeAccountLoot, as the item id is still needed after that call has dealt with
    // the stack.
    int id = loot.SlotItem(s);
    int amount = loot.SlotAmount(s);
    if (TakeAccountLoot(loot, s, {76, 36, 86}))
    {
        // The loot chest still held the stack in the saved world: the whole
        // game is saved with the account, so a kill cannot hand it out twice.
        if (id == k_FullHealPotion || id == k_Diamond)
            inventory::SaveWholeGame();
        return;
    }
    // An item without a definition would be "placed" as nothing: it stays.
    if (!FindObjectDefinition(id))
        return;
    int hp = loot.GetItemHP(s);
    int rest = destination.AddItem(id, amount, hp, t, false);
    bool whole = rest == 0;
    if (!whole)
        rest = destination.AddItem(id, amount, hp, -1, false);
    // Only what found a place counts: of 10 with a rest of 4, 6 go into the statistics and 6 leave
    // the loot chest, while 4 stay. With nothing placed, the loot chest is left untouched.
    int placed = amount - rest;
    if (placed <= 0)
        return;
    if (g_Stats)
        g_Stats->AddObjectReceived(id, placed);
    if (whole)
        inventory::TakeFromSlot(loot, id, placed, s, "PlaceObjectInInventoryNegatif", 0);
    else
        inventory::TakeFromSlot(loot, id, placed, s, "removing_item_negatif", rest == 0 ? 38 : 35);
}

// Within one container (shown on two screens) the two slots swap, free of
// stack limits.
void Swap(c_Chest& chest, int s, int t, int id, int amount, int hp)
{
    // MoveBetween has already emptied slot s. With 3 of one item coming from s and 7 of another in
    // t, the 7 leave t, the 3 enter t and the 7 go into s. Two stacks of the same item change
    // places too and are not merged.
    int other = chest.SlotItem(t);
    int otherAmount = chest.SlotAmount(t);
    int otherHP = other == -1 ? 0 : chest.GetItemHP(t);
    if (other != -1)
        chest.RemoveItem(other, otherAmount, t, false);
    chest.AddItem(id, amount, hp, t, true);
    if (other != -1)
        chest.AddItem(other, otherAmount, otherHP, s, true);
}

void MoveBetween(c_Chest& source, int s, c_Chest& destination, int t)
{
    int id = source.SlotItem(s);
    int amount = source.SlotAmount(s);
    int other = destination.SlotItem(t);
    // Items without a definition would be "placed" as nothing: no move.
    bool sameContainer = &source == &destination;
    // In a swap the other item is taken out and added again as well, so it needs a definition too.
    if (!FindObjectDefinition(id) || (sameContainer && other != -1 && !FindObjectDefinition(other)))
        return;
    // Wear has to be read while the stack is still in its slot; the next call takes it out.
    int hp = source.GetItemHP(s);
    inventory::TakeFromSlot(source, id, amount, s, "removing_item_negatif", 39);
    if (sameContainer)
    {
        Swap(source, s, t, id, amount, hp);
        return;
    }
    inventory::RedrawAvatarStanding();
    int rest = destination.AddItem(id, amount, hp, t, false);
    if (rest != 0)
        rest = destination.AddItem(id, amount, hp, -1, false);
    // The stack has already left the source, so what the destination refused is put back: first
    // into slot s, then, if some is still left, into the source with no slot named.
    if (rest != 0)
        rest = source.AddItem(id, rest, hp, s, true);
    if (rest != 0)
        source.AddItem(id, rest, hp, -1, true);
}

void Move(c_Interface& handler, int t, c_Chest& destination, const s_SlotImages& images)
{
    inventory::PlayClick();
    // TapSlot calls Move only with a container selected and t within the destination, so neither
    // is tested again here.
    c_Chest& source = *c_Interface::m_ChestSelected;
    int s = c_Interface::m_ChestSlotSelected;
    if (IsLoot(&source))
        MoveFromLoot(source, s, destination, t);
    else
        MoveBetween(source, s, destination, t);
    // The slot is read after the move, so the tutorial gets what t holds now, which need not be
    // the moved item if that ended up elsewhere.
    if (&destination == inventory::Backpack() && g_Hollowmere)
        g_Hollowmere->CheckForTutorial(37, destination.SlotItem(t), 0, nullptr);
    ResetSelectionPictures(images.normal);
    c_Interface* selectionScreen = c_Interface::m_ChestMenuSelected;
    handler.ShowChestItems();
    // Both windows changed, but when the selection was on the handler itself, one redraw is
    // enough.
    if (selectionScreen && selectionScreen != &handler)
        selectionScreen->ShowChestItems();
    ClearSlotSelection();
    SetupSellDialog(-1);
}

// The screen counts as well as the container: the same slot of a chest shown on two screens is not
// the same selection.
bool SameAsSelection(c_Interface* screen, int slot, c_Chest* chest)
{
    return screen == c_Interface::m_ChestMenuSelected && chest == c_Interface::m_ChestSelected &&
           slot == c_Interface::m_ChestSlotSelected;
}
}

void ClearSlotSelection()
{
    c_Interface::m_ChestMenuSelected = nullptr;
    c_Interface::m_ChestSelected = nullptr;
    c_Interface::m_ChestSlotSelected = -1;
}

void SetSlotPictures(c_Interface& screen, int count, const char* picture)
{
    for (int i = 0; i < count; i++)
    {
        char name[48];
        snprintf(name, sizeof(name), "InterfaceSlot_%i", i);
        if (c_InterfaceTouch* frame = screen.FindButton(name))
            frame->SetImage(picture, false, false);
    }
}

void TapSlot(c_Interface& handler, c_Interface* screen, int slot, c_Chest* chest)
{
    // Taken first, because the choice depends on the old selection, which the branches below
    // change.
    s_SlotImages images = Images(chest);
    c_MainInterface* hud = inventory::Hud();
    if (hud)
        hud->ColorHotBar(false);
    if (c_Equipment* equipment = inventory::OpenScreen<c_Equipment>("equipment"))
        equipment->ShowHighLightSlot(-1);
    bool filled = chest && chest->SlotItem(slot) != -1;
    c_Interface* selection = c_Interface::m_ChestMenuSelected;
    // The order of the tests matters. A repeated tap drops the selection. Without a selection, a
    // filled slot is selected and an empty one ignored. On the selection's own screen another
    // filled slot becomes the new selection, so a move within one screen needs an empty target.
    // The remaining taps unpin or move, except on loot.
    if (!screen || !chest || SameAsSelection(screen, slot, chest))
        Drop(images);
    else if (!selection || (selection == screen && filled))
    {
        if (filled)
            Select(handler, screen, slot, chest, images);
    }
    else if (IsLoot(chest))
    {
        // Nothing can be put into a loot chest; the selection stays.
    }
    else if (!c_Interface::m_ChestSelected)
        Unpin();
    else if (slot >= 0 && slot < chest->m_BagSize)
        Move(handler, slot, *chest, images);
    // Runs after each branch, since a tap may have changed the hot bar or the items behind it.
    inventory::RefreshHotBar();
}
