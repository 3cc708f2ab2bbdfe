/*
 * Turns the global interface scale, the visible size and the first touch into the numbers that
 * screens place and scroll their elements by. Nothing is cached, so a value follows the present
 * scale and input at each call. A missing button, node or input leads to no action, 0 or false.
 */
#include "screens/screen_measures.h"

#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "records/user_data.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

namespace screen_measures
{
float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

float HalfWidth() { return static_cast<float>(GetVisibleWidth() / 2); }

float HalfHeight() { return static_cast<float>(GetVisibleHeight() / 2); }

void PlaceSideDecorations(c_Interface& screen)
{
    float s = Scale();
    if (c_InterfaceTouch* left = screen.FindButton("background_left"))
        left->setPosition(HalfWidth() - 512.0f * s, HalfHeight() - 30.0f * s);
    if (c_InterfaceTouch* right = screen.FindButton("background_right"))
        right->setPosition(HalfWidth() + 512.0f * s, HalfHeight() - 30.0f * s);
}

void ShiftDown(eng::Node* node, float dy)
{
    if (node)
        node->setPositionY(node->getPositionY() + dy);
}

void ShiftDownUnits(eng::Node* node, float units)
{
    if (!node)
        return;
    // A child's position is multiplied by its parent's scale, so the shift is divided by it. At
    // Scale() 2, 10 units add 20 under a parent of scale 1, but 10 under one of scale 2.
    float parentScale = node->getParent() ? node->getParent()->getScaleY() : 1.0f;
    ShiftDown(node, units * Scale() / (parentScale > 0.0f ? parentScale : 1.0f));
}

int DragY() { return g_Input ? g_Input->m_DeltaY[0] : 0; }

bool Dragging() { return g_Input && g_Input->m_Dragging[0]; }

std::string Numbered(const char* format, int number)
{
    char name[64];
    snprintf(name, sizeof(name), format, number);
    return name;
}

bool SystemFontAccount() { return g_UserData && c_InterfaceLabel::IsSystemFontLanguage(g_UserData->m_Language); }
}
