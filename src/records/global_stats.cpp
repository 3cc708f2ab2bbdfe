/*
 * Keeps the account's lifetime counters, the monsters and collection items found and the
 * achievement steps claimed, and converts them to and from XML. Tables of member pointers let one
 * loop handle several counters, monster lists or collection kinds. CheckForCompletion tests the
 * counters through IsClaimable and keeps the result as flags in g_Game, where the old flag decides
 * whether a notice appears. SetCollectionFound records an item, flags it as new and may announce
 * it, while the FindNew functions only pick an id. A new find raises m_Changed and GenerateXML
 * clears it. ParseXML adds to the current contents, so it belongs on a fresh object.
 */
#include "records/global_stats.h"

#include <vector>

#include "app/localization.h"
#include "engine/clock.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "records/found_notice.h"
#include "records/record_xml.h"

using namespace RecordXml;

c_GlobalStats* g_GlobalStats = nullptr;

// Row r is compared with the counter in k_RowCounters[r], so both tables must keep the same order.
// Saved documents store the row number too, so moving a row would attach old claims to another
// achievement.
const int g_GloblStatRequirement[15][7] = {
    {500, 1500, 5000, 10000, 20000, 35000, 50000},
    {40, 125, 300, 600, 1000, 1700, 2500},
    {5, 15, 40, 85, 150, 250, 350},
    {1, 2, 3, 4, 5, 6, 7},
    {2000, 5000, 15000, 35000, 75000, 125000, 200000},
    {10000, 35000, 100000, 200000, 400000, 650000, 1000000},
    {25, 100, 250, 600, 1250, 2000, 3000},
    {250, 1000, 2500, 7500, 12500, 20000, 30000},
    {50, 150, 500, 1000, 2000, 3500, 5000},
    {2, 5, 10, 15, 25, 35, 50},
    {3, 10, 20, 40, 70, 100, 150},
    {50, 150, 350, 700, 1000, 1500, 2500},
    {100, 350, 1000, 2500, 5000, 8500, 12500},
    {10, 30, 75, 125, 200, 300, 400},
    {1, 1, 1, 1, 1, 1, 1},
};

namespace
{
// The counters in the document's order; the hardcore count keeps its value when absent.
const s_Field<c_GlobalStats, int> k_Counters[] = {
    {&c_GlobalStats::m_GoldCoinGathered, "GoldCoinGathered"},
    {&c_GlobalStats::m_NbQuestCompleted, "NbQuestCompleted"},
    {&c_GlobalStats::m_NbChestLooted, "NbChestLooted"},
    {&c_GlobalStats::m_NbPotionUsed, "NbPotionUsed"},
    {&c_GlobalStats::m_NbWalkedTile, "NbWalkedTile"},
    {&c_GlobalStats::m_NbTreasureFound, "NbTreasureFound"},
    {&c_GlobalStats::m_NbFishCaptured, "NbFishCaptured"},
    {&c_GlobalStats::m_NbWallDestroyed, "NbWallDestroyed"},
    {&c_GlobalStats::m_NbMonsterKilled, "NbMonsterKilled"},
    {&c_GlobalStats::m_NbBossMonsterKilled, "NbBossMonsterKilled"},
    {&c_GlobalStats::m_NbRareMonsterKilled, "NbRareMonsterKilled"},
    {&c_GlobalStats::m_NbCreatedItem, "NbCreatedItem"},
    {&c_GlobalStats::m_NbFinalBossKilled, "NbFinalBossKilled"},
    {&c_GlobalStats::m_NbSeedPlanted, "NbSeedPlanted"},
    {&c_GlobalStats::m_NbHardcoreCompleted, "NbHardcoreCompleted", true},
};

// The counter behind each achievement row.
int c_GlobalStats::*const k_RowCounters[c_GlobalStats::k_NbAchievements] = {
    &c_GlobalStats::m_NbMonsterKilled,   &c_GlobalStats::m_NbRareMonsterKilled, &c_GlobalStats::m_NbBossMonsterKilled,
    &c_GlobalStats::m_NbFinalBossKilled, &c_GlobalStats::m_GoldCoinGathered,    &c_GlobalStats::m_NbWalkedTile,
    &c_GlobalStats::m_NbChestLooted,     &c_GlobalStats::m_NbCreatedItem,       &c_GlobalStats::m_NbFishCaptured,
    &c_GlobalStats::m_NbTreasureFound,   &c_GlobalStats::m_NbQuestCompleted,    &c_GlobalStats::m_NbSeedPlanted,
    &c_GlobalStats::m_NbWallDestroyed,   &c_GlobalStats::m_NbPotionUsed,        &c_GlobalStats::m_NbHardcoreCompleted,
};

// The last row of both tables. IsClaimable tests it against 1 directly and does not read its
// thresholds.
const int k_HardcoreRow = 14;

// Ties a set of names to its XML list and item elements. GenerateXML and ParseXML both walk
// k_MonsterLists, so the names written and the names looked up stay the same.
struct s_MonsterList
{
    std::set<std::string> c_GlobalStats::*m_Set;
    const char* m_List;
    const char* m_Item;
};

const s_MonsterList k_MonsterLists[] = {
    {&c_GlobalStats::m_MonstersFound, "MonstersFound", "MonsterFound"},
    {&c_GlobalStats::m_RareMonstersFound, "RareMonstersFound", "RareMonsterFound"},
    {&c_GlobalStats::m_BossMonstersFound, "BossMonstersFound", "BossMonsterFound"},
};

// One collection kind: its id range, its set, its flag row in the game scene,
// its notice and its hand-out parameters (uniform while fewer than m_Uniform are
// found; otherwise a draw r picks an owned item when r % m_OwnedModulo < m_OwnedBelow).
struct s_Collection
{
    // The range is half open: first 8500 with count 20 covers 8500 to 8519.
    int m_First;
    int m_Count;
    std::set<int> c_GlobalStats::*m_Set;
    const char* m_List;
    const char* m_Item;
    // First index into g_Game->m_NewCollections; the second is the id minus m_First. It is
    // independent of the position in either order array.
    int m_FlagKind;
    bool m_Notice;
    int m_Uniform;
    int m_OwnedModulo;
    int m_OwnedBelow;
};

// Writing order of the lists; SetCollectionFound tests the ranges in this order too.
const s_Collection k_Amulets = {8500, 20, &c_GlobalStats::m_AmuletsFound, "AmuletsFound", "AmuletFound", 5, true, 10, 2, 1};
const s_Collection k_Books = {8550, 20, &c_GlobalStats::m_BooksFound, "BooksFound", "BookFound", 6, true, 10, 2, 1};
const s_Collection k_Rings = {8600, 30, &c_GlobalStats::m_RingsFound, "RingsFound", "RingFound", 0, true, 15, 2, 1};
const s_Collection k_Runes = {8650, 30, &c_GlobalStats::m_RunesFound, "RunesFound", "RuneFound", 1, false, 15, 2, 1};
const s_Collection k_Containers = {
    8700, 20, &c_GlobalStats::m_ContainersFound, "ContainersFound", "ContainerFound", 2, true, 10, 2, 1};
const s_Collection k_Fishs = {8750, 20, &c_GlobalStats::m_FishsFound, "FishsFound", "FishFound", 3, true, 10, 2, 1};
// From 15 found scrolls on, r % 4 < 3 repeats an owned one about three times in four, against one
// in two for a kind with r % 2 < 1.
const s_Collection k_Scrolls = {8800, 20, &c_GlobalStats::m_ScrollsFound, "ScrollsFound", "ScrollFound", 4, true, 15, 4, 3};
const s_Collection k_Weapons = {8850, 5, &c_GlobalStats::m_WeaponsFound, "WeaponsFound", "WeaponFound", 7, true, 0, 1, 0};

// The order shapes only the written document, since ParseXML looks each list up by its name.
const s_Collection* const k_WritingOrder[] = {&k_Amulets, &k_Books,  &k_Rings, &k_Containers,
                                              &k_Weapons, &k_Fishs, &k_Runes, &k_Scrolls};
// The ranges do not overlap, so at most one kind matches an id.
const s_Collection* const k_RangeOrder[] = {&k_Amulets,    &k_Books, &k_Rings,   &k_Runes,
                                            &k_Containers, &k_Fishs, &k_Scrolls, &k_Weapons};

bool Owns(const std::set<int>& found, int id) { return found.count(id) != 0; }

// The k-th id (from 0, ascending) of the kind that is (or is not) in the set; 0 when none.
int NthOfKind(const s_Collection& kind, const std::set<int>& found, bool owned, int k)
{
    // k counts down on matching ids only. With 8501 and 8503 found, owned false and k = 1, 8500
    // uses up the count, 8501 is skipped and 8502 is returned.
    for (int id = kind.m_First; id < kind.m_First + kind.m_Count; id++)
    {
        if (Owns(found, id) != owned)
            continue;
        if (k-- == 0)
            return id;
    }
    return 0;
}

// Picks an id to hand out without recording it. With 12 of 20 amulets found, an even r1 gives one
// of the 12 owned, at position r2 % 12, and an odd r1 one of the 8 missing, at position r2 % 8.
int FindNew(const s_Collection& kind, const std::set<int>& found)
{
    int n = (int)found.size();
    // This draw covers the whole kind, so it can return an owned id even while others are missing.
    // A complete kind also ends here, which keeps the modulo below from being taken by zero.
    if (n < kind.m_Uniform || n == kind.m_Count)
        return kind.m_First + eng::Random::next() % kind.m_Count;
    // Both numbers are drawn before the choice, so either outcome uses up two draws of the random
    // source.
    int r1 = eng::Random::next();
    int r2 = eng::Random::next();
    if (r1 % kind.m_OwnedModulo < kind.m_OwnedBelow)
        return NthOfKind(kind, found, true, r2 % n);
    // A stored set may hold ids outside the kind: then there may be nothing new to give.
    if (kind.m_Count - n <= 0)
        return 0;
    return NthOfKind(kind, found, false, r2 % (kind.m_Count - n));
}

void ShowAchievementNotice()
{
    if (!g_Game || !g_Game->m_Interface || !g_Localization)
        return;
    const char* text = g_Localization->GetString("code_78", false);
    g_Game->m_Interface->SetExplanation(text ? text : "", 4, false);
}
}

// Any reached step that is not claimed will do, not just the next one. With a counter of 1600, row
// 0 has reached steps 0 and 1 (500 and 1500), and stays claimable until both are collected.
bool c_GlobalStats::IsClaimable(int row) const
{
    if (row < 0 || row >= k_NbAchievements)
        return false;
    // The hardcore row has one step only.
    if (row == k_HardcoreRow)
        return m_NbHardcoreCompleted >= 1 && !m_Collected[row][0];
    int counter = RowCounter(row);
    for (int step = 0; step < k_NbSteps; step++)
        if (counter >= g_GloblStatRequirement[row][step] && !m_Collected[row][step])
            return true;
    return false;
}

// Stops at the first gap: with steps 0 and 2 collected it returns 1. Counters are not looked at,
// so the step returned may not be reached yet.
int c_GlobalStats::FirstUnclaimedStep(int row) const
{
    if (row < 0 || row >= k_NbAchievements)
        return k_NbSteps;
    int step = 0;
    while (step < k_NbSteps && m_Collected[row][step])
        step++;
    return step;
}

int c_GlobalStats::RowCounter(int row) const
{
    if (row < 0 || row >= k_NbAchievements)
        return 0;
    return this->*k_RowCounters[row];
}

char* c_GlobalStats::GenerateXML(int& length)
{
    Document doc;
    Node* root = StartDocument(doc);
    Node* main = AddElement(doc, root, "MainStats");
    AddFields(doc, main, *this, k_Counters);
    for (const s_MonsterList& list : k_MonsterLists)
    {
        Node* node = AddElement(doc, root, list.m_List);
        // At most the first 99 bytes of a name are written.
        for (const std::string& name : this->*list.m_Set)
            AddText(doc, AddElement(doc, node, list.m_Item), "MonsterResource", name.substr(0, 99).c_str());
    }
    for (const s_Collection* kind : k_WritingOrder)
    {
        Node* node = AddElement(doc, root, kind->m_List);
        for (int id : this->*kind->m_Set)
            AddInt(doc, AddElement(doc, node, kind->m_Item), "ID", id);
    }
    Node* collected = AddElement(doc, root, "CollectedList");
    for (int row = 0; row < k_NbAchievements; row++)
    {
        // Only collected steps are written, as pairs of row and step. A pair that is absent from
        // the document leaves its flag untouched on loading.
        for (int step = 0; step < k_NbSteps; step++)
        {
            if (!m_Collected[row][step])
                continue;
            Node* node = AddElement(doc, collected, "Collected");
            AddInt(doc, node, "Achievement", row);
            AddInt(doc, node, "Step", step);
        }
    }
    m_Changed = false;
    return Print(doc, length);
}

void c_GlobalStats::ParseXML(char* text, int length)
{
    c_Reader reader(text, length);
    Node* root = reader.Root();
    // A text without a root leaves the object as it was.
    if (!root)
        return;
    Node* main = Child(root, "MainStats");
    if (main)
        ReadFields(main, *this, k_Counters);
    for (const s_MonsterList& list : k_MonsterLists)
    {
        for (Node* item = Child(Child(root, list.m_List), list.m_Item); item; item = Next(item))
        {
            const char* name = Value(item, "MonsterResource");
            if (name)
                (this->*list.m_Set).insert(name);
        }
    }
    // Ids are inserted without a range test, and an item without a readable ID relies on the
    // default 0. A set may therefore hold ids outside its kind, which FindNew has to allow for.
    for (const s_Collection* kind : k_WritingOrder)
        for (Node* item = Child(Child(root, kind->m_List), kind->m_Item); item; item = Next(item))
            (this->*kind->m_Set).insert(ReadInt(item, "ID", 0));
    for (Node* item = Child(Child(root, "CollectedList"), "Collected"); item; item = Next(item))
    {
        int row = ReadInt(item, "Achievement", 0);
        int step = ReadInt(item, "Step", 0);
        // Row and step come from stored text and index the array directly, so a pair such as row
        // 15 or step 7 is dropped.
        if (row >= 0 && row < k_NbAchievements && step >= 0 && step < k_NbSteps)
            m_Collected[row][step] = true;
    }
}

// Rebuilds the flags from the counters and claims. A row that stays claimable keeps its flag
// without another notice; one whose reached steps are all collected loses it, so its next reached
// step is announced again.
void c_GlobalStats::CheckForCompletion()
{
    if (!g_Game)
        return;
    bool before[k_NbAchievements];
    for (int row = 0; row < k_NbAchievements; row++)
        before[row] = g_Game->m_NewAchievements[row];
    for (int row = 0; row < k_NbAchievements; row++)
    {
        g_Game->m_NewAchievements[row] = false;
        if (!IsClaimable(row))
            continue;
        if (!before[row])
            ShowAchievementNotice();
        g_Game->m_NewAchievements[row] = true;
    }
}

// Finds the kind from the id alone; an id outside the ranges does nothing. For example, a first
// 8655 goes into the runes, sets m_NewCollections[1][5] and shows no notice because runes have
// m_Notice false.
void c_GlobalStats::SetCollectionFound(int id)
{
    for (const s_Collection* kind : k_RangeOrder)
    {
        if (id < kind->m_First || id >= kind->m_First + kind->m_Count)
            continue;
        // A repeated id ends here, so it is neither flagged as new nor announced again.
        if (!AddFound(this->*kind->m_Set, id))
            return;
        if (g_Game)
            g_Game->m_NewCollections[kind->m_FlagKind][id - kind->m_First] = true;
        if (kind->m_Notice)
            ShowFoundNotice(id);
        return;
    }
}

bool c_GlobalStats::AddFound(std::set<int>& found, int id)
{
    // insert reports in second whether the id was new; a duplicate leaves m_Changed alone, so it
    // does not call for a save.
    if (!found.insert(id).second)
        return false;
    m_Changed = true;
    return true;
}

bool c_GlobalStats::AddMonster(std::set<std::string>& found, const char* name)
{
    // A null name is stored as the empty string, because std::string cannot be built from null.
    // The Is...Found lookups map null the same way.
    if (!found.insert(name ? name : "").second)
        return false;
    m_Changed = true;
    return true;
}

// These setters only record the id and return whether it was new. They do no range test and,
// unlike SetCollectionFound, set no flag in g_Game and show no notice.
bool c_GlobalStats::SetCollectionAmuletFound(int id) { return AddFound(m_AmuletsFound, id); }
bool c_GlobalStats::SetCollectionBookFound(int id) { return AddFound(m_BooksFound, id); }
bool c_GlobalStats::SetCollectionRingFound(int id) { return AddFound(m_RingsFound, id); }
bool c_GlobalStats::SetCollectionRuneFound(int id) { return AddFound(m_RunesFound, id); }
bool c_GlobalStats::SetCollectionContainerFound(int id) { return AddFound(m_ContainersFound, id); }
bool c_GlobalStats::SetCollectionFishFound(int id) { return AddFound(m_FishsFound, id); }
bool c_GlobalStats::SetCollectionScrollFound(int id) { return AddFound(m_ScrollsFound, id); }
bool c_GlobalStats::SetCollectionWeaponFound(int id) { return AddFound(m_WeaponsFound, id); }

// The id returned is not recorded, so repeated calls may give the same one until it is marked as
// found. Callers must be ready for 0, which is no item id.
int c_GlobalStats::FindNewCollectionAmulet() { return FindNew(k_Amulets, m_AmuletsFound); }
int c_GlobalStats::FindNewCollectionBook() { return FindNew(k_Books, m_BooksFound); }
int c_GlobalStats::FindNewCollectionRing() { return FindNew(k_Rings, m_RingsFound); }
int c_GlobalStats::FindNewCollectionRune() { return FindNew(k_Runes, m_RunesFound); }
int c_GlobalStats::FindNewCollectionContainer() { return FindNew(k_Containers, m_ContainersFound); }
int c_GlobalStats::FindNewCollectionFish() { return FindNew(k_Fishs, m_FishsFound); }
int c_GlobalStats::FindNewCollectionScroll() { return FindNew(k_Scrolls, m_ScrollsFound); }

// Weapons are handed out in ascending order instead of by chance: with 8850 and 8852 found, the
// result is 8851. The random draw is reached only when all five are owned, and then gives a
// repeat.
int c_GlobalStats::FindNewCollectionWeapon()
{
    for (int id = k_Weapons.m_First; id < k_Weapons.m_First + k_Weapons.m_Count; id++)
        if (!Owns(m_WeaponsFound, id))
            return id;
    return k_Weapons.m_First + eng::Random::next() % k_Weapons.m_Count;
}

// The three bestiary sets are separate: a name recorded as rare or boss is not found by
// IsMonsterFound unless it was also added there.
bool c_GlobalStats::SetMonsterFound(const char* name) { return AddMonster(m_MonstersFound, name); }
bool c_GlobalStats::SetRareMonsterFound(const char* name) { return AddMonster(m_RareMonstersFound, name); }
bool c_GlobalStats::SetBossMonsterFound(const char* name) { return AddMonster(m_BossMonstersFound, name); }
bool c_GlobalStats::IsMonsterFound(const char* name) { return m_MonstersFound.count(name ? name : "") != 0; }
bool c_GlobalStats::IsRareMonsterFound(const char* name) { return m_RareMonstersFound.count(name ? name : "") != 0; }
bool c_GlobalStats::IsBossMonsterFound(const char* name) { return m_BossMonstersFound.count(name ? name : "") != 0; }
