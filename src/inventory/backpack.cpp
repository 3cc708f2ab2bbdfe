/*
 * Builds the backpack window and keeps it current. init first sets m_Chest, the item store that
 * the grid, the bag icon and the context menu read, then moves the panel to suit the screen layout
 * and creates the slots and context buttons. While active, update refreshes coins, marks and icon,
 * runs the base class, then hides the context menu and decides again from the selection whether to
 * show it. Closing the window resets the hot bar's look on the HUD.
 */
#include "inventory/backpack.h"

#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "inventory/main_interface.h"
#include "ui/clipping_node.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "village/npc.h"
#include "village/quest.h"

namespace
{
// How much further left the compact panel stands, in units.
const float k_CompactClearance = 14.0f;
const char k_Clipper[] = "backpack_clipper";
const char* const k_ContextButtons[] = {"ContextAction", "ContextAction2"};
const char* const k_ContextLabels[] = {"ContextActionName", "ContextActionName2"};
const char* const k_Tabs[] = {"menu_tab_backpack", "menu_tab_craft", "menu_tab_quest", "menu_tab_treasure",
                              "menu_tab_settings", "menu_tab_book",  "menu_tab_exit"};
const char* const k_Marks[] = {"menu_exclamation_items_tabs", "menu_exclamation_craft_tabs",
                               "menu_exclamation_treasure_tabs", "menu_exclamation_book_tabs",
                               "QuestCompletedMark_tabs"};
const char* const k_Panel[] = {"backpack_background", "backpack_clipper", "backpackicon", "Coin",
                               "SmartTransfer",       "CoinAmont",        "Delete",       "ItemName"};

float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

void Tutorial(int kind, int item)
{
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(kind, item, 0, nullptr);
}

// A villager whose story quest can be given or taken back now.
bool StoryQuestReady()
{
    for (const auto& entry : g_Game->m_NPCs)
    {
        c_NPC* villager = entry.second;
        int story = villager ? villager->GetCurrentQuest() : -1;
        if (story == -1)
            continue;
        auto quest = g_Game->m_Quests.find(story);
        // A story id without a loaded quest, or with a null entry, is passed over before the quest
        // is dereferenced.
        if (quest == g_Game->m_Quests.end() || !quest->second)
            continue;
        // Having a story is not enough: the quest must be a non-repeating one with a name key, and
        // GetQuest must agree that it is the villager's quest at the moment.
        if (!quest->second->m_Repeat && quest->second->m_NameKey && villager->GetQuest() == story)
            return true;
    }
    return false;
}

// The element's place as an offset from its window's centre (y downwards).
template <class T>
void CentreOffset(const T& element, float& x, float& y)
{
    eng::Node* parent = element.getParent();
    eng::Size size = parent ? parent->getContentSize() : eng::Size();
    x = element.getPositionX() - size.width / 2.0f;
    y = element.getPositionY() - size.height / 2.0f;
}

// Reverse of CentreOffset, measured against the element's own parent: in a parent of 400 x 300 the
// offset (50, -50) becomes the position (250, 100). An offset taken from a slot therefore lands
// beside that slot as long as both parents have the same size and place.
template <class T>
void PlaceAtCentreOffset(T* element, float x, float y)
{
    if (!element)
        return;
    eng::Node* parent = element->getParent();
    eng::Size size = parent ? parent->getContentSize() : eng::Size();
    element->setPosition(size.width / 2.0f + x, size.height / 2.0f + y);
}
}

c_Backpack::c_Backpack(const char* name) : c_DynamicInventory(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 0;
}

c_Backpack* c_Backpack::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Backpack>(name, value, flag);
}

c_Backpack::~c_Backpack()
{
    c_MainInterface* hud = inventory::Hud();
    if (hud)
    {
        hud->CloseFoodSelector();
        bool compact = CompactLayout();
        for (int i = 0; i < 8; i++)
        {
            char name[48];
            snprintf(name, sizeof(name), "HotBarBackground%i", i);
            c_InterfaceTouch* background = hud->FindButton(name);
            if (background)
            {
                if (compact)
                    background->setGlobalZOrder(3.0f);
                // No hot-bar slot keeps the selected picture of a move.
                background->SetImage("hotbar_spot", false, false);
                background->SetOpacity(0.7f);
            }
            // The picture and opacity above are reset in any layout; the draw order of the slot's
            // elements is put back to 3 in the compact one alone.
            if (!compact)
                continue;
            for (const char* format : {"HotBarItem%i", "Hotbar_hp_background%i", "HotBar_item_hp%i"})
            {
                snprintf(name, sizeof(name), format, i);
                if (c_InterfaceTouch* element = hud->FindButton(name))
                    element->setGlobalZOrder(3.0f);
            }
            snprintf(name, sizeof(name), "HotBarAmount%i", i);
            if (c_InterfaceLabel* amount = hud->FindLabel(name))
                amount->setGlobalZOrder(3.0f);
        }
    }
    if (g_Game)
        g_Game->RemoveAllNewItems();
}

// --- layout ---

void c_Backpack::LayoutCompact()
{
    // These moves come on top of the shift that Layout has already applied, and they add up:
    // backpackicon gets -14 and then 35, so it ends 21 units along x. The tabs and marks are not
    // in k_Panel and skip the -14.
    float s = Scale();
    // Clear of the window beside it, which reaches the screen's right edge.
    for (const char* name : k_Panel)
        MoveElement(*this, name, -k_CompactClearance * s, 0);
    SetElementPicture(*this, "backpack_background", "backpack_background_small");
    MoveElement(*this, "backpackicon", 35 * s, -10 * s);
    MoveElements(*this, {"Coin", "CoinAmont"}, 35 * s, -5 * s);
    MoveElement(*this, "SmartTransfer", -45 * s, -5 * s);
    MoveElement(*this, "Delete", -45 * s, -70 * s);
    MoveElement(*this, "ItemName", 0, -70 * s);
    MoveElement(*this, "backpack_background", 0, -35 * s);
    MoveElement(*this, "backpack_clipper", -5 * s, -36 * s);
    // Each tab goes 4 units further than the one before it, from -29 to -53. A mark must get the
    // same move as its tab, or it would no longer sit on it.
    MoveElements(*this, {"menu_tab_backpack", "menu_exclamation_items_tabs"}, 23 * s, -29 * s);
    MoveElements(*this, {"menu_tab_craft", "menu_exclamation_craft_tabs"}, 23 * s, -33 * s);
    MoveElements(*this, {"menu_tab_quest", "QuestCompletedMark_tabs"}, 23 * s, -37 * s);
    MoveElements(*this, {"menu_tab_treasure", "menu_exclamation_treasure_tabs"}, 23 * s, -41 * s);
    MoveElements(*this, {"menu_tab_book", "menu_exclamation_book_tabs"}, 23 * s, -45 * s);
    MoveElement(*this, "menu_tab_settings", 23 * s, -49 * s);
    MoveElement(*this, "menu_tab_exit", 23 * s, -53 * s);
}

// Moves the elements from where they stand, so it has to run once per window: a second call would
// add the shift again.
void c_Backpack::Layout()
{
    float s = Scale();
    float shift = -static_cast<float>(PanelShift(-44, -20));
    for (const char* name : k_Panel)
        MoveElement(*this, name, shift, 0);
    for (const char* name : k_Tabs)
        MoveElement(*this, name, shift, 0);
    for (const char* name : k_Marks)
        MoveElement(*this, name, shift, 0);
    ShowExclamations();
    e_InventoryLayout layout = InventoryLayout();
    if (layout == e_InventoryLayout::Compact)
        LayoutCompact();
    // Compact has had its moves by now and Medium continues below; another layout keeps just the
    // common shift.
    if (layout != e_InventoryLayout::Medium)
        return;
    SetElementPicture(*this, "backpack_background", "backpack_background_medium");
    for (const char* name : k_Panel)
    {
        // The panel moves by 25 units, apart from the transfer button with 20 and the clipper with
        // 26; at a scale of 2 that makes 50, 40 and 52.
        float up = 25;
        if (strcmp(name, "SmartTransfer") == 0)
            up = 20;
        else if (strcmp(name, k_Clipper) == 0)
            up = 26;
        MoveElement(*this, name, 0, -up * s);
    }
    for (const char* name : k_Tabs)
        MoveElement(*this, name, 0, -25 * s);
    for (const char* name : k_Marks)
        MoveElement(*this, name, 0, -25 * s);
}

bool c_Backpack::init(long value, bool flag)
{
    c_DynamicInventory::init(value, flag);
    // Must come before the icon and the slots are made: both read m_Chest, and a null one gives an
    // empty grid and an unchanged icon.
    m_Chest = inventory::Backpack();
    // Cleared before Layout, which calls ShowExclamations: the mark on the items tab is then
    // hidden from the start.
    if (g_Game)
        g_Game->m_HasNewItem = false;
    Tutorial(25, 0);
    Tutorial(33, 0);
    Layout();
    float s = Scale();
    inventory::Show(FindButton("Delete"), false);
    inventory::Show(FindLabel("ItemName"), false);
    for (const char* name : {"Coin", "backpackicon"})
        ScaleElement(*this, name, 2.0f * s);
    ShowBagIcon();
    CreateElements();
    // Decided once, while the window opens: the button appears if the storage window is already
    // open, because SmartTransfer does nothing without it.
    inventory::Show(FindButton("SmartTransfer"), inventory::IsOpen("personalchest"));
    CreateContextMenu();
    for (const char* name : k_ContextButtons)
        inventory::Show(FindButton(name), false);
    for (const char* name : k_ContextLabels)
        inventory::Show(FindLabel(name), false);
    return true;
}

void c_Backpack::CreateElements()
{
    int count = m_Chest ? m_Chest->m_BagSize : 0;
    CreateEmptySlots(0, count, CompactLayout() ? 5 : 6);
    // The rebuild emptied the window: the context menu comes back on top.
    CreateContextMenu();
}

void c_Backpack::CreateContextMenu()
{
    c_ClippingNode* window = FindClipping(k_Clipper);
    // Without the clipper there is nothing to put the menu in. While the clipper still holds the
    // first button, a repeated call ends here, so the menu is not built twice.
    if (!window || window->getChildByName("ContextAction"))
        return;
    // Entries under these names may have outlived a rebuild of the window; they go first, so that
    // a lookup by name finds the new ones.
    for (const char* name : k_ContextButtons)
        RemoveButton(name);
    for (const char* name : k_ContextLabels)
        RemoveLabel(name);
    // The buttons start with the word "DoNothing"; ShowContextMenu gives them their real action
    // once an item is selected.
    for (const char* name : k_ContextButtons)
        CreateButton(k_Clipper, name, "DoNothing", "BackpackAction", 0, 0, 2, 2, 0, 0, nullptr, nullptr, 0, false,
                     false, false, true);
    for (const char* name : k_ContextLabels)
        CreateLabel(k_Clipper, name, "0", "font_extra_extra_small", 0, 0, 300, 2, 2, 2, 255, 255, 255, 255, false);
}

// --- per frame ---

void c_Backpack::SetActive(bool active)
{
    c_DynamicInventory::SetActive(active);
    // Runs on deactivation too, and an empty slot passes -1 as its item.
    for (int i = 0; m_Chest && i < m_Chest->m_BagSize; i++)
    {
        Tutorial(32, m_Chest->m_ItemID[i]);
        Tutorial(37, m_Chest->m_ItemID[i]);
    }
}

void c_Backpack::ShowExclamations()
{
    if (!g_Game)
        return;
    // update calls this on each active frame, so the villagers are walked that often; the walk
    // stops at the first one that qualifies.
    inventory::Show(FindButton("QuestCompletedMark_tabs"), StoryQuestReady());
    inventory::Show(FindButton("menu_exclamation_items_tabs"), g_Game->m_HasNewItem);
    inventory::Show(FindButton("menu_exclamation_craft_tabs"), g_Game->m_HasNewRecipe);
    inventory::Show(FindButton("menu_exclamation_treasure_tabs"), g_Game->m_HasNewTreasureMap);
    bool book = g_Game->HasNewAchievement() || !g_Game->m_NewNormalMonsters.empty() ||
                !g_Game->m_NewRareMonsters.empty() || !g_Game->m_NewBossMonsters.empty() || g_Game->HasNewCollection();
    inventory::Show(FindButton("menu_exclamation_book_tabs"), book);
}

void c_Backpack::ShowBagIcon()
{
    // Without a chest or a definition for the bag item, the icon keeps the picture it has.
    c_ObjectList* bag = m_Chest ? FindObjectDefinition(m_Chest->m_BagItemID) : nullptr;
    if (bag)
        inventory::ShowPicture(FindButton("backpackicon"), bag->GetIconResource());
}

int c_Backpack::SelectedFilledSlot() const
{
    // The selection can lie in the chest of another window, where the same slot number means
    // another item, so the chest is compared before the number is used. SlotItem also answers -1
    // for a number out of range.
    if (!m_Chest || m_ChestSelected != m_Chest)
        return -1;
    return m_Chest->SlotItem(m_ChestSlotSelected) == -1 ? -1 : m_ChestSlotSelected;
}

// Relies on update having hidden the buttons and labels just before: each early return here leaves
// the menu hidden. The places are worked out first, and the item type then decides which buttons
// appear.
void c_Backpack::ShowContextMenu()
{
    c_InterfaceTouch* first = FindButton("ContextAction");
    c_InterfaceTouch* second = FindButton("ContextAction2");
    c_InterfaceLabel* firstName = FindLabel("ContextActionName");
    c_InterfaceLabel* secondName = FindLabel("ContextActionName2");
    int slot = SelectedFilledSlot();
    char name[48];
    snprintf(name, sizeof(name), "SlotItem_%i", slot);
    c_InterfaceTouch* item = slot == -1 ? nullptr : FindButton(name);
    c_ObjectList* definition = inventory::SlotDefinition(m_Chest, slot);
    if (!item || !definition || !first || !second)
        return;
    float x = 0;
    float y = 0;
    CentreOffset(*item, x, y);
    float x1 = x;
    float x2 = x;
    // The buttons normally stand on either side of the slot: for y = 0 at -50 and 50. Near the low
    // end of y both go to the same side, so a slot at -150 gets them at -100 and -70.
    float y1 = y - 50;
    float y2 = y + 50;
    if (y < -110)
    {
        y1 = y + 50;
        y2 = y + 80;
    }
    // Near a side edge both buttons move 50 inwards: in the compact layout a slot at x = -130 is
    // past the limit of 120 and gets them at -80.
    float limit = CompactLayout() ? 120.0f : 150.0f;
    if (x < -limit)
        x1 = x2 = x + 50;
    if (x > limit)
        x1 = x2 = x - 50;
    int type = definition->m_Type;
    // Type 38 is the one that shows both buttons, so it needs room for the second near the high
    // end of y: a slot at 130 gets 50 and 80 instead of 80 and 180.
    if (type == 38 && y > 110)
    {
        y1 = y - 80;
        y2 = y - 50;
    }
    PlaceAtCentreOffset(first, x1, y1);
    PlaceAtCentreOffset(firstName, x1, y1);
    PlaceAtCentreOffset(second, x2, y2);
    PlaceAtCentreOffset(secondName, x2, y2);
    // Any other type falls through to the release words here, but the type check below returns
    // before they are used.
    const char* word = type == 35 ? "DrinkPotionContextMenu" : type == 37 ? "LearnContextMenu" : "ReleaseAnimal";
    const char* caption = type == 35 ? "Drink" : type == 37 ? "Learn" : "Release";
    if (type != 35 && type != 37 && type != 38)
        return;
    first->SetAction(word);
    first->setVisible(true);
    if (firstName)
    {
        firstName->setString(inventory::Text(caption));
        firstName->setVisible(true);
    }
    if (type != 38)
        return;
    second->SetAction("MakePet");
    second->setVisible(true);
    if (secondName)
    {
        secondName->setString(inventory::Text("Make pet"));
        secondName->setVisible(true);
    }
}

void c_Backpack::update(float dt)
{
    if (!m_Active)
        return;
    inventory::ShowNumber(*this, "CoinAmont", m_Chest ? m_Chest->m_Coin : 0);
    ShowExclamations();
    // The equipment screen may have changed the bag.
    ShowBagIcon();
    c_DynamicInventory::update(dt);
    // Hidden on each frame before the menu is decided anew; otherwise the buttons of the last item
    // would stay after the selection moves to one without an action.
    for (const char* name : k_ContextButtons)
        inventory::Show(FindButton(name), false);
    for (const char* name : k_ContextLabels)
        inventory::Show(FindLabel(name), false);
    ShowContextMenu();
}
