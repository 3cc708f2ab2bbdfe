#pragma once

class c_Chest;

// Loot that no container takes: full-heal potions (10) and diamonds (40) go to
// the account, collection pieces (Type 36) to the collections, treasure maps
// (4023) to the player's maps. The two-tap move and the take-all share it.
struct s_LootReports
{
    // The numbers reported with "removing_item_negatif" for a slot found empty.
    int potion;
    int diamond;
    int treasureMap;
};

// Takes the slot's stack out of the loot chest when it is such loot and tells
// so; false for an ordinary item, which is left alone. A treasure map without
// a place for its treasure makes no map and stays in the chest.
bool TakeAccountLoot(c_Chest& loot, int slot, const s_LootReports& reports);
