/*
 * Applies the effect of a potion or a lesson book to the player record; without that record
 * neither function does anything, so no potion is used up.
 */
#include "inventory/item_use.h"

#include "inventory/chest.h"
#include "inventory/inventory_services.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "ui/interface.h"

namespace
{
const double k_PotionSeconds = 900.0;
}

void DrinkPotionFromBackpack(c_Interface& caller, int itemID)
{
    if (!g_GamePlayerData)
        return;
    g_GamePlayerData->SetActivePotion(itemID);
    // Assigned, not added: drinking with 300 seconds left gives 900, not 1200.
    g_GamePlayerData->m_ActivePotionTimer = k_PotionSeconds;
    if (c_Chest* backpack = inventory::Backpack())
        backpack->RemoveItem(itemID, 1, -1, false);
    // Saved after both the effect and the removal, so the save cannot hold one without the other.
    inventory::SaveWholeGame();
    caller.SetCurrentSelectedItem(nullptr, 0, nullptr);
    if (g_Stats)
        g_Stats->m_NbPotionUsed++;
    inventory::CountInAccount(&c_GlobalStats::m_NbPotionUsed, 1);
}

void ApplyLesson(int itemID)
{
    if (!g_GamePlayerData)
        return;
    using t_Lesson = void (c_GamePlayerData::*)();
    // Pairs each book with the method that teaches it; 8074 calls AddLessonToolHP. The ids are
    // distinct, so at most one entry matches.
    static const struct
    {
        int item;
        t_Lesson learn;
    } k_Lessons[] = {
        {8070, &c_GamePlayerData::AddLessonAttack},     {8071, &c_GamePlayerData::AddLessonAttackSpeed},
        {8072, &c_GamePlayerData::AddLessonDefense},    {8073, &c_GamePlayerData::AddLessonHunger},
        {8074, &c_GamePlayerData::AddLessonToolHP},     {8075, &c_GamePlayerData::AddLessonFoodHeal},
        {8076, &c_GamePlayerData::AddLessonShopRebate}, {8077, &c_GamePlayerData::AddLessonPlantSpeed},
    };
    for (const auto& lesson : k_Lessons)
        if (lesson.item == itemID)
            (g_GamePlayerData->*lesson.learn)();
}
