#pragma once
#include <set>
#include <string>

// Thresholds of the 15 achievement rows × 7 steps: step s of row r is claimable
// once the row's counter reaches g_GloblStatRequirement[r][s].
extern const int g_GloblStatRequirement[15][7];

// c_GlobalStats: the account's lifetime record (g_GlobalStats, the whole run):
// fifteen counters behind fifteen achievements, the bestiary, the eight
// collections and the collected achievement steps. Stored in the stats column
// of the UserData row with the account record.
//
// Whoever changes a counter or a collected step sets m_Changed and calls
// CheckForCompletion; the whole-game save then saves the account first.
class c_GlobalStats
{
public:
    static const int k_NbAchievements = 15;
    static const int k_NbSteps = 7;

    c_GlobalStats() = default;
    ~c_GlobalStats() = default;

    void ParseXML(char* text, int length);
    char* GenerateXML(int& length);

    void CheckForCompletion();
    void SetCollectionFound(int id);
    bool SetCollectionAmuletFound(int id);
    bool SetCollectionBookFound(int id);
    bool SetCollectionRingFound(int id);
    bool SetCollectionRuneFound(int id);
    bool SetCollectionContainerFound(int id);
    bool SetCollectionFishFound(int id);
    bool SetCollectionScrollFound(int id);
    bool SetCollectionWeaponFound(int id);
    int FindNewCollectionAmulet();
    int FindNewCollectionBook();
    int FindNewCollectionRing();
    int FindNewCollectionRune();
    int FindNewCollectionContainer();
    int FindNewCollectionFish();
    int FindNewCollectionScroll();
    int FindNewCollectionWeapon();
    bool SetMonsterFound(const char* name);
    bool SetRareMonsterFound(const char* name);
    bool SetBossMonsterFound(const char* name);
    bool IsMonsterFound(const char* name);
    bool IsRareMonsterFound(const char* name);
    bool IsBossMonsterFound(const char* name);

    // The counter that drives an achievement row (0 to 14).
    int RowCounter(int row) const;
    // Whether some step of the row is reached and not claimed (the hardcore
    // row 14: its one step). False outside 0 to 14.
    bool IsClaimable(int row) const;
    // The first step of the row not claimed yet; 7 when all are (or outside 0 to 14).
    int FirstUnclaimedStep(int row) const;

    bool m_Changed = false;
    int m_GoldCoinGathered = 0;
    int m_NbWallDestroyed = 0;
    int m_NbMonsterKilled = 0;
    int m_NbBossMonsterKilled = 0;
    int m_NbRareMonsterKilled = 0;
    int m_NbFinalBossKilled = 0;
    int m_NbQuestCompleted = 0;
    int m_NbChestLooted = 0;
    int m_NbPotionUsed = 0;
    int m_NbWalkedTile = 0;
    int m_NbTreasureFound = 0;
    int m_NbFishCaptured = 0;
    int m_NbCreatedItem = 0;
    int m_NbSeedPlanted = 0;
    int m_NbHardcoreCompleted = 0;
    bool m_Collected[k_NbAchievements][k_NbSteps] = {};
    std::set<std::string> m_MonstersFound;
    std::set<std::string> m_RareMonstersFound;
    std::set<std::string> m_BossMonstersFound;
    std::set<int> m_AmuletsFound;
    std::set<int> m_BooksFound;
    std::set<int> m_RingsFound;
    std::set<int> m_ContainersFound;
    std::set<int> m_WeaponsFound;
    std::set<int> m_FishsFound;
    std::set<int> m_RunesFound;
    std::set<int> m_ScrollsFound;

private:
    bool AddFound(std::set<int>& found, int id);
    bool AddMonster(std::set<std::string>& found, const char* name);
};

extern c_GlobalStats* g_GlobalStats;
