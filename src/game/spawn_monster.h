#pragma once
#include <cstdint>

class c_Chest;
class c_MonsterList;
struct s_SpawnState;

// A monster spawn point of a map: one monster of the definitions that stands
// on a fixed tile or a tile found at random and comes back after it was
// killed, sometimes as the variant of its kind (definition id + 10000). Its
// changing state lives in its record of the monster spawn table. The game
// scene owns the points in its buckets; a point owns nothing.
class c_SpawnMonster
{
public:
    explicit c_SpawnMonster(int spawnID);
    c_SpawnMonster(const c_SpawnMonster&) = delete;
    c_SpawnMonster& operator=(const c_SpawnMonster&) = delete;

    // Position and variant come from the record when its monster stands
    // already; a boss never moves.
    void Init(int mapSpawnID, unsigned monsterID, int posX, int posY, int time, bool posRandom, bool noMove,
              bool noWander, bool night, bool heartChestDrop);
    void InitCorner(int topLeftX, int topLeftY, int bottomRightX, int bottomRightY);
    // The definition id of the monster on the map: + 10000 for a variant when
    // asked and when that definition exists.
    int GetMonsterID(bool withVariant) const;
    // The point's record in the monster spawn table, or null (reported).
    s_SpawnState* Record() const;
    // Spawns when the point's map is the current one and its record is in
    // use with no monster standing.
    void update();
    // Puts the monster on the current map when its timer allows; marks the
    // point for removal when its place is gone (see spawn_monster.cpp).
    void Spawn();
    // May something be dropped from tile (x, y) onto its neighbour (x + dx,
    // y + dy) of the current map?
    static bool CanDropTo(int x, int y, int dx, int dy, bool allowPlayerTile);
    void StopSpawning();
    // The monster left the map at (x, y): the respawn timer starts and,
    // unless silent, the kill pays out (spawn_monster_kill.cpp).
    void HasBeenKilled(int x, int y, bool silent);

    int32_t m_MapSpawnID = 0;
    int32_t m_SpawnID;
    uint16_t m_MonsterID = 0;
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    int16_t m_Time = -1;
    int16_t m_Condition = -1;
    int16_t m_TopLeftX = 0;
    int16_t m_TopLeftY = 0;
    int16_t m_BottomRightX = 0;
    int16_t m_BottomRightY = 0;
    uint8_t m_PosRandom = 0;
    uint8_t m_NoMove = 0;
    uint8_t m_NoWander = 0;
    uint8_t m_Night = 0;
    uint8_t m_HasCorner = 0;
    uint8_t m_Remove = 0;
    uint8_t m_Variant = 0;
    uint8_t m_HeartChestDrop = 0;

private:
    // The report of a hill monster found on a mountain top of the overworld.
    void ReportOnMountain(int x, int y);
    // --- kill rewards (spawn_monster_kill.cpp) ---
    void DropLoot(c_MonsterList* definition, int x, int y, bool silent);
    void AutoLoot(int loot, int x, int y);
    void DropCoins(c_MonsterList* definition, int x, int y);
    void FillLootChest(c_MonsterList* definition, int x, int y);
    void FillFinalBossChest(c_Chest* chest, int x, int y);
    // Boss or rare items; n the items added, limit the rolled loot's.
    int AddSpecialItems(c_MonsterList* definition, c_Chest* chest, bool& special, int& limit);
    void BossCleared(int x, int y);
};
