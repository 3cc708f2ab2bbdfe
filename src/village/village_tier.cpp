/*
 * Turns a level into its capped tier and reads the player record for the current level and the
 * objects found.
 */
#include "village/village_tier.h"

#include <algorithm>
#include <cmath>

#include "records/game_player_data.h"

s_VillageTier VillageTier(int playerLevel)
{
    s_VillageTier tier;
    tier.m_Level = playerLevel;
    // Level 7 gives 7 / 6 = 1.17, tier 2; level 75 counts as 60, tier 10.
    tier.m_Capped = std::min(playerLevel, 60);
    tier.m_Tier = std::ceil((float)tier.m_Capped / 6.0f);
    return tier;
}

s_VillageTier CurrentVillageTier() { return VillageTier(g_GamePlayerData ? g_GamePlayerData->m_Level : 1); }

bool PlayerKnows(int objectID)
{
    return g_GamePlayerData && c_GamePlayerData::ValidObjectID(objectID) && g_GamePlayerData->m_ObjectsFound[objectID];
}
