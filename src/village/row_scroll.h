#pragma once
#include <functional>
#include <initializer_list>

class c_Interface;
class c_Menu;

// The seven recycled rows of the villager shop, the quest list and the
// treasure-map list: rows 0..6 of elements named by formats with the row
// number, filled from a first list entry (-1 is a blank row above the list).
// A drag moves the rows by up to one row height; at a whole row they come back
// and the first entry moves by one.
namespace row_scroll
{
const int k_Rows = 7;
const int k_RowHeight = 50;

using Formats = std::initializer_list<const char*>;

// How a list scrolls: its row height, how many entries after the first shown
// one it keeps at the end, and whether a step is in screen pixels (else in
// interface units).
struct s_Rows
{
    int height;
    int restAfter;
    bool pixels;
};
// The villager shop's and the quest list's: 50 units, five entries.
const s_Rows k_VillageRows = {k_RowHeight, 5, false};

// Moves every element of the rows down by the interface units (negative: up).
void MoveRows(c_Interface& screen, Formats formats, int units);

// One drag step of d (units or pixels) over entries: the offset stays within
// one row height, the list rests at its start (first -1, offset 0) and where
// its last rows.restAfter entries follow the first shown one. True when the
// first entry moved: the rows must be refilled from it.
bool Scroll(c_Interface& screen, Formats formats, int d, int entries, int& first, int& offset,
            const s_Rows& rows = k_VillageRows);

// The key selection of the list menu (its m_SelectedItem, row 1 at the
// start; the background "menutextitem%d" of the selected row shows the
// selector): down moves it to row 5 at most and not past the last shown
// entry, then scrolls by a row when more than six rows are shown; up moves it
// to row 1, then scrolls when scrollUp allows. A scroll runs the menu's base
// ScrollDown or ScrollUp, then initiateScroll with one row height in pixels
// (negative: down). Nothing with one shown row only.
void MoveSelection(c_Menu& menu, int shownRows, bool down, bool scrollUp,
                   const std::function<void(int pixels)>& initiateScroll);
// The same with the selected row kept by the caller.
void MoveSelection(c_Menu& menu, int& selected, int shownRows, bool down, bool scrollUp,
                   const std::function<void(int pixels)>& initiateScroll);
// A turn of the mouse wheel over the villager shop or the quest list: the
// menu's base ScrollUp or ScrollDown, then initiateScroll with six units of
// the whole screen scale (negative: down).
void Wheel(c_Menu& menu, bool down, const std::function<void(int pixels)>& initiateScroll);
}
