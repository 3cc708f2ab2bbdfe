#include "screens/screen_measures.h"

#include "app/display_scale.h"
#include "app/hollowmere.h"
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

bool SystemFontAccount() { return g_UserData && c_InterfaceLabel::IsSystemFontLanguage(g_UserData->m_Language); }
}
