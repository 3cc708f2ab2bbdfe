#pragma once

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
// Whether the account's language is written in the system font (longer names allowed).
bool SystemFontAccount();
}
