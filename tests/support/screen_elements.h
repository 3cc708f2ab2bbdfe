#pragma once
#include <string>

class c_Interface;
class c_InterfaceLabel;
class c_InterfaceTouch;

// Reading a screen's elements in tests; each adds a test failure when the
// screen lacks the element.
namespace test_support
{
c_InterfaceTouch* ButtonOf(c_Interface* screen, const char* name);
c_InterfaceLabel* LabelOf(c_Interface* screen, const char* name);
// The label's text ("" without one).
std::string TextOf(c_Interface* screen, const char* name);
// A button, label or clipping window, shown or not.
bool Visible(c_Interface* screen, const char* name);
float OpacityOf(c_Interface* screen, const char* name);
// The button's picture name ("" without one).
std::string ImageOf(c_Interface* screen, const char* name);
// Positions in the element's parent; y is measured downwards from its top.
float XOf(c_Interface* screen, const char* name);
float YOf(c_Interface* screen, const char* name);
}
