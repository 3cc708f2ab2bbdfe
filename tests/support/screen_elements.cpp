/*
 * Finds elements on a screen by name and reads their state. A failed lookup, or a null screen,
 * records a non-fatal failure that carries the name, so the test goes on and the reader returns a
 * fallback such as "" or 0. The position and visibility readers share one general lookup, while
 * the others need a button or a label.
 */
#include "support/screen_elements.h"

#include <gtest/gtest.h>

#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

namespace test_support
{
namespace
{
eng::Node* Element(c_Interface* screen, const char* name)
{
    // Clipping windows are looked up separately, and only when no ordinary element has the name;
    // an element therefore wins over a window of the same name.
    eng::Node* element = screen ? screen->FindElement(name) : nullptr;
    if (!element && screen)
        element = screen->FindClipping(name);
    EXPECT_NE(nullptr, element) << name;
    return element;
}
}

c_InterfaceTouch* ButtonOf(c_Interface* screen, const char* name)
{
    c_InterfaceTouch* button = screen ? screen->FindButton(name) : nullptr;
    EXPECT_NE(nullptr, button) << name;
    return button;
}

c_InterfaceLabel* LabelOf(c_Interface* screen, const char* name)
{
    c_InterfaceLabel* label = screen ? screen->FindLabel(name) : nullptr;
    EXPECT_NE(nullptr, label) << name;
    return label;
}

std::string TextOf(c_Interface* screen, const char* name)
{
    c_InterfaceLabel* label = LabelOf(screen, name);
    return label ? label->getString() : "";
}

bool Visible(c_Interface* screen, const char* name)
{
    eng::Node* element = Element(screen, name);
    return element && element->isVisible();
}

float OpacityOf(c_Interface* screen, const char* name)
{
    c_InterfaceTouch* button = ButtonOf(screen, name);
    // The fallback of -1 lies outside the usual opacity range, so it does not pass for a
    // transparent button.
    return button ? button->GetOpacity() : -1.0f;
}

std::string ImageOf(c_Interface* screen, const char* name)
{
    c_InterfaceTouch* button = ButtonOf(screen, name);
    return button && button->m_ResourceName ? button->m_ResourceName : "";
}

float XOf(c_Interface* screen, const char* name)
{
    eng::Node* element = Element(screen, name);
    return element ? element->getPositionX() : 0.0f;
}

float YOf(c_Interface* screen, const char* name)
{
    eng::Node* element = Element(screen, name);
    return element ? element->getPositionY() : 0.0f;
}
}
