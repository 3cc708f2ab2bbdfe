#pragma once

#include "ui/menu.h"

// The quantity popup of the villager shop (scenes "buyquantity" and, at the
// token villager, "buyquantitytoken"), opened with the packed shop row: how
// many to buy, the price, what the player owns and the diamonds that cover a
// shortfall, and the purchase. Tokens buy the two tower bonuses (object 37
// raises the attack bonus, any other the defence bonus, one point a unit).
class c_BuyQuantity : public c_Menu
{
public:
    explicit c_BuyQuantity(const char* name);
    ~c_BuyQuantity() override;
    static c_BuyQuantity* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void MenuItemClick(int item) override;
    // Steps the quantity (held buttons and the page keys too).
    virtual void AddCreationNumber(int step, int unused);

    int GetDiamondCost();
    int GetCoin();
    int GetCost();
    int HowManyCanIPurchase();
    int GetCurrentCost();
    // The price of the chosen quantity (64 bits: a large quantity does not wrap).
    long long Price();
    // The bonus the row's goods raise in token mode (B).
    int Bonus();
    // The step of a bonus level: 1 below 200, then 10, 100, ... up to 100,000
    // from 2,000,000.
    static int BonusStep(long long level);

    int m_ItemID = -1;
    int m_UnitCost = 0;
    int m_Stock = 0;
    int m_Quantity = 1;
    bool m_TokenMode = false;

private:
    void ShowPrice();
    void RaiseBonus(int units);
    bool TakeTappedRow(long value);
    int TokenDiamonds();
    int CoinDiamonds();
    bool Pay();
    bool Covers(int diamonds);
    void Deliver();
    void LowerStock();
    void StartShopAnimation();
};
