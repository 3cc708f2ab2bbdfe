/*
 * Runs the window of a placed storage chest. init looks the chest up by the index it is given,
 * fits the scene's elements to the screen, makes the slots and opens the backpack beside them;
 * update then shows the chest's coins while the window is active. AddCoinInChest changes the
 * m_Coin fields of chest and purse directly, so the new number appears with the next active
 * update. m_Chest stays null when no chest is found, and both update and AddCoinInChest allow for
 * that.
 */
#include "inventory/personal_chest.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/display_scale.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "records/game_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"

namespace
{
// Layout shifts exactly these elements together; a name left out of the list stays where the scene
// put it.
const char* const k_Panel[] = {"backpack_background", "backpack_clipper", "backpackicon", "Coin", "CoinAmont", "Delete",
                               "menuclose",           "ItemName",         "plus",         "minus"};

float Scale() { return static_cast<float>(g_GlobalScalingInterface); }
}

c_PersonalChest::c_PersonalChest(const char* name) : c_DynamicInventory(name) {}

c_PersonalChest::~c_PersonalChest() = default;

c_PersonalChest* c_PersonalChest::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PersonalChest>(name, value, flag);
}

void c_PersonalChest::Layout()
{
    float s = Scale();
    float shift = static_cast<float>(PanelShift(38, 20));
    for (const char* name : k_Panel)
        MoveElement(*this, name, shift, 0);
    e_InventoryLayout layout = InventoryLayout();
    c_InterfaceTouch* panel = FindButton("backpack_background");
    // The compact offsets come on top of the common shift above, so "Delete" ends at shift - 30 *
    // s across. The return keeps the medium offsets from being added as well.
    if (layout == e_InventoryLayout::Compact)
    {
        MoveElements(*this, {"backpackicon", "Coin", "CoinAmont"}, 30 * s, 0);
        MoveElement(*this, "Delete", -30 * s, -70 * s);
        MoveElement(*this, "menuclose", -35 * s, 5 * s);
        if (panel)
            panel->SetImage("equipment_background_small", false, false);
        MoveElement(*this, "backpack_background", -6 * s, -35 * s);
        MoveElements(*this, {"plus", "minus"}, -30 * s, 0);
        MoveElement(*this, "backpack_clipper", 0, -36 * s);
        MoveElement(*this, "ItemName", 0, -70 * s);
        return;
    }
    if (layout != e_InventoryLayout::Medium)
        return;
    if (panel)
        panel->SetImage("equipment_background_medium", false, false);
    for (const char* name : k_Panel)
        MoveElement(*this, name, 0, -25 * s);
}

bool c_PersonalChest::init(long value, bool flag)
{
    c_DynamicInventory::init(value, flag);
    m_Chest = g_GameData ? g_GameData->GetChest(static_cast<int>(value)) : nullptr;
    if (!m_Chest)
    {
        // No chest stands there (any more): nothing to show.
        if (g_SceneManager)
            g_SceneManager->RemoveAllMenus();
        // The layout and slots below need m_Chest, so init ends here, still reporting success.
        return true;
    }
    Layout();
    for (const char* name : {"Delete"})
        if (c_InterfaceTouch* button = FindButton(name))
            button->setVisible(false);
    if (c_InterfaceLabel* name = FindLabel("ItemName"))
        name->setVisible(false);
    CreateEmptySlots(1, m_Chest->m_BagSize, CompactLayout() ? 5 : 6);
    float s = Scale();
    for (const char* name : {"Coin", "backpackicon"})
        ScaleElement(*this, name, 2.0f * s);
    c_ObjectList* object = FindObjectDefinition(m_Chest->m_BagItemID);
    if (object)
        inventory::ShowPicture(FindButton("backpackicon"), object->GetIconResource());
    inventory::PushMenu("backpack", 0);
    return true;
}

void c_PersonalChest::update(float dt)
{
    if (!m_Active)
        return;
    inventory::ShowNumber(*this, "CoinAmont", m_Chest ? m_Chest->m_Coin : 0);
    c_DynamicInventory::update(dt);
}

void c_PersonalChest::AddCoinInChest(int amount)
{
    c_Chest* purse = inventory::Backpack();
    if (m_Chest && purse)
    {
        // From the source to the other side, at most what the source holds.
        c_Chest& from = amount >= 1 ? *purse : *m_Chest;
        c_Chest& to = amount >= 1 ? *m_Chest : *purse;
        // Widened before the sign is turned, because the lowest int has no positive counterpart.
        // An amount of 0 takes the chest's side and moves nothing.
        long long wanted = amount >= 1 ? amount : -static_cast<long long>(amount);
        // The source limits the move: amount -50 with 30 coins in the chest gives wanted 50 and
        // moved 30. A negative count is taken as 0 here and stored as 0 below.
        long long moved = std::min<long long>(std::max(from.m_Coin, 0), wanted);
        from.m_Coin = static_cast<int>(std::max<long long>(0, from.m_Coin - moved));
        to.m_Coin = static_cast<int>(std::min<long long>(std::max<long long>(0, to.m_Coin + moved), INT_MAX));
    }
    inventory::PlayClick();
}
