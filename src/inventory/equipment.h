#pragma once
#include "ui/menu.h"

// The equipment screen (scene "equipment"): the 14 equipment slots of the
// player ("EquipmentBackground%i" frames with the word "SelectEquipmentItem",
// "EquipmentItem%i" pictures), the character figure behind them, and the
// damage and damage reduction they give, each with a tooltip that splits it
// into its parts. It opens beside the backpack; an item is equipped by
// selecting a backpack slot, then tapping the equipment slot whose rule takes
// it. Slots: 0 weapon, 1-8 armour, 9 the backpack's bag (never selectable),
// 10 the light, 11 the treasure detector, 12 its battery, 13 lamp oil.
class c_Equipment : public c_Menu
{
public:
    explicit c_Equipment(const char* name);
    ~c_Equipment() override;
    static c_Equipment* create(const char* name, long value, bool flag);

    void update(float dt) override;
    // The detail popup of a filled slot.
    void MenuItemInfo(int slot) override;
    bool init(long value, bool flag) override;
    void ShowChestItems() override;
    // An equipment slot tap (the word "SelectEquipmentItem").
    void SetCurrentSelectedItem(c_Interface* menu, int slot, c_Chest* chest) override;
    using c_Menu::SetCurrentSelectedItem;

    // -1 shows every slot frame plain; an item tints the frame of the slot
    // that takes it green; an item no slot takes changes nothing.
    void ShowHighLightSlot(int item);

    // The equipment slot that takes the item, -1 none.
    static int SlotFor(int item);

private:
    void Layout();
    void LayoutCompact();
    void ShowSlot(int slot);
    void EquipFromBackpack(int slot);
    // The three kinds of equipping; each false when nothing moved.
    bool EquipBag(c_Chest& backpack, int from, int item);
    bool EquipLight(c_Chest& backpack, int from, int item, int amount);
    bool EquipCounted(c_Chest& backpack, int from, int item, int amount, int slot);
    bool EquipPiece(c_Chest& backpack, int from, int item, int amount, int slot);
    void SetFrames(c_Interface* menu, int count, const char* picture);
};
