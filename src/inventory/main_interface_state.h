#pragma once
#include <cmath>

#include "app/display_scale.h"
#include "game/game.h"
#include "game/map_template.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "world/map.h"

// What the HUD reads of the running game, each a null-safe look-up.
namespace hud_state
{
inline float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

inline c_Map* CurrentMap() { return g_Game ? g_Game->m_CurrentMap : nullptr; }

inline bool Paused() { return !g_Game || g_Game->m_Paused; }

inline c_Chest* Backpack() { return g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr; }

inline c_Chest* Equipment() { return g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr; }

inline int BackpackTotal(int id)
{
    c_Chest* backpack = Backpack();
    return backpack && id != -1 ? backpack->GetItemAmountTotal(id) : 0;
}

inline int EquipmentItem(int slot)
{
    c_Chest* equipment = Equipment();
    return equipment ? equipment->SlotItem(slot) : -1;
}

inline int EquipmentAmount(int slot)
{
    c_Chest* equipment = Equipment();
    return equipment ? equipment->SlotAmount(slot) : 0;
}

inline bool OnOverworld()
{
    c_Map* map = CurrentMap();
    return map && map->m_TemplateID == 0;
}

// Health in percent of the maximum, in 64 bits; 0 without a maximum.
inline long long HealthPercent(int hp, int maxHP) { return maxHP <= 0 ? 0 : static_cast<long long>(hp) * 100 / maxHP; }

// A stored time in seconds as the HUD may use it: finite and not negative, else 0.
inline double Seconds(double stored) { return std::isfinite(stored) && stored > 0.0 ? stored : 0.0; }

// Whole minutes and seconds of a time for "%02d:%02d" texts, within int range.
inline void MinutesSeconds(double seconds, int& minutes, int& rest)
{
    double limited = std::fmin(Seconds(seconds), 60.0 * 2000000000.0);
    minutes = static_cast<int>(limited / 60.0);
    rest = static_cast<int>(limited - 60.0 * minutes);
}
}
