/*
 * Gives a long list the look of smooth scrolling with only seven rows of elements. Scroll moves
 * the rows by a small offset and, once that reaches a full row, puts them back and changes the
 * first entry instead. The caller keeps the first entry and the offset between calls, and must
 * refill the rows when Scroll returns true. Wheel and MoveSelection turn wheel and key input into
 * such steps through the callback they are given.
 */
#include "village/row_scroll.h"

#include <algorithm>

#include "screens/screen_measures.h"
#include "ui/menu.h"
#include "village/village_screen.h"

namespace row_scroll
{
void MoveRows(c_Interface& screen, Formats formats, int units)
{
    if (units == 0)
        return;
    for (int row = 0; row < k_Rows; ++row)
        for (const char* format : formats)
            screen_measures::ShiftDownUnits(screen.FindElement(screen_measures::Numbered(format, row).c_str()),
                                            static_cast<float>(units));
}

namespace
{
void Move(c_Interface& screen, Formats formats, int step, const s_Rows& rows)
{
    if (!rows.pixels)
    {
        MoveRows(screen, formats, step);
        return;
    }
    for (int row = 0; step != 0 && row < k_Rows; ++row)
        for (const char* format : formats)
            screen_measures::ShiftDown(screen.FindElement(screen_measures::Numbered(format, row).c_str()),
                                       static_cast<float>(step));
}
}

bool Scroll(c_Interface& screen, Formats formats, int d, int entries, int& first, int& offset, const s_Rows& rows)
{
    int after = entries - first - 1;
    // Keeps the new offset within one row either way: with height 50 and offset 30, d is held to
    // -80..20.
    d = std::clamp(d, -rows.height - offset, rows.height - offset);
    bool refused =
        d == 0 || (d > 0 && first == -1 && offset >= 0) || (d < 0 && after <= rows.restAfter && offset <= 0);
    if (!refused)
    {
        int previous = offset;
        int step = d;
        offset += d;
        // A step that would cross a resting end is cut to land on it: at first -1 and offset -10,
        // a d of 15 moves the rows by 10 and leaves offset 0.
        if ((first == -1 && offset > 0) || (after == rows.restAfter && offset < 0))
        {
            step = -previous;
            offset = 0;
        }
        Move(screen, formats, step, rows);
    }
    if (offset > -rows.height && offset < rows.height)
        return false;
    // At offset 50 the rows go back up by 50 and first drops by one, so the refilled rows show the
    // same picture.
    Move(screen, formats, -offset, rows);
    first += offset > 0 ? -1 : 1;
    offset = 0;
    return true;
}

void Wheel(c_Menu& menu, bool down, const std::function<void(int pixels)>& initiateScroll)
{
    // The scale is cut to a whole number before multiplying: at 2.5 a turn is 12 pixels.
    int units = 6 * static_cast<int>(screen_measures::Scale());
    if (down)
    {
        // The qualified call skips overrides, so an override of ScrollDown can call Wheel without
        // ending up in itself again.
        menu.c_Menu::ScrollDown();
        initiateScroll(-units);
        return;
    }
    menu.c_Menu::ScrollUp();
    initiateScroll(units);
}

void MoveSelection(c_Menu& menu, int shownRows, bool down, bool scrollUp,
                   const std::function<void(int pixels)>& initiateScroll)
{
    MoveSelection(menu, menu.m_SelectedItem, shownRows, down, scrollUp, initiateScroll);
}

void MoveSelection(c_Menu& menu, int& selected, int shownRows, bool down, bool scrollUp,
                   const std::function<void(int pixels)>& initiateScroll)
{
    if (shownRows == 1)
        return;
    int row = k_RowHeight * static_cast<int>(screen_measures::Scale());
    // The old row loses its selector before the index changes; the last call marks whichever row
    // is selected by then.
    village_screen::SetImage(menu, screen_measures::Numbered("menutextitem%d", selected).c_str(), "menuitemsextrasmall");
    // With four shown rows the selection stops at row 3; with seven it stops at row 5, and further
    // steps scroll the list.
    if (down && selected <= 4 && selected < shownRows - 1)
        selected++;
    else if (down && shownRows > 6)
    {
        menu.c_Menu::ScrollDown();
        initiateScroll(-row);
    }
    else if (!down && selected > 1)
        selected--;
    else if (!down && scrollUp)
    {
        menu.c_Menu::ScrollUp();
        initiateScroll(row);
    }
    village_screen::SetImage(menu, screen_measures::Numbered("menutextitem%d", selected).c_str(),
                             "menuitemsextrasmall_selector");
}
}
