#pragma once
#include <map>

// c_Stats: the statistics of one game (g_Stats, while a game runs): time played,
// twelve counters and five per-id tables. Stored in the stats column of the
// game's Players row. Gameplay code adds to the counters and maps directly; the
// Add operations below create an entry on first use.
class c_Stats
{
public:
    c_Stats() = default;
    ~c_Stats() = default;

    void ParseXML(char* text, int length);
    char* GenerateXML(int& length);

    void AddCreation(int id, int n);
    void AddObjectReceived(int id, int n);
    void AddFoodconsumed(int id);
    void AddSeedPlanted(int id);
    // Counts the kill and marks the monster in the account's bestiary.
    void AddMonsterKilled(int monsterID);

    int GetNbMonsterKilled();
    int GetNbCreated();
    int GetNbObjectReceived();
    int GetNbFoodconsumed();
    int GetNbSeedPlanted();

    double m_TimePlayed = 0;
    int m_GoldCoinGathered = 0;
    int m_NbWallDestroyed = 0;
    int m_NbExplosion = 0;
    int m_NbRockRemoved = 0;
    int m_NbBossMonsterKilled = 0;
    int m_NbRareMonsterKilled = 0;
    int m_NbQuestCompleted = 0;
    int m_NbChestLooted = 0;
    int m_NbPotionUsed = 0;
    int m_NbWalkedTile = 0;
    int m_NbTreasureFound = 0;
    int m_NbFishCaptured = 0;
    std::map<int, int> m_MonstersKilled;
    std::map<int, int> m_ObjectsCreated;
    std::map<int, int> m_ObjectsReceived;
    std::map<int, int> m_FoodsConsumed;
    std::map<int, int> m_SeedsPlanted;
};

extern c_Stats* g_Stats;
