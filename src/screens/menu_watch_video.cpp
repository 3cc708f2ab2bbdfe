/*
 * Builds the menu through the CreateMenu factory and adds no behaviour to c_Menu.
 */
#include "screens/menu_watch_video.h"

#include "ui/menu_factory.h"

c_MenuWatchVideo::c_MenuWatchVideo(const char* name) : c_Menu(name) {}

c_MenuWatchVideo* c_MenuWatchVideo::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuWatchVideo>(name, value, flag);
}
