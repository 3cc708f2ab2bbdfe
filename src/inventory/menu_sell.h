#pragma once
#include "ui/menu.h"

// The selling dialog (scene "detailsell") beside the backpack: one backpack
// slot with the item's icon, name, a quantity and its price, sold for coins
// into the purse. It follows the slot selection of the backpack while open.
// Buttons: "plus", "minus" and "Max" (word "AddSellItem" with a step),
// "menusell" (sell, MenuItemClick) and the info word (MenuItemInfo).
class c_MenuSell : public c_Menu
{
public:
    explicit c_MenuSell(const char* name);
    ~c_MenuSell() override;
    static c_MenuSell* create(const char* name, long value, bool flag);

    void update(float dt) override;
    // Opened with the backpack slot to sell from (-1 none).
    bool init(long value, bool flag) override;
    void MenuItemClick(int item) override;
    void MenuItemInfo(int item) override;

    // Shows that backpack slot (-1 clears), quantity 1.
    void Setup(int slot);
    // Changes the quantity by the step, within 1 and the slot's amount.
    virtual void AddSellItem(int step);
    // Removes up to n of the item from the slot.
    void RemoveItemGlobal(int n);

    // The price of one unit of the slot's item (worn items for their share of
    // wear, snapped up to 0.1, 0.2, 0.25, 0.5 or 1, whole coins above), and
    // the coins a quantity brings.
    static float UnitPrice(int item, int slot);
    static int TotalPrice(int item, int slot, int quantity);

    int m_ItemID = -1;
    int m_Slot = -1;
    int m_Quantity = 1;
    // Seconds left of the coin flight to the HUD's purse; 0 idle.
    float m_CoinFlight = 0.0f;

private:
    void Layout();
    void ShowQuantity();
    bool Sellable() const;
    void FlyCoin(float dt);
};
