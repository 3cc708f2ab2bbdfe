#pragma once
#include <string>
#include <vector>

// Builds the screen of a scene file by name, as the game would, and describes
// its buttons, labels and clipping windows, one line each, with their boxes in
// screen pixels (from the bottom-left corner, y up, as the script's points),
// then lets the screen go. The sheets the file lists are loaded first.
namespace host
{
std::vector<std::string> ListScene(const std::string& name);
}
