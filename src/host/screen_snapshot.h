#pragma once
#include <string>

// The screen as the player would see it (game scene, HUD, open menus and the
// fade, with their labels), painted through a render texture of the visible
// size and written as a PNG.
namespace host
{
// A relative path is taken from the working folder. written receives the
// full path and the picture's size ("PATH WxH").
bool WriteSnapshot(const std::string& path, std::string& written, std::string& error);
}
