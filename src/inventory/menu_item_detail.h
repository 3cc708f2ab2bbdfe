#pragma once
#include "ui/menu.h"

// The popup that describes one item (scenes "detailitem", "detaillessons"
// and "detailartifact"): its name, description and picture, what is equipped
// in the matching slot, and, where it applies, buttons to drink a potion or
// learn a lesson ("DrinkPotion", "Learn"). Opened with the item id; an id
// above 100000 names a book in the storage chest in front of the player.
class c_MenuItemDetail : public c_Menu
{
public:
    explicit c_MenuItemDetail(const char* name);
    ~c_MenuItemDetail() override;
    static c_MenuItemDetail* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    // Virtual so that stand-ins can take the words.
    virtual void Learn();
    virtual void DrinkPotion();

    int m_ItemID = -1;
    uint8_t m_FromChest = 0;

private:
    void ShowEquippedLine(int type);
    // The book of a from-chest lesson leaves the chest in front of the
    // player; false when that chest holds none.
    bool TakeBookFromChest();
};
