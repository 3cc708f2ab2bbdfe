#pragma once
#include <vector>

// c_Chest: the one item container of the game (backpack, equipment, storage
// chests, loot chests). A fixed row of slots, each an item id (-1 empty), an
// amount and a wear value (HP), plus a coin purse.
//
// Items are known through the running game's definitions (g_Game->m_Objects):
// max stack and full HP. While no game scene exists (records loading) there are
// no definitions: adds and HP changes then go without limits or defaults.
//
// Key calls: AddItem(id, nb, hp, slot, force) returns what did not fit;
// RemoveItem(id, nb, slot, resetHP); GetItemAmountTotal(id); GetItemHP(slot).
// Slot arguments other than -1 outside the container are ignored.
class c_Chest
{
public:
    c_Chest(int bagItemID, int slotCount);
    ~c_Chest();
    c_Chest(const c_Chest&) = delete;
    c_Chest& operator=(const c_Chest&) = delete;

    void AddSlots(int n);
    int AddItem(int id, int nb, int hp, int slot, bool force);
    bool CanAddItem(int id, int nb);
    int GetNbEmptySpaces();
    int GetItemAmountTotal(int id);
    int GetNumberOfItem();
    void RemoveItem(int id, int nb, int slot, bool resetHP);
    void CombineStacks();
    int GetUsedItemSlot(int id);
    void SetFirstItemHP(int id, int hp);
    void SetItemHP(int slot, int hp);
    void SetMaxItemHP(int slot);
    int GetItemHP(int slot);
    void SetExplanationNewItem(int id);
    // A slot's item and amount; outside the container as an empty slot (-1, 0),
    // since a stored container may have fewer slots than its kind has.
    int SlotItem(int slot) const;
    int SlotAmount(int slot) const;

    int m_Type;  // 0 backpack, 1 storage chest, 2 loot chest, 3 equipment
    int m_PosX;
    int m_PosY;
    char m_Map[50];
    int m_BagItemID;
    int m_BagSize;
    int m_Coin;
    std::vector<int> m_ItemID;
    std::vector<int> m_Nb;
    std::vector<int> m_HP;

private:
    bool ValidSlot(int slot) const;
    void FillEmptySlot(int slot, int id, int nb, int hp);
    int AddToSlot(int id, int nb, int hp, int slot, bool force);
    int AddAnywhere(int id, int nb, int hp, bool force);
    int ChooseSlotToTake(int id, int slot);
};
