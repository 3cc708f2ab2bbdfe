#pragma once
#include "ui/menu.h"

// The book's hub ("menubook"), the left-hand page always open beside one
// right-hand page: the achievements page, a collection page or a bestiary
// page. Its tabs switch the right-hand page (the word "LoadTabMenu"), the
// page shown is highlighted (the pages pass their tab every frame), and its
// marks show what is new in the book and in the rest of the in-game menus.
//
// Tabs: -1 (or any other index) achievements, 0 to 7 the collections, 10 to
// 12 the normal, rare and boss monsters.
class c_MenuBook : public c_Menu
{
public:
    explicit c_MenuBook(const char* name);
    static c_MenuBook* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void SetActive(bool active) override;
    void SetCurrentSelectedItem(int tab) override;
    using c_Interface::SetCurrentSelectedItem;

    // The family tab row's marks and the collections' marks.
    void ShowExclamations();
    // The bestiary's and the achievements' marks.
    void CheckForExclamation();

private:
    void Place();
};
