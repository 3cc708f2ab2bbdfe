/*
 * Shows one quest's steps, progress and rewards, and lets the player open details for a step, see
 * the quest on the map or abandon it. init stores the quest id and fills the whole screen once,
 * through ShowStep for each condition slot and then ShowRewards. The later handlers keep only
 * m_QuestID and look the quest up again, so they cope with one that has since gone. Drawn and
 * HasInfo decide which condition types appear and which can be tapped, and both the drawing and
 * MenuItemInfo rely on them.
 */
#include "village/menu_quest_detail.h"

#include <climits>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "screens/screen_measures.h"
#include "ui/action_word_handlers.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village/village_screen.h"

using screen_measures::Numbered;
using village_screen::SetImage;

namespace
{
const int k_MissingDetailReason = 2;
const float k_DefaultMonsterSize = 32.0f;
const char* const k_Rewards[] = {"title_reward", "reward_quantity_gold", "reward_quantity_exp", "reward_gold",
                                 "reward_exp"};

c_NPC* Villager(int id)
{
    if (!g_Game)
        return nullptr;
    auto found = g_Game->m_NPCs.find(id);
    return found == g_Game->m_NPCs.end() ? nullptr : found->second;
}

c_MonsterList* Monster(int id)
{
    if (!g_Game)
        return nullptr;
    auto found = g_Game->m_Monsters.find(id);
    return found == g_Game->m_Monsters.end() ? nullptr : found->second;
}

// Reads as 0 when there is no player data or backpack, so a gathering step then shows no progress
// instead of failing.
int BackpackAmount(int objectID)
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    return backpack ? backpack->GetItemAmountTotal(objectID) : 0;
}

// The step kinds the detail draws; the others are shown as nothing.
bool Drawn(int type)
{
    return type != QuestCondition_None && type != QuestCondition_QuestCompleted && type != QuestCondition_OutOfItem;
}

// Every step but a talk has an info button.
bool HasInfo(int type) { return Drawn(type) && type != QuestCondition_TalkTo; }
}

c_MenuQuestDetail::c_MenuQuestDetail(const char* name) : c_Menu(name) {}

c_MenuQuestDetail* c_MenuQuestDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuQuestDetail>(name, value, flag);
}

bool c_MenuQuestDetail::init(long value, bool flag)
{
    // An id that does not fit an int becomes -1 rather than being cut down to the id of another
    // quest.
    m_QuestID = value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
    c_Menu::init(value, flag);
    c_Quest* quest = FindQuestByID(m_QuestID);
    // The menu reports the missing quest and asks to be popped, then returns at once so that no
    // member is used after the pop. The result is still true.
    if (!quest)
    {
        if (g_Hollowmere)
            g_Hollowmere->SendStat("CannotFindQuest", m_QuestID, nullptr);
        if (g_SceneManager)
            g_SceneManager->PopMenu(1);
        return true;
    }
    float s = screen_measures::Scale();
    c_NPC* giver = Villager(quest->m_NPCID);
    // A missing giver is only reported. The title, steps and rewards do not depend on it, so the
    // screen is still filled.
    if (!giver)
        ReportStatOnce("CannotFindNPC", quest->m_NPCID);
    SetElementVisible("mapicon", giver && giver->m_OutsidePosX != -1);
    village_screen::SetText(*this, "menu_Title", "%s", village_screen::Localized(quest->m_NameKey));
    village_screen::ShowPortrait(*this, "item_icon", giver, 1.4f * s);
    for (int slot = 0; slot < c_Quest::k_NbConditions; ++slot)
        ShowStep(*quest, slot);
    ShowRewards();
    return true;
}

// Fills one condition slot from the three parallel arrays of the quest: type, value (an item,
// villager or monster id) and quantity.
void c_MenuQuestDetail::ShowStep(c_Quest& quest, int slot)
{
    float s = screen_measures::Scale();
    std::string step = Numbered("IconStep%i", slot);
    std::string object = Numbered("IconObject%i", slot);
    std::string info = Numbered("menuinfoitem%i", slot);
    std::string text = Numbered("TextStep%i", slot);
    std::string quantity = Numbered("TextQuantity%i", slot);
    // Everything in the slot is hidden first, so a type that isn't drawn leaves it blank, and the
    // branches below only have to show what applies.
    for (const std::string& name : {step, object, info, text, quantity})
        SetElementVisible(name.c_str(), false);
    village_screen::SetScale(*this, object.c_str(), s);
    int type = quest.m_ConditionType[slot];
    if (!Drawn(type))
        return;
    int value = quest.m_ConditionValue[slot];
    int needed = quest.m_ConditionQuantity[slot];
    // The fight icon and text are the defaults for the last branch, which takes any drawn type not
    // named before it. A new condition type would be drawn as a kill step until it gets its own
    // branch, and MenuItemInfo would treat it as an item.
    const char* icon = "icon_fight";
    const char* key = "Kill";
    if (type == QuestCondition_OwnItem || type == QuestCondition_CraftItem)
    {
        icon = type == QuestCondition_OwnItem ? "icon_gather" : "icon_craft";
        key = type == QuestCondition_OwnItem ? "Gather" : "StepCraft";
        const c_ObjectList* item = FindObjectDefinition(value);
        if (item)
            SetImage(*this, object.c_str(), item->GetIconResource());
        village_screen::SetScale(*this, object.c_str(), 2.0f * s);
        SetElementVisible(object.c_str(), item != nullptr);
        // Item steps count what is in the backpack now, not m_ConditionProgress. The number is not
        // capped: holding 7 when 5 are needed reads 7/5.
        village_screen::SetText(*this, quantity.c_str(), "%i/%i", BackpackAmount(value), needed);
    }
    else if (type == QuestCondition_TalkTo)
    {
        icon = "icon_talk";
        key = "Talk to";
        // ShowPortrait's result decides the visibility, so the object stays hidden when no
        // portrait could be shown.
        SetElementVisible(object.c_str(), village_screen::ShowPortrait(*this, object.c_str(), Villager(value), s));
        village_screen::SetText(*this, quantity.c_str(), "%s", village_screen::Localized("code_32"));
    }
    else
    {
        c_MonsterList* monster = Monster(value);
        if (monster)
        {
            SetImage(*this, object.c_str(), monster->GetResource());
            if (c_InterfaceTouch* picture = FindButton(object.c_str()))
                picture->m_AnimationDuration = 0.0f;
            // A picture size of 0 or less (data) reads as the default 32.
            float size = monster->m_Size > 0 ? static_cast<float>(monster->m_Size) : k_DefaultMonsterSize;
            // Dividing by the picture size brings monsters of different sizes to a similar size on
            // screen. A size of 32 gives a factor of 1.5 and a size of 64 gives 0.75, each
            // multiplied by the screen scale.
            village_screen::SetScale(*this, object.c_str(), k_DefaultMonsterSize / size * 1.5f * s);
        }
        SetElementVisible(object.c_str(), monster != nullptr);
        village_screen::SetText(*this, quantity.c_str(), "%i/%i", quest.m_ConditionProgress[slot], needed);
    }
    SetImage(*this, step.c_str(), icon);
    SetElementVisible(step.c_str(), true);
    village_screen::SetText(*this, text.c_str(), "%s", village_screen::Localized(key));
    SetElementVisible(text.c_str(), true);
    SetElementVisible(quantity.c_str(), true);
    SetElementVisible(info.c_str(), HasInfo(type));
}

// A story quest's rewards are those of the quest that follows it.
void c_MenuQuestDetail::ShowRewards()
{
    // The reward quest is the one with the next id: quest 14 shows the rewards of quest 15. The
    // INT_MAX test keeps the addition from overflowing.
    c_Quest* reward = m_QuestID < INT_MAX ? FindQuestByID(m_QuestID + 1) : nullptr;
    for (const char* name : k_Rewards)
        SetElementVisible(name, reward != nullptr);
    if (!reward)
    {
        ReportStatOnce("QuestRewardMissing", m_QuestID);
        return;
    }
    float s = screen_measures::Scale();
    // Coins take precedence. The item is shown only when the coin reward is 0, and it then reuses
    // the gold picture and quantity elements.
    if (reward->m_Coin != 0)
        village_screen::SetText(*this, "reward_quantity_gold", "%i", reward->m_Coin);
    else
    {
        village_screen::SetText(*this, "reward_quantity_gold", "%i", reward->m_Amount);
        const c_ObjectList* item = FindObjectDefinition(reward->m_Item);
        if (item)
            SetImage(*this, "reward_gold", item->GetIconResource());
        // The loop above has already shown the picture, so it has to be hidden again when the item
        // has no definition.
        SetElementVisible("reward_gold", item != nullptr);
    }
    village_screen::SetText(*this, "reward_quantity_exp", "%i", reward->m_Exp);
    village_screen::SetScale(*this, "reward_gold", 2.0f * s);
    village_screen::SetScale(*this, "reward_exp", 2.0f * s);
}

void c_MenuQuestDetail::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_MenuQuestDetail::MenuItemInfo(int slot)
{
    c_Quest* quest = FindQuestByID(m_QuestID);
    // The slot range is tested before HasInfo, because HasInfo's argument indexes m_ConditionType.
    // Reordering these tests would read outside the array for a bad slot.
    if (screen_measures::Dragging() || !quest || slot < 0 || slot >= c_Quest::k_NbConditions ||
        !HasInfo(quest->m_ConditionType[slot]) || !g_SceneManager)
        return;
    int value = quest->m_ConditionValue[slot];
    // Talk steps and undrawn types have been turned away by HasInfo, so the value is a monster id
    // here or otherwise taken as an item id.
    if (quest->m_ConditionType[slot] == QuestCondition_MonsterKilled)
    {
        g_SceneManager->PushMenu("detailmonster", value, true, false, nullptr);
        return;
    }
    if (!FindObjectDefinition(value) && g_Hollowmere)
        g_Hollowmere->SendStat("WrongItemfutureDisplayName", k_MissingDetailReason, nullptr);
    g_SceneManager->PushMenu("detailitem", value, true, false, nullptr);
}

// The tapped item is ignored, as the map opens for the whole quest.
void c_MenuQuestDetail::MenuItemClick(int)
{
    if (g_SceneManager)
        g_SceneManager->PushMenu("questmap", m_QuestID, true, false, nullptr);
}

void c_MenuQuestDetail::DeleteQuest()
{
    c_Quest* quest = FindQuestByID(m_QuestID);
    if (quest && g_Game)
    {
        // Abandoning marks the quest completed rather than removing it from the table, so ids held
        // elsewhere still resolve.
        quest->m_Completed = true;
        auto next = g_Game->m_Quests.upper_bound(m_QuestID);
        if (next != g_Game->m_Quests.end() && next->second)
            next->second->m_Completed = true;
        g_Game->m_NPCsChanged = true;
        // The save comes after the flags are set, so that it includes them.
        if (g_GameData && g_Hollowmere)
            g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
    }
    // The menus are closed even when no quest was found. This is the last statement, so no member
    // is used once they are gone.
    if (g_SceneManager)
        g_SceneManager->RemoveAllMenus();
}
