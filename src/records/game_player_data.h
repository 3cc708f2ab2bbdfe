#pragma once
#include <cstdint>
#include <string>
#include <vector>

class c_Chest;

// One treasure map held by the player.
struct s_TreasureMap
{
    int8_t Level;  // size class of the treasure zone
    int PosX;
    int PosY;
    int8_t NbPart;
    int8_t CurrentPart;
};

// One pin set on the map screens.
struct s_MiniMapPin
{
    int PosX;
    int PosY;
    int Color;
    std::string Text;  // at most 299 characters survive a save
};

// c_GamePlayerData: the per-game record of the player character (g_GamePlayerData,
// one while a game runs). Stored as one XML document in the game's Players row,
// with the per-game statistics (g_Stats) beside it.
//
// Life: new c_GamePlayerData, Init, then LoadGameData (entering a game) or the
// first whole-game save (a new game). Most play rules end with the whole-game
// save (c_GameData::SaveGameData); derived combat values are computed on demand.
class c_GamePlayerData
{
public:
    static const int k_NbObjects = 10000;
    static const int k_NbRecipes = 2000;
    static const int k_NbSpecialConditions = 500;
    static const int k_NbHotBarSlots = 8;
    // Tower floors a stored document may name; a damaged one cannot grow the lists further.
    static const int k_MaxTowerFloors = 1000;
    // The highest rank of each level-up upgrade (heart, attack, defence).
    static const int k_MaxBonusRank = 20;

    c_GamePlayerData() = default;
    ~c_GamePlayerData();
    c_GamePlayerData(const c_GamePlayerData&) = delete;
    c_GamePlayerData& operator=(const c_GamePlayerData&) = delete;

    static bool ValidObjectID(int id) { return id >= 0 && id < k_NbObjects; }
    static bool ValidRecipeID(int id) { return id >= 0 && id < k_NbRecipes; }

    // --- the record (game_player_data.cpp) ---
    void Init();
    char* GenerateXML(int& length);
    void ParseXML(char* text, int length);
    void LikeFacebook();
    void SetPos(int x, int y);
    void SetMap(const char* name);
    void IncreaseCurrentBackpack(int slots, int bagItemID);
    c_Chest* GetBackpack() { return m_Backpack; }
    c_Chest* GetEquipments() { return m_Equipment; }
    bool ValidGameData(c_GamePlayerData* record);

    // --- the Players row (game_player_data_row.cpp) ---
    // On the shell's transaction connection; false when nothing was written.
    bool SaveGameData(const char* gameID);
    void LoadGameData(const char* gameID);

    // --- progression and equipment rules (game_player_data_rules.cpp) ---
    int GetExpRequiredForNextLevel();
    void SetExp(int total);
    void SetMaxHP(int value);
    void SetHp(int value);
    void SetHunger(double value);
    void SetBonusHeart(int value);
    void AddLessonAttack();
    void AddLessonDefense();
    void AddLessonHunger();
    void AddLessonToolHP();
    void AddLessonAttackSpeed();
    void AddLessonFoodHeal();
    void AddLessonShopRebate();
    void AddLessonPlantSpeed();
    int GetDamage(bool weaponOnly);
    int GetDamageReduction(bool equipmentOnly, bool quarterShare);
    int GetSpeedIncrease();
    int GetAttackSpeedIncrease();
    float GetCandleTimeLeft();
    void SetCandleTimeLeft(float seconds, int lightItemID);
    int GetCandleLife();
    void SetActivePotion(int potionID);
    void SetHotBarItem(int slot, int itemID);
    void SetCurrentItem(int itemID);
    void SetPet(int monsterID);
    void SetNetworkPlayerID(uint64_t playerID);
    void SetKnowInventory(int objectID, bool known);
    bool HasTreasureMap();
    void AddTreasureMap();
    bool HasTreasureChest(int x, int y);
    s_TreasureMap* GetTreasureMap(int x, int y);
    void DestroyTreasureMap(int x, int y);
    void AddMiniMapPin(int color, int x, int y, std::string text);
    void DestroyMiniMapPin(int x, int y);
    int64_t GetInfernoScore();
    // The tower tokens a floor earns: 6 / f^0.35 x f, whole (the exponent in
    // single precision); none below floor 1, where the formula has no value.
    static int FloorTokens(int floor);
    void SetInfernoLevelScore(int floor, int score, int time);

    char m_CurrentMap[50] = {};
    int m_PlayerPosX = 0;
    int m_PlayerPosY = 0;
    int m_Hp = 0;
    int m_MaxHP = 0;
    bool m_ObjectsFound[k_NbObjects] = {};
    int m_FoodItem = 0;
    int m_CurrentItem = 0;
    int m_HotBarItems[k_NbHotBarSlots] = {};
    bool m_RecipesKnown[k_NbRecipes] = {};
    bool m_SpecialConditions[k_NbSpecialConditions] = {};
    c_Chest* m_Backpack = nullptr;
    c_Chest* m_Equipment = nullptr;
    std::vector<s_TreasureMap*> m_TreasureMaps;
    std::vector<s_MiniMapPin*> m_MiniMapPins;
    uint64_t m_NetworkPlayerID = 0;
    double m_CandleTimeLeft = 0;
    double m_TorchTimeLeft = 0;
    double m_OilTimeLeft = 0;
    double m_BatteryTimeLeft = 0;
    double m_ActivePotionTimer = 0;
    double m_ResetLocationTimer = 0;
    int m_ActivePotion = 0;
    bool m_ReceivedFacebookBonus = false;
    int m_Level = 0;
    int m_Exp = 0;
    int m_BonusHeart = 0;
    int m_BonusAttack = 0;
    int m_BonusDefense = 0;
    int m_ExtraBonusAttack = 0;
    int m_ExtraBonusDefense = 0;
    int m_TowerExtraBonusAttack = 0;
    int m_TowerExtraBonusDefense = 0;
    int m_RespawnPositionX = 0;
    int m_RespawnPositionY = 0;
    int m_RespawnOutsidePositionX = 0;
    int m_RespawnOutsidePositionY = 0;
    int m_HeartTaken = 0;
    char m_RespawnMap[50] = {};
    char m_RespawnInfernoTowerMap[50] = {};
    double m_Hunger = 0;
    bool m_CraftFilter = false;
    bool m_CraftShowAll = false;
    bool m_IsInBalloon = false;
    int m_LessonAttack = 0;
    int m_LessonDefense = 0;
    int m_LessonHunger = 0;
    int m_LessonToolHP = 0;
    int m_LessonAttackSpeed = 0;
    int m_LessonFoodHeal = 0;
    int m_LessonShopRebate = 0;
    int m_LessonPlantSpeed = 0;
    int m_Pet = 0;
    uint64_t m_InfernoToken = 0;
    uint64_t m_CurrentRank = 0;
    int m_CurrentTowerFloor = 0;
    std::vector<int> m_InfernoScores;
    std::vector<int> m_InfernoBestTimes;
    // The game's Players row is there but cannot be this account's player: its
    // document or statistics do not read, or it belongs to another account id.
    // The game is not entered, so nothing is written over the row.
    bool m_Unreadable = false;

private:
    void SaveGame();
    void ResetPositionFromMainInfo(const char* gameID);
    void ApplyAccountSteps();
};

extern c_GamePlayerData* g_GamePlayerData;
