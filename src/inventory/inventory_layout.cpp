/*
 * Turns the visible size and the interface scale into a size class, and moves, shows, re-pictures
 * or scales screen elements found by name. The size tests build on one another down to the panel
 * shift, which a screen passes on to the move helpers. Moves add to the current position, so
 * shifts applied one after another accumulate, whereas a scale or picture replaces the one before.
 */
#include "inventory/inventory_layout.h"

#include <algorithm>
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

namespace
{
const int k_CompactWidth = 960;
const int k_CompactHeight = 530;
const int k_MediumHeight = 640;
const int k_NarrowWidth = 1000;
const int k_CompactPanel = 362;
const int k_WidePanel = 432;

// At least 1, so the divisions below cannot divide by zero while the global scale is unset.
int Scale() { return std::max(1, g_GlobalScalingInterface); }

template <class T>
void Shift(T* element, float dx, float dy)
{
    element->setPosition(element->getPositionX() + dx, element->getPositionY() + dy);
}
}

int LogicalWidth() { return GetVisibleWidth() / Scale(); }

int LogicalHeight() { return GetVisibleHeight() / Scale(); }

bool CompactLayout() { return LogicalHeight() < k_CompactHeight || LogicalWidth() < k_CompactWidth; }

e_InventoryLayout InventoryLayout()
{
    // Compact is tested first, so a tall but narrow window is compact too; medium is left with
    // logical heights 530 to 639.
    if (CompactLayout())
        return e_InventoryLayout::Compact;
    return LogicalHeight() < k_MediumHeight ? e_InventoryLayout::Medium : e_InventoryLayout::Large;
}

// Differs from CompactLayout on scaled screens: 1920 x 1000 at scale 2 is logically 960 x 500,
// compact there but not here.
bool GridCompactLayout() { return GetVisibleHeight() < k_CompactHeight || LogicalWidth() < k_CompactWidth; }

// At scale 2 and a logical 980 x 600 the base is 432 * 2 / 2 = 432, and a narrowAdjust of 20 makes
// it 472.
int PanelShift(int compactAdjust, int narrowAdjust)
{
    int s = Scale();
    bool compact = CompactLayout();
    int shift = (compact ? k_CompactPanel : k_WidePanel) * s / 2;
    if (compact)
        return shift + compactAdjust * s;
    if (LogicalWidth() < k_NarrowWidth)
        shift += narrowAdjust * s;
    return shift;
}

void MoveElement(c_Interface& screen, const char* name, float dx, float dy)
{
    if (c_InterfaceTouch* button = screen.FindButton(name))
        Shift(button, dx, dy);
    else if (c_InterfaceLabel* label = screen.FindLabel(name))
        Shift(label, dx, dy);
    else if (c_ClippingNode* window = screen.FindClipping(name))
        Shift(window, dx, dy);
}

void ShowElement(c_Interface& screen, const char* name, bool shown)
{
    if (c_InterfaceTouch* button = screen.FindButton(name))
        button->setVisible(shown);
    else if (c_InterfaceLabel* label = screen.FindLabel(name))
        label->setVisible(shown);
    else if (c_ClippingNode* window = screen.FindClipping(name))
        window->setVisible(shown);
}

void SetElementPicture(c_Interface& screen, const char* name, const char* picture)
{
    if (c_InterfaceTouch* button = screen.FindButton(name))
        button->SetImage(picture, false, false);
}

void ScaleElement(c_Interface& screen, const char* name, float scale)
{
    if (c_InterfaceTouch* button = screen.FindButton(name))
        button->setScale(scale);
    else if (c_InterfaceLabel* label = screen.FindLabel(name))
        label->setScale(scale);
}

void MoveElements(c_Interface& screen, std::initializer_list<const char*> names, float dx, float dy)
{
    for (const char* name : names)
        MoveElement(screen, name, dx, dy);
}

void MoveNumbered(c_Interface& screen, const char* format, int first, int last, float dx, float dy)
{
    // Both ends are included; a first above last moves nothing.
    for (int i = first; i <= last; i++)
    {
        char name[64];
        snprintf(name, sizeof(name), format, i);
        MoveElement(screen, name, dx, dy);
    }
}
