#pragma once

// The player's level as the quest chains and the shops see it: capped at 60,
// in tiers of six levels, T = ceil(L / 6) in single precision.
struct s_VillageTier
{
    int m_Level;
    int m_Capped;
    float m_Tier;

    // The quest chains' window for an object's or a monster's minimum level.
    bool InWindow(int minLevel) const { return minLevel >= m_Tier - 3 && minLevel <= m_Tier + 1; }
};

s_VillageTier VillageTier(int playerLevel);
// Of the running game's player (level 1 without a player record).
s_VillageTier CurrentVillageTier();
// The player has already had the object.
bool PlayerKnows(int objectID);
