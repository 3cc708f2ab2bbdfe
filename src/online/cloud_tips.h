#pragma once

class c_Menu;

// What the backup popups tell the player and how they find the screens they
// act on: answers of the cloud reach them by the menu on top, and tips go to
// screens that may already be closed.
namespace CloudTips
{
// The text of the key as a tip for 4 seconds on the open screen of that name;
// nothing when it is not open.
void Show(const char* screen, const char* key, bool red);
// The text of the key in the current language ("" without a text table).
const char* Text(const char* key);
// The top menu when it is the screen of that name, else null.
c_Menu* TopMenuNamed(const char* name);
}
