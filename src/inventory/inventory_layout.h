#pragma once
#include <initializer_list>

class c_Interface;

// The window classes the inventory screens lay themselves out by. The logical
// size is the visible size in whole pixels divided by the interface scale:
// compact below 960 x 530, medium below a logical height of 640, large above.
enum class e_InventoryLayout
{
    Compact,
    Medium,
    Large,
};

int LogicalWidth();
int LogicalHeight();
e_InventoryLayout InventoryLayout();
bool CompactLayout();
// The slot grid's own test: a visible height below 530 pixels (not divided by
// the scale) or a logical width below 960.
bool GridCompactLayout();

// How far a panel moves from the centre of the screen: half its width (362
// compact, 432 otherwise, times the scale, halved in integers) plus the
// screen's own adjustment times the scale, compactAdjust in the compact layout
// and narrowAdjust on other screens narrower than a logical 1000.
int PanelShift(int compactAdjust, int narrowAdjust);

// Moves the screen's button, label or clipping window of that name (the first
// found, in that order) by dx, dy; y grows downwards. Nothing when there is none.
void MoveElement(c_Interface& screen, const char* name, float dx, float dy);
void MoveElements(c_Interface& screen, std::initializer_list<const char*> names, float dx, float dy);
// The screen's element of that name (button, label or window) shown or hidden.
void ShowElement(c_Interface& screen, const char* name, bool shown);
// The screen's button of that name shows the picture, or takes the scale.
void SetElementPicture(c_Interface& screen, const char* name, const char* picture);
void ScaleElement(c_Interface& screen, const char* name, float scale);
// Moves the numbered elements "format" % i for i in first..last.
void MoveNumbered(c_Interface& screen, const char* format, int first, int last, float dx, float dy);
