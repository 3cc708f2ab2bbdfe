/*
 * Redraws the popup from the stored cool-down, once at opening and then on each update, so a
 * countdown runs without a timer of its own. ShowState does the drawing, and CoolDown first brings
 * the stored number into a range that fits the display. The tower floor is looked at only in
 * update, not while the popup opens.
 */
#include "screens/reset_location.h"

#include <cmath>

#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "ui/menu_factory.h"
#include "village/village_screen.h"

namespace
{
const double k_LongestCoolDown = 3600.0;
const char* const k_Choices[] = {"menu_yes", "menu_no", "menuitem1", "menuitem2"};
}

c_ResetLocation::c_ResetLocation(const char* name) : c_Menu(name) {}

c_ResetLocation::~c_ResetLocation()
{
    if (g_Player)
        g_Player->StopMoving();
}

c_ResetLocation* c_ResetLocation::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ResetLocation>(name, value, flag);
}

double c_ResetLocation::CoolDown(double stored)
{
    // NaN must be caught first: fmax returns its other argument for a NaN, so the clamp below
    // would turn it into 0 and end the cool-down.
    if (std::isnan(stored))
        return k_LongestCoolDown;
    return std::fmin(std::fmax(stored, 0.0), k_LongestCoolDown);
}

bool c_ResetLocation::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    ShowState(false);
    return true;
}

void c_ResetLocation::update(float dt)
{
    ShowState(true);
    if (m_Active)
        c_Menu::update(dt);
}

void c_ResetLocation::ShowState(bool towerCheck)
{
    double left = CoolDown(g_GamePlayerData ? g_GamePlayerData->m_ResetLocationTimer : 0.0);
    if (left == 0.0)
    {
        SetElementVisible("hour_left", false);
        if (!towerCheck || !OnTowerFloor())
            return;
        village_screen::SetText(*this, "menu_question", "%s", village_screen::Localized("Interface_66"));
        for (const char* name : k_Choices)
            SetElementVisible(name, false);
        return;
    }
    village_screen::SetText(*this, "menu_question", "%s", village_screen::Localized("Interface_52"));
    for (const char* name : k_Choices)
        SetElementVisible(name, false);
    // 754.9 seconds left give 12 minutes and 34 seconds (754.9 - 720, truncated), shown as 12:34;
    // the full 3600 shows 60:00.
    int minutes = static_cast<int>(left / 60.0);
    int seconds = static_cast<int>(left - 60.0 * minutes);
    village_screen::SetText(*this, "hour_left", "%02d:%02d", minutes, seconds);
}
