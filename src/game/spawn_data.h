#pragma once
#include <cstdint>
#include <type_traits>

// One spawn point's changing state, 12 bytes as stored in the table blob.
struct s_SpawnState
{
    uint8_t m_Used;
    uint8_t m_Spawned;
    uint8_t m_Variant;
    uint8_t m_Reserved;
    int16_t m_PosX;
    int16_t m_PosY;
    float m_Timer;
};
static_assert(sizeof(s_SpawnState) == 12, "a spawn record is stored as 12 raw bytes");

// The statistics a table reports under: the lookups, and its save checks by
// field (timer, PosX, PosY) and by place (world records, used slot, free slot).
struct s_SpawnTableNames
{
    const char* m_WorldBelowRange;
    const char* m_OutOfRange;
    const char* m_Checks[3][3];
};

// The state of every spawn point of the world, stored whole as raw bytes:
// 20,000 world-map records, then 2000 map slots of 200 records, then the
// highest world record in use. Addressed by (map spawn id, spawn id): the
// world map is map 0 with spawn ids 100000..119999, every other map has its
// slot and spawn ids 0..199. The object and the monster tables share this
// layout; they differ only in the names they report under.
class c_SpawnTable
{
public:
    static const int k_NbWorldRecords = 20000;
    static const int k_NbMapSlots = 2000;
    static const int k_NbSlotRecords = 200;
    static const int k_FirstWorldID = 100000;

    c_SpawnTable();

    // Zeroes the records of one map slot (the reserved byte stays); a slot
    // outside the table is refused.
    void Cleanup(int slot);
    // Counts one map's timers down: the world records up to m_LastUsedID for
    // 0, the slot's 200 records otherwise. Timers of 0 and -1 and free records
    // stay; a timer that passes 0 stops there.
    void update(int mapSpawnID, float dt);
    // The frame's walk: update of map 0 and of every slot from 1 to
    // lastMapSpawnID (at most the last slot); nothing when it is negative.
    void CountDownThrough(int lastMapSpawnID, float dt);
    // m_LastUsedID becomes the highest world record in use (0 when none).
    void UpdateLastUsedID();
    // The last world record the walks visit: m_LastUsedID, kept inside the
    // table (-1: none).
    int LastWorldIndex() const;
    // A stored table over this one from its start, at most its size; a last
    // world record outside -1..19999 is reported under that name and worked
    // out again.
    void ReadStored(const char* bytes, int length, const char* lastUsedStat);

    s_SpawnState m_World[k_NbWorldRecords];
    s_SpawnState m_Maps[k_NbMapSlots][k_NbSlotRecords];
    int32_t m_LastUsedID;

protected:
    // The record of (map spawn id, spawn id), or null after one report.
    s_SpawnState* Find(int mapSpawnID, int spawnID, const s_SpawnTableNames& names);
    // The check before a whole-game save: the first record out of bounds
    // sends its statistic and fails the check.
    bool Check(const s_SpawnTableNames& names) const;
};

// The object spawn table.
class c_SpawnData : public c_SpawnTable
{
public:
    s_SpawnState* GetData(int mapSpawnID, int spawnID) { return Find(mapSpawnID, spawnID, k_Names); }
    bool Valid() const { return Check(k_Names); }

    static const s_SpawnTableNames k_Names;
};
static_assert(sizeof(c_SpawnData) == 5040004, "the spawn table is stored as 5,040,004 raw bytes");
static_assert(std::is_trivially_copyable<c_SpawnData>::value, "the spawn table is copied as raw bytes");

// The monster spawn table.
class c_SpawnMonsterData : public c_SpawnTable
{
public:
    s_SpawnState* GetData(int mapSpawnID, int spawnID) { return Find(mapSpawnID, spawnID, k_Names); }
    bool Valid() const { return Check(k_Names); }

    static const s_SpawnTableNames k_Names;
};
static_assert(sizeof(c_SpawnMonsterData) == 5040004, "the spawn table is stored as 5,040,004 raw bytes");
static_assert(std::is_trivially_copyable<c_SpawnMonsterData>::value, "the spawn table is copied as raw bytes");
