#pragma once
#include <initializer_list>

class c_Interface;

// The book: the hub (left-hand page, "menubook") beside one right-hand page
// (achievements, a collection or a bestiary page). Both follow the screen
// classes of the inventory windows (small, medium, large) and move their
// panels apart from the centre of the screen.
namespace book_page
{
// How far a right-hand page moves right: 219·s on small screens, 216·s
// otherwise, 20·s more on other screens narrower than a logical 1000.
int PageShift();
// How far the hub moves left: 137·s on small screens, 216·s otherwise, 20·s
// less on other screens narrower than a logical 1000.
int HubShift();

// The placement of a grid page (collections, bestiary): the named elements
// move right by the page shift; on small screens "menuclose" moves 35·s left
// and "backpack_background" takes "bookright_background_small" and moves
// 6·s left; on medium screens "backpack_background" takes
// "bookright_background_medium" and the named elements move 25·s up.
void PlaceGridPage(c_Interface& page, std::initializer_list<const char*> elements);

// The hub, when open, highlights the tab of the page shown.
void HighlightTab(int tab);
}
