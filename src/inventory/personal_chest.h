#pragma once
#include "inventory/dynamic_inventory.h"

// The storage chest window (scene "personalchest"): the slots of a chest the
// player placed, in the scrolling grid, its coins with the buttons that move
// coins between it and the purse ("AddChestCoin" with a signed amount), and
// the selected item's name and Delete button. Opened with the chest's index
// in the world record's list, always with the backpack window beside it.
class c_PersonalChest : public c_DynamicInventory
{
public:
    explicit c_PersonalChest(const char* name);
    ~c_PersonalChest() override;
    static c_PersonalChest* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;

    // amount >= 1 moves coins from the purse into the chest, amount <= 0
    // -amount coins back, each side giving at most what it holds.
    virtual void AddCoinInChest(int amount);

private:
    void Layout();
};
