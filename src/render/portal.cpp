/*
 * Draws the world overview with one button per portal tile and turns a touch near a portal into a
 * teleport. ReloadMap places the buttons from the layout of the overview. Teleport does not look
 * at them: it works the touch point back to a cell with its own scale and searches the tiles
 * around it. Both start from PortalMap and recognise a portal with IsPortal, so they agree on
 * which cells count.
 */
#include "render/portal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/sound.h"
#include "game/game.h"
#include "records/game_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const float k_PortalZ = 3.1f;

// The world map while it is the map the player is on; null elsewhere.
c_Map* PortalMap()
{
    c_Map* world = WorldMap();
    return world && g_Game->m_CurrentMap == world ? world : nullptr;
}

bool IsPortal(c_Map& map, int x, int y)
{
    // Tiles are stored row after row: on a map 100 wide, cell (3, 2) is index 203. A tile list
    // shorter than the map's size, or a null tile, reads as no portal.
    if (x < 0 || y < 0 || x >= map.m_SizeX || y >= map.m_SizeY)
        return false;
    size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(map.m_SizeX);
    c_Tile* tile = index < map.m_Tiles.size() ? map.m_Tiles[index] : nullptr;
    return tile && tile->m_Childs.m_DecorationID == c_Portal::k_PortalDecoration;
}

int WorldSize() { return g_GameData ? g_GameData->GetWorldSize() : 0; }
}

c_Portal::c_Portal(const char* name) : c_MapOverview(name) {}

c_Portal* c_Portal::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Portal>(name, value, flag);
}

bool c_Portal::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    ReloadMap();
    return true;
}

void c_Portal::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_Portal::ReloadMap()
{
    ClearOverlay();
    c_Map* map = PortalMap();
    if (!map)
    {
        SetElementVisible("MapBackground", false);
        return;
    }
    BeginOverview(QuestAndPortalLayout(*map));
    float s = screen_measures::Scale();
    int unit = 1 << m_Layout.m_UnitShift;
    // A unit of the overview covers 1 << m_UnitShift cells and m_UnitPixels pixels. With 2 cells
    // and 4 pixels the divisor is 48; on 180 columns, cell 200 lies 20 cells right of the centre
    // and (20 · 96 + 48) / 48 gives 41. The added 48 aims at the middle of the cell.
    double divisor = 96.0 / m_Layout.m_UnitPixels * unit;
    double halfColumns = m_Layout.m_Columns * unit / 2.0;
    double halfRows = m_Layout.m_Rows * unit / 2.0;
    int counter = 0;
    for (int x = 0; x < map->m_SizeX; ++x)
        for (int y = 0; y < map->m_SizeY; ++y)
        {
            if (!IsPortal(*map, x, y))
                continue;
            char name[32];
            snprintf(name, sizeof(name), "Portal%i", counter++);
            // Floor rounds the same way on both sides of the centre; a plain cast would pull
            // negative positions towards it.
            int screenX = static_cast<int>(std::floor(((x - halfColumns) * 96.0 + 48.0) / divisor));
            int screenY = static_cast<int>(std::floor(((y - halfRows) * 96.0 + 48.0) / divisor));
            CreateButton(nullptr, name, "PortalTeleport", "flag", screenX / static_cast<int>(s),
                         screenY / static_cast<int>(s), 2, 2, 0, 0, nullptr, nullptr, 0, false, false, false, false);
            if (c_InterfaceTouch* button = m_ButtonList.empty() ? nullptr : m_ButtonList.back())
            {
                button->setScale(2.0f * s);
                button->setGlobalZOrder(k_PortalZ);
            }
        }
    ShowPicture("MapBackground");
    FinishOverview();
}

void c_Portal::Teleport(int x, int y)
{
    c_Map* map = PortalMap();
    if (!map || !g_SceneManager)
        return;
    int size = WorldSize();
    long long h = size == 2 ? 180 : (size == 1 ? 124 : 168);
    long long width = GetVisibleWidth();
    long long height = GetVisibleHeight();
    long long s = g_GlobalScalingInterface;
    // At least a pixel a unit, also where the screen is lower than the map.
    long long g = std::max(1LL, std::min(width / h, (height - 100 * s) / h));
    int shift = size == 1 || size == 2 ? 1 : 0;
    long long half = g * h / 2;
    // The touch's y runs up and the rows run down, hence the subtraction below. For size 2 on 1920
    // x 1080 with s = 2, g is min(10, 4) = 4 and half is 360, so a touch at (960, 540) gives 360 /
    // 4 · 2 = 180 for column and row.
    long long cx = ((x + half - width / 2) / g) * (1LL << shift);
    long long cy = ((half + height - height / 2 - y) / g) * (1LL << shift);
    int reach = size == 2 ? 12 : (size == 1 ? 10 : 8);
    bool found = false;
    long long targetX = 0;
    long long targetY = 0;
    // The scan goes on after a hit: of several portals in reach, the highest column wins, then the
    // highest row.
    for (long long column = cx - reach; column <= cx + reach; ++column)
        for (long long row = cy - reach; row <= cy + reach; ++row)
        {
            if (column < 0 || row < 0 || column >= map->m_SizeX || row >= map->m_SizeY)
                continue;
            if (!IsPortal(*map, static_cast<int>(column), static_cast<int>(row)))
                continue;
            found = true;
            targetX = column;
            targetY = row;
        }
    if (!found)
        return;
    // Closing the menu may destroy this object, so only locals and globals are used from here on.
    g_SceneManager->PopMenu(1);
    if (g_Game)
        g_Game->Teleport(static_cast<int>(targetX), static_cast<int>(targetY), map->getName().c_str(), false);
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
}
