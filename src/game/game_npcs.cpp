// Villagers and quests of the running game: the NPCs row, the clean-up of
// quests nobody lists, kill progress and the villagers' frame step.
#include <cfloat>
#include <cmath>

#include "app/hollowmere.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "village/npc.h"
#include "village/quest.h"

namespace
{
using XmlNode = RecordXml::Node;

// A condition stored without its word was one of the three that never hold.
const int k_UntypedCondition = QuestCondition_OutOfItem;

// The range test comes before the cast, since a double beyond the float range must not be
// converted. NaN fails the comparison too, so NaN, infinity and 1e300 all read as 0.
float ReadTimer(XmlNode* element)
{
    double timer = RecordXml::ReadDouble(element, "Timer", 0.0);
    return std::fabs(timer) <= FLT_MAX ? (float)timer : 0.0f;
}

void ReadConditions(c_Quest* quest, XmlNode* element)
{
    // The type used when the very first condition has a word that maps to no type.
    int previous = QuestCondition_OwnItem;
    for (XmlNode* condition = RecordXml::Child(element, "Condition"); condition; condition = RecordXml::Next(condition))
    {
        const char* word = RecordXml::Value(condition, "Type");
        int type = word ? QuestConditionFromName(word) : k_UntypedCondition;
        // A word that maps to no type takes the type of the condition before it. A missing word
        // does not come here: it has already become k_UntypedCondition, which the next condition
        // can then inherit.
        if (type == QuestCondition_None)
            type = previous;
        previous = type;
        quest->AddCondition(type, RecordXml::ReadInt(condition, "Value", 0), RecordXml::ReadInt(condition, "Quantity", 0),
                            RecordXml::ReadTrue(condition, "DontRemove", false),
                            RecordXml::ReadInt(condition, "Progress", 0));
    }
}
}

void c_Game::InitNPCs()
{
    if (!g_Hollowmere)
        return;
    int length = 0;
    // The buffer belongs to this method and is released with delete[] after reading. Without a row
    // the villagers and quests stay as they are.
    char* text = g_Hollowmere->LoadData("NPCs", g_Hollowmere->m_CurrentGameID, "Data", nullptr, length);
    if (!text)
        return;
    ReadNPCs(text, length);
    delete[] text;
}

// Adds to m_NPCs and m_Quests without clearing them, and an id already present keeps its object. A
// full reload therefore needs DeleteNPCs first.
void c_Game::ReadNPCs(const char* text, int length)
{
    RecordXml::c_Reader reader(text, length);
    XmlNode* root = reader.Root();
    if (!root)
        return;
    // Villagers name their quests: the quests come first, wherever they stand.
    XmlNode* quests = RecordXml::Child(root, "Quests");
    for (XmlNode* quest = RecordXml::Child(quests, "Quest"); quest; quest = RecordXml::Next(quest))
        ReadQuest(quest);
    XmlNode* npcs = RecordXml::Child(root, "Npcs");
    for (XmlNode* npc = RecordXml::Child(npcs, "NPC"); npc; npc = RecordXml::Next(npc))
        ReadNPC(npc);
    // Checked only after every quest has been read, so a quest may name a successor that stands
    // later in the row. A successor that does not exist is reported and replaced by -1, which
    // means none.
    for (auto& entry : m_Quests)
    {
        c_Quest* quest = entry.second;
        if (quest->m_Next != -1 && !m_Quests.count(quest->m_Next))
        {
            ReportStatOnce("NPCsRowMissingNext", quest->m_Next);
            quest->m_Next = -1;
        }
    }
}

void c_Game::ReadQuest(XmlNode* element)
{
    int id = RecordXml::ReadInt(element, "id", 0);
    // Valid ids run from 0 to k_MaxQuestID - 1; a quest outside that range is reported and left
    // out, and villagers that list it lose the link in ReadNPC.
    if (id < 0 || id >= k_MaxQuestID)
    {
        ReportStatOnce("NPCsRowBadQuestID", id);
        return;
    }
    // The first quest with an id wins; testing before the allocation means a repeat leaks nothing.
    if (m_Quests.count(id))
        return;
    c_Quest* quest = new c_Quest(id);
    const char* textKey = RecordXml::Value(element, "Text");
    int next = RecordXml::ReadInt(element, "Next", 0);
    bool repeat = RecordXml::ReadTrue(element, "Repeat", false);
    bool self = RecordXml::ReadTrue(element, "Self", false);
    if (const char* name = RecordXml::Value(element, "name"))
        quest->Init(textKey, name, next, repeat, self);
    else
        quest->Init(textKey, next, repeat, self);
    // From here m_Quests owns the quest, and RemoveQuest, CleanupQuests or DeleteNPCs frees it.
    m_Quests[id] = quest;
    quest->m_Completed = RecordXml::ReadTrue(element, "Completed", false);
    quest->m_Started = RecordXml::ReadTrue(element, "Started", false);
    quest->m_GivingQuest = RecordXml::ReadTrue(element, "GivingQuest", false);
    ReadConditions(quest, element);
    // A reward without an Item reads as -1, because 0 could be taken for an object id; the other
    // amounts default to 0.
    if (XmlNode* reward = RecordXml::Child(element, "Reward"))
        quest->AddReward(RecordXml::ReadInt(reward, "Exp", 0), RecordXml::ReadInt(reward, "Coin", 0), RecordXml::ReadInt(reward, "Item", -1),
                         RecordXml::ReadInt(reward, "Amount", 0));
}

void c_Game::ReadNPC(XmlNode* element)
{
    int id = RecordXml::ReadInt(element, "id", 0);
    if (m_NPCs.count(id))
        return;
    c_NPC* npc = new c_NPC(id);
    npc->Init();
    m_NPCs[id] = npc;
    npc->m_Sexe = (int16_t)RecordXml::ReadInt(element, "Sexe", 0);
    npc->m_Body = (int16_t)RecordXml::ReadInt(element, "Body", 0);
    npc->m_PantsColor = (int16_t)RecordXml::ReadInt(element, "PantsColor", 0);
    npc->m_ShirtColor = (int16_t)RecordXml::ReadInt(element, "ShirtColor", 0);
    npc->m_Hair = (int16_t)RecordXml::ReadInt(element, "Hair", 0);
    npc->m_HairColor = (int16_t)RecordXml::ReadInt(element, "HairColor", 0);
    npc->m_Direction = (int16_t)RecordXml::ReadInt(element, "Direction", 0);
    npc->m_NPCType = RecordXml::ReadInt(element, "NPCType", 0);
    npc->m_Timer = ReadTimer(element);
    npc->GenerateFace();
    // Both coordinates hang on OutsidePosX. Without it the villager keeps the position it had
    // after Init, even if OutsidePosY is stored.
    if (RecordXml::Has(element, "OutsidePosX"))
    {
        npc->m_OutsidePosX = RecordXml::ReadInt(element, "OutsidePosX", 0);
        npc->m_OutsidePosY = RecordXml::ReadInt(element, "OutsidePosY", 0);
    }
    for (XmlNode* quest = RecordXml::Child(element, "Quest"); quest; quest = RecordXml::Next(quest))
    {
        int questID = RecordXml::ReadInt(quest, "id", 0);
        // Links only to quests already in m_Quests, which is why ReadNPCs reads them first. An
        // unknown id is reported and dropped, and the villager itself stays.
        if (m_Quests.count(questID))
            npc->AddQuest(questID);
        else
            ReportStatOnce("NPCsRowMissingQuest", questID);
    }
    for (XmlNode* shop = RecordXml::Child(element, "Shop"); shop; shop = RecordXml::Next(shop))
        npc->AddShop(RecordXml::ReadInt(shop, "item", 0), RecordXml::ReadInt(shop, "cost", 0), RecordXml::ReadInt(shop, "amount", 0));
}

// Writes villagers and quests into one row, so the two cannot come from different saves.
// m_NPCsChanged is left alone here; SaveCommitted clears it, so a save that fails later still
// writes the villagers next time.
bool c_Game::SaveNPCs()
{
    if (!g_Hollowmere)
        return false;
    RecordXml::Document doc;
    XmlNode* root = RecordXml::StartDocument(doc);
    XmlNode* npcs = RecordXml::AddElement(doc, root, "Npcs");
    for (auto& entry : m_NPCs)
        entry.second->Save(doc, npcs);
    XmlNode* quests = RecordXml::AddElement(doc, root, "Quests");
    for (auto& entry : m_Quests)
        entry.second->Save(doc, quests);
    int length = 0;
    char* text = RecordXml::Print(doc, length);
    bool saved = g_Hollowmere->SaveData("NPCs", g_Hollowmere->m_CurrentGameID, nullptr, "Data", text, length);
    delete[] text;
    return saved;
}

// Frees the quest but leaves its id in the villagers' own lists. Code that goes from a villager to
// its quest must expect a null result, as AddKillForQuest does.
void c_Game::RemoveQuest(int questID)
{
    auto found = m_Quests.find(questID);
    if (found == m_Quests.end())
        return;
    delete found->second;
    m_Quests.erase(found);
}

bool c_Game::NPCContainQuest(int questID)
{
    for (auto& entry : m_NPCs)
        if (entry.second->ContainQuest(questID))
            return true;
    return false;
}

// Must run after the villagers are loaded: with m_NPCs empty no quest is listed, and all of them
// would be deleted.
void c_Game::CleanupQuests()
{
    for (auto entry = m_Quests.begin(); entry != m_Quests.end();)
    {
        if (NPCContainQuest(entry->first))
        {
            ++entry;
            continue;
        }
        delete entry->second;
        // erase returns the following entry; the erased iterator can't be advanced.
        entry = m_Quests.erase(entry);
    }
}

bool c_Game::ValidNPCsData()
{
    for (auto& entry : m_NPCs)
        if (!entry.second->ValidData())
            return false;
    for (auto& entry : m_Quests)
        if (!entry.second->ValidData())
            return false;
    return true;
}

void c_Game::AddCraftForQuest(int, int) {}

void c_Game::AddKillForQuest(int monsterID)
{
    // The quest beasts count as one kind, a variant as its kind.
    if (monsterID >= 146 && monsterID <= 149)
        monsterID = 145;
    // For example, a kill of 10012 counts as one of 12.
    if (monsterID >= 10000)
        monsterID -= 10000;
    for (auto& entry : m_NPCs)
    {
        c_NPC* npc = entry.second;
        // Villagers of types 1 to 7 take no part in kill progress.
        if (npc->m_NPCType >= 1 && npc->m_NPCType <= 7)
            continue;
        // Each slot is compared by itself, so a quest that asks for the same monster in two slots
        // moves both forward with one kill.
        for (int slot = 0; slot < c_Quest::k_NbConditions; ++slot)
        {
            c_Quest* quest = FindQuestByID(npc->GetCurrentQuest());
            if (!quest || !quest->m_Started || quest->m_ConditionType[slot] != QuestCondition_MonsterKilled ||
                quest->m_ConditionValue[slot] != monsterID)
                continue;
            int& progress = quest->m_ConditionProgress[slot];
            int quantity = quest->m_ConditionQuantity[slot];
            // Stops at the quantity: with 3 wanted, 2 becomes 3 and a further kill leaves 3. A
            // stored progress above the quantity is brought down to it.
            progress = progress < quantity ? progress + 1 : quantity;
            m_NPCsChanged = true;
        }
    }
}

void c_Game::UpdateNPCs(float dt)
{
    if (m_Paused)
        return;
    bool changed = false;
    // update stands left of the || so that it runs for every villager; the other way round, the
    // first change would skip the rest for this frame.
    for (auto& entry : m_NPCs)
        changed = entry.second->update(dt) || changed;
    if (!changed)
        return;
    // Set before saving, since SaveSpawnData writes the villagers only while this flag is up. It
    // also stays set when there is no record to save to now.
    m_NPCsChanged = true;
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

void c_Game::DeleteRetiredNPCs()
{
    for (c_NPC* villager : m_RetiredNPCs)
        delete villager;
    // Emptied after the deletes, so a second call frees nothing twice.
    m_RetiredNPCs.clear();
}

// Frees current villagers, retired ones and quests. A villager must be in only one of m_NPCs and
// m_RetiredNPCs, or it would be deleted twice here.
void c_Game::DeleteNPCs()
{
    for (auto& entry : m_NPCs)
        delete entry.second;
    m_NPCs.clear();
    DeleteRetiredNPCs();
    for (auto& entry : m_Quests)
        delete entry.second;
    m_Quests.clear();
}
