#pragma once
#include <cstdint>
#include <rapidxml/rapidxml.hpp>

// What a quest condition asks for; -1 marks an empty slot.
enum QuestConditionType
{
    QuestCondition_None = -1,
    QuestCondition_OwnItem = 0,
    QuestCondition_QuestCompleted = 1,
    QuestCondition_MonsterKilled = 2,
    QuestCondition_OutOfItem = 3,
    QuestCondition_ConditionCompleted = 4,
    QuestCondition_TalkTo = 5,
    QuestCondition_CraftItem = 6,
};

// The word a condition type is stored under ("OwnItem" …), null outside 0..6.
const char* QuestConditionName(int type);
// The type of a stored word, -1 for a word that names none.
int QuestConditionFromName(const char* name);

class c_Quest;

// The quest of that id in the running game's table, or null.
c_Quest* FindQuestByID(int id);

// One quest a villager hands out: its text, up to five conditions, a reward
// and the flags that drive the dialogue. Owned by the game scene's quest table
// (c_Game::m_Quests); villagers list quests by id. Generated chains put the
// task on the named quest and its reward on the quest one id above it.
class c_Quest
{
public:
    static const int k_NbConditions = 5;

    explicit c_Quest(int id);
    ~c_Quest();
    c_Quest(const c_Quest&) = delete;
    c_Quest& operator=(const c_Quest&) = delete;

    // The villagers-row reader's set-up: keys copied, conditions emptied, no reward.
    void Init(const char* textKey, const char* nameKey, int next, bool repeat, bool self);
    void Init(const char* textKey, int next, bool repeat, bool self);
    // Fills the first empty slot; ignored when all five are used.
    void AddCondition(int type, int value, int quantity, bool dontRemove, int progress);
    // Experience and coins add up; an item replaces the item and clears the coins.
    void AddReward(int exp, int coin, int item, int amount);

    // The localised text wrapped for the dialogue, made on the first call.
    const char* GetText();
    void CreateString(const char* text);

    bool IsReady();
    // Takes the items of the item conditions from the backpack.
    void RemoveItems();
    // Pays the reward and counts the quest; the dialogue shows what was paid.
    void GiveRewards();
    bool ValidData();
    // Appends the quest's "Quest" element to the parent.
    void Save(rapidxml::xml_document<>& doc, rapidxml::xml_node<>* parent);

    int32_t m_ID;
    int32_t m_Next;
    char* m_WrappedText;
    char* m_TextKey;
    int32_t m_ConditionType[k_NbConditions];
    int32_t m_ConditionValue[k_NbConditions];
    int32_t m_ConditionQuantity[k_NbConditions];
    bool m_ConditionDontRemove[k_NbConditions];
    int32_t m_ConditionProgress[k_NbConditions];
    bool m_Repeat;
    int32_t m_Exp;
    int32_t m_Coin;
    int32_t m_Item;
    int32_t m_Amount;
    int32_t m_NPCID;
    char* m_NameKey;
    bool m_Self;
    bool m_Completed;
    bool m_Started;
    bool m_GivingQuest;

private:
    void ClearConditions();
    bool ConditionHolds(int slot);
    void PayCoins();
    void PayItem();
};
