#pragma once
#include <cstdint>
#include <vector>

#include "ui/menu.h"
#include "village/npc.h"

// The shop of a trading villager (scene "menunpcshop", value: the villager
// id): its stock rows with the shown price and what is left, the currency the
// player pays with (coins; tokens at the token villager), the item details of
// a row, and the quantity popup for a tapped row, whose purchase this screen
// then animates. The stock is read afresh at every page load and activation.
class c_MenuNPCShop : public c_Menu
{
public:
    static const int k_MaxStock = 100;

    explicit c_MenuNPCShop(const char* name);
    ~c_MenuNPCShop() override;
    static c_MenuNPCShop* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void LoadPage(int page) override;
    void update(float dt) override;
    void SetActive(bool active) override;
    void MenuItemClick(int row) override;
    void MenuItemInfo(int row) override;
    void ScrollUp() override;
    void ScrollDown() override;
    void MoveDown() override;
    void MoveUp() override;

    void InitItems();
    void InsertElements(int first);
    void InitiateScroll(int delta);
    int GetCoin();
    int GetCost(int stockIndex);
    // Whether the villager sells for tower tokens.
    bool TokenShop();
    // The villager of the shop, looked up afresh (null when gone).
    c_NPC* Villager();

    int m_NPCID = -1;
    s_ShopItem m_Stock[k_MaxStock] = {};
    int m_StockCount = 0;
    std::vector<s_ShopItem> m_RowEntries;
    int m_FirstEntry = -1;
    int m_ScrollOffset = 0;
    float m_CreatedTimer = 0.0f;
    // The row last handed to the quantity popup, as shown, and its packed
    // value: the popup takes the row itself when it does not fit the value.
    s_ShopItem m_TappedRow = {-1, 0, 0};
    long m_TappedValue = 0;

private:
    void FillRow(int row, const s_ShopItem& entry);
    void HideRow(int row);
};
