// The hot bar's slot taps and its consistency with the backpack.
#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/inventory_services.h"
#include "inventory/main_interface.h"
#include "inventory/slot_taps.h"
#include "records/game_player_data.h"
#include "ui/interface_touch.h"

namespace
{
// Turns taps on hot-bar slots into holding, releasing or assigning an item. SetCurrentSelectedItem
// compares each tap with the static selection on c_Interface, which records the window, container
// and slot tapped before, and passes it to Select or Assign or cancels it. Afterwards it runs
// ValidateHotBar and then ShowItems, so emptied entries are gone before the bar is drawn. Select
// and Assign rely on its test of g_GamePlayerData.
const int k_NbSlots = c_GamePlayerData::k_NbHotBarSlots;
// These two entries keep their slot even when the backpack holds none of them.
const int k_KeptEntries[] = {2820, 2822};
const float k_IdleOpacity = 0.7f;

bool ValidSlot(int slot) { return slot >= 0 && slot < k_NbSlots; }

void Tutorial(int kind, int item)
{
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(kind, item, 0, nullptr);
}

void Hold(int item)
{
    if (g_GamePlayerData)
        g_GamePlayerData->SetCurrentItem(item);
}
}

void c_MainInterface::ColorHotBar(bool on)
{
    // The highlight restarts only when the state changes, so repeated calls with the same value do
    // not disturb a running one.
    if (on != m_HotBarHighlight)
    {
        m_HighlightValue = 0.0f;
        m_HighlightStep = 0.4f;
    }
    m_HotBarHighlight = on;
}

void c_MainInterface::ValidateHotBar()
{
    c_Chest* backpack = inventory::Backpack();
    if (!g_GamePlayerData || !backpack)
        return;
    for (int slot = 0; slot < k_NbSlots; slot++)
    {
        int item = g_GamePlayerData->m_HotBarItems[slot];
        bool kept = item == k_KeptEntries[0] || item == k_KeptEntries[1];
        if (item != -1 && !kept && backpack->GetItemAmountTotal(item) <= 0)
            g_GamePlayerData->SetHotBarItem(slot, -1);
    }
    // The kept entries get no exception here: one that has run out stays on the bar but is no
    // longer held.
    int held = g_GamePlayerData->m_CurrentItem;
    if (held >= 0 && backpack->GetItemAmountTotal(held) <= 0)
        g_GamePlayerData->SetCurrentItem(-1);
}

namespace
{
void ResetHotBar(c_MainInterface& hud)
{
    for (int slot = 0; slot < k_NbSlots; slot++)
    {
        char name[32];
        snprintf(name, sizeof(name), "HotBarBackground%i", slot);
        if (c_InterfaceTouch* background = hud.FindButton(name))
        {
            background->SetImage("hotbar_spot", false, false);
            background->SetOpacity(k_IdleOpacity);
        }
    }
}

// The pending window's slots back to their normal picture; a pending hot-bar
// slot is the hot bar's own.
void ResetPending(c_MainInterface& hud)
{
    c_Chest* chest = c_Interface::m_ChestSelected;
    c_Interface* menu = c_Interface::m_ChestMenuSelected;
    if (!chest || !menu)
    {
        ResetHotBar(hud);
        return;
    }
    const char* normal = chest->m_Type == 2 ? "seedselector_highlight_empty" : "inventory_case";
    SetSlotPictures(*menu, chest->m_BagSize, normal);
}

// The backpack item picked in another window goes on the hot-bar slot when
// it can be held from there.
void Assign(c_MainInterface& hud, int slot)
{
    c_Chest* chest = c_Interface::m_ChestSelected;
    // Only a container of type 0 can supply an item. Otherwise the pending selection is left as it
    // was.
    if (!chest || chest->m_Type != 0)
        return;
    int item = chest->SlotItem(c_Interface::m_ChestSlotSelected);
    c_ObjectList* definition = FindObjectDefinition(item);
    // Item 2835 fits even without a definition, and 2829 never does, whatever its type. The rest
    // need type 13, type 21 or the placeable flag.
    bool fits = item == 2835 || (item != 2829 && definition &&
                                 (definition->m_Type == 13 || definition->m_Type == 21 || definition->m_CanPlace));
    if (fits)
    {
        g_GamePlayerData->SetHotBarItem(slot, item);
        Tutorial(22, item);
        if (g_GamePlayerData->m_CurrentItem == item)
            Hold(-1);
        // An item has one slot at most: after it goes to slot 3, a copy on slot 1 is emptied.
        for (int other = 0; other < k_NbSlots; other++)
            if (other != slot && g_GamePlayerData->m_HotBarItems[other] == item)
                g_GamePlayerData->SetHotBarItem(other, -1);
    }
    // Must come before ClearSlotSelection, because it finds the slots to restore through the
    // pending selection.
    ResetPending(hud);
    c_Interface* menu = c_Interface::m_ChestMenuSelected;
    if (menu)
        menu->ShowChestItems();
    ClearSlotSelection();
    inventory::PlayClick();
}

void Select(c_MainInterface& hud, c_Interface* menu, int slot, c_Chest* chest)
{
    int item = g_GamePlayerData->m_HotBarItems[slot];
    // An empty slot releases the held item and drops the selection.
    if (item == -1)
    {
        if (!c_Interface::m_ChestSelected)
            ResetHotBar(hud);
        ClearSlotSelection();
        Hold(-1);
        return;
    }
    ResetHotBar(hud);
    // With the backpack open the slot becomes the pending selection, so a second tap on it is
    // caught as a repeat by SetCurrentSelectedItem. With it closed nothing is recorded, and the
    // test of the held item below does the toggling.
    if (inventory::IsOpen("backpack"))
    {
        c_Interface::m_ChestMenuSelected = menu;
        c_Interface::m_ChestSelected = chest;
        c_Interface::m_ChestSlotSelected = slot;
        char name[32];
        snprintf(name, sizeof(name), "HotBarBackground%i", slot);
        if (c_InterfaceTouch* background = menu->FindButton(name))
        {
            background->SetImage("hotbar_spot_selected", false, false);
            background->SetOpacity(k_IdleOpacity);
        }
    }
    if (g_GamePlayerData->m_CurrentItem == item)
    {
        Hold(-1);
        return;
    }
    Hold(item);
    Tutorial(27, item);
}
}

void c_MainInterface::SetCurrentSelectedItem(c_Interface* menu, int slot, c_Chest* chest)
{
    ColorHotBar(false);
    if (!g_GamePlayerData)
        return;
    // Window, container and slot must all match the pending selection; tapping the same place
    // twice cancels it.
    bool repeat = menu == m_ChestMenuSelected && chest == m_ChestSelected && slot == m_ChestSlotSelected;
    if (!menu || repeat)
    {
        if (m_ChestMenuSelected)
            ResetPending(*this);
        else
            ResetHotBar(*this);
        ClearSlotSelection();
        Hold(-1);
        inventory::PlayClick();
    }
    else if (!ValidSlot(slot))
    {
        // A slot the hot bar does not have takes nothing.
    }
    else if (!m_ChestMenuSelected || m_ChestMenuSelected == menu)
    {
        Select(*this, menu, slot, chest);
        inventory::PlayClick();
    }
    else
        Assign(*this, slot);
    ValidateHotBar();
    ShowItems();
}
