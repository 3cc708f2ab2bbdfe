#pragma once
#include <cstdint>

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

// The state of every spawn point of the world, stored whole as raw bytes:
// 20,000 world-map records, then 2000 map slots of 200 records, then the
// highest world record in use.
class c_SpawnData
{
public:
    static const int k_NbWorldRecords = 20000;
    static const int k_NbMapSlots = 2000;
    static const int k_NbSlotRecords = 200;

    c_SpawnData();

    // Clears the records of one map slot (the reserved byte stays); a slot
    // outside the table is passed over.
    void Cleanup(int slot);

    s_SpawnState m_World[k_NbWorldRecords];
    s_SpawnState m_Maps[k_NbMapSlots][k_NbSlotRecords];
    int32_t m_LastUsedID;
};
static_assert(sizeof(c_SpawnData) == 5040004, "the spawn table is stored as 5,040,004 raw bytes");

// The monster table: the same layout as the object table.
class c_SpawnMonsterData : public c_SpawnData
{
};
static_assert(sizeof(c_SpawnMonsterData) == 5040004, "the spawn table is stored as 5,040,004 raw bytes");
