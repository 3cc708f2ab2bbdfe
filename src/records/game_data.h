#pragma once
#include <set>
#include <string>
#include <vector>

class c_Chest;

// c_GameData: the world record of one game (g_GameData, while a game runs): the
// clock, the name and creation options, the id counters, the map spawn ids in
// use, the world's special conditions, killed bosses, explored zones and every
// world chest (owned here). Stored as the world document in the Games row.
//
// SaveGameData is also the whole-game save: it validates every per-game record,
// then writes the Games row, the Players row and the game scene's data in one
// transaction (or inside the caller's, when nested).
class c_GameData final
{
public:
    static const int k_NbMapSpawnIDs = 2000;
    static const int k_NbSpecialConditions = 500;

    c_GameData() = default;
    ~c_GameData();
    c_GameData(const c_GameData&) = delete;
    c_GameData& operator=(const c_GameData&) = delete;

    virtual void Init();
    virtual bool SaveGameData(const char* gameID, bool nested);
    virtual void LoadGameData(const char* gameID);
    virtual void ParseXML(char* text, int length);
    virtual char* GenerateXML(int& length);
    virtual void SetTime(unsigned int time);
    virtual unsigned int GetTime();
    virtual bool ValidGameData(c_GameData* record);
    virtual const char* GetGameName();
    virtual void SetGameName(const char* name);
    virtual void SetWorldSize(int size);
    virtual int GetWorldSize();
    virtual void SetWorldType(int type);
    virtual int GetWorldType();
    // The first free map spawn id; -1 when all 2000 are in use (callers then make no map).
    virtual int GetAvailableMapSpawnID();
    virtual void SetMapSpawnIDUsed(int id, bool used);
    virtual bool IsMapSpawnIDUsed(int id);
    virtual int GetNextZoneIDName();
    virtual void SetNextZoneIDName(int value);
    virtual int GetNextNPCID();
    virtual void SetNextNPCID(int value);
    virtual int GetNextQuestID();
    virtual void SetNextQuestID(int value);
    virtual int GetNextLeverID();
    virtual void SetNextLeverID(int value);
    virtual int GetNextMonsterConditionID();
    virtual void SetNextMonsterConditionID(int value);
    virtual bool IsSpecialConditionCompleted(int id);
    virtual void SetSpecialConditionCompleted(int id, bool completed);
    virtual c_Chest* CreateNewChest(int bagItemID, int x, int y, const char* map, int kind, int slots);
    virtual c_Chest* GetChest(const char* map, int x, int y);
    // Null for an index outside the list.
    virtual c_Chest* GetChest(int index);
    virtual std::vector<c_Chest*>& GetChestList();
    virtual int GetChestPositionID(const char* map, int x, int y);
    virtual void DestroyChest(int kind, int x, int y, const char* map);
    virtual void SetGameVersion(int version);
    virtual void SetDifficulty(int difficulty);
    virtual int GetDifficulty();
    virtual void SetRiverLevel(int level);
    virtual int GetRiverLevel();
    virtual void SetIslandLevel(int level);
    virtual int GetIslandLevel();
    virtual void SetMountainLevel(int level);
    virtual int GetMountainLevel();
    virtual void SetForestLevel(int level);
    virtual int GetForestLevel();
    virtual void SetMonsterLevel(int level);
    virtual int GetMonsterLevel();
    virtual void SetForceDino(int value);
    virtual bool GetForceDino();
    virtual void SetForceDesert(int value);
    virtual bool GetForceDesert();
    virtual void SetForceSnow(int value);
    virtual bool GetForceSnow();
    virtual void SetRandomArea(int value);
    virtual bool GetRandomArea();
    virtual void SetHardcore(int value);
    virtual bool GetHardcore();
    virtual int GetGameVersion();
    virtual bool IsFirstHousePlaced();
    virtual void SetFirstHousePlace();
    virtual bool IsFirstDayPassed();
    virtual void SetFirstDayPassed();
    virtual bool IsBossKilled(std::string zoneID);
    virtual void AddBossKilled(std::string zoneID);
    virtual bool IsZoneExplored(std::string zoneID);
    virtual void AddZoneExplored(std::string zoneID);

    unsigned int m_Time = 0;
    bool m_SpawnZoneIDUsed[k_NbMapSpawnIDs] = {};
    bool m_SpecialConditions[k_NbSpecialConditions] = {};
    std::vector<c_Chest*> m_Chests;
    std::set<std::string> m_BossesKilled;
    std::set<std::string> m_ZonesExplored;
    char m_GameName[200] = {};
    int m_GameSize = 0;
    int m_GameType = 0;
    int m_NextZoneIDName = 0;
    int m_GameVersion = 0;
    int m_NextNPCID = 0;
    int m_NextQuestID = 0;
    int m_NextLeverID = 0;
    int m_NextMonsterConditionID = 0;
    int m_Difficulty = 0;
    int m_RiverLevel = 0;
    int m_IslandLevel = 0;
    int m_MountainLevel = 0;
    int m_ForestLevel = 0;
    int m_MonsterLevel = 0;
    bool m_ForceDino = false;
    bool m_ForceDesert = false;
    bool m_ForceSnow = false;
    bool m_RandomArea = false;
    bool m_Hardcore = false;
    bool m_FirstHousePlaced = false;
    bool m_FirstDayPassed = false;
    bool m_InfernoTowerPlaced = false;

    // The game had no Games row: it is saved once the player record has loaded
    // too (a save before that would fail the player's validation).
    bool m_SaveWhenPlayerLoaded = false;
    // The game's Games row is there but holds no world document this record
    // can read: the game is not entered, so nothing is written over the row
    // (a backup may still bring it back).
    bool m_Unreadable = false;

private:
    bool ValidateForSave();
    bool WriteGameRow(const char* gameID);
    void FailSave(bool nested);
};

extern c_GameData* g_GameData;

// Deletes the running game's records (world record, player record, statistics)
// and leaves their globals null.
void DeletePerGameRecords();
