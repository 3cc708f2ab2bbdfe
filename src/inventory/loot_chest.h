#pragma once
#include "ui/menu.h"

class c_Chest;

// The loot chest window (scene "lootchest"): the 8 slots and the coins of the
// world loot chest in front of the avatar, beside the backpack window. Stacks
// are taken by the two-tap move (nothing can be put in) or all at once with
// the word "TransferLootChest". Closed, an emptied chest leaves the map,
// except the dungeon chests 4013, 4015 and 4017, and counts as looted once.
class c_LootChest : public c_Menu
{
public:
    explicit c_LootChest(const char* name);
    ~c_LootChest() override;
    static c_LootChest* create(const char* name, long value, bool flag);

    void update(float dt) override;
    void MenuItemClick(int slot) override;
    void MenuItemInfo(int slot) override;
    // Opened with the chest's object id.
    bool init(long value, bool flag) override;
    void ShowChestItems() override;
    // Everything into the backpack, the account and the collections; virtual
    // so that stand-ins can take the word.
    virtual void TransfertAllItems();

    // The world chest shown; not owned; null when none was found.
    c_Chest* m_Chest = nullptr;
    // The chest held no item and no coin when the window opened.
    bool m_WasEmpty = false;

private:
    void Layout(int objectID);
    void LayoutCompact();
    bool ChestStillInWorld() const;
    // An ordinary item's stack into the backpack; false when part stayed.
    bool TakeIntoBackpack(int slot);
};
