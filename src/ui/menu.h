#pragma once
#include "ui/interface.h"

// The base of every menu and popup: opening one cancels every touch the engine
// still tracks (a held finger does not act on the new menu); its init adds the
// common decor (new-recipe mark "Exclamation", back button "menuback", wait
// spinner) and re-chooses the ambience.
//
// Its owner calls CancelItemMove before deleting it, so that a menu's own
// SetCurrentSelectedItem cancels a pending two-step item move; a destructor
// can only reach the base version.
class c_Menu : public c_Interface
{
public:
    explicit c_Menu(const char* name);
    ~c_Menu() override;

    void update(float dt) override;
    void SetActive(bool active) override;
    void MenuItemClick(int item) override;
    void MenuItemInfo(int item) override;
    bool init(long value, bool showBack) override;
    void LoadPage(int page) override;
    virtual void SkipText();
    virtual bool IsCompleted();
    virtual void ScrollUp();
    virtual void ScrollDown();
    virtual void MoveDown();
    virtual void MoveUp();
    // The book's tab highlight, which its right-hand pages set every frame;
    // nothing on other menus. The slot form of the two-tap move stays reachable.
    virtual void SetCurrentSelectedItem(int item);
    using c_Interface::SetCurrentSelectedItem;

    void DisplaySpinningWheel(bool shown);
    // Cancels a pending two-step item move through the menu's own override;
    // runs once (again from the destructor when the owner did not call it).
    void CancelItemMove();

    int m_CurrentPage = 0;

private:
    bool m_ItemMoveCancelled = false;
};
