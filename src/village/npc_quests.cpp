// Quest chains of four, tuned to the player's level: an offer, the named task,
// the follow-up that pays, and small talk.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village/quest_formulas.h"
#include "village/village_tier.h"

namespace
{
// Stands in for an own-item pool that comes out empty, as k_CraftFallback does for the craft pool,
// so a remainder by the pool's size never divides by zero.
const int k_OwnItemFallback = 4200;
const int k_CraftFallback = 5000;
const int k_MaxDuplicateDraws = 500;
const int k_VariantIDs = 10000;
const int k_DiamondItem = 40;
const int k_TreasureMapItem = 4023;
const int k_SpecialItem = 8075;
const int k_LessonItem = 8300;
const char* const k_OfferFormats[3] = {"quest_1_%i", "quest_2_%i", "quest_3_%i"};
// The number of texts for each format above. The kind (0 own item, 1 craft, 2 kill) indexes all
// three arrays, so their order must match. Kind 2 draws a suffix from 0 to 5, the others from 0 to
// 3.
const int k_OfferTexts[3] = {4, 4, 6};
const char* const k_TaskNames[3] = {"quest_name_1", "quest_name_2", "quest_name_3"};

int Draw() { return eng::Random::next(); }

// An amount of 4 or more varies by about 15 % either way.
int Vary(int v)
{
    // Below 4 the 30 % spread truncates to 0 (3 gives 0.9), and r % m would divide by zero.
    if (v < 4)
        return v;
    int r = Draw();
    // m is the width of the range and k its reach below v: for v = 100 they are 30 and 15, so the
    // result runs from 85 to 114.
    int m = (int)((float)v * 0.3f);
    int k = (int)((float)v * 0.15f);
    return v - k + r % m;
}

// Experience of 0 would never let the dialogue pay the follow-up.
int AtLeastOne(int exp) { return exp < 1 ? 1 : exp; }

bool ListedByOther(const c_NPC* self, int questID)
{
    for (auto& entry : g_Game->m_NPCs)
        if (entry.second && entry.second != self && entry.second->ContainQuest(questID))
            return true;
    return false;
}

// Takes objects of type 30 or 16 with no m_GiveItem, a minimum level in the tier's window and the
// player's knowledge of them. The result holds at least one id, which BuildOwnItemTask needs for
// its draws.
std::vector<int> OwnItemPool(const s_VillageTier& tier)
{
    std::vector<int> pool;
    for (auto& entry : g_Game->m_Objects)
    {
        const c_ObjectList* object = entry.second;
        if ((object->m_Type == 30 || object->m_Type == 16) && object->m_GiveItem == -1 &&
            tier.InWindow(object->GetMinLevel()) && PlayerKnows(entry.first))
            pool.push_back(entry.first);
    }
    if (pool.empty())
        pool.push_back(k_OwnItemFallback);
    return pool;
}

std::vector<int> CraftPool(const s_VillageTier& tier)
{
    std::vector<int> pool;
    for (auto& entry : g_Game->m_Objects)
    {
        const c_ObjectList* object = entry.second;
        // The value limit rises with the tier: with m_Capped at 3, an item must be worth less than
        // 30.
        if (object->m_Type == 17 && tier.InWindow(object->GetMinLevel()) && PlayerKnows(entry.first) &&
            object->GetValue(true) < 10 * tier.m_Capped)
            pool.push_back(entry.first);
    }
    if (pool.empty())
        pool.push_back(k_CraftFallback);
    return pool;
}

// Without a stats record nothing counts as killed, so the killed-only pool is empty and
// GenerateNewQuest tries the wider one.
bool KilledInThisGame(int monsterID)
{
    if (!g_Stats)
        return false;
    auto found = g_Stats->m_MonstersKilled.find(monsterID);
    return found != g_Stats->m_MonstersKilled.end() && found->second >= 1;
}

// Unlike the two item pools this one may come back empty; it has no fallback id, and
// GenerateNewQuest must test it before a kill task is built.
std::vector<int> KillPool(const s_VillageTier& tier, bool killedOnly)
{
    std::vector<int> pool;
    for (auto& entry : g_Game->m_Monsters)
    {
        const c_MonsterList* monster = entry.second;
        int id = entry.first;
        if (monster->m_SpawnTimer == -1 || monster->m_Boss || monster->m_Rare || monster->m_Chicken)
            continue;
        // A kill of a variant (id + 10000) counts for its kind: a quest for the
        // variant itself could never be met.
        if (!tier.InWindow(monster->m_MinLevel) || (id >= 146 && id <= 149) || id >= k_VariantIDs)
            continue;
        if (!killedOnly || KilledInThisGame(id))
            pool.push_back(id);
    }
    return pool;
}

// One draw in three gives a single k_SpecialItem, the others 10 to 13 of k_DiamondItem. Experience
// is paid either way, coins in neither case.
void DiamondsOrSpecial(c_Quest* reward, int exp)
{
    if (Draw() % 3 == 0)
        reward->AddReward(exp, 0, k_SpecialItem, 1);
    else
        reward->AddReward(exp, 0, k_DiamondItem, Draw() % 4 + 10);
}

// The reward of the craft and kill chains, by the player's level.
void RewardByTable(c_Quest* reward, int exp, int coins, int level)
{
    // One draw from 0 to 99 picks the row, and the gap between two bounds is that row's chance.
    // From level 8, r = 50 passes 30 and 45 and stops at 65: a treasure map, with a chance of 20
    // in 100.
    int r = Draw() % 100;
    if (level >= 8)
    {
        if (r < 30)
            reward->AddReward(exp, coins, -1, 0);
        else if (r < 45)
            reward->AddReward(exp, 0, k_DiamondItem, Draw() % 4 + 10);
        else if (r < 65)
            reward->AddReward(exp, 0, k_TreasureMapItem, 1);
        else if (r < 85)
            DiamondsOrSpecial(reward, exp);
        else
            reward->AddReward(exp, 0, k_LessonItem + Draw() % 5, 1);
        return;
    }
    // Below level 8 there is no treasure map, and the k_DiamondItem row pays 15 to 19 instead of
    // 10 to 13. The test for 80 and above comes before the last branch, which is left with 60 to
    // 79.
    if (r < 40)
        reward->AddReward(exp, coins, -1, 0);
    else if (r < 60)
        reward->AddReward(exp, 0, k_DiamondItem, Draw() % 5 + 15);
    else if (r >= 80)
        reward->AddReward(exp, 0, k_LessonItem + Draw() % 5, 1);
    else
    {
        int s = Draw() % 3;
        if (s == 0)
            reward->AddReward(exp, 0, k_SpecialItem, 1);
        else
            reward->AddReward(exp, 0, k_DiamondItem, s == 1 ? Draw() % 4 + 10 : Draw() % 5 + 15);
    }
}

// Runs once for each item asked, so a task with two items puts two rewards on the follow-up.
void OwnItemReward(c_Quest* reward, int item, int quantity)
{
    const c_ObjectList* object = FindObjectDefinition(item);
    // The effort x is level times quantity, raised for items that cost diamonds: level 5 and 8
    // pieces give 40, and a diamond cost of 3 makes it 60. An undefined item counts as level 0.
    int x = std::max(0, (object ? object->GetMinLevel() : 0) * quantity);
    int diamonds = object ? object->GetDiamondCost(false) : 0;
    if (diamonds == 2)
        x = (int)(x * 1.2);
    else if (diamonds > 2)
        x = (int)(x * 1.5);
    int coins = Vary(OwnItemCoins(x));
    int exp = AtLeastOne(Vary(ChainExperience(x)));
    // 75 draws in 100 pay coins with the experience; the rest give an item in place of the coins.
    if (Draw() % 100 <= 74)
        reward->AddReward(exp, coins, -1, 0);
    else
        DiamondsOrSpecial(reward, exp);
}
}

// A chain quest of this villager, in the game's table and at the end of the list.
c_Quest* c_NPC::NewChainQuest(int id, const char* textKey, const char* nameKey, bool repeat)
{
    c_Quest* quest = new c_Quest(id);
    if (nameKey)
        quest->Init(textKey, nameKey, -1, repeat, false);
    else
        quest->Init(textKey, -1, repeat, false);
    // The table entry comes first because AddQuest expects the quest to be in the table when it
    // makes this villager its giver.
    g_Game->m_Quests[id] = quest;
    AddQuest(id);
    return quest;
}

// Replaces the whole list. Old quests leave the table, then the offer, the task, the follow-up and
// the small talk are added in that order, each with a new id. The kind drawn here settles the
// offer's text, the task's name and which Build method adds the condition to the task and the
// payment to the follow-up.
void c_NPC::GenerateNewQuest()
{
    if (!g_Game || !g_GameData)
        return;
    // A quest another villager also lists stays in the table.
    for (int id : m_QuestIDs)
        if (!ListedByOther(this, id))
            g_Game->RemoveQuest(id);
    m_QuestIDs.clear();
    s_VillageTier tier = CurrentVillageTier();
    char key[32];

    int offerID = TakeNewQuestID();
    int kind = Draw() % 3;
    std::vector<int> monsters;
    if (kind == 2)
    {
        // Monsters already killed in this game are preferred; any monster that fits the tier is
        // the second choice.
        monsters = KillPool(tier, true);
        if (monsters.empty())
            monsters = KillPool(tier, false);
        if (monsters.empty())
        {
            ReportStatOnce("QuestNoMonsterInTier", (int)tier.m_Tier);
            // The kind must change before the offer is written, because text, name and task all
            // follow it.
            kind = 0;
        }
    }
    snprintf(key, sizeof(key), k_OfferFormats[kind], Draw() % k_OfferTexts[kind]);
    NewChainQuest(offerID, key, nullptr, false)->m_GivingQuest = true;

    int taskID = TakeNewQuestID();
    Draw();
    c_Quest* task = NewChainQuest(taskID, "quest_7_0", k_TaskNames[kind], false);

    int rewardID = TakeNewQuestID();
    snprintf(key, sizeof(key), "quest_6_%i", Draw() % 4);
    c_Quest* reward = NewChainQuest(rewardID, key, nullptr, false);
    // The two are tied both ways: the task names its follow-up, and the follow-up carries the
    // condition that the task is completed.
    task->m_Next = rewardID;
    reward->AddCondition(QuestCondition_QuestCompleted, taskID, 0, false, 0);

    // After a failure the villager keeps the three quests made so far, with the first item's
    // condition and reward, but gets no small talk.
    if (kind == 0 && !BuildOwnItemTask(task, reward, tier))
        return;
    if (kind == 1)
        BuildCraftTask(task, reward, tier);
    if (kind == 2)
        BuildKillTask(task, reward, tier, monsters);

    snprintf(key, sizeof(key), "quest_4_%i", Draw() % 4);
    NewChainQuest(TakeNewQuestID(), key, nullptr, true);
}

bool c_NPC::BuildOwnItemTask(c_Quest* task, c_Quest* reward, const s_VillageTier& tier)
{
    std::vector<int> pool = OwnItemPool(tier);
    int n = (int)pool.size();
    // One draw in four asks for two items. The cap by n keeps a pool of one from being searched
    // for a second, different item.
    int steps = std::min((Draw() & 3) == 0 ? 2 : 1, n);
    int first = -1;
    for (int step = 0; step < steps; ++step)
    {
        int item = pool[Draw() % n];
        for (int draws = 1; step > 0 && item == first; ++draws)
        {
            // The count includes the first draw, so the search gives up after 500 draws of the
            // same item.
            if (draws >= k_MaxDuplicateDraws)
            {
                ReportStat("ProtectionQuest1", 0);
                return false;
            }
            item = pool[Draw() % n];
        }
        if (step == 0)
            first = item;
        int quantity = Draw() % 6 + 5;
        task->AddCondition(QuestCondition_OwnItem, item, quantity, false, 0);
        OwnItemReward(reward, item, quantity);
    }
    return true;
}

void c_NPC::BuildCraftTask(c_Quest* task, c_Quest* reward, const s_VillageTier& tier)
{
    std::vector<int> pool = CraftPool(tier);
    int item = pool[Draw() % (int)pool.size()];
    const c_ObjectList* object = FindObjectDefinition(item);
    int value = object ? object->GetValue(true) : 0;
    // The cap bounds what the task is worth. At tier 5 it is 120: an item worth 30 is asked 4
    // times, y is 120, and the coins vary around 40, from 34 to 45.
    int cap = (int)(24.0f * tier.m_Tier);
    // An item worth nothing would divide by zero: it is asked ten times.
    int quantity = value <= 0 ? 10 : std::min(10, std::max(1, (int)((float)cap / (float)value)));
    task->AddCondition(QuestCondition_CraftItem, item, quantity, false, 0);
    // An item worth more than the cap is still asked once but pays as the cap does: value 200 at
    // cap 120 gives 120. The product is taken in long long so that a large value cannot overflow.
    int y = (int)std::max(0LL, std::min((long long)value * quantity, (long long)cap));
    int coins = y >= 12 ? Vary(y / 3) : y / 3;
    int exp = AtLeastOne(2 * Vary(CraftExperience(y)));
    RewardByTable(reward, exp, coins, tier.m_Level);
}

void c_NPC::BuildKillTask(c_Quest* task, c_Quest* reward, const s_VillageTier& tier, const std::vector<int>& pool)
{
    // The pool must not be empty; GenerateNewQuest has turned the kind to 0 in that case.
    int monster = pool[Draw() % (int)pool.size()];
    int quantity = Draw() % 8 + 5;
    task->AddCondition(QuestCondition_MonsterKilled, monster, quantity, false, 0);
    // The pool's ids are keys of m_Monsters, so this lookup finds an existing entry and adds none.
    const c_MonsterList* definition = g_Game->m_Monsters[monster];
    int x = std::max(0, definition->m_MinLevel * quantity);
    int coins = Vary(KillCoins(x));
    int exp = AtLeastOne(Vary(ChainExperience(x)));
    RewardByTable(reward, exp, coins, tier.m_Level);
}
