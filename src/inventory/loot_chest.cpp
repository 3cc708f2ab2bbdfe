/*
 * Runs the window of a chest lying in the world, from opening to the removal of the emptied chest.
 * init lays out the panel, finds the chest in the cell the avatar faces, notes whether it was
 * already empty and opens the backpack beside it. Taps select or explain a slot, while the
 * transfer moves coins and items, saves, and redraws both windows. The destructor decides what
 * becomes of the chest, so closing the window is what removes it and counts it as looted.
 */
#include "inventory/loot_chest.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/backpack.h"
#include "inventory/chest.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "inventory/loot_pieces.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"

namespace
{
const int k_NbSlots = 8;
const int k_CollectionType = 36;
const int k_LessonType = 37;
const char* const k_Panel[] = {
    "background_loot", "crafting_background", "menuaccept", "menuchest", "menuclosecrate", "Coin", "Transfer",
    "CoinAmont"};

float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

// Builds a name such as "SlotItem_3" in its own buffer. Used as a temporary, the text lives until
// the end of the full expression, long enough for the call it is passed to but not to be kept.
struct s_Name
{
    s_Name(const char* prefix, int i) { snprintf(text, sizeof(text), "%s_%i", prefix, i); }
    char text[48];
};

void CountCoins(int coins)
{
    if (g_Stats)
        g_Stats->m_GoldCoinGathered += coins;
    inventory::CountInAccount(&c_GlobalStats::m_GoldCoinGathered, coins);
}
}

c_LootChest::c_LootChest(const char* name) : c_Menu(name) {}

c_LootChest* c_LootChest::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_LootChest>(name, value, flag);
}

// --- opening ---

void c_LootChest::LayoutCompact()
{
    // Layout has already shifted the panel sideways, so these offsets are added to that position,
    // while the scales replace the larger ones set there.
    float s = Scale();
    MoveElement(*this, "menuclosecrate", -35 * s, 0);
    SetElementPicture(*this, "crafting_background", "chest_loot_background_small");
    MoveElement(*this, "crafting_background", 0, -35 * s);
    ScaleElement(*this, "menuchest", 3 * s);
    MoveElements(*this, {"menuchest", "Coin", "CoinAmont"}, 0, -30 * s);
    SetElementPicture(*this, "background_loot", "lootchest_small");
    MoveElements(*this, {"menuaccept", "Transfer"}, 0, -70 * s);
    // Neighbouring offsets differ by 28, which draws the four columns that much closer together
    // for the smaller slot frames. Slot 5 is column 1 of the bottom row: at scale 2 its button
    // moves by 34 and -114, its label by 8 and -140.
    static const int k_ButtonColumns[] = {45, 17, -11, -39};
    static const int k_LabelColumns[] = {32, 4, -24, -52};
    for (int slot = 0; slot < k_NbSlots; slot++)
    {
        int column = slot % 4;
        bool top = slot < 4;
        ScaleElement(*this, s_Name("SlotItem", slot).text, 2 * s);
        SetElementPicture(*this, s_Name("InterfaceSlot", slot).text, "equipment_case");
        float dy = (top ? -29 : -57) * s;
        float dx = k_ButtonColumns[column] * s;
        MoveElement(*this, s_Name("SlotItem", slot).text, dx, dy);
        MoveElement(*this, s_Name("InterfaceSlot", slot).text, dx, dy);
        MoveElement(*this, s_Name("SlotAmount", slot).text, k_LabelColumns[column] * s, (top ? -43 : -70) * s);
    }
}

// Sideways shift and default scales come first for all size classes; compact and medium then
// adjust the result, and large keeps it. The object id only chooses the chest's picture.
void c_LootChest::Layout(int objectID)
{
    float s = Scale();
    ScaleElement(*this, "Coin", 1.5f * s);
    float shift = static_cast<float>(PanelShift(32, 20));
    c_ObjectList* chest = FindObjectDefinition(objectID);
    if (chest)
        SetElementPicture(*this, "menuchest", chest->GetIconResource());
    ScaleElement(*this, "menuchest", 4 * s);
    for (const char* name : k_Panel)
        MoveElement(*this, name, shift, 0);
    for (const char* prefix : {"InterfaceSlot", "SlotItem", "SlotAmount"})
        for (int slot = 0; slot < k_NbSlots; slot++)
            MoveElement(*this, s_Name(prefix, slot).text, shift, 0);
    for (int slot = 0; slot < k_NbSlots; slot++)
        ScaleElement(*this, s_Name("SlotItem", slot).text, 3 * s);
    e_InventoryLayout layout = InventoryLayout();
    if (layout == e_InventoryLayout::Compact)
    {
        LayoutCompact();
        return;
    }
    if (layout != e_InventoryLayout::Medium)
        return;
    SetElementPicture(*this, "crafting_background", "crafting_background_medium");
    // Negative is upwards: the whole panel, slots included, rises by 25 units to suit the medium
    // background.
    for (const char* name : k_Panel)
        MoveElement(*this, name, 0, -25 * s);
    for (const char* prefix : {"InterfaceSlot", "SlotItem", "SlotAmount"})
        for (int slot = 0; slot < k_NbSlots; slot++)
            MoveElement(*this, s_Name(prefix, slot).text, 0, -25 * s);
}

bool c_LootChest::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    Layout(static_cast<int>(value));
    int x = 0;
    int y = 0;
    // The chest comes from the current map and the faced cell, not from the value passed in, so
    // the avatar must still face it when the window opens.
    if (g_GameData && inventory::FacedCell(x, y))
        m_Chest = g_GameData->GetChest(inventory::CurrentMapName(), x, y);
    if (!m_Chest)
    {
        if (g_SceneManager)
            g_SceneManager->RemoveAllMenus();
        return true;
    }
    ShowChestItems();
    // Taken before anything can be moved out; the destructor uses it to count only chests that
    // held something when opened.
    m_WasEmpty = m_Chest->GetNumberOfItem() == 0 && m_Chest->m_Coin == 0;
    inventory::PushMenu("backpack", 0);
    return true;
}

// --- drawing ---

void c_LootChest::ShowChestItems()
{
    if (!m_Chest)
        return;
    inventory::ShowNumber(*this, "CoinAmont", m_Chest->m_Coin);
    float collectionScale = (CompactLayout() ? 1.5f : 2.0f) * Scale();
    // Runs over the chest's own bag size; a slot without elements on the screen is passed over by
    // the null tests.
    for (int slot = 0; slot < m_Chest->m_BagSize; slot++)
    {
        c_InterfaceLabel* amount = FindLabel(s_Name("SlotAmount", slot).text);
        c_InterfaceTouch* item = FindButton(s_Name("SlotItem", slot).text);
        int id = m_Chest->SlotItem(slot);
        c_ObjectList* definition = id == -1 ? nullptr : FindObjectDefinition(id);
        // The amount depends on the id and the picture on the definition, so an item without a
        // definition shows its number alone.
        inventory::Show(amount, id != -1);
        inventory::Show(item, definition != nullptr);
        if (id != -1)
            inventory::ShowNumber(*this, s_Name("SlotAmount", slot).text, m_Chest->SlotAmount(slot));
        if (!item || !definition)
            continue;
        inventory::ShowPicture(item, definition->GetIconResource());
        // These pictures are drawn smaller than the usual 2 (compact) or 3 times the scale.
        if (definition->m_Type == k_CollectionType)
            item->setScale(collectionScale);
    }
}

void c_LootChest::update(float dt) { c_Menu::update(dt); }

// --- taps ---

void c_LootChest::MenuItemClick(int slot)
{
    c_Menu::MenuItemClick(slot);
    SetCurrentSelectedItem(this, slot, m_Chest);
}

void c_LootChest::MenuItemInfo(int slot)
{
    // An empty slot and an item of type 37 open no popup; an unknown item is reported instead.
    int id = m_Chest ? m_Chest->SlotItem(slot) : -1;
    if (id == -1)
        return;
    c_ObjectList* definition = FindObjectDefinition(id);
    if (!definition)
    {
        ReportStat("WrongItemfutureDisplayName", 8);
        return;
    }
    if (definition->m_Type != k_LessonType)
        inventory::PushMenu("detailitem", id);
}

// Returns false only when something did not fit. With 20 in the slot and room for 15, AddItem
// returns 5, 15 leave the chest and the result is false.
bool c_LootChest::TakeIntoBackpack(int slot)
{
    int id = m_Chest->SlotItem(slot);
    int amount = m_Chest->SlotAmount(slot);
    c_Chest* backpack = inventory::Backpack();
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(37, id, 0, nullptr);
    // An item without a definition would be "placed" as nothing: it stays.
    if (!backpack || !FindObjectDefinition(id))
        return true;
    int rest = backpack->AddItem(id, amount, -1, -1, false);
    int placed = amount - rest;
    if (g_Stats)
        g_Stats->AddObjectReceived(id, placed);
    // Only what the backpack accepted is taken out, after it was added, so the rest stays in this
    // slot. The last number tells a full move (32) from a partial one (30).
    if (placed > 0)
        inventory::TakeFromSlot(*m_Chest, id, placed, slot, "removing_item_negatif", rest == 0 ? 32 : 30);
    return rest == 0;
}

void c_LootChest::TransfertAllItems()
{
    if (!m_Chest)
        return;
    // Counted before the chest's coins are set to zero below.
    CountCoins(m_Chest->m_Coin);
    if (c_Chest* backpack = inventory::Backpack())
        backpack->m_Coin = std::max(0, backpack->m_Coin + m_Chest->m_Coin);
    m_Chest->m_Coin = 0;
    bool full = false;
    for (int slot = 0; slot < m_Chest->m_BagSize; slot++)
    {
        // Account loot gets the first chance at a filled slot; when it reports the slot as
        // handled, the backpack is not tried.
        if (m_Chest->SlotItem(slot) == -1 || TakeAccountLoot(*m_Chest, slot, {131, 31, 231}))
            continue;
        // The call stands left of the || on purpose: the other way round, the first item that did
        // not fit would keep all later slots from being tried.
        full = !TakeIntoBackpack(slot) || full;
    }
    if (full)
        SetExplanation(inventory::Text("code_24"), 4.0f, false);
    // The selection is dropped before the redraw, since the slot it names may now be empty.
    SetCurrentSelectedItem(nullptr, 0, nullptr);
    inventory::SaveWholeGame();
    if (c_Backpack* backpack = inventory::OpenScreen<c_Backpack>("backpack"))
        backpack->ShowChestItems();
    ShowChestItems();
}

// --- closing ---

bool c_LootChest::ChestStillInWorld() const
{
    if (!m_Chest || !g_GameData)
        return false;
    // Compares addresses only and never reads through m_Chest, so it also works when the chest has
    // been deleted while the window was open.
    for (c_Chest* chest : g_GameData->GetChestList())
        if (chest == m_Chest)
            return true;
    return false;
}

c_LootChest::~c_LootChest()
{
    // The selection may name this chest, which may go below.
    CancelItemMove();
    if (!ChestStillInWorld())
    {
        ReportStat("RemovingEmptyChestDestroyLoot", 0);
        return;
    }
    // A chest with anything left stays in the world and is not counted as looted.
    if (m_Chest->GetNumberOfItem() > 0 || m_Chest->m_Coin > 0)
        return;
    int object = m_Chest->m_BagItemID;
    // Chests of these three objects stay in place even when empty; m_WasEmpty keeps a later visit
    // from counting them again.
    if (object != 4013 && object != 4015 && object != 4017)
    {
        // Copied out first, because the chest must not be read after DestroyChest and the avatar's
        // action below still needs the cell and map.
        int kind = m_Chest->m_Type;
        int x = m_Chest->m_PosX;
        int y = m_Chest->m_PosY;
        std::string map = m_Chest->m_Map;
        g_GameData->DestroyChest(kind, x, y, map.c_str());
        m_Chest = nullptr;
        // The coordinates only mean this cell on the chest's own map, so nothing is done there
        // once the avatar is on another.
        if (g_Player && map == inventory::CurrentMapName())
            g_Player->DoWorking(4, 0, x, y);
    }
    if (m_WasEmpty)
        return;
    if (g_Stats)
        g_Stats->m_NbChestLooted++;
    inventory::CountInAccount(&c_GlobalStats::m_NbChestLooted, 1);
}
