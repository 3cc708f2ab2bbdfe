/*
 * Keeps one game's tallies and moves them to and from XML. k_Counters and k_Lists describe the
 * document once for both directions, so GenerateXML and ParseXML walk the same tables and stay in
 * step. The Add methods change the maps in memory and the GetNb methods total them on demand;
 * storing the text is left to the caller. A kill also reaches g_GlobalStats and g_Game when both
 * exist.
 */
#include "records/stats.h"

#include "game/game.h"
#include "game/monster_list.h"
#include "records/global_stats.h"
#include "records/record_xml.h"

using namespace RecordXml;

c_Stats* g_Stats = nullptr;

namespace
{
// The five per-id tables as the document names them.
struct s_CountList
{
    std::map<int, int> c_Stats::*m_Map;
    const char* m_List;
    const char* m_Item;
    const char* m_Key;
};

// A map missing from this list is neither written nor read. The names are the stored form: after
// renaming one, entries in existing records are no longer found.
const s_CountList k_Lists[] = {
    {&c_Stats::m_MonstersKilled, "MonstersKilled", "MonsterKilled", "MonsterID"},
    {&c_Stats::m_ObjectsCreated, "ObjectsCreated", "ObjectCreated", "ObjectID"},
    {&c_Stats::m_ObjectsReceived, "ObjectsReceived", "ObjectReceived", "ObjectID"},
    {&c_Stats::m_FoodsConsumed, "FoodsConsumed", "FoodConsumed", "ObjectID"},
    {&c_Stats::m_SeedsPlanted, "SeedsPlanted", "SeedPlanted", "ObjectID"},
};

// The counters in writing order.
const s_Field<c_Stats, int> k_Counters[] = {
    {&c_Stats::m_GoldCoinGathered, "GoldCoinGathered"},
    {&c_Stats::m_NbQuestCompleted, "NbQuestCompleted"},
    {&c_Stats::m_NbChestLooted, "NbChestLooted"},
    {&c_Stats::m_NbPotionUsed, "NbPotionUsed"},
    {&c_Stats::m_NbWalkedTile, "NbWalkedTile"},
    {&c_Stats::m_NbTreasureFound, "NbTreasureFound"},
    {&c_Stats::m_NbFishCaptured, "NbFishCaptured"},
    {&c_Stats::m_NbWallDestroyed, "NbWallDestroyed"},
    {&c_Stats::m_NbBossMonsterKilled, "NbBossMonsterKilled"},
    {&c_Stats::m_NbRareMonsterKilled, "NbRareMonsterKilled"},
    {&c_Stats::m_NbExplosion, "NbExplosion"},
    {&c_Stats::m_NbRockRemoved, "NbRockRemoved"},
};

int Sum(const std::map<int, int>& counts)
{
    // Summed afresh on each call, so code that changes the maps directly has no running total to
    // maintain; an empty map gives 0.
    int total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    return total;
}

// Monsters that enter the bestiary without a new mark.
bool Unmarked(int monsterID)
{
    const int ids[] = {75, 20057, 20135, 25070, 25090, 25095};
    for (int id : ids)
        if (id == monsterID)
            return true;
    return false;
}
}

char* c_Stats::GenerateXML(int& length)
{
    Document doc;
    Node* root = StartDocument(doc);
    Node* main = AddElement(doc, root, "MainStats");
    AddDouble(doc, main, "TimePlayed", m_TimePlayed);
    AddFields(doc, main, *this, k_Counters);
    for (const s_CountList& list : k_Lists)
    {
        Node* node = AddElement(doc, root, list.m_List);
        // The map's order brings the items out by ascending id. Three kills of monster 20 become
        // one item with MonsterID 20 and Value 3.
        for (const auto& entry : this->*list.m_Map)
        {
            Node* item = AddElement(doc, node, list.m_Item);
            AddInt(doc, item, list.m_Key, entry.first);
            AddInt(doc, item, "Value", entry.second);
        }
    }
    return Print(doc, length);
}

void c_Stats::ParseXML(char* text, int length)
{
    c_Reader reader(text, length);
    Node* root = reader.Root();
    if (!root)
        return;
    Node* main = Child(root, "MainStats");
    if (main)
    {
        // With MainStats present, a missing attribute sets its member to 0; with the whole element
        // missing, the members keep their values.
        m_TimePlayed = ReadDouble(main, "TimePlayed", 0);
        ReadFields(main, *this, k_Counters);
    }
    for (const s_CountList& list : k_Lists)
    {
        // insert leaves an id that is already in the map alone, so counts held before the call
        // win, and so does the first of repeated items. A missing list yields no items, as Child
        // passes null through.
        std::map<int, int>& counts = this->*list.m_Map;
        for (Node* item = Child(Child(root, list.m_List), list.m_Item); item; item = Next(item))
            counts.insert({ReadInt(item, list.m_Key, 0), ReadInt(item, "Value", 0)});
    }
}

// operator[] starts a new id at 0: a first call with 3 stores 3, a second with 2 makes it 5.
void c_Stats::AddCreation(int id, int n) { m_ObjectsCreated[id] += n; }

void c_Stats::AddObjectReceived(int id, int n) { m_ObjectsReceived[id] += n; }

void c_Stats::AddFoodconsumed(int id) { m_FoodsConsumed[id] += 1; }

void c_Stats::AddSeedPlanted(int id) { m_SeedsPlanted[id] += 1; }

void c_Stats::AddMonsterKilled(int monsterID)
{
    // Counted before the lookups, so the kill stands even when the bestiary part ends early.
    m_MonstersKilled[monsterID] += 1;
    if (!g_Game || !g_GlobalStats)
        return;
    auto found = g_Game->m_Monsters.find(monsterID);
    // A kill of a monster without a definition only counts.
    if (found == g_Game->m_Monsters.end() || !found->second)
        return;
    c_MonsterList* monster = found->second;
    const char* name = monster->GetResource();
    // Rare is tested before boss, so a monster with both flags is marked as rare.
    bool isNew;
    if (monster->m_Rare)
        isNew = g_GlobalStats->SetRareMonsterFound(name);
    else if (monster->m_Boss)
        isNew = g_GlobalStats->SetBossMonsterFound(name);
    else
        isNew = g_GlobalStats->SetMonsterFound(name) && !Unmarked(monsterID);
    // For an ordinary monster SetMonsterFound has run before Unmarked is asked, so the ids listed
    // there are recorded too and only miss this call.
    if (isNew)
        g_Game->SetNewMonster(monsterID);
}

int c_Stats::GetNbMonsterKilled() { return Sum(m_MonstersKilled); }

int c_Stats::GetNbCreated() { return Sum(m_ObjectsCreated); }

int c_Stats::GetNbObjectReceived() { return Sum(m_ObjectsReceived); }

int c_Stats::GetNbFoodconsumed() { return Sum(m_FoodsConsumed); }

int c_Stats::GetNbSeedPlanted() { return Sum(m_SeedsPlanted); }
