#include "render/full_map.h"

#include "game/game.h"
#include "ui/menu_factory.h"

c_FullMap::c_FullMap(const char* name) : c_Menu(name) {}

c_FullMap* c_FullMap::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_FullMap>(name, value, flag);
}

void c_FullMap::SetZoom(float zoom)
{
    if (zoom < 0.3f)
        zoom = 0.3f;
    if (zoom > 2.0f)
        zoom = 2.0f;
    m_Zoom = zoom;
    if (g_Game)
        g_Game->m_FullMapZoom = zoom;
}

void c_FullMap::AddPin() {}

void c_FullMap::Zoom_in() {}

void c_FullMap::Zoom_out() {}
