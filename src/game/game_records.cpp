/*
 * Answers questions about the running game from the global records, so that callers need no null
 * checks of their own. Each function tests its record first and then reads a field, asks a
 * container or looks up a count; a missing record gives a fixed default. Nothing is cached, so an
 * answer reflects the record at the moment of the call. SetRecipeKnown is the one function that
 * writes.
 */
#include "game/game_records.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"

namespace
{
int Count(const std::map<int, int>& counts, int id)
{
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}
}

// Without a loaded record a game reads as a fresh one.
namespace GameRecords
{
// The default is 1 here and for the player level, not 0.
int WorldType() { return g_GameData ? g_GameData->GetWorldType() : 1; }
bool Hardcore() { return g_GameData && g_GameData->GetHardcore(); }
int Difficulty() { return g_GameData ? g_GameData->GetDifficulty() : 0; }
int PlayerLevel() { return g_GamePlayerData ? g_GamePlayerData->m_Level : 1; }
int TowerFloor() { return g_GamePlayerData ? g_GamePlayerData->m_CurrentTowerFloor : 0; }
int LessonToolHP() { return g_GamePlayerData ? g_GamePlayerData->m_LessonToolHP : 0; }
int LessonFoodHeal() { return g_GamePlayerData ? g_GamePlayerData->m_LessonFoodHeal : 0; }
// -1 stands for no item, as in WeaponInHand.
int CurrentItem() { return g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1; }

bool KnowsObject(int objectID)
{
    // The id is checked before it is used as an index, so one out of range reads as not known.
    return g_GamePlayerData && c_GamePlayerData::ValidObjectID(objectID) && g_GamePlayerData->m_ObjectsFound[objectID];
}

bool KnowsRecipe(int recipeID)
{
    return g_GamePlayerData && c_GamePlayerData::ValidRecipeID(recipeID) && g_GamePlayerData->m_RecipesKnown[recipeID];
}

void SetRecipeKnown(int recipeID)
{
    // With no player record or an invalid id the call does nothing, and the caller is not told.
    if (g_GamePlayerData && c_GamePlayerData::ValidRecipeID(recipeID))
        g_GamePlayerData->m_RecipesKnown[recipeID] = true;
}

int BackpackAmount(int objectID)
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    return backpack ? backpack->GetItemAmountTotal(objectID) : 0;
}

int ChestAmountOnMap(const char* mapName, int objectID)
{
    if (!g_GameData || !mapName)
        return 0;
    long long total = 0;
    // Added up in long long and capped after each chest, so the result always fits an int:
    // 2147483640 + 10 would pass the limit and becomes 2147483647.
    for (c_Chest* chest : g_GameData->GetChestList())
        if (strcmp(chest->m_Map, mapName) == 0)
            total = std::min<long long>(total + chest->GetItemAmountTotal(objectID), INT_MAX);
    return (int)total;
}

int WeaponInHand()
{
    c_Chest* equipment = g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr;
    return equipment ? equipment->SlotItem(0) : -1;
}

int ObjectsCreated(int objectID) { return g_Stats ? Count(g_Stats->m_ObjectsCreated, objectID) : 0; }
int ObjectsReceived(int objectID) { return g_Stats ? Count(g_Stats->m_ObjectsReceived, objectID) : 0; }
}
