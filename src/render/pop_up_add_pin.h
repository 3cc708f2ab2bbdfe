#pragma once
#include "ui/menu.h"

// The pin dialog of the full map (scene "popupaddpin"): a colour and an
// optional label for a new pin on the player's cell (value 0), or for the pin
// of an existing cell (value x · 10000 + y), which it can also remove. OK and
// delete change the player record's pins, which save the game.
class c_PopUpAddPin : public c_Menu
{
public:
    explicit c_PopUpAddPin(const char* name);
    static c_PopUpAddPin* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    // OK: adds the pin, or changes the one of the cell.
    void MenuItemClick(int item) override;
    // Delete: removes the pin of the cell.
    void MenuItemInfo(int item) override;
    // The word handler calls it (virtual for its test double).
    virtual void SetPinSelected(int colour);

    int m_Color = 0;
    int m_PinX = 0;
    int m_PinY = 0;

private:
    // OK and delete only close a dialog whose cell is not on the world map.
    bool m_OnMap = false;
    void Close();
};
