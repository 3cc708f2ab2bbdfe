/*
 * Points the player toward the treasure of a held map. The init step looks the map up by index and
 * either closes the screen or passes it to ReloadMap, which lays out the world picture, places the
 * player's marker and then sets the arrow relative to that marker.
 */
#include "render/locate_treasure.h"

#include <cmath>

#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "render/detail_map.h"
#include "screens/screen_measures.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
// The arrow's turn keeps the original's constants, which are not quite 2π and π.
const double k_FullTurn = 6.2985306;
const double k_HalfTurn = 3.1492653;
const double k_ArrowReach = 25.0;
}

c_LocateTreasure::c_LocateTreasure(const char* name) : c_MapOverview(name) {}

c_LocateTreasure* c_LocateTreasure::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_LocateTreasure>(name, value, flag);
}

bool c_LocateTreasure::init(long index, bool flag)
{
    c_Menu::init(index, flag);
    const s_TreasureMap* treasure = HeldTreasureMap(index);
    if (!treasure)
    {
        // No such map: the screen closes with nothing drawn.
        SetElementVisible("map_icon", false);
        SetElementVisible("mypos", false);
        SetElementVisible("arrow", false);
        if (g_SceneManager)
            g_SceneManager->PopMenu(1);
        // Still true: a missing map is handled by closing the screen, not reported as a failed
        // init.
        return true;
    }
    ReloadMap(treasure);
    return true;
}

void c_LocateTreasure::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_LocateTreasure::ReloadMap(const s_TreasureMap* treasure)
{
    c_Map* world = WorldMap();
    if (!treasure || !world)
        return;
    BeginOverview(LocatorLayout(*world));
    ShowPicture("map_icon");
    PlacePlayerMarker();
    c_InterfaceTouch* mypos = FindButton("mypos");
    c_InterfaceTouch* arrow = FindButton("arrow");
    if (arrow && mypos)
    {
        double px = g_Player ? g_Player->m_PosX : 0;
        double py = g_Player ? g_Player->m_PosY : 0;
        double dx = treasure->PosX - px;
        double dy = treasure->PosY - py;
        double length = std::sqrt(dx * dx + dy * dy);
        // The arrow starts from the marker's position, so PlacePlayerMarker has to run first.
        double x = mypos->getPositionX();
        double y = mypos->getPositionY();
        double rotation = 0.0;
        // With the player on the treasure's cell there is no direction to divide out; the arrow
        // stays on the marker, unturned.
        if (length > 0.0)
        {
            // The reach ignores the distance, so the arrow tells direction only.
            double reach = screen_measures::Scale() * k_ArrowReach;
            x += dx / length * reach;
            y += dy / length * reach;
            // Zero is toward smaller Y and the angle grows toward larger X: dx = 5, dy = 0 gives
            // 1.5708, about 89.8 degrees.
            double angle = std::atan2(dx / length, -dy / length);
            if (angle < 0.0)
                angle += k_FullTurn;
            rotation = angle * 180.0 / k_HalfTurn;
        }
        arrow->setVisible(true);
        arrow->setPosition(static_cast<float>(x), static_cast<float>(y));
        arrow->setRotation(static_cast<float>(rotation));
    }
    FinishOverview();
}
