/*
 * Positions the two halves of the book and keeps the hub's tab in step with the page shown. The
 * shifts come from PanelShift, and PlaceGridPage adds the corrections of the screen class on top.
 */
#include "screens/book_page.h"

#include "inventory/inventory_layout.h"
#include "screens/menu_book.h"
#include "screens/screen_measures.h"
#include "ui/interface.h"
#include "ui/scene_manager.h"

namespace book_page
{
int PageShift() { return PanelShift(38, 20); }

int HubShift() { return PanelShift(-44, -20); }

void PlaceGridPage(c_Interface& page, std::initializer_list<const char*> elements)
{
    float s = screen_measures::Scale();
    MoveElements(page, elements, static_cast<float>(PageShift()), 0.0f);
    e_InventoryLayout layout = InventoryLayout();
    // These moves add to the page shift above: a listed "backpack_background" ends 219·s - 6·s =
    // 213·s to the right. The large layout needs no correction.
    if (layout == e_InventoryLayout::Compact)
    {
        MoveElement(page, "menuclose", -35.0f * s, 0.0f);
        SetElementPicture(page, "backpack_background", "bookright_background_small");
        MoveElement(page, "backpack_background", -6.0f * s, 0.0f);
    }
    else if (layout == e_InventoryLayout::Medium)
    {
        SetElementPicture(page, "backpack_background", "bookright_background_medium");
        MoveElements(page, elements, 0.0f, -25.0f * s);
    }
}

void HighlightTab(int tab)
{
    // A missing hub, or a menu of another type under that name, gives null and nothing happens.
    c_MenuBook* hub = g_SceneManager ? dynamic_cast<c_MenuBook*>(g_SceneManager->Find("menubook")) : nullptr;
    if (hub)
        hub->SetCurrentSelectedItem(tab);
}
}
