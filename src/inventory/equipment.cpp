/*
 * Draws the fourteen slots of worn items with the damage and defence figures, and carries out the
 * taps that put backpack items on. A tap reaches SetCurrentSelectedItem, which looks at the
 * selection left by an earlier tap and stores, drops or uses it. With a backpack item selected,
 * EquipFromBackpack checks the tapped slot and hands over to one of three ways to equip. These
 * take the item out of the backpack before adding it to the equipment, so those that move whole
 * stacks must give back what does not fit.
 */
#include "inventory/equipment.h"

#include <cmath>
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/backpack.h"
#include "inventory/chest.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "inventory/main_interface.h"
#include "inventory/slot_taps.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"

namespace
{
// Also the range that ShowChestItems draws and the length of the placeholder list. Slots 10, 12
// and 13 take whole stacks, the others a single piece.
const int k_NbSlots = 14;
const int k_BagSlot = 9;
const int k_LightSlot = 10;
// Of the three lights SlotFor knows, the one whose amount is not shown and which EquipLight adds
// without force.
const int k_Lamp = 4005;
const char* const k_Placeholders[k_NbSlots] = {"background_weapon",  "background_armor",
                                               "background_helm",    "background_arms",
                                               "background_bracers", "background_belt",
                                               "background_greaves", "background_gloves",
                                               "background_boots",   nullptr,
                                               "background_lantern", "background_metal_detector",
                                               "background_battery", nullptr};
// The elements that move with the panel.
const char* const k_PanelElements[] = {"equipment_background",
                                       "menuclose",
                                       "EquipmentBackground",
                                       "Damage_icon",
                                       "Defense_icon",
                                       "CharacterDetail",
                                       "EquipmentNumber10",
                                       "EquipmentNumber12",
                                       "EquipmentNumber13",
                                       "stat_background1",
                                       "stat_background2",
                                       "DamageTooltip_text_tooltip",
                                       "DefenseTooltip_text_tooltip",
                                       "Title",
                                       "Damage",
                                       "Dam_Reduction",
                                       "DamageTooltip_text",
                                       "DefenseTooltip_text"};

float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

struct s_Name
{
    // The format must take exactly one int. The text belongs to the object, so a temporary's text
    // is valid only until the end of the full expression that created it.
    s_Name(const char* format, int i) { snprintf(text, sizeof(text), format, i); }
    char text[48];
};

int BagSizeOf(int item)
{
    c_ObjectList* definition = FindObjectDefinition(item);
    return definition ? definition->m_BagSize : 0;
}

void Tutorial(int kind, int item)
{
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(kind, item, 0, nullptr);
}

void SetCandle()
{
    if (g_Game)
        g_Game->SetCandle();
}

// ceil(v / 4) added, in floating point.
int WithQuarter(int value) { return value + static_cast<int>(std::ceil(static_cast<float>(value) / 4.0f)); }
}

c_Equipment::c_Equipment(const char* name) : c_Menu(name) {}

c_Equipment::~c_Equipment() = default;

c_Equipment* c_Equipment::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Equipment>(name, value, flag);
}

// Gives the one equipment slot an item may go to, or -1 for none. The listed ids are decided first
// and need no definition; other items go by their definition's type, for example type 26 to slot
// 6. EquipFromBackpack compares the result with the tapped slot, so a new kind of wearable item
// needs a rule here before it can be put on.
int c_Equipment::SlotFor(int item)
{
    switch (item)
    {
    case 5012:
        return 13;
    case 4001:
    case 4002:
    case 4005:
        return k_LightSlot;
    case 2829:
        return 11;
    case 5014:
        return 12;
    default:
        break;
    }
    c_ObjectList* definition = FindObjectDefinition(item);
    if (!definition)
        return -1;
    static const int k_ByType[][2] = {{7, 9},  {26, 6}, {27, 7}, {25, 3}, {24, 2},
                                      {23, 4}, {22, 5}, {4, 0},  {6, 8},  {5, 1}};
    for (const auto& rule : k_ByType)
        if (definition->m_Type == rule[0])
            return rule[1];
    return -1;
}

// --- layout ---

void c_Equipment::LayoutCompact()
{
    // These moves come on top of the shift Layout has already made. They are differences in
    // interface units times the scale: at scale 2 the frame and item of slot 6 move by -70 x 2 =
    // -140.
    float s = Scale();
    SetElementPicture(*this, "equipment_background", "equipment_background_small");
    MoveElement(*this, "Title", 0, -15 * s);
    MoveElement(*this, "CharacterDetail", 35 * s, -15 * s);
    MoveElement(*this, "menuclose", -35 * s, 0);
    MoveElements(*this,
                 {"Damage_icon", "Damage", "DamageTooltip_text", "stat_background1", "DamageTooltip_text_tooltip"},
                 35 * s, -70 * s);
    MoveElements(
        *this,
        {"Defense_icon", "Dam_Reduction", "DefenseTooltip_text", "stat_background2", "DefenseTooltip_text_tooltip"},
        -35 * s, -70 * s);
    MoveElement(*this, "equipment_background", 0, -35 * s);
    MoveElement(*this, "EquipmentBackground", 0, -30 * s);
    // Each slot from 0 to 13 is moved by exactly one row. The last 0 in the two rows of three is
    // filler that count keeps from being read; counting it would move slot 0 again.
    static const struct
    {
        int slots[4];
        int count;
        int dy;
    } k_Rows[] = {{{2, 9, 10, 13}, 4, -20}, {{1, 3, 4, 0}, 3, -40}, {{0, 5, 7, 0}, 3, -55}, {{6, 8, 11, 12}, 4, -70}};
    for (const auto& row : k_Rows)
    {
        for (int i = 0; i < row.count; i++)
        {
            MoveElement(*this, s_Name("EquipmentBackground%i", row.slots[i]).text, 0, row.dy * s);
            MoveElement(*this, s_Name("EquipmentItem%i", row.slots[i]).text, 0, row.dy * s);
        }
    }
    MoveElement(*this, "EquipmentNumber13", 0, -20 * s);
    MoveElement(*this, "EquipmentNumber10", -10 * s, -26 * s);
    MoveElement(*this, "EquipmentNumber12", 0, -70 * s);
    ScaleElement(*this, "EquipmentBackground", 0.8f * s);
    for (int i = 0; i < 12; i++)
    {
        ScaleElement(*this, s_Name("EquipmentItem%i", i).text, 1.5f * s);
        ScaleElement(*this, s_Name("EquipmentBackground%i", i).text, 0.75f * s);
    }
}

// Positions are changed by adding, so a second call on the same elements would shift the panel
// twice. The common shift comes first, then the extra moves of the compact or medium layout; any
// other layout keeps just the common one.
void c_Equipment::Layout()
{
    float s = Scale();
    float shift = static_cast<float>(PanelShift(32, 20));
    for (const char* name : k_PanelElements)
        MoveElement(*this, name, shift, 0);
    MoveNumbered(*this, "EquipmentBackground%i", 0, k_NbSlots - 1, shift, 0);
    MoveNumbered(*this, "EquipmentItem%i", 0, k_NbSlots - 1, shift, 0);
    for (int i = 0; i < 12; i++)
        ScaleElement(*this, s_Name("EquipmentItem%i", i).text, 2.0f * s);
    for (int i = 12; i < 14; i++)
        ScaleElement(*this, s_Name("EquipmentBackground%i", i).text, 0.5f * s);
    if (c_InterfaceTouch* tooltip = FindButton("DamageTooltip_text_tooltip"))
        tooltip->setGlobalZOrder(3.1f);
    if (c_InterfaceLabel* text = FindLabel("DamageTooltip_text"))
        text->setGlobalZOrder(3.1f);
    e_InventoryLayout layout = InventoryLayout();
    if (layout == e_InventoryLayout::Compact)
        LayoutCompact();
    if (layout != e_InventoryLayout::Medium)
        return;
    SetElementPicture(*this, "equipment_background", "equipment_background_medium");
    for (const char* name : k_PanelElements)
        MoveElement(*this, name, 0, -25 * s);
    MoveNumbered(*this, "EquipmentBackground%i", 0, k_NbSlots - 1, 0, -25 * s);
    MoveNumbered(*this, "EquipmentItem%i", 0, k_NbSlots - 1, 0, -25 * s);
}

// The base init runs first because Layout needs elements to move. The tooltips start hidden, and
// the slots get their first drawing at the end.
bool c_Equipment::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    Layout();
    c_InterfaceTouch* figure = FindButton("EquipmentBackground");
    if (figure && g_UserData && g_UserData->m_Sexe == 1)
    {
        figure->SetImage("equipment_background_girl", false, false);
        figure->SetOpacity(0.75f);
    }
    for (const char* name : {"DamageTooltip_text_tooltip", "DefenseTooltip_text_tooltip"})
        if (c_InterfaceTouch* background = FindButton(name))
            background->setVisible(false);
    for (const char* name : {"DamageTooltip_text", "DefenseTooltip_text"})
        if (c_InterfaceLabel* text = FindLabel(name))
            text->setVisible(false);
    ShowChestItems();
    return true;
}

// --- drawing ---

void c_Equipment::ShowSlot(int slot)
{
    // Expects a slot from 0 to 13, since it indexes the placeholders. It can reveal a number but
    // does not hide one; ShowChestItems hides all three beforehand, otherwise the number of an
    // emptied slot would stay on screen.
    c_Chest* equipment = inventory::Equipment();
    c_InterfaceTouch* picture = FindButton(s_Name("EquipmentItem%i", slot).text);
    int id = equipment ? equipment->SlotItem(slot) : -1;
    c_ObjectList* definition = id == -1 ? nullptr : FindObjectDefinition(id);
    if (picture && definition)
    {
        picture->SetImage(definition->GetIconResource(), false, false);
        picture->SetOpacity(1.0f);
    }
    else if (picture)
    {
        // Empty (or an item without a picture): the slot's placeholder, faded.
        if (k_Placeholders[slot])
            picture->SetImage(k_Placeholders[slot], false, false);
        picture->SetOpacity(0.45f);
    }
    bool counted = slot == 12 || slot == 13 || (slot == k_LightSlot && id != k_Lamp);
    // Without an equipment container id is -1 and no label is looked up, so the amount is read
    // below only when the container exists.
    c_InterfaceLabel* number = counted && id != -1 ? FindLabel(s_Name("EquipmentNumber%i", slot).text) : nullptr;
    if (!number)
        return;
    number->setString(s_Name("%i", equipment->SlotAmount(slot)).text);
    number->setVisible(true);
}

void c_Equipment::ShowChestItems()
{
    for (const char* name : {"EquipmentNumber10", "EquipmentNumber12", "EquipmentNumber13"})
        if (c_InterfaceLabel* number = FindLabel(name))
            number->setVisible(false);
    for (int slot = 0; slot < k_NbSlots; slot++)
        ShowSlot(slot);
}

void c_Equipment::update(float dt)
{
    // Without player data there are no figures to show, and the base update is skipped as well.
    if (!m_Active || !g_GamePlayerData)
        return;
    c_GamePlayerData& player = *g_GamePlayerData;
    char value[100];
    if (c_InterfaceLabel* damage = FindLabel("Damage"))
    {
        snprintf(value, sizeof(value), "%i", player.GetDamage(false));
        damage->setString(value);
    }
    if (c_InterfaceLabel* reduction = FindLabel("Dam_Reduction"))
    {
        snprintf(value, sizeof(value), "%i", player.GetDamageReduction(false, true));
        reduction->setString(value);
    }
    char text[500];
    // For example m_BonusAttack 2, m_ExtraBonusAttack 3 and m_LessonAttack 4 give 20 + 3 + 8 = 31;
    // a quarter rounded up is 8, so the tooltip shows 39. The equipment's own damage gets its
    // quarter separately, so each line is rounded by itself.
    int bonus = 10 * player.m_BonusAttack + player.m_ExtraBonusAttack + 2 * player.m_LessonAttack;
    snprintf(text, sizeof(text), "%s: %i \r\n%s: %i\r\n%s: %i%%", inventory::Text("Equipment Bonus"),
             WithQuarter(player.GetDamage(true)), inventory::Text("Bonus"), WithQuarter(bonus),
             inventory::Text("Speed"), 2 * player.m_LessonAttackSpeed);
    if (c_InterfaceLabel* tooltip = FindLabel("DamageTooltip_text"))
        tooltip->setString(text);
    int defense = 10 * player.m_BonusDefense + player.m_ExtraBonusDefense + 2 * player.m_LessonDefense;
    snprintf(text, sizeof(text), "%s: %i \r\n%s: %i", inventory::Text("Equipment Bonus"),
             WithQuarter(player.GetDamageReduction(true, true)), inventory::Text("Bonus"), WithQuarter(defense));
    if (c_InterfaceLabel* tooltip = FindLabel("DefenseTooltip_text"))
        tooltip->setString(text);
    c_Menu::update(dt);
}

void c_Equipment::ShowHighLightSlot(int item)
{
    c_Chest* equipment = inventory::Equipment();
    // -1 returns the frames to white, which leaves their pictures untinted. An item tints its own
    // slot and clears no earlier tint, so a reset with -1 has to come between two items.
    if (item == -1)
    {
        for (int i = 0; equipment && i < equipment->m_BagSize; i++)
            if (c_InterfaceTouch* frame = FindButton(s_Name("EquipmentBackground%i", i).text))
                frame->setColor(eng::Color3B(255, 255, 255));
        return;
    }
    int slot = SlotFor(item);
    c_InterfaceTouch* frame = slot == -1 ? nullptr : FindButton(s_Name("EquipmentBackground%i", slot).text);
    if (frame)
        frame->setColor(eng::Color3B(128, 255, 128));
}

void c_Equipment::MenuItemInfo(int slot)
{
    c_Chest* equipment = inventory::Equipment();
    int id = equipment ? equipment->SlotItem(slot) : -1;
    if (id == -1)
        return;
    // Unlike in the backpack grid, an id without a definition is reported and the popup is still
    // opened.
    if (!FindObjectDefinition(id))
        ReportStat("WrongItemfutureDisplayName", 4);
    inventory::PushMenu("detailitem", id);
}

// --- slot taps ---

void c_Equipment::SetFrames(c_Interface* menu, int count, const char* picture)
{
    for (int i = 0; menu && i < count; i++)
        if (c_InterfaceTouch* frame = menu->FindButton(s_Name("EquipmentBackground%i", i).text))
            frame->SetImage(picture, false, false);
}

// Moves a whole stack of lights. The equipment container is dereferenced at once, so the caller
// must have checked that it exists. If 6 of 20 do not fit, those 6 are offered to the slot they
// came from, then to any slot, and what is still left is forced into the old slot, so that no
// light is lost.
bool c_Equipment::EquipLight(c_Chest& backpack, int from, int item, int amount)
{
    c_Chest& equipment = *inventory::Equipment();
    // Entry 28 is marked as read and saved before the stack is checked, so it stays read even when
    // nothing is moved.
    if (g_UserData)
    {
        g_UserData->m_TutorialsRead[28] = true;
        inventory::SaveAccount();
    }
    // Checked before anything changes: adding to the equipment without having taken the item from
    // the backpack would create a second one.
    if (backpack.SlotItem(from) == -1)
    {
        ReportStat("removing_item_negatif", 41);
        return false;
    }
    backpack.RemoveItem(item, amount, from, false);
    bool stacks = item == 4001 || item == 4002;
    int rest = equipment.AddItem(item, amount, -1, k_LightSlot, stacks);
    if (rest > 0)
        rest = backpack.AddItem(item, rest, -1, from, false);
    if (rest > 0)
        rest = backpack.AddItem(item, rest, -1, -1, false);
    // The slot the stack came from is the light's own: what nothing took
    // goes back there whatever its stack.
    if (rest > 0)
        backpack.AddItem(item, rest, -1, from, true);
    return rest < amount;
}

// Always forces the add and offers the remainder only to the slot it came from. With 10 carried
// and 7 fitting, rest is 3 and the result is true because 3 < 10. What the backpack refuses goes
// into its own variable, since rest must keep its value for that test.
bool c_Equipment::EquipCounted(c_Chest& backpack, int from, int item, int amount, int slot)
{
    c_Chest& equipment = *inventory::Equipment();
    if (backpack.SlotItem(from) == -1)
    {
        ReportStat("removing_item_negatif", 42);
        return false;
    }
    backpack.RemoveItem(item, amount, from, false);
    int rest = equipment.AddItem(item, amount, -1, slot, true);
    int back = rest > 0 ? backpack.AddItem(item, rest, -1, from, false) : 0;
    if (back > 0)
        backpack.AddItem(item, back, -1, from, true);
    return rest < amount;
}

// One piece goes on, the piece it replaces into the backpack: into the slot
// the new one left when that is empty now, else anywhere; with no room for
// it (or no definition to place it by) nothing is swapped.
bool c_Equipment::EquipPiece(c_Chest& backpack, int from, int item, int amount, int slot)
{
    c_Chest& equipment = *inventory::Equipment();
    int old = equipment.SlotItem(slot);
    int oldAmount = equipment.SlotAmount(slot);
    // Only one piece is taken, so the slot becomes free exactly when it held one. From a stack of
    // 3, two remain and the old piece needs room elsewhere, which is tested here before either
    // container is changed.
    bool fromEmptied = amount == 1;
    if (old != -1 && (!FindObjectDefinition(old) || (!fromEmptied && !backpack.CanAddItem(old, oldAmount))))
        return false;
    if (backpack.SlotItem(from) == -1)
    {
        ReportStat("removing_item_negatif", 40);
        return false;
    }
    backpack.RemoveItem(item, 1, from, false);
    if (old != -1)
    {
        if (fromEmptied)
            backpack.AddItem(old, oldAmount, -1, from, true);
        else
            backpack.AddItem(old, oldAmount, -1, -1, false);
        // The old piece leaves the equipment after it was put into the backpack, and the new one
        // is added once the slot has been cleared.
        equipment.RemoveItem(old, oldAmount, slot, false);
    }
    equipment.AddItem(item, 1, -1, slot, true);
    // A bag also affects the backpack itself: its size and id go to the player data first, and
    // only then does an open backpack screen build its elements again.
    if (slot != k_BagSlot)
        return true;
    if (g_GamePlayerData)
        g_GamePlayerData->IncreaseCurrentBackpack(BagSizeOf(item), item);
    if (c_Backpack* grid = inventory::OpenScreen<c_Backpack>("backpack"))
        grid->CreateElements();
    return true;
}

void c_Equipment::EquipFromBackpack(int slot)
{
    // Called only with a selected container of type 0, so the pointer is not null here.
    c_Chest* backpack = m_ChestSelected;
    c_Chest* equipment = inventory::Equipment();
    int from = m_ChestSlotSelected;
    int item = backpack->SlotItem(from);
    int amount = backpack->SlotAmount(from);
    // The tapped slot must be the very one SlotFor gives. A mismatch moves no item but still ends
    // the selection below.
    bool fits = equipment && slot < equipment->m_BagSize && item != -1 && SlotFor(item) == slot;
    if (fits)
    {
        Tutorial(21, item);
        // A bag of 16 does not replace one of 24, while another of 24 goes on to EquipPiece.
        if (slot == k_BagSlot && BagSizeOf(item) < BagSizeOf(equipment->SlotItem(k_BagSlot)))
        {
            inventory::ExplainOnHud("code_17");
            inventory::SaveWholeGame();
        }
        else
        {
            if (slot == k_LightSlot)
                EquipLight(*backpack, from, item, amount);
            else if (slot == 12 || slot == 13)
                EquipCounted(*backpack, from, item, amount, slot);
            else
                EquipPiece(*backpack, from, item, amount, slot);
            inventory::SaveWholeGame();
        }
    }
    // Runs whether or not something was put on: the frames lose their selected look and both views
    // are drawn from what the containers hold now.
    c_Interface* menu = m_ChestMenuSelected;
    if (menu)
    {
        SetSlotPictures(*menu, backpack->m_BagSize, "inventory_case");
        menu->ShowChestItems();
    }
    ShowChestItems();
    ClearSlotSelection();
    inventory::RedrawAvatarStanding();
    inventory::PlayClick();
    SetCandle();
}

// Clears the hot bar colouring and the slot highlight, then acts by the selection. A null menu or
// a second tap on the same slot drops it; with none, a tap can start one; a selected equipment
// slot is dropped; a selected backpack item is tried on the tapped slot; a selection in a storage
// or loot chest is kept. The hot bar and the backpack's item info are refreshed in every case.
void c_Equipment::SetCurrentSelectedItem(c_Interface* menu, int slot, c_Chest* chest)
{
    if (c_MainInterface* hud = inventory::Hud())
        hud->ColorHotBar(false);
    if (c_Equipment* open = inventory::OpenScreen<c_Equipment>("equipment"))
        open->ShowHighLightSlot(-1);
    c_Chest* selected = m_ChestSelected;
    // The look of an unselected frame depends on where the selection lies, so it is chosen before
    // the selection is cleared.
    const char* plain = selected && selected->m_Type == 0 ? "inventory_case" : "equipment_case";
    bool repeat = menu == m_ChestMenuSelected && chest == selected && slot == m_ChestSlotSelected;
    c_Chest* equipment = inventory::Equipment();
    if (!menu || repeat)
    {
        SetFrames(m_ChestMenuSelected, selected ? selected->m_BagSize : 0, plain);
        ClearSlotSelection();
        inventory::PlayClick();
    }
    else if (!m_ChestMenuSelected)
    {
        // Only a filled slot can start a selection. The bag's slot does not, so a worn bag can be
        // exchanged from the backpack but not picked up here.
        if (slot != k_BagSlot && equipment && equipment->SlotItem(slot) != -1)
        {
            m_ChestMenuSelected = menu;
            m_ChestSelected = chest;
            m_ChestSlotSelected = slot;
            SetElementPicture(*this, s_Name("EquipmentBackground%i", slot).text, "equipment_case_selected");
            inventory::PlayClick();
        }
    }
    else if (selected && selected->m_Type == 3)
    {
        // Items never move between equipment slots.
        SetFrames(m_ChestMenuSelected, selected->m_BagSize, plain);
        ClearSlotSelection();
        inventory::PlayClick();
        SetCandle();
    }
    else if (selected && (selected->m_Type == 1 || selected->m_Type == 2))
        SetCandle();
    else if (selected && selected->m_Type == 0)
        EquipFromBackpack(slot);
    inventory::RefreshHotBar();
    // The backpack screen also shows the name of a selected equipped item, so it has to follow
    // each change made here.
    if (c_Backpack* grid = inventory::OpenScreen<c_Backpack>("backpack"))
        grid->ShowItemInfo();
}
