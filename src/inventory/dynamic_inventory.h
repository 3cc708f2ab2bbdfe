#pragma once
#include <vector>

#include "ui/menu.h"

class c_Chest;
class c_InterfaceLabel;
class c_InterfaceTouch;

// The menus that show a scrolling grid of slots: the backpack, the storage
// chest window and the book's bestiary and collections. The slots are built
// in code inside the scene file's clipping window "backpack_clipper", laid
// out in rows of 70 units, scrolled by vertical drags, drawn from the
// container shown (or, with none, from a list of monster ids), and handed to
// the two-tap move (c_Interface::SetCurrentSelectedItem) when tapped. Taps,
// details and deletes that come while a drag is under way are ignored.
//
// Elements of slot k: "InterfaceSlot_%i" (word "MenuItemClick", parameter k),
// "SlotItem_%i", "NewItem_%i", and for a container "HP_BackGround_%i",
// "HP_%i" and the label "SlotAmount_%i"; for an id list "MonsterBackground_%i".
class c_DynamicInventory : public c_Menu
{
public:
    explicit c_DynamicInventory(const char* name);
    ~c_DynamicInventory() override;

    void update(float dt) override;
    void SetActive(bool active) override;
    void MenuItemClick(int slot) override;
    // The item's detail popup; slot -1 means the selected slot.
    void MenuItemInfo(int slot) override;
    bool init(long value, bool flag) override;
    void ShowChestItems() override;

    // (Re)builds the grid: mode 0 backpack, 1 other grids; starts at the top.
    void CreateEmptySlots(int mode, int count, int columns);
    // Scrolls by a vertical drag distance in pixels (negative: finger up).
    void InitiateScroll(float distance);
    // The selected item's name ("ItemName") and its "Delete" button.
    void ShowItemInfo();
    // Deletes the selected stack (the confirmation's word "DeleteItem").
    virtual void DeleteItem();

    int m_LayoutMode = 0;
    int m_Columns = 0;
    int m_Rows = 0;
    int m_SlotCount = 0;
    // 0 at the top, down to 300 - rows x 70.
    float m_ScrollOffset = 0.0f;
    // The container shown; null for an id list. Not owned.
    c_Chest* m_Chest = nullptr;
    std::vector<int> m_IdList;
    std::vector<int> m_CollectionList;

private:
    // One slot's elements, found once when the grid is built.
    struct s_SlotElements
    {
        c_InterfaceTouch* frame = nullptr;
        c_InterfaceTouch* monsterBackground = nullptr;
        c_InterfaceTouch* item = nullptr;
        c_InterfaceTouch* newMark = nullptr;
        c_InterfaceTouch* hpBackground = nullptr;
        c_InterfaceTouch* hp = nullptr;
        c_InterfaceLabel* amount = nullptr;
    };

    void RemoveSlotElements();
    void CreateSlot(int k, int x, int y);
    void ShowContainerSlot(int k);
    void ShowMonsterSlot(int k);
    void MoveSlots(float delta);
    bool DragScrollsThisGrid() const;

    std::vector<s_SlotElements> m_Slots;
};
