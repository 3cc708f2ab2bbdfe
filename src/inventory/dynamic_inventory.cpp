/*
 * Builds, draws and scrolls a grid of slots and passes taps on them to the selection or to detail
 * popups. m_Chest or m_IdList has to be set before CreateEmptySlots, because they decide which
 * elements a slot gets. The element pointers are kept in m_Slots, which drawing and scrolling walk
 * without looking up names, so another number of slots needs a full rebuild. Redraws read the
 * container afresh; DeleteItem changes it directly, then redraws and saves.
 */
#include "inventory/dynamic_inventory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "inventory/main_interface.h"
#include "records/game_data.h"
#include "records/record_validation.h"
#include "ui/clipping_node.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

namespace
{
const char k_Clipper[] = "backpack_clipper";
const int k_Pitch = 70;
const int k_LessonType = 37;
// Added to the id of a lesson opened from a storage chest, so the popup's number differs by
// origin: lesson 210 is passed as 100210 from there and as 210 from the backpack.
const int k_ChestOffset = 100000;

bool Dragging() { return g_Input && g_Input->m_Dragging[0]; }

// A name of the slot's elements: "<prefix>_<k>".
struct s_SlotName
{
    s_SlotName(const char* prefix, int k) { snprintf(text, sizeof(text), "%s_%i", prefix, k); }
    char text[48];
};

template <class T>
void ShiftY(T* element, float delta)
{
    if (element)
        element->setPosition(element->getPositionX(), element->getPositionY() + delta);
}

// Compares addresses and does not read through the given pointer, so it can also be asked about a
// container that has left the world's list. Without game data the answer is false.
bool IsChestOfTheWorld(const c_Chest* chest)
{
    if (!g_GameData)
        return false;
    for (c_Chest* world : g_GameData->GetChestList())
        if (world == chest)
            return true;
    return false;
}
}

c_DynamicInventory::c_DynamicInventory(const char* name) : c_Menu(name) {}

c_DynamicInventory::~c_DynamicInventory()
{
    m_IdList.clear();
    m_CollectionList.clear();
}

bool c_DynamicInventory::init(long value, bool)
{
    c_Menu::init(value, true);
    ShowItemInfo();
    return true;
}

void c_DynamicInventory::SetActive(bool active)
{
    c_Menu::SetActive(active);
    ShowChestItems();
}

// --- building ---

void c_DynamicInventory::RemoveSlotElements()
{
    static const char* const k_Buttons[] = {"InterfaceSlot", "MonsterBackground", "SlotItem",
                                            "NewItem",       "HP_BackGround",     "HP"};
    for (c_ClippingNode* window : m_ClipperList)
        window->removeAllChildrenWithCleanup(true);
    // Counts with the old m_SlotCount, so CreateEmptySlots may store the new count only after this
    // call; with a smaller new count the last old names would be left over.
    for (int k = 0; k < m_SlotCount; k++)
    {
        for (const char* prefix : k_Buttons)
            RemoveButton(s_SlotName(prefix, k).text);
        RemoveLabel(s_SlotName("SlotAmount", k).text);
    }
    m_Slots.clear();
}

void c_DynamicInventory::CreateSlot(int k, int x, int y)
{
    auto button = [&](const char* prefix, const char* action, const char* picture, int bx, int by) {
        s_SlotName name(prefix, k);
        CreateButton(k_Clipper, name.text, action, picture, bx, by, 2, 2, k, 0, nullptr, nullptr, 0, false, false,
                     false, true);
        return FindButton(name.text);
    };
    s_SlotElements slot;
    slot.frame = button("InterfaceSlot", "MenuItemClick", "inventory_case", x, y);
    if (!m_IdList.empty())
        slot.monsterBackground = button("MonsterBackground", nullptr, "item_transparent", x, y);
    slot.item = button("SlotItem", nullptr, "item_transparent", x, y);
    if (slot.item)
        slot.item->setScale(2.0f);
    slot.newMark = button("NewItem", nullptr, "smallexclamation", x + 25, y - 20);
    inventory::Show(slot.newMark, false);
    if (m_Chest)
    {
        slot.hpBackground = button("HP_BackGround", nullptr, "itemhpbackground", x, y + 28);
        slot.hp = button("HP", nullptr, "monster_life", x, y + 28);
        inventory::Show(slot.hpBackground, false);
        inventory::Show(slot.hp, false);
    }
    // Appending makes the index equal k only because the caller starts from an empty m_Slots and
    // creates the slots in rising order.
    m_Slots.push_back(slot);
}

void c_DynamicInventory::CreateEmptySlots(int mode, int count, int columns)
{
    // The last touch may point at an element about to be removed, and DragScrollsThisGrid reads
    // through it, so it is forgotten before the old slots go.
    m_LastTouchItem = nullptr;
    m_didSetLastTouchToNullThisRound = true;
    m_ScrollOffset = 0.0f;
    RemoveSlotElements();
    if (columns < 1)
        columns = 1;
    count = count < 0 ? 0 : count;
    m_SlotCount = count;
    m_LayoutMode = mode;
    m_Columns = columns;
    // Rounds up so that a part-filled last row counts: 12 slots in 5 columns give (12 + 4) / 5 = 3
    // rows. The column count is at least 1 by now, which keeps the division defined.
    m_Rows = (count + columns - 1) / columns;
    // Centres the columns around x = 0: 5 columns start at -175 + 35 = -140 and end at +140, 35
    // being half the pitch.
    int x0 = static_cast<int>(-static_cast<float>(columns) / 2.0f * k_Pitch + 35.0f);
    int y0 = -142;
    if (GridCompactLayout())
    {
        x0 -= 6;
        y0 = m_Chest ? -113 : -142;
    }
    for (int k = 0; k < count; k++)
    {
        int c = k % columns;
        int r = k / columns;
        CreateSlot(k, x0 + k_Pitch * c, y0 + k_Pitch * r);
        if (!m_Chest)
            continue;
        s_SlotName name("SlotAmount", k);
        CreateLabel(k_Clipper, name.text, "0", "font_extra_extra_small", x0 - 1 + k_Pitch * c, y0 + 24 + k_Pitch * r,
                    64, 2, 2, 1, 51, 27, 0, 255, false);
        m_Slots.back().amount = FindLabel(name.text);
    }
    ShowChestItems();
}

// --- drawing ---

void c_DynamicInventory::ShowContainerSlot(int k)
{
    const s_SlotElements& slot = m_Slots[k];
    int id = m_Chest->SlotItem(k);
    int amount = m_Chest->SlotAmount(k);
    c_ObjectList* definition = id == -1 ? nullptr : FindObjectDefinition(id);
    // An item without a definition has no picture to show.
    if (definition)
        inventory::ShowPicture(slot.item, definition->GetIconResource());
    inventory::Show(slot.item, definition != nullptr);
    inventory::Show(slot.hpBackground, false);
    inventory::Show(slot.hp, false);
    inventory::Show(slot.newMark, id != -1 && inventory::IsNewItem(id));
    if (!slot.amount)
        return;
    if (amount >= 2)
    {
        char text[16];
        snprintf(text, sizeof(text), "%i", amount);
        slot.amount->setString(text);
    }
    slot.amount->setVisible(amount >= 2);
}

void c_DynamicInventory::ShowMonsterSlot(int k)
{
    const s_SlotElements& slot = m_Slots[k];
    // A slot beyond the end of the id list keeps the transparent picture it was created with.
    if (!slot.item || k >= static_cast<int>(m_IdList.size()) || !g_Game)
        return;
    auto found = g_Game->m_Monsters.find(m_IdList[k]);
    if (found == g_Game->m_Monsters.end())
        return;
    c_MonsterList* monster = found->second;
    // Brings each picture to 64 units whatever its own size: size 64 is scaled by 2 x 32 / 64 = 1,
    // size 32 by 2. A size of zero or less counts as 32, which also avoids a division by zero.
    int size = monster->m_Size > 0 ? monster->m_Size : 32;
    slot.item->SetImage(monster->GetResource(), false, true);
    slot.item->setScale(2.0f * 32.0f / static_cast<float>(size));
}

void c_DynamicInventory::ShowChestItems()
{
    if (m_Rows < 1)
        return;
    int count = std::min(m_SlotCount, static_cast<int>(m_Slots.size()));
    for (int k = 0; k < count; k++)
    {
        if (m_Chest)
            ShowContainerSlot(k);
        else if (!m_IdList.empty())
            ShowMonsterSlot(k);
    }
}

// --- scrolling ---

void c_DynamicInventory::MoveSlots(float delta)
{
    for (const s_SlotElements& slot : m_Slots)
    {
        ShiftY(slot.frame, delta);
        ShiftY(slot.item, delta);
        ShiftY(slot.newMark, delta);
        ShiftY(slot.hpBackground, delta);
        ShiftY(slot.hp, delta);
        ShiftY(slot.amount, delta);
        ShiftY(slot.monsterBackground, delta);
    }
}

// Turns pixels into interface units, then limits the step. With 6 rows bottom is 300 - 420 = -120.
// From -30 a step of +50 is cut to +30 and ends at 0. From -100 a step of -50 ends at -150, and
// the next call, whatever its distance, moves +30 back to -120. With 4 rows or fewer bottom is
// positive, so neither direction passes the test and the grid stays still.
void c_DynamicInventory::InitiateScroll(float distance)
{
    float step = distance / static_cast<float>(std::max(1, g_GlobalScalingInterface));
    float bottom = static_cast<float>(300 - m_Rows * k_Pitch);
    float offset = m_ScrollOffset;
    float delta = step;
    if (offset < bottom)
        delta = bottom - offset;
    else if (offset + step > 0.0f)
        delta = -offset;
    bool down = offset < 0.0f && delta > 0.0f;
    bool up = delta < 0.0f && offset > bottom;
    if (!down && !up)
        return;
    // The offset and the elements must move by the same amount, since positions are not recomputed
    // from the offset.
    m_ScrollOffset += delta;
    MoveSlots(delta);
}

// With no touched element a drag scrolls this grid; otherwise the element must allow scrolling and
// belong to this menu, so a drag on another menu's element leaves the grid still.
bool c_DynamicInventory::DragScrollsThisGrid() const
{
    c_InterfaceTouch* last = m_LastTouchItem;
    return !last || (last->m_AllowScroll && last->m_Interface == this);
}

void c_DynamicInventory::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
    if (g_Input && g_Input->m_Dragging[0] && g_Input->m_DeltaY[0] != 0 && DragScrollsThisGrid())
        InitiateScroll(static_cast<float>(g_Input->m_DeltaY[0]));
    ShowItemInfo();
}

// --- the selected item ---

void c_DynamicInventory::ShowItemInfo()
{
    c_InterfaceTouch* remove = FindButton("Delete");
    c_InterfaceLabel* name = FindLabel("ItemName");
    c_Chest* selected = m_ChestSelected;
    if (!selected)
    {
        inventory::Show(remove, false);
        inventory::Show(name, false);
        return;
    }
    // The selection may lie in another container than the one drawn. An equipped item shows its
    // name here but no Delete button; for a selection in neither container both elements stay as
    // they are.
    bool own = selected == m_Chest;
    bool equipped = !own && selected == inventory::Equipment();
    if (!own && !equipped)
        return;
    c_ObjectList* definition = inventory::SlotDefinition(selected, m_ChestSlotSelected);
    // Only a definition can forbid deleting, so a selected slot without one keeps the button.
    inventory::Show(remove, own && !(definition && definition->m_CannotDelete));
    if (!name)
        return;
    name->setVisible(definition != nullptr);
    if (definition)
        name->setString(inventory::Text(definition->m_Label));
}

// --- taps ---

void c_DynamicInventory::MenuItemClick(int slot)
{
    if (Dragging())
        return;
    if (!m_Chest)
    {
        if (slot >= 0 && slot < static_cast<int>(m_IdList.size()))
            inventory::PushMenu("detailmonster", m_IdList[slot]);
        return;
    }
    bool known = m_Chest == inventory::Backpack() || m_Chest == inventory::Equipment() || IsChestOfTheWorld(m_Chest);
    if (known)
        SetCurrentSelectedItem(this, slot, m_Chest);
}

void c_DynamicInventory::MenuItemInfo(int slot)
{
    if (Dragging() || !m_Chest)
        return;
    int shown = slot == -1 ? m_ChestSlotSelected : slot;
    int id = m_Chest->SlotItem(shown);
    if (id == -1)
        return;
    c_ObjectList* definition = FindObjectDefinition(id);
    // An id without a definition is reported with its slot numbers and the menu's name, and no
    // popup opens.
    if (!definition)
    {
        char text[1000];
        snprintf(text, sizeof(text),
                 m_ChestSelected ? "which_%i_ChestSlotSelected_%i_chestnotnull_name_%s"
                                 : "which_%i_ChestSlotSelected_%i_chestnull_name_%s",
                 slot, m_ChestSlotSelected, getName().c_str());
        ReportStat("WrongItemfutureDisplayName", text);
        return;
    }
    bool lesson = definition->m_Type == k_LessonType;
    if (lesson && m_Chest == inventory::Backpack())
        inventory::PushMenu("detaillessons", id);
    else if (lesson && m_Chest->m_Type == 1)
        inventory::PushMenu("detaillessons", id + k_ChestOffset);
    else
        inventory::PushMenu("detailitem", id);
}

void c_DynamicInventory::DeleteItem()
{
    if (Dragging())
        return;
    c_Chest* chest = m_ChestSelected;
    if (!chest)
    {
        ReportStat("Deleting_item_ChestNull", 0);
        return;
    }
    int slot = m_ChestSlotSelected;
    inventory::TakeFromSlot(*chest, chest->SlotItem(slot), chest->SlotAmount(slot), slot, "removing_item_negatif", 43);
    // The selection is dropped before the redraw, because ShowItemInfo decides from it whether the
    // name and the Delete button appear. The save comes after the stack was taken, so that the
    // stored game reflects the deletion.
    SetCurrentSelectedItem(nullptr, 0, nullptr);
    ShowItemInfo();
    ShowChestItems();
    inventory::RefreshHotBar();
    inventory::SaveWholeGame();
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}
