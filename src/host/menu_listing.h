#pragma once
#include <string>
#include <vector>

// The open menus as the script sees them: one printed as it stands (its
// elements with their present pictures, opacities, visibility and texts), and
// a menu opened by name as a button's word would open it.
namespace host
{
// False, with the open menus named in the error, when none of that name is open.
bool ListOpenMenu(const std::string& name, std::vector<std::string>& lines, std::string& error);
// Asks the scene manager for the menu (and its sub-menu, when not empty); it
// opens at the next frame. False for a name the menu registry does not know.
bool RequestMenu(const std::string& name, long value, const std::string& subMenu, std::string& error);
}
