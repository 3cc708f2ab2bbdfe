/*
 * Fills a popup about one item and carries out its two actions, drinking and learning. init splits
 * the opening value into item id and chest flag, then sets texts, pictures and the drink button
 * from the item's definition; ShowEquippedLine adds the comparison with worn equipment. The
 * actions later rely on the id and flag kept from init, but look into the backpack or chest again,
 * because the stock may have changed since. In both, the item has to be found before its effect is
 * applied.
 */
#include "inventory/menu_item_detail.h"

#include <cstdio>

#include "app/display_scale.h"
#include "app/localization.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/inventory_services.h"
#include "inventory/item_use.h"
#include "inventory/personal_chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/record_validation.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"

namespace
{
const long k_ChestOffset = 100000;
const int k_PotionType = 35;
const int k_MapType = 18;

// The equipment slot an item of the Type is compared with, what is shown of
// the equipped item and how.
struct s_EquippedLine
{
    int type;
    int slot;
    // A pointer to member lets one loop read damage, defense or speed from the equipped item's
    // definition without a branch per type.
    int c_ObjectList::*value;
    const char* unit;
    const char* format;
};

// Each type has one row, as the search stops at the first match. Every format must take a string,
// an int and a string in this order, because snprintf gets the same arguments for all rows. In the
// last row a value of 15 prints as "15%", the doubled sign standing for one.
const s_EquippedLine k_EquippedLines[] = {
    {4, 0, &c_ObjectList::m_Damage, "points of damage", "%s: %i  %s."},
    {5, 1, &c_ObjectList::m_DamRed, "points of defense", "%s: %i %s."},
    {22, 5, &c_ObjectList::m_DamRed, "points of defense", "%s: %i  %s."},
    {23, 4, &c_ObjectList::m_DamRed, "points of defense", "%s: %i %s."},
    {24, 2, &c_ObjectList::m_DamRed, "points of defense", "%s: %i %s."},
    {25, 3, &c_ObjectList::m_DamRed, "points of defense", "%s: %i %s."},
    {26, 6, &c_ObjectList::m_DamRed, "points of defense", "%s: %i %s."},
    {6, 8, &c_ObjectList::m_SpeedIncrease, "movement speed increase", "%s: %i%%  %s."},
    {27, 7, &c_ObjectList::m_AttackSpeedIncrease, "attack speed increase", "%s: %i%% %s."},
};

void CloseTop()
{
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}

// True also guarantees that the backpack exists, which is why Learn may use the pointer without
// another test.
bool InBackpack(int id)
{
    c_Chest* backpack = inventory::Backpack();
    return id != -1 && backpack && backpack->GetItemAmountTotal(id) > 0;
}
}

c_MenuItemDetail::c_MenuItemDetail(const char* name) : c_Menu(name) {}

c_MenuItemDetail::~c_MenuItemDetail() = default;

c_MenuItemDetail* c_MenuItemDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuItemDetail>(name, value, flag);
}

void c_MenuItemDetail::ShowEquippedLine(int type)
{
    c_InterfaceLabel* line = FindLabel("CurrentEquipped");
    if (!line)
        return;
    // Hidden first, so a type without a row or an empty slot leaves no line from an earlier item.
    line->setVisible(false);
    c_Chest* equipment = inventory::Equipment();
    for (const s_EquippedLine& rule : k_EquippedLines)
    {
        if (rule.type != type)
            continue;
        c_ObjectList* equipped = inventory::SlotDefinition(equipment, rule.slot);
        if (!equipped)
            return;
        char text[500];
        snprintf(text, sizeof(text), rule.format, inventory::Text("Currently equipped"), equipped->*rule.value,
                 inventory::Text(rule.unit));
        line->setString(text);
        line->setVisible(true);
        return;
    }
}

bool c_MenuItemDetail::init(long value, bool flag)
{
    // 108003 means book 8003 from a chest, while 100000 itself is still taken as a plain id. The
    // offset is removed before the base class gets the value.
    if (value > k_ChestOffset)
    {
        m_FromChest = 1;
        value -= k_ChestOffset;
    }
    m_ItemID = static_cast<int>(value);
    c_Menu::init(value, flag);
    c_ObjectList* definition = FindObjectDefinition(m_ItemID);
    if (!definition)
    {
        // An unknown id is reported and the popup closed, yet init returns true. Nothing below
        // runs, so the later code can use the definition unchecked.
        ReportStat("WrongItemDisplayName", m_ItemID);
        CloseTop();
        return true;
    }
    char title[100];
    // These two items carry a fixed amount in front of the name; the others show the name alone.
    const char* format = m_ItemID == 10 ? "75 %s" : m_ItemID == 11 ? "200 %s" : "%s";
    snprintf(title, sizeof(title), format, inventory::Text(definition->m_Label));
    if (c_InterfaceLabel* label = FindLabel("menu_Title"))
        label->setString(title);
    const char* description = g_Localization ? g_Localization->GetString(definition->GestDescription(), true) : nullptr;
    c_InterfaceLabel* describe = FindLabel("Desciption");
    if (describe && description)
        describe->setString(description);
    c_InterfaceTouch* icon = FindButton("item_icon");
    c_InterfaceTouch* map = FindButton("map_icon");
    if (icon)
    {
        icon->setVisible(true);
        icon->setScale(4.0f * static_cast<float>(g_GlobalScalingInterface));
        icon->m_AnimationDuration = 0.5f;
        icon->SetImage(definition->GetIconResource(), false, false);
    }
    // Icon and map picture are alternatives. The map starts hidden, and the branch for map items
    // swaps the two and empties the description.
    if (map)
    {
        map->setVisible(false);
        map->SetImage("menutransparentbackground", false, false);
    }
    if (definition->m_Type == k_MapType)
    {
        char picture[32];
        snprintf(picture, sizeof(picture), "map_%i", m_ItemID);
        if (map)
        {
            map->setVisible(true);
            map->SetImage(picture, false, false);
        }
        if (icon)
        {
            icon->setVisible(false);
            icon->SetImage("menutransparentbackground", false, false);
        }
        if (describe)
            describe->setString("");
    }
    bool book = m_ItemID == 8003 || m_ItemID == 8004 || m_ItemID == 8008;
    c_InterfaceLabel* learnText = FindLabel("Learn_text");
    if (FindButton("menu_learn") && book && learnText)
        learnText->setString(inventory::Text("Learn"));
    // The type alone is not enough: the backpack screen must be open and hold the potion, so the
    // popup offers no drink when opened from elsewhere. Button and caption share the result and
    // cannot drift apart.
    bool drinkable = definition->m_Type == k_PotionType && inventory::IsOpen("backpack") && InBackpack(m_ItemID);
    inventory::Show(FindButton("menu_drink"), drinkable);
    inventory::Show(FindLabel("menu_drink_text"), drinkable);
    ShowEquippedLine(definition->m_Type);
    return true;
}

void c_MenuItemDetail::DrinkPotion()
{
    // Only a potion the backpack holds is drunk: no potion for nothing.
    if (!InBackpack(m_ItemID))
    {
        ReportStat("removing_item_negatif", 44);
        return;
    }
    // The popup closes only after the drink has used m_ItemID.
    DrinkPotionFromBackpack(*this, m_ItemID);
    CloseTop();
}

bool c_MenuItemDetail::TakeBookFromChest()
{
    // FacedCell fills both coordinates, and the chest is looked up only if it succeeds. The chest
    // is searched anew here, as the popup keeps no pointer to it.
    int x = 0;
    int y = 0;
    // The chest the window was opened on: any cell of its structure.
    c_Chest* chest =
        g_GameData && inventory::FacedCell(x, y) ? g_GameData->GetChest(player_rules::StructureChestID(x, y)) : nullptr;
    if (!chest || chest->GetItemAmountTotal(m_ItemID) <= 0)
        return false;
    // One copy leaves the chest before Learn applies the lesson. The open chest window is then
    // redrawn, or it would go on showing the removed book.
    chest->RemoveItem(m_ItemID, 1, -1, false);
    if (c_PersonalChest* window = inventory::OpenScreen<c_PersonalChest>("personalchest"))
        window->ShowChestItems();
    return true;
}

// The book is removed first and the lesson applied after, so each lesson costs one copy. A chest
// that no longer holds the book closes the popup; a backpack without it leaves the popup open and
// sends a report.
void c_MenuItemDetail::Learn()
{
    if (m_FromChest)
    {
        if (!TakeBookFromChest())
        {
            CloseTop();
            return;
        }
    }
    else if (InBackpack(m_ItemID))
        inventory::Backpack()->RemoveItem(m_ItemID, 1, -1, false);
    else
    {
        // Only a book the backpack holds is learned: no lesson for nothing.
        ReportStat("removing_item_negatif", 144);
        return;
    }
    ApplyLesson(m_ItemID);
    SetCurrentSelectedItem(nullptr, 0, nullptr);
    CloseTop();
}
