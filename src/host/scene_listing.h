#pragma once
#include <string>
#include <vector>

// Builds the screen of a scene file by name, as the game would, and describes
// its buttons, labels and clipping windows, one line each, with their boxes in
// screen pixels (from the bottom-left corner, y up, as the script's points),
// then lets the screen go. The sheets the file lists are loaded first.
class c_Interface;

namespace host
{
std::vector<std::string> ListScene(const std::string& name);
// One line an element of a built screen: windows, then buttons (box, shown or
// hidden, current picture, opacity, action word; under each, the labels drawn
// on its picture), then labels (box, opacity, text).
std::vector<std::string> DescribeScreen(c_Interface& screen);
}
