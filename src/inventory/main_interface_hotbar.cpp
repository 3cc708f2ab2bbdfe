// The control layout, the hot bar with its slot taps, the food button, the
// action button's picture for what the player faces, and the rotation of the
// object about to be placed.
#include <algorithm>
#include <cstdio>

#include "app/hollowmere.h"
#include "app/sound.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/spawn_monster.h"
#include "game/tile_template.h"
#include "inventory/main_interface.h"
#include "inventory/main_interface_state.h"
#include "inventory/slot_taps.h"
#include "player/player.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"
#include "ui/widget_name.h"
#include "village/npc.h"
#include "world/map_monster.h"
#include "world/tile.h"

using namespace hud_state;

namespace
{
// Lays out the touch controls, draws the hot bar, food and action buttons, and handles slot taps
// and placement rotation. ShowItems is the common redraw; its action button looks first at the
// faced cell and falls back to the held item. A slot tap goes through SetCurrentSelectedItem,
// which cancels, selects or assigns using the pending menu, chest and slot, then validates the bar
// and redraws. Selecting or rotating a buildable item also updates m_PlaceRotation and regenerates
// the map's placement preview.
const int k_HotBarSlots = c_GamePlayerData::k_NbHotBarSlots;
const int k_FullHealPotion = 10;
const int k_CatchingItem = 2835;
const int k_TreasureDetector = 2829;
const int k_WeaponSlot = 0;
const int k_VariantOffset = 10000;
const int k_LootChestKind = 2;

// The held item's count shows for building material and these ids.
bool ShowsCount(int item, const c_ObjectList& definition)
{
    switch (definition.m_Type)
    {
    case 9:
    case 10:
    case 11:
    case 12:
    case 21:
    case 34:
        return true;
    default:
        return item == 500 || item == 501 || item == 502 || item == 2820 || item == 4019;
    }
}

bool IsFishingRod(int item) { return item >= 2813 && item <= 2815; }

// A monster of the "chicken" kind may be hit only when its point is the variant.
bool MayAttack(const c_MapMonster& monster)
{
    // Without a spawn, the game or a known definition the monster counts as attackable. A chicken
    // with id 42 may not be hit, one with id 10042 may.
    const c_SpawnMonster* spawn = monster.m_Spawn;
    if (!spawn || !g_Game)
        return true;
    int id = spawn->GetMonsterID(true);
    auto found = g_Game->m_Monsters.find(id);
    bool chicken = found != g_Game->m_Monsters.end() && found->second && found->second->m_Chicken;
    return !chicken || id >= k_VariantOffset;
}

// Neither cell closes the edge between them (the faced cell lies in direction d).
bool EdgeOpen(const c_Tile* own, const c_Tile& faced, int direction)
{
    // A direction outside 0 to 3 has no edge to test and counts as open.
    if (direction < 0 || direction > 3)
        return true;
    if (own && own->m_CantCross[direction])
        return false;
    // The faced cell sees the same edge from the opposite side, two directions on: 1 becomes 3,
    // and 3 becomes 1.
    return !faced.m_CantCross[(direction + 2) % 4];
}

bool HasWorkbenchTool(int templateID)
{
    // Two absences are marked by -1: no template on the layer, and a template without a workbench
    // tool.
    c_TileTemplate* layer = templateID != -1 && g_Game ? g_Game->GetTileTemplate(templateID) : nullptr;
    return layer && layer->m_Extra && layer->m_Extra->m_WorkbenchTool != -1;
}

// The wall, failing that the decoration, is a workbench.
bool IsWorkbench(const c_Tile& tile)
{
    return HasWorkbenchTool(tile.m_Childs.m_WallID) || HasWorkbenchTool(tile.m_Childs.m_DecorationID);
}

const char* VillagerBubble(const c_NPC& villager)
{
    switch (villager.m_NPCType)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 7:
        return "shop_bubble";
    case 6:
        return "shop_token";
    default:
        return "dialog_bubble";
    }
}

void Click()
{
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
}

void Tutorial(int trigger, int a)
{
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(trigger, a, 0, nullptr);
}

int HotBarItem(int slot) { return g_GamePlayerData->m_HotBarItems[slot]; }
}

// --- control layout ---

void c_MainInterface::DrawActionButtons()
{
    float s = Scale();
    float width = static_cast<float>(GetVisibleWidth());
    int height = GetVisibleHeight();
    // The joystick scales with the screen height, 1 at 800, while the other controls use the
    // interface scale s.
    float a = static_cast<float>(height) / 800.0f;
    bool swapped = g_UserData && g_UserData->m_ControlSwapped;
    struct s_Place
    {
        const char* name;
        bool label;
        float swapped;
        float normal;
    };
    // Each row gives two unscaled distances: from the left edge when the controls are swapped,
    // from the right edge otherwise. At width 1280 and scale 1, action_button lands at 30 or at
    // 1100. Only x is set, so the vertical positions stay as they are.
    const s_Place places[] = {
        {"action_button", false, 30, 180},        {"action_buttonItem", false, 105, 105},
        {"action_buttonMagnet", false, 122, 88},  {"action_buttonFly", false, 100, 110},
        {"action_hp_background", false, 80, 130}, {"action_item_hp", false, 79, 129},
        {"Action_button_Number", true, 79, 136},  {"FoodBackground", false, 57, 153},
        {"FoodItem", false, 105, 105},            {"emptyfood", false, 105, 105},
        {"FoodGreyed", false, 59, 151},           {"FoodNumber", true, 60, 150},
        {"FoodSelector", false, 175, 392},        {"CloseFoodSelector", false, 307, 258},
    };
    for (const s_Place& place : places)
    {
        float x = swapped ? place.swapped * s : width - place.normal * s;
        if (place.label)
            MoveLabelX(place.name, x);
        else
            MoveButtonX(place.name, x);
    }
    for (int i = 0; i < 9; ++i)
    {
        // The nine foods form three columns 65 apart. Food 4 is in the middle column, so at scale
        // 1 it sits at 245 when swapped and 323 from the right edge otherwise.
        float column = static_cast<float>(65 * (i % 3));
        MoveButtonX(WidgetName("food%i", i), swapped ? (180.0f + column) * s : width + (column - 388.0f) * s);
        MoveLabelX(WidgetName("foodamount%i", i), swapped ? (178.0f + column) * s : width + (column - 390.0f) * s);
    }
    // The joystick takes the side opposite the action buttons. With a height of 800 and scale 1
    // its centre is 185 from the edge and 610 down.
    int centreX = swapped ? static_cast<int>(width - 150.0f * a - 35.0f * s) : static_cast<int>(150.0f * a + 35.0f * s);
    float centreY = static_cast<float>(height - static_cast<int>(150.0f * a)) - 40.0f * s;
    if (c_InterfaceTouch* pad = FindButton("joystick_background"))
    {
        pad->setScale(a);
        pad->setPosition(static_cast<float>(centreX) - 400.0f * a, centreY - 400.0f * a);
    }
    ScaleButton("joystick_finger", a);
    // Kept equal to the values that placed the pad; a change to the layout above has to reach
    // these members too.
    m_JoystickCentreX = static_cast<float>(centreX);
    m_JoystickCentreY = centreY;
    m_JoystickScale = a;
}

// --- hot bar, food button, action button ---

void c_MainInterface::ShowItems()
{
    // The three methods below read g_GamePlayerData without a test of their own and depend on this
    // one.
    if (!g_GamePlayerData)
        return;
    ShowHotBar();
    ShowFoodButton();
    ShowActionButton();
}

void c_MainInterface::ShowHotBar()
{
    float s = Scale();
    for (int i = 0; i < k_HotBarSlots; ++i)
    {
        c_InterfaceTouch* item = FindButton(WidgetName("HotBarItem%i", i));
        s_WidgetName amount = WidgetName("HotBarAmount%i", i);
        ShowButton(WidgetName("Hotbar_hp_background%i", i), false);
        ShowButton(WidgetName("HotBar_item_hp%i", i), false);
        // Without an item widget the slot's amount label is left alone as well.
        if (!item)
            continue;
        item->setScale(2.0f * s);
        int id = HotBarItem(i);
        // An id the content does not define (a damaged save) shows as empty.
        c_ObjectList* definition = id == -1 ? nullptr : FindObjectDefinition(id);
        if (!definition)
        {
            item->setVisible(false);
            ShowLabel(amount, false);
            continue;
        }
        Picture(item->getName().c_str(), definition->GetIconResource());
        item->setVisible(true);
        ShowLabel(amount, true);
        // The amount can be 0, since ValidateHotBar lets two items stay on the bar after they run
        // out.
        Text(amount, "%i", BackpackTotal(id));
    }
}

void c_MainInterface::ShowFoodButton()
{
    float s = Scale();
    int food = g_GamePlayerData->m_FoodItem;
    // No food chosen and a food without a definition both lead to the empty button.
    c_ObjectList* definition = food == -1 ? nullptr : FindObjectDefinition(food);
    if (!definition)
    {
        ShowButton("FoodItem", false);
        ShowLabel("FoodNumber", false);
        ShowButton("emptyfood", true);
        ScaleButton("FoodItem", 1.5f * s);
        return;
    }
    ShowButton("emptyfood", false);
    if (c_InterfaceTouch* button = Picture("FoodItem", definition->GetIconResource()))
    {
        button->setVisible(true);
        button->setScale(3.0f * s);
    }
    ShowLabel("FoodNumber", true);
    int potions = g_UserData ? g_UserData->m_FullHealPotions : 0;
    // The full-heal potion is counted in the user data, other foods in the backpack.
    Text("FoodNumber", "%d", food == k_FullHealPotion ? potions : BackpackTotal(food));
}

void c_MainInterface::ShowActionButton()
{
    ShowButton("action_hp_background", false);
    ShowButton("action_item_hp", false);
    c_Map* map = CurrentMap();
    if (!map || !g_Player)
        return;
    int column = 0;
    int row = 0;
    g_Player->GetFacedCell(column, row);
    // A faced cell with no tile is reported by its coordinates, for example X_3_Y_7, and the
    // button keeps the picture it had.
    if (!map->GetTile(column, row))
    {
        char text[64];
        snprintf(text, sizeof(text), "X_%i_Y_%i", column, row);
        if (g_Hollowmere)
            g_Hollowmere->SendStat("TileISNullShowItem", text, nullptr);
        return;
    }
    // What the player faces comes before what is held; the held item shows only when the tile
    // gives no picture.
    if (!ShowFacedTile(column, row))
        ShowHeldItem();
}

// Returns true when the tile decided the picture and false when the held item should. The order is
// the priority: monster, sleep, villager, workbench, then empty hands. In the balloon all of these
// are passed over and the hand shows. The caller must already have checked the map, the player and
// the faced tile.
bool c_MainInterface::ShowFacedTile(int column, int row)
{
    c_Map* map = CurrentMap();
    c_Tile& faced = *map->GetTile(column, row);
    bool flying = g_GamePlayerData->m_IsInBalloon;
    int held = g_GamePlayerData->m_CurrentItem;
    c_Tile* own = map->GetTile(g_Player->m_PosX, g_Player->m_PosY);
    // A monster behind a closed edge is ignored, and the later checks decide instead.
    if (faced.m_Monster && !flying && EdgeOpen(own, faced, g_Player->m_Direction))
    {
        if (MayAttack(*faced.m_Monster))
        {
            int weaponID = EquipmentItem(k_WeaponSlot);
            c_ObjectList* weapon = weaponID == -1 ? nullptr : FindObjectDefinition(weaponID);
            if (weapon)
                ShowActionPicture(weapon->GetIconResource(), 3.0f);
            else
                ShowActionPicture("hand", 2.0f);
            return true;
        }
        // For a monster that may not be hit, the catching item falls through. If nothing else on
        // the tile applies, the method returns false and ShowHeldItem draws that item.
        if (held != k_CatchingItem)
        {
            ShowActionPicture("hand", 2.0f);
            return true;
        }
    }
    if (faced.m_Sleep && !flying)
        ShowActionPicture("sleepicon", 2.0f);
    else if (faced.m_NPC && !flying)
        ShowActionPicture(VillagerBubble(*faced.m_NPC), 2.0f);
    else if (IsWorkbench(faced) && !flying)
        ShowActionPicture("craft", 2.0f);
    else if (held == -1 || flying)
        ShowActionPicture("hand", 2.0f);
    else
        return false;
    return true;
}

// Also hides the count and the magnet and fly buttons, which may remain from an item shown
// earlier.
void c_MainInterface::ShowActionPicture(const char* picture, float factor)
{
    if (c_InterfaceTouch* item = Picture("action_buttonItem", picture))
    {
        item->setVisible(true);
        item->setScale(factor * Scale());
    }
    ShowLabel("Action_button_Number", false);
    ShowButton("action_buttonMagnet", false);
    ShowButton("action_buttonFly", false);
}

void c_MainInterface::ShowHeldItem()
{
    int held = g_GamePlayerData->m_CurrentItem;
    // Hidden first, so that the early returns below cannot leave the extras of the previous item
    // on screen.
    ShowButton("action_buttonMagnet", false);
    ShowButton("action_buttonFly", false);
    ShowLabel("Action_button_Number", false);
    // An id the content does not define (a damaged save) shows no picture.
    c_ObjectList* definition = FindObjectDefinition(held);
    c_InterfaceTouch* item = Picture("action_buttonItem", definition ? definition->GetIconResource() : nullptr);
    if (!definition)
    {
        if (item)
            item->setVisible(false);
        return;
    }
    if (item)
    {
        item->setVisible(true);
        item->setScale(3.0f * Scale());
    }
    // A rod gets the fly button and returns before the count is considered.
    if (IsFishingRod(held))
    {
        ShowButton("action_buttonFly", true);
        return;
    }
    if (!ShowsCount(held, *definition))
        return;
    ShowLabel("Action_button_Number", true);
    Text("Action_button_Number", "%d", BackpackTotal(held));
}

// --- hot-bar consistency and slot taps ---

void c_MainInterface::ValidateHotBar()
{
    if (!g_GamePlayerData)
        return;
    for (int i = 0; i < k_HotBarSlots; ++i)
    {
        int id = HotBarItem(i);
        // The bottle and the map fragment stay on the bar when used up.
        if (id != -1 && id != 2820 && id != 2822 && BackpackTotal(id) == 0)
            g_GamePlayerData->SetHotBarItem(i, -1);
    }
    // Holding is stricter than the bar: the two items that keep their slot are still released from
    // the hand once none are left.
    int held = g_GamePlayerData->m_CurrentItem;
    if (held >= 0 && BackpackTotal(held) == 0)
        g_GamePlayerData->SetCurrentItem(-1);
}

void c_MainInterface::ResetHotBar()
{
    for (int i = 0; i < k_HotBarSlots; ++i)
    {
        if (c_InterfaceTouch* slot = Picture(WidgetName("HotBarBackground%i", i), "hotbar_spot"))
            slot->SetOpacity(0.7f);
    }
}

// The pending window's slots go back to normal. A hot-bar selection has no
// container: then the hot bar is what goes back.
void c_MainInterface::ResetPendingMenu()
{
    c_Interface* menu = m_ChestMenuSelected;
    c_Chest* chest = m_ChestSelected;
    if (!menu || !chest)
    {
        ResetHotBar();
        return;
    }
    // The normal picture depends on the container the selection came from, since the loot kind
    // uses different slot art.
    const char* normal = chest->m_Type == k_LootChestKind ? "seedselector_highlight_empty" : "inventory_case";
    SetSlotPictures(*menu, chest->m_BagSize, normal);
}

void c_MainInterface::SetCurrentSelectedItem(c_Interface* menu, int slot, c_Chest* chest)
{
    if (!g_GamePlayerData)
        return;
    ColorHotBar(false);
    bool validSlot = slot >= 0 && slot < k_HotBarSlots;
    // A repeat needs the same menu, chest and slot. SelectHotBarSlot records a null chest, so a
    // second tap on its slot matches only if it also arrives with a null chest.
    bool samePending = menu == m_ChestMenuSelected && chest == m_ChestSelected && slot == m_ChestSlotSelected;
    if (!menu || samePending)
    {
        CancelSelection();
        Click();
    }
    else if (validSlot && (!m_ChestMenuSelected || m_ChestMenuSelected == menu))
    {
        SelectHotBarSlot(menu, slot);
        Click();
    }
    else if (validSlot)
    {
        // The click is left to AssignHotBarSlot, which stays silent when it turns the tap down.
        AssignHotBarSlot(slot);
    }
    // Validation comes before the redraw, so a slot emptied by it is already drawn empty.
    ValidateHotBar();
    ShowItems();
}

// Pictures are restored before the selection is cleared, because ResetPendingMenu reads the
// pending menu and chest. The caller must have checked g_GamePlayerData.
void c_MainInterface::CancelSelection()
{
    if (!m_ChestMenuSelected)
        ResetHotBar();
    else
        ResetPendingMenu();
    ClearSlotSelection();
    g_GamePlayerData->SetCurrentItem(-1);
}

void c_MainInterface::SelectHotBarSlot(c_Interface* menu, int slot)
{
    int item = HotBarItem(slot);
    // Tapping an empty slot puts the held item away and drops the selection, without going on to
    // the preview.
    if (item == -1)
    {
        if (!m_ChestSelected)
            ResetHotBar();
        ClearSlotSelection();
        g_GamePlayerData->SetCurrentItem(-1);
        return;
    }
    ResetHotBar();
    // Only an open backpack makes the slot a pending selection, from which a repeated tap cancels.
    // With it closed, the comparison with the held item below toggles the item instead.
    if (g_SceneManager && g_SceneManager->Find("backpack"))
    {
        m_ChestMenuSelected = menu;
        m_ChestSelected = nullptr;
        m_ChestSlotSelected = slot;
        if (c_InterfaceTouch* background = menu->FindButton(WidgetName("HotBarBackground%i", slot)))
        {
            background->SetImage("hotbar_spot_selected", false, false);
            background->SetOpacity(0.7f);
        }
    }
    if (g_GamePlayerData->m_CurrentItem == item)
    {
        g_GamePlayerData->SetCurrentItem(-1);
    }
    else
    {
        g_GamePlayerData->SetCurrentItem(item);
        Tutorial(27, 0);
    }
    // Runs after a release too, where the held item is -1 and the preview method returns at once.
    ShowPlacementPreview();
}

// An item picked in the backpack is dropped on a hot-bar slot.
void c_MainInterface::AssignHotBarSlot(int slot)
{
    c_Chest* source = m_ChestSelected;
    // Only a pick from a container of type 0 can be assigned; for any other the method returns
    // with the selection still pending.
    if (!source || source->m_Type != 0)
        return;
    int item = source->SlotItem(m_ChestSlotSelected);
    c_ObjectList* definition = item == -1 ? nullptr : FindObjectDefinition(item);
    // The treasure detector is kept out of the type test, but would still be accepted through the
    // placeable flag below. The catching item needs no matching type at all.
    bool tool = definition && item != k_TreasureDetector && (definition->m_Type == 13 || definition->m_Type == 21);
    bool assigned = tool || item == k_CatchingItem || (definition && definition->m_CanPlace);
    if (assigned)
    {
        g_GamePlayerData->SetHotBarItem(slot, item);
        Tutorial(22, item);
        // An item that is in the hand when it is assigned is released, so it has to be tapped on
        // the bar to be held again.
        if (g_GamePlayerData->m_CurrentItem == item)
            g_GamePlayerData->SetCurrentItem(-1);
        // Clears the item from the other slots, so it appears on the bar once. The new slot is
        // skipped, as it now holds the same id.
        for (int i = 0; i < k_HotBarSlots; ++i)
        {
            if (i != slot && HotBarItem(i) == item)
                g_GamePlayerData->SetHotBarItem(i, -1);
        }
    }
    // Saved before the selection is cleared, because the pending window is still needed to redraw
    // its items.
    c_Interface* pending = m_ChestMenuSelected;
    ResetPendingMenu();
    ClearSlotSelection();
    if (pending)
        pending->ShowChestItems();
    Click();
}

// A held item that builds something shows where it would stand, unrotated.
void c_MainInterface::ShowPlacementPreview()
{
    int held = g_GamePlayerData->m_CurrentItem;
    c_ObjectList* definition = held == -1 ? nullptr : FindObjectDefinition(held);
    // Items without tiles build nothing, and one that has run out gets no preview either.
    if (!definition || definition->m_Tiles == -1 || BackpackTotal(held) == 0)
        return;
    // An item tied to a map template is previewed only on the overworld.
    if (definition->m_MapTemplateID != -1 && !OnOverworld())
        return;
    // Reset before the preview is generated, so a rotation left by the previous object does not
    // carry over.
    m_PlaceRotation = 0;
    if (c_Map* map = CurrentMap())
        map->GenerateVisualDepositObject();
}

// --- rotation of the object about to be placed ---

void c_MainInterface::RotateObjectLeft() { Rotate(-1); }

void c_MainInterface::RotateObjectRight() { Rotate(1); }

// Steps the rotation by one and wraps at both ends: with 4 rotations, right from 3 gives 0 and
// left from 0 gives 3. Objects that cannot rotate leave both the rotation and the preview
// untouched.
void c_MainInterface::Rotate(int step)
{
    int held = g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1;
    c_ObjectList* definition = held == -1 ? nullptr : FindObjectDefinition(held);
    if (!definition || !definition->m_Rotate)
        return;
    // A data file may give no rotations at all: the object keeps rotation 0.
    int rotations = definition->m_NbOfRotate < 1 ? 1 : definition->m_NbOfRotate;
    // The stored rotation may exceed what this object allows. A leftover 3 with 2 rotations is
    // first cut to 1, so a left step gives 0.
    int current = std::min(m_PlaceRotation, rotations - 1);
    if (step < 0)
        m_PlaceRotation = current <= 0 ? rotations - 1 : current - 1;
    else
        m_PlaceRotation = current + 1 >= rotations ? 0 : current + 1;
    // Regenerated after the new rotation is stored, and even when a single rotation left the value
    // at 0.
    if (c_Map* map = CurrentMap())
        map->GenerateVisualDepositObject();
}
