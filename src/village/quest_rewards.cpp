// Paying a completed quest.
#include <climits>

#include "game/game.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/scene_manager.h"
#include "village/dialog.h"
#include "village/quest.h"

namespace
{
const int k_DiamondItem = 40;
const int k_TreasureMapItem = 4023;

// Counters and purses stop at the int limits instead of wrapping.
int AddClamped(int total, int amount)
{
    // The sum is made in 64 bits, so it cannot overflow before it is compared: INT_MAX plus 5
    // gives INT_MAX.
    long long sum = (long long)total + amount;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : (int)sum;
}

// Call it after the counters have been changed, so that CheckForCompletion runs on the new totals.
void AccountStatsChanged()
{
    if (!g_GlobalStats)
        return;
    g_GlobalStats->m_Changed = true;
    g_GlobalStats->CheckForCompletion();
}

void CountQuest()
{
    if (g_Stats)
        g_Stats->m_NbQuestCompleted = AddClamped(g_Stats->m_NbQuestCompleted, 1);
    if (g_GlobalStats)
        g_GlobalStats->m_NbQuestCompleted = AddClamped(g_GlobalStats->m_NbQuestCompleted, 1);
    AccountStatsChanged();
}

c_Dialog* DialogOnTop()
{
    // The cast gives null when the top scene is something other than a dialogue; the reward is
    // then paid without being shown.
    return g_SceneManager ? dynamic_cast<c_Dialog*>(g_SceneManager->GetTopScene()) : nullptr;
}
}

// Neither reads nor sets m_Completed, so each call counts and pays the quest again; the caller
// must call it once per hand-in. Coins go before the item, which is paid only when m_Coin is 0.
void c_Quest::GiveRewards()
{
    CountQuest();
    if (g_GamePlayerData)
        g_GamePlayerData->SetExp(AddClamped(g_GamePlayerData->m_Exp, m_Exp));
    if (m_Coin != 0)
        PayCoins();
    else if (m_Item != -1)
        PayItem();
    if (c_Dialog* dialog = DialogOnTop())
        dialog->ShowReward(m_Exp, m_Coin, m_Item, m_Amount);
}

void c_Quest::PayCoins()
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    if (backpack)
    {
        int purse = AddClamped(backpack->m_Coin, m_Coin);
        // A negative reward cannot push the purse below zero: 30 coins and a reward of -50 leave
        // 0.
        backpack->m_Coin = purse < 0 ? 0 : purse;
    }
    if (g_Stats)
        g_Stats->m_GoldCoinGathered = AddClamped(g_Stats->m_GoldCoinGathered, m_Coin);
    if (g_GlobalStats)
        g_GlobalStats->m_GoldCoinGathered = AddClamped(g_GlobalStats->m_GoldCoinGathered, m_Coin);
    AccountStatsChanged();
}

void c_Quest::PayItem()
{
    // A stored reward may name an item the content no longer has.
    if (m_Amount < 1 || !FindObjectDefinition(m_Item))
    {
        ReportStatOnce("QuestRewardRefused", m_Item);
        return;
    }
    // Treasure maps and diamonds are not put in the backpack, so both cases return before AddItem.
    if (m_Item == k_TreasureMapItem)
    {
        if (g_GamePlayerData)
            g_GamePlayerData->AddTreasureMap();
        return;
    }
    if (m_Item == k_DiamondItem)
    {
        if (!g_UserData)
            return;
        g_UserData->m_Diamonds = AddClamped(g_UserData->m_Diamonds, m_Amount);
        // Saved at once, after the new total is in place.
        g_UserData->SaveUserData();
        return;
    }
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    if (backpack)
        backpack->AddItem(m_Item, m_Amount, -1, -1, false);
}
