/*
 * Takes the death's cost from the purse as the popup opens and then shows the elements that fit
 * the place. init decides once whether this is a tower floor; that answer rules out the loss and
 * picks which of the two name lists to hide.
 */
#include "screens/pop_up_died.h"

#include <algorithm>

#include "app/localization.h"
#include "engine/clock.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "screens/screen_measures.h"
#include "ui/menu_factory.h"
#include "village/village_screen.h"

namespace
{
const char* const k_TowerHidden[] = {"coin_amount", "coin_image", "menu_you_lost", "respawnimage", "Respawn_text"};
const char* const k_NormalHidden[] = {"ExitImage", "RetryText", "RetryImage", "ExitText"};
}

c_PopUpDied::c_PopUpDied(const char* name) : c_Menu(name) {}

c_PopUpDied* c_PopUpDied::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_PopUpDied>(name, value, flag);
}

// 250 coins at 15 percent give 37.5, so 37 are taken; 5 coins at 10 percent give 0.5, so none are.
// The clamp keeps rounding from ever taking more than the purse holds.
int c_PopUpDied::Loss(int coins, int percent)
{
    if (coins <= 0)
        return 0;
    float loss = static_cast<float>(coins) * (static_cast<float>(percent) / 100.0f);
    return std::clamp(static_cast<int>(loss), 0, coins);
}

bool c_PopUpDied::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    bool tower = OnTowerFloor();
    // For a draw that is not negative the remainder is 0 to 10, which makes 10 to 20 percent.
    int percent = 10 + eng::Random::next() % 11;
    c_Chest* purse = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    int loss = 0;
    if (purse && !tower)
    {
        loss = Loss(purse->m_Coin, percent);
        // Loss returns 0 for a negative purse, and the max then lifts it to 0.
        purse->m_Coin = std::max(0, purse->m_Coin - loss);
    }
    float s = screen_measures::Scale();
    village_screen::SetText(*this, "coin_amount", "%i", loss);
    village_screen::SetScale(*this, "coin_image", 1.5f * s);
    if (!tower)
    {
        for (const char* name : k_NormalHidden)
            SetElementVisible(name, false);
        return true;
    }
    for (const char* name : k_TowerHidden)
        SetElementVisible(name, false);
    village_screen::SetText(*this, "menu_died", "%s", LocalizedText("You failed!"));
    village_screen::PlaceY(*this, "menu_died", screen_measures::HalfHeight() - 70.0f * s);
    return true;
}

void c_PopUpDied::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}
