#pragma once
#include "inventory/dynamic_inventory.h"

// The backpack window (scene "backpack"): the slot grid of the player's
// backpack with the coin purse, the bag's icon, the tab bar of the inventory
// hub and a small context menu on the selected slot (drink a potion, learn a
// lesson, release an animal or make it the pet). It opens beside the
// equipment screen, the storage and loot chest windows and the selling
// dialog; its smart transfer tops up the open storage chest's stacks.
class c_Backpack : public c_DynamicInventory
{
public:
    explicit c_Backpack(const char* name);
    ~c_Backpack() override;
    static c_Backpack* create(const char* name, long value, bool flag);

    void update(float dt) override;
    void SetActive(bool active) override;
    bool init(long value, bool flag) override;

    // The marks on the hub's tabs.
    void ShowExclamations();
    // The grid for the backpack's slot count (again after a bag change).
    void CreateElements();
    // The words of this screen's buttons; virtual so that stand-ins can take them.
    virtual void SmartTransfer();
    virtual void Learn();
    virtual void DrinkPotion();
    virtual void ReleaseAnimal();
    virtual void MakePet();

private:
    void Layout();
    void LayoutCompact();
    void CreateContextMenu();
    void ShowContextMenu();
    void ShowBagIcon();
    // The selected slot of this backpack when it holds an item, else -1.
    int SelectedFilledSlot() const;
    // The monster the animal of the slot becomes; -1 when it names none the
    // game defines.
    int PetOfSlot(int slot) const;
    // Room for the net an animal leaves behind; else the player is told.
    bool NetHasRoom(int slot);
    void GiveNetForAnimal(int slot, int item);
};
