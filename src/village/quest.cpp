/*
 * Keeps a quest's conditions and reward, decides whether it can be handed in, takes the items it
 * asked for and writes it out as XML. Init empties the condition types and the reward, so it has
 * to come before AddCondition and AddReward, which fill them. IsReady then tests the slots against
 * the backpack, the quest table and the stored progress without changing any of them; taking the
 * items is left to RemoveItems. The game and player data are reached through globals that may be
 * null, and a null one reads as no such quest or no items held.
 */
#include "village/quest.h"

#include <cstring>
#include <string>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "ui/owned_text.h"
#include "ui/text_wrap.h"

namespace
{
// The condition type is the index here, so the order must follow the enum values 0 to 6. Save
// writes these words, and a stored word that is no longer in the table reads back as
// QuestCondition_None.
const char* const k_ConditionNames[] = {"OwnItem",            "QuestCompleted", "MonsterKilled", "OutOfItem",
                                        "ConditionCompleted", "TalkTo",         "CraftItem"};
const int k_NbConditionTypes = 7;

int BackpackAmount(int item)
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    return backpack ? backpack->GetItemAmountTotal(item) : 0;
}

bool ItemDefined(int item)
{
    if (FindObjectDefinition(item))
        return true;
    ReportStatOnce("QuestUnknownItem", item);
    return false;
}

bool MonsterDefined(int monster)
{
    // Also false, and reported, while there is no game.
    if (g_Game && g_Game->m_Monsters.count(monster))
        return true;
    ReportStatOnce("QuestUnknownMonster", monster);
    return false;
}
}

c_Quest* FindQuestByID(int id)
{
    if (!g_Game)
        return nullptr;
    auto found = g_Game->m_Quests.find(id);
    return found == g_Game->m_Quests.end() ? nullptr : found->second;
}

const char* QuestConditionName(int type)
{
    return type >= 0 && type < k_NbConditionTypes ? k_ConditionNames[type] : nullptr;
}

int QuestConditionFromName(const char* name)
{
    // A null name ends the loop before the first comparison and gives QuestCondition_None. The
    // match is exact, including upper and lower case.
    for (int type = 0; name && type < k_NbConditionTypes; ++type)
        if (strcmp(name, k_ConditionNames[type]) == 0)
            return type;
    return QuestCondition_None;
}

c_Quest::c_Quest(int id)
    : m_ID(id), m_Next(-1), m_WrappedText(nullptr), m_TextKey(nullptr), m_Repeat(false), m_Exp(0), m_Coin(0),
      m_Item(-1), m_Amount(0), m_NPCID(-1), m_NameKey(nullptr), m_Self(false), m_Completed(false),
      m_Started(false), m_GivingQuest(false)
{
    ClearConditions();
    // ClearConditions does not touch this flag, so it gets its start value here: items are kept
    // unless AddCondition says otherwise.
    for (bool& dontRemove : m_ConditionDontRemove)
        dontRemove = true;
}

c_Quest::~c_Quest()
{
    // The quest owns these three strings; one that was never set is null, which delete[] accepts.
    delete[] m_WrappedText;
    delete[] m_TextKey;
    delete[] m_NameKey;
}

void c_Quest::ClearConditions()
{
    for (int slot = 0; slot < k_NbConditions; ++slot)
    {
        m_ConditionType[slot] = QuestCondition_None;
        m_ConditionValue[slot] = 0;
        m_ConditionQuantity[slot] = 0;
        m_ConditionProgress[slot] = 0;
    }
}

void c_Quest::Init(const char* textKey, const char* nameKey, int next, bool repeat, bool self)
{
    // The shorter Init leaves m_NameKey alone, so a new quest set up through it keeps a null name
    // and Save writes no "name" for it.
    Init(textKey, next, repeat, self);
    ReplaceText(m_NameKey, nameKey);
}

void c_Quest::Init(const char* textKey, int next, bool repeat, bool self)
{
    ReplaceText(m_TextKey, textKey);
    m_Next = next;
    m_Repeat = repeat;
    m_Self = self;
    // A slot counts as empty by its type alone; AddCondition overwrites the slot's other four
    // values when it takes it.
    for (int& type : m_ConditionType)
        type = QuestCondition_None;
    m_Exp = 0;
    m_Coin = 0;
    m_Item = -1;
    m_Amount = 0;
}

void c_Quest::AddCondition(int type, int value, int quantity, bool dontRemove, int progress)
{
    for (int slot = 0; slot < k_NbConditions; ++slot)
    {
        if (m_ConditionType[slot] != QuestCondition_None)
            continue;
        m_ConditionType[slot] = type;
        m_ConditionValue[slot] = value;
        m_ConditionQuantity[slot] = quantity;
        m_ConditionDontRemove[slot] = dontRemove;
        m_ConditionProgress[slot] = progress;
        return;
    }
}

void c_Quest::AddReward(int exp, int coin, int item, int amount)
{
    // Item and amount are overwritten even by -1, so an item reward must come in the last call.
    // Calls of (10, 50, -1, 0) and then (5, 0, 12, 2) leave 15 experience, no coins and two of
    // item 12. The coins are cleared because GiveRewards looks at the item only when m_Coin is 0.
    m_Exp += exp;
    m_Coin += coin;
    m_Item = item;
    m_Amount = amount;
    if (item != -1)
        m_Coin = 0;
}

const char* c_Quest::GetText()
{
    // The text is wrapped once; later calls return the same buffer, which stays the property of
    // the quest.
    if (!m_WrappedText)
        CreateString(g_Localization ? g_Localization->GetString(m_TextKey, false) : "");
    return m_WrappedText;
}

void c_Quest::CreateString(const char* text)
{
    // Measured in the font of the dialogue's "DialogText".
    ReplaceText(m_WrappedText, WrapText(text ? text : "", "font_extra_small").c_str());
}

bool c_Quest::ConditionHolds(int slot)
{
    int value = m_ConditionValue[slot];
    switch (m_ConditionType[slot])
    {
    case QuestCondition_None:
        return true;
    case QuestCondition_OwnItem:
    case QuestCondition_CraftItem:
        // The definition is checked first, so an id without one fails even when the quantity is 0.
        // A CraftItem condition is met by what the backpack holds, just like OwnItem.
        return ItemDefined(value) && BackpackAmount(value) >= m_ConditionQuantity[slot];
    case QuestCondition_QuestCompleted:
    {
        c_Quest* quest = FindQuestByID(value);
        return quest && quest->m_Completed;
    }
    case QuestCondition_MonsterKilled:
        // Progress is the count kept in the slot itself: 4 of 5 fails, 5 of 5 or more holds.
        return MonsterDefined(value) && m_ConditionProgress[slot] >= m_ConditionQuantity[slot];
    // OutOfItem, ConditionCompleted and TalkTo end here, so a quest with such a slot is not ready
    // by this test.
    default:
        return false;
    }
}

bool c_Quest::IsReady()
{
    // A completed quest is never ready again while the flag stays set. Empty slots hold, so a
    // quest without conditions is ready at once.
    if (m_Completed)
        return false;
    for (int slot = 0; slot < k_NbConditions; ++slot)
        if (!ConditionHolds(slot))
            return false;
    return true;
}

void c_Quest::RemoveItems()
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    for (int slot = 0; slot < k_NbConditions; ++slot)
    {
        int type = m_ConditionType[slot];
        // Only the two item types store an item id in their value; for the others it may be a
        // quest or monster id, which must not reach the backpack.
        if ((type != QuestCondition_OwnItem && type != QuestCondition_CraftItem) || m_ConditionDontRemove[slot])
            continue;
        int item = m_ConditionValue[slot];
        if (item == -1)
            ReportStat("removing_item_negatif", 16);
        // The backpack itself reports and ignores the id -1.
        else if (!ItemDefined(item))
            continue;
        if (backpack)
            backpack->RemoveItem(item, m_ConditionQuantity[slot], -1, false);
    }
    // Runs once after the loop, when the removals are done, so the hot bar is checked against the
    // final amounts.
    c_MainInterface* hud = g_Game ? g_Game->m_Interface : nullptr;
    if (!hud)
        return;
    hud->ValidateHotBar();
    hud->ShowItems();
}

bool c_Quest::ValidData()
{
    // The next quest must already be in the table, so check a chain only after all of its quests
    // have been added; -1 means that nothing follows.
    if (m_Next != -1 && !FindQuestByID(m_Next))
    {
        ReportStat("WrongQuestNext", m_Next);
        return false;
    }
    for (int type : m_ConditionType)
    {
        if (type < QuestCondition_None || type > QuestCondition_CraftItem)
        {
            ReportStat("WrongQuestCondition", type);
            return false;
        }
    }
    if (m_Coin == 0)
        return true;
    if (m_Exp < 0)
    {
        ReportStat("WrongQuestExp", m_Exp);
        return false;
    }
    if (m_Coin < 0)
    {
        ReportStat("WrongQuestCoin", m_Coin);
        return false;
    }
    return true;
}

void c_Quest::Save(rapidxml::xml_document<>& doc, rapidxml::xml_node<>* parent)
{
    using namespace RecordXml;
    Node* quest = AddElement(doc, parent, "Quest");
    AddInt(doc, quest, "id", m_ID);
    AddText(doc, quest, "Text", m_TextKey ? m_TextKey : "");
    AddInt(doc, quest, "Next", m_Next);
    AddFlag(doc, quest, "Repeat", m_Repeat);
    AddFlag(doc, quest, "GivingQuest", m_GivingQuest);
    AddFlag(doc, quest, "Completed", m_Completed);
    AddFlag(doc, quest, "Started", m_Started);
    if (m_NameKey)
        AddText(doc, quest, "name", m_NameKey);
    for (int slot = 0; slot < k_NbConditions; ++slot)
    {
        // Empty slots are left out, so a quest with two conditions gets two "Condition" elements
        // and not five.
        if (m_ConditionType[slot] == QuestCondition_None)
            continue;
        Node* condition = AddElement(doc, quest, "Condition");
        const char* name = QuestConditionName(m_ConditionType[slot]);
        // The type is stored as its word and not its number, so stored quests do not depend on the
        // enum's values.
        AddText(doc, condition, "Type", name ? name : "");
        AddInt(doc, condition, "Value", m_ConditionValue[slot]);
        AddInt(doc, condition, "Quantity", m_ConditionQuantity[slot]);
        AddInt(doc, condition, "Progress", m_ConditionProgress[slot]);
    }
    Node* reward = AddElement(doc, quest, "Reward");
    AddInt(doc, reward, "Exp", m_Exp);
    AddInt(doc, reward, "Coin", m_Coin);
    AddInt(doc, reward, "Item", m_Item);
    AddInt(doc, reward, "Amount", m_Amount);
}
