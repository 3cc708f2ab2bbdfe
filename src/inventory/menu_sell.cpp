/*
 * Sells goods from one backpack slot for coins. Setup picks the item and resets the quantity,
 * AddSellItem changes the quantity within the slot's stock, and MenuItemClick makes the sale, with
 * UnitPrice and TotalPrice as the one source for both the shown and the paid amount. m_ItemID,
 * m_Slot and m_Quantity are shared by all of them; an item of -1 means that nothing can be sold. A
 * sale also starts the coin's flight, which update carries on frame by frame.
 */
#include "inventory/menu_sell.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/display_scale.h"
#include "app/input.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/backpack.h"
#include "inventory/chest.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "inventory/main_interface.h"
#include "records/global_stats.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"

namespace
{
const int k_AnimalType = 38;
const int k_Coin = 30;
// Buttons and labels are mixed here because Layout moves the dialog as one block. A widget left
// out would stay behind when the panel shifts.
const char* const k_Moved[] = {"crafting_background",
                               "menuclose",
                               "ResultIcon",
                               "ResultIconBackground",
                               "plus",
                               "minus",
                               "Max",
                               "menusell",
                               "Coin",
                               "menu_Qte_number",
                               "MaxText",
                               "menu_sell",
                               "menu_Title",
                               "CoinAmount"};

float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

void SetOpacity(c_Interface& screen, const char* name, float opacity)
{
    if (c_InterfaceTouch* button = screen.FindButton(name))
        button->SetOpacity(opacity);
}
}

c_MenuSell::c_MenuSell(const char* name) : c_Menu(name) {}

c_MenuSell::~c_MenuSell() = default;

c_MenuSell* c_MenuSell::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuSell>(name, value, flag);
}

// --- the price ---

float c_MenuSell::UnitPrice(int item, int slot)
{
    c_ObjectList* definition = FindObjectDefinition(item);
    c_Chest* backpack = inventory::Backpack();
    if (!definition || !backpack)
        return 0.0f;
    // Goods fetch a fifth of their value, reduced by wear: value 50 gives 10, and 30 of 60 wear
    // points left make it 5. A wear reading of 0 is not treated as broken but leaves the price
    // whole.
    float price = static_cast<float>(definition->GetValue(false)) / 5.0f;
    int wear = backpack->GetItemHP(slot);
    int fullWear = definition->GetHP();
    if (wear != 0 && fullWear > 0)
        price = static_cast<float>(wear) / static_cast<float>(fullWear) * price;
    // Worthless goods sell only where each unit is a piece of its own.
    if (price <= 0.0f)
        return definition->m_MaxStack < 2 ? 1.0f : 0.0f;
    static const float k_Steps[] = {0.1f, 0.2f, 0.25f, 0.5f, 1.0f};
    // Prices below 1 rise to the next step strictly above them, larger ones are cut to whole
    // coins: value 2 gives 0.4 and so 0.5, value 8 gives 1.6 and so 1.
    for (float step : k_Steps)
        if (price < step)
            return step;
    return std::floor(price);
}

int c_MenuSell::TotalPrice(int item, int slot, int quantity)
{
    // Rounding down happens after multiplying, so cheap goods pay only in numbers: at 0.5 each,
    // one piece gives 0, two give 1 and three still give 1. The product is a double and is capped
    // before the cast, as a larger value would not fit an int.
    double total = std::floor(static_cast<double>(UnitPrice(item, slot)) * quantity);
    return static_cast<int>(std::min<double>(total, INT_MAX));
}

// --- the dialog ---

bool c_MenuSell::Sellable() const
{
    // Animals are not tested here, because Setup already turns them into an item of -1.
    c_ObjectList* definition = m_ItemID == -1 ? nullptr : FindObjectDefinition(m_ItemID);
    return definition && m_Slot != -1 && !definition->m_CannotDelete;
}

void c_MenuSell::ShowQuantity()
{
    inventory::ShowNumber(*this, "menu_Qte_number", m_Quantity);
    inventory::ShowNumber(*this, "CoinAmount", m_ItemID == -1 ? 0 : TotalPrice(m_ItemID, m_Slot, m_Quantity));
}

// Call it whenever the slot or its content changes. It starts again at quantity 1 and shows zero
// coins until the item has passed the tests, so a refused item leaves no old price behind.
void c_MenuSell::Setup(int slot)
{
    c_Chest* backpack = inventory::Backpack();
    m_ItemID = backpack ? backpack->SlotItem(slot) : -1;
    m_Slot = slot;
    m_Quantity = 1;
    inventory::ShowNumber(*this, "CoinAmount", 0);
    inventory::ShowNumber(*this, "menu_Qte_number", m_Quantity);
    c_ObjectList* definition = m_ItemID == -1 ? nullptr : FindObjectDefinition(m_ItemID);
    c_InterfaceTouch* icon = FindButton("ResultIcon");
    c_InterfaceLabel* title = FindLabel("menu_Title");
    if (!definition || definition->m_Type == k_AnimalType || definition->m_CannotDelete)
    {
        if (icon)
            icon->setVisible(false);
        SetOpacity(*this, "menusell", 0.5f);
        if (title)
            title->setVisible(false);
        // The other methods test for this -1, so it is what really blocks a sale; the half opacity
        // is only the visible sign.
        m_ItemID = -1;
        return;
    }
    SetOpacity(*this, "menusell", 1.0f);
    if (icon)
    {
        icon->SetImage(definition->GetIconResource(), false, false);
        icon->setVisible(true);
        icon->setScale(3.0f * Scale());
    }
    if (title)
    {
        title->setString(inventory::Text(definition->m_Label));
        title->setVisible(true);
    }
    inventory::ShowNumber(*this, "CoinAmount", TotalPrice(m_ItemID, m_Slot, m_Quantity));
}

void c_MenuSell::AddSellItem(int step)
{
    c_Chest* backpack = inventory::Backpack();
    if (!Sellable() || !backpack)
        return;
    // The sum is made in 64 bits, so a very large step cannot overflow before it is limited. With
    // 3 chosen and 5 in the slot, a step of 10 gives 13 and is cut to 5; a step of -10 gives -7
    // and ends at 1. A step of 0 only redraws the numbers.
    long long quantity = static_cast<long long>(m_Quantity) + step;
    int amount = backpack->SlotAmount(m_Slot);
    if (step < 0 && quantity <= 0)
    {
        quantity = 1;
        inventory::PlayClick();
    }
    else if (step > 0 && quantity > amount)
    {
        quantity = amount;
        inventory::PlayClick();
    }
    if (step != 0)
        m_Quantity = static_cast<int>(quantity);
    ShowQuantity();
}

void c_MenuSell::MenuItemClick(int)
{
    c_Chest* backpack = inventory::Backpack();
    // Only what the slot still holds is sold, and paid.
    int sold = backpack && Sellable() && backpack->SlotItem(m_Slot) == m_ItemID
                   ? std::min(m_Quantity, backpack->SlotAmount(m_Slot))
                   : 0;
    // Worked out before the goods are removed, because UnitPrice reads the wear from the slot. A
    // total of 0 ends the click, so goods are not given away for nothing.
    int total = sold > 0 ? TotalPrice(m_ItemID, m_Slot, sold) : 0;
    if (total <= 0)
        return;
    m_CoinFlight = 1.0f;
    if (c_InterfaceTouch* coin = FindButton("SoldObject"))
    {
        coin->setScale(2.0f * Scale());
        if (c_ObjectList* definition = FindObjectDefinition(k_Coin))
            coin->SetImage(definition->GetIconResource(), false, false);
        coin->setVisible(true);
    }
    inventory::PlaySound("sound_create_item");
    backpack->RemoveItem(m_ItemID, sold, m_Slot, false);
    // The 0LL makes the addition 64 bits wide; the result is then held between 0 and INT_MAX, so a
    // full purse stays full instead of turning negative.
    backpack->m_Coin =
        static_cast<int>(std::min<long long>(std::max<long long>(0, 0LL + backpack->m_Coin + total), INT_MAX));
    inventory::CountInAccount(&c_GlobalStats::m_GoldCoinGathered, total);
    // Dropping the selection clears this dialog too: what was sold is kept.
    int item = m_ItemID;
    int slot = m_Slot;
    SetCurrentSelectedItem(nullptr, -1, nullptr);
    if (c_Backpack* grid = inventory::OpenScreen<c_Backpack>("backpack"))
        grid->ShowChestItems();
    // The count covers the whole backpack, not just this slot, so Setup looks the slot up again
    // and decides whether something there can still be sold.
    Setup(backpack->GetItemAmountTotal(item) > 0 ? slot : -1);
    if (c_MainInterface* hud = inventory::Hud())
        hud->ShowItems();
    // Comes last, when goods and coins have both changed, so the save cannot hold one without the
    // other.
    inventory::SaveWholeGame();
}

void c_MenuSell::MenuItemInfo(int item)
{
    if (g_Input && g_Input->m_Block)
        return;
    c_Menu::MenuItemInfo(item);
    if (m_ItemID != -1)
        inventory::PushMenu("detailitem", m_ItemID);
}

// Takes goods without paying for them. The slot must still hold the chosen item, and a request for
// more than it holds is cut to the slot's amount.
void c_MenuSell::RemoveItemGlobal(int n)
{
    c_Chest* backpack = inventory::Backpack();
    if (!backpack || m_ItemID == -1 || backpack->SlotItem(m_Slot) != m_ItemID)
        return;
    backpack->RemoveItem(m_ItemID, std::min(n, backpack->SlotAmount(m_Slot)), m_Slot, false);
}

// --- per frame ---

void c_MenuSell::FlyCoin(float dt)
{
    // MenuItemClick sets the flight to 1, and it falls to 0 within a second. The time left also
    // gives size and place: at 0.5 the coin is half way to the gold counter with a scale of 2.5.
    // Without a HUD or start button it shrinks where it is.
    c_InterfaceTouch* coin = FindButton("SoldObject");
    m_CoinFlight -= dt;
    if (m_CoinFlight <= 0.0f)
    {
        m_CoinFlight = 0.0f;
        if (coin)
            coin->setVisible(false);
        return;
    }
    float s = Scale();
    float t = m_CoinFlight;
    c_InterfaceTouch* from = FindButton("Coin");
    c_MainInterface* hud = inventory::Hud();
    c_InterfaceTouch* to = hud ? hud->FindButton("Gold") : nullptr;
    if (!coin)
        return;
    coin->setScale(t * 5.0f * s);
    if (!from || !to)
        return;
    float x0 = from->getPositionX();
    float y0 = from->getPositionY();
    float x = x0 + (to->getPositionX() + 16.0f * s - x0) * (1.0f - t);
    float y = y0 + (to->getPositionY() - y0) * (1.0f - t);
    // The casts cut the position to whole units.
    coin->setPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
}

void c_MenuSell::update(float dt)
{
    if (!m_Active)
        return;
    c_Menu::update(dt);
    if (m_CoinFlight > 0.0f)
        FlyCoin(dt);
    // Asked again each frame, so the button follows the quantity: at a unit price of 0.5 it is dim
    // for one piece and bright for two.
    bool enabled = m_ItemID != -1 && TotalPrice(m_ItemID, m_Slot, m_Quantity) > 0;
    SetOpacity(*this, "menusell", enabled ? 1.0f : 0.5f);
}

// --- opening ---

void c_MenuSell::Layout()
{
    float s = Scale();
    // The sideways shift applies to every screen, and the rules below add to it. The compact
    // layout returns early, so its own moves are not combined with the lift for screens under 640
    // high.
    float shift = static_cast<float>(PanelShift(32, 20));
    for (const char* name : k_Moved)
        MoveElement(*this, name, shift, 0);
    if (c_InterfaceTouch* coin = FindButton("SoldObject"))
    {
        coin->setVisible(false);
        coin->setGlobalZOrder(3.5f);
    }
    ScaleElement(*this, "Coin", 2.0f * s);
    c_InterfaceTouch* background = FindButton("crafting_background");
    if (CompactLayout())
    {
        MoveElements(*this, {"menusell", "menu_sell"}, 0, 40 * s);
        MoveElement(*this, "menuclose", -35 * s, 0);
        if (background)
            background->SetImage("crafting_background_small", false, false);
        return;
    }
    if (LogicalHeight() >= 640)
        return;
    for (const char* name : k_Moved)
        MoveElement(*this, name, 0, -25 * s);
    if (background)
        background->SetImage("crafting_background_medium", false, false);
}

// Layout runs once, at the end of opening. Its moves are offsets, so calling it again for the same
// dialog would shift the widgets a second time; to change the item, use Setup alone.
bool c_MenuSell::init(long value, bool flag)
{
    int slot = static_cast<int>(value);
    c_Chest* backpack = inventory::Backpack();
    m_ItemID = backpack && slot != -1 ? backpack->SlotItem(slot) : -1;
    m_Slot = slot;
    c_Menu::init(value, flag);
    Setup(slot);
    Layout();
    return true;
}
