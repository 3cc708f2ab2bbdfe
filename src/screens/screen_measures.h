#pragma once
#include <string>

class c_Interface;
namespace eng
{
class Node;
}

// The measures the screens lay themselves out by: the interface scale s and
// the halves of the visible size (truncated to whole pixels, halved with the
// integer division), and the few placements several screens share.
namespace screen_measures
{
float Scale();
float HalfWidth();
float HalfHeight();
// "background_left" and "background_right" at x = W/2 ∓ 512·s, y = H/2 − 30·s.
void PlaceSideDecorations(c_Interface& screen);
// Moves the node down (y-down) by dy; nothing for null.
void ShiftDown(eng::Node* node, float dy);
// Moves the node down by interface units: screen pixels on the screen
// itself, the window's own units inside a (scaled) clipping window.
void ShiftDownUnits(eng::Node* node, float units);
// The input's vertical drag of this frame (screen pixels, positive downwards), 0 without one.
int DragY();
// Whether the first touch is a drag (taps on rows and accept buttons are ignored then).
bool Dragging();
// An element name of a numbered row: the format filled with the number ("Name%d", 3).
std::string Numbered(const char* format, int number);
// Whether the account's language is written in the system font (longer names allowed).
bool SystemFontAccount();

// The frame of the scrolled list screens: nothing while inactive; otherwise a
// vertical drag scrolls the list, the list's own step runs (when it has one,
// such as a tab's news marks), then the menu's own update.
template <class List>
void ListFrame(List& list, float dt, void (List::*step)() = nullptr)
{
    if (!list.m_Active)
        return;
    int drag = DragY();
    if (drag != 0)
        list.InitiateScroll(drag);
    if (step)
        (list.*step)();
    list.c_Menu::update(dt);
}
}
