/*
 * Shows the result of a finished tower floor. The score and time arrive packed in the menu's
 * value, while the floor and the best score come from the player record, which must already
 * include this run for a new best to be recognised.
 */
#include "screens/completed_floor.h"

#include "records/game_player_data.h"
#include "screens/screen_measures.h"
#include "screens/tower_screen.h"
#include "ui/menu_factory.h"
#include "village/village_screen.h"

namespace
{
const long long k_ScoreUnit = 1000000;
}

c_CompletedFloor::c_CompletedFloor(const char* name) : c_Menu(name) {}

c_CompletedFloor::~c_CompletedFloor() = default;

c_CompletedFloor* c_CompletedFloor::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_CompletedFloor>(name, value, flag);
}

bool c_CompletedFloor::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    float s = screen_measures::Scale();
    village_screen::SetScale(*this, "clock", 2.0f * s);
    village_screen::SetScale(*this, "token", 2.0f * s);
    // The value is score · 1000000 + seconds: 250000125 gives a score of 250 and 125 seconds,
    // shown as "2:05".
    long long score = static_cast<long long>(value) / k_ScoreUnit;
    long long seconds = static_cast<long long>(value) % k_ScoreUnit;
    village_screen::SetText(*this, "ScoreResult", "%lld", score);
    village_screen::SetText(*this, "TimeResult", "%lld:%02lld", seconds / 60, seconds % 60);
    // Without a player record the floor and the best score are 0 and listed stays false, so no
    // record is announced.
    int floor = g_GamePlayerData ? g_GamePlayerData->m_CurrentTowerFloor : 0;
    bool listed = false;
    int best = g_GamePlayerData ? tower_screen::FloorEntry(g_GamePlayerData->m_InfernoScores, floor, &listed) : 0;
    village_screen::SetText(*this, "BestScore", "%s: %i", village_screen::Localized("Best Score"), best);
    village_screen::SetText(*this, "TokenGained", "+ %i", c_GamePlayerData::FloorTokens(floor));
    village_screen::SetText(*this, "Floor", "%s %i", village_screen::Localized("Floor"), floor);
    // Equalling an earlier best also counts. The listed flag keeps a score of 0 from matching the
    // 0 of a floor without an entry.
    if (listed && best == score)
    {
        village_screen::SetText(*this, "Success", "%s", village_screen::Localized("New best score"));
        village_screen::SetColour(*this, "Success", eng::Color3B(63, 45, 255));
    }
    else
    {
        SetElementVisible("Score1", false);
        SetElementVisible("Score2", false);
    }
    tower_screen::HideEnergyHeader(*this);
    return true;
}

void c_CompletedFloor::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
    // Repeated every frame, also while the menu is inactive, so that the header stays hidden if
    // something shows it again after init.
    tower_screen::HideEnergyHeader(*this);
}
