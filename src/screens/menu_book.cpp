/*
 * Lays out the book's left-hand page and keeps its marks and tab highlight current. init places
 * the named elements for the inventory layout and reads the monster and achievement marks; after
 * that, update refreshes the tab and collection marks from g_Game, and SetCurrentSelectedItem
 * repaints the tabs for the page in view. Elements that move together are listed in the name
 * tables and visitors at the top, so a new element has to be added there to follow the layout.
 */
#include "screens/menu_book.h"

#include <initializer_list>

#include "game/game.h"
#include "inventory/inventory_layout.h"
#include "screens/book_page.h"
#include "screens/screen_measures.h"
#include "ui/menu_factory.h"
#include "village/tab_marks.h"

using screen_measures::Numbered;

namespace
{
const int k_Collections = 8;
const int k_MonsterPages = 3;
// Tabs 10, 11 and 12 stand for Monster0, Monster1 and Monster2; 8 and 9 belong to no page of their
// own.
const int k_FirstMonsterTab = 10;

// Kept apart from the book's own tabs because the compact layout moves the two groups in opposite
// directions.
const char* const k_FamilyTabs[] = {"menu_tab_backpack", "menu_tab_craft",    "menu_tab_quest", "menu_tab_treasure",
                                    "menu_tab_settings", "menu_tab_book",     "menu_tab_exit"};
const char* const k_FamilyMarks[] = {"menu_exclamation_items_tabs", "menu_exclamation_craft_tabs",
                                     "menu_exclamation_treasure_tabs", "menu_exclamation_book_tabs",
                                     "QuestCompletedMark_tabs"};
const char* const k_BookLabels[] = {"Achievements", "Collections", "Book of monsters"};
const char* const k_Others[] = {"backpack_background", "Help", "Title"};

// The book tab elements: buttons, icons and marks of the tabs and the three section labels.
template <class Visit>
void ForEachBookTabElement(Visit visit)
{
    visit("ButtonAchievement");
    visit("AchievementExclamation");
    for (int k = 0; k < k_Collections; k++)
    {
        // The name passed to visit lives until that call ends, so a visitor must not keep the
        // pointer.
        visit(Numbered("Collection%d", k).c_str());
        visit(Numbered("CollectionItem%d", k).c_str());
        visit(Numbered("NewCollection%d", k).c_str());
    }
    for (int k = 0; k < k_MonsterPages; k++)
    {
        visit(Numbered("Monster%d", k).c_str());
        visit(Numbered("MonsterIcon%d", k).c_str());
        visit(Numbered("MonsterExclamation%d", k).c_str());
    }
    for (const char* name : k_BookLabels)
        visit(name);
}

// Every element of the hub that moves with it.
template <class Visit>
void ForEachElement(Visit visit)
{
    ForEachBookTabElement(visit);
    for (const char* name : k_FamilyTabs)
        visit(name);
    for (const char* name : k_FamilyMarks)
        visit(name);
    for (const char* name : k_Others)
        visit(name);
}
}

// The in-game tab opened last, which the HUD's menu button reopens.
c_MenuBook::c_MenuBook(const char* name) : c_Menu(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 4;
}

c_MenuBook* c_MenuBook::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuBook>(name, value, flag);
}

bool c_MenuBook::init(long value, bool)
{
    // The caller's flag is ignored: the base menu receives true.
    c_Menu::init(value, true);
    float s = screen_measures::Scale();
    for (int k = 0; k < k_Collections; k++)
        ScaleElement(*this, Numbered("CollectionItem%d", k).c_str(), 1.5f * s);
    Place();
    CheckForExclamation();
    return true;
}

// The moves are relative, so this runs once per init; a second call would add the shift again.
void c_MenuBook::Place()
{
    float s = screen_measures::Scale();
    float shift = static_cast<float>(book_page::HubShift());
    ForEachElement([&](const char* name) { MoveElement(*this, name, -shift, 0.0f); });
    ShowExclamations();
    e_InventoryLayout layout = InventoryLayout();
    if (layout == e_InventoryLayout::Medium)
    {
        SetElementPicture(*this, "backpack_background", "menubook_background_medium");
        ForEachElement([&](const char* name) { MoveElement(*this, name, 0.0f, -25.0f * s); });
    }
    if (layout != e_InventoryLayout::Compact)
        return;
    // These corrections add to the shift made above: at scale 2 a family tab ends 46 - shift from
    // its starting x, a book tab element -20 - shift.
    MoveElement(*this, "Title", -30.0f * s, 0.0f);
    SetElementPicture(*this, "backpack_background", "menubook_background_small");
    for (const char* name : k_FamilyTabs)
        MoveElement(*this, name, 23.0f * s, 0.0f);
    for (const char* name : k_FamilyMarks)
        MoveElement(*this, name, 23.0f * s, 0.0f);
    MoveElement(*this, "Help", -40.0f * s, 0.0f);
    ForEachBookTabElement([&](const char* name) { MoveElement(*this, name, -10.0f * s, 0.0f); });
}

void c_MenuBook::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
    // Stands outside the test on m_Active, so the marks stay current while the hub is inactive.
    ShowExclamations();
}

void c_MenuBook::SetActive(bool active) { c_Menu::SetActive(active); }

void c_MenuBook::ShowExclamations()
{
    if (!g_Game)
        return;
    tab_marks::Show(*this);
    for (int k = 0; k < k_Collections; k++)
        SetElementVisible(Numbered("NewCollection%d", k).c_str(), g_Game->HasNewCollection(k));
}

// update does not repeat this, so these four marks keep the state read here until the next call.
void c_MenuBook::CheckForExclamation()
{
    if (!g_Game)
        return;
    SetElementVisible("MonsterExclamation0", g_Game->HasNewNormalMonster());
    SetElementVisible("MonsterExclamation1", g_Game->HasNewRareMonster());
    SetElementVisible("MonsterExclamation2", g_Game->HasNewBossMonster());
    SetElementVisible("AchievementExclamation", g_Game->HasNewAchievement());
}

// All tabs go back to their plain picture before one is highlighted, so the previous tab need not
// be remembered. Tab 3 selects Collection3 and tab 11 selects Monster1 (11 - 10), while -1, 8, 9
// and 13 select the achievements button.
void c_MenuBook::SetCurrentSelectedItem(int tab)
{
    SetElementPicture(*this, "ButtonAchievement", "button_achievement");
    for (int k = 0; k < k_Collections; k++)
        SetElementPicture(*this, Numbered("Collection%d", k).c_str(), "equipment_case");
    for (int k = 0; k < k_MonsterPages; k++)
        SetElementPicture(*this, Numbered("Monster%d", k).c_str(), "equipment_case");
    if (tab >= 0 && tab < k_Collections)
        SetElementPicture(*this, Numbered("Collection%d", tab).c_str(), "equipment_case_selected");
    else if (tab >= k_FirstMonsterTab && tab < k_FirstMonsterTab + k_MonsterPages)
        SetElementPicture(*this, Numbered("Monster%d", tab - k_FirstMonsterTab).c_str(), "equipment_case_selected");
    else
        SetElementPicture(*this, "ButtonAchievement", "button_achievement_selected");
}
