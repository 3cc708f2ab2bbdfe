/*
 * Keeps the changing state of spawn points in flat arrays of fixed-size records, so that a table
 * can be saved and loaded as raw bytes. A lookup turns a pair of ids into a pointer straight into
 * those arrays, and spawn points read and write their timer and position through it. The
 * count-down lowers timers in bulk, with m_LastUsedID bounding how much of the world part is
 * walked, so that index must cover the highest world record in use. The check before a save walks
 * the world part by the same bound and stops at the first bad record.
 */
#include "game/spawn_data.h"

#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/spawn_count_down.h"
#include "records/game_data.h"
#include "records/record_validation.h"
#include "world/map.h"

const s_SpawnTableNames c_SpawnData::k_Names = {
    "WrongSpawnDataIDMap0",
    "WrongSpawnDataIDRange",
    {{"WrongSpawnTimerMM", "WrongSpawnTimerMapUsed", "WrongSpawnTimerMapUnUsed"},
     {"WrongSpawnPosXMM", "WrongSpawnPosXMapUsed", "WrongSpawnPosXMapUnused"},
     {"WrongSpawnPosYMM", "WrongSpawnPosYMapUsed", "WrongSpawnPosYMapUnUsed"}}};

const s_SpawnTableNames c_SpawnMonsterData::k_Names = {
    "WrongSpawnDataMonsterIDMap0",
    "WrongSpawnDataMonsterIDRange",
    {{"WrongSpawnTimerMMM", "WrongSpawnTimerMapMUsed", "WrongSpawnTimerMapMUnUsed"},
     {"WrongSpawnPosXMMM", "WrongSpawnPosXMapMUsed", "WrongSpawnPosXMapMUnUsed"},
     {"WrongSpawnPosYMMM", "WrongSpawnPosYMapMUsed", "WrongSpawnPosYMapMUnUsed"}}};

namespace
{
// Row of m_Checks. The order must match the three lines of names in k_Names, or a bad timer would
// be reported as a bad position.
enum
{
    k_TimerCheck,
    k_PosXCheck,
    k_PosYCheck
};

// Column of m_Checks, in the order of the names within one row.
enum
{
    k_WorldPlace,
    k_UsedSlotPlace,
    k_FreeSlotPlace
};

// The first failing field of one record: its statistic is sent, false.
bool CheckRecord(const s_SpawnState& record, const char* const (&checks)[3][3], int place, int width, int height)
{
    // The resting values 0 and -1 must pass, so only a timer below -2 fails.
    if (record.m_Timer < -2.0f)
    {
        char text[64];
        snprintf(text, sizeof(text), "%f", record.m_Timer);
        ReportStat(checks[k_TimerCheck][place], text);
        return false;
    }
    // Both ends pass: with a width of 500, 500 is accepted and 501 fails.
    if (record.m_PosX < 0 || record.m_PosX > width)
    {
        ReportStat(checks[k_PosXCheck][place], record.m_PosX);
        return false;
    }
    if (record.m_PosY < 0 || record.m_PosY > height)
    {
        ReportStat(checks[k_PosYCheck][place], record.m_PosY);
        return false;
    }
    return true;
}

// Writes the bytes (zeros without them) page by page, leaving alone the pages
// that hold them already: fresh memory from the system is zero, and reading it
// does not make it resident, so the 5 MB of a table cost only the pages its
// records use.
void WritePages(void* to, const void* from, size_t size)
{
    static const size_t k_Page = 4096;
    static const unsigned char k_Zero[k_Page] = {};
    unsigned char* at = static_cast<unsigned char*>(to);
    const unsigned char* source = static_cast<const unsigned char*>(from);
    // Pages are counted from the start of the target and the last may be short: the 240,000 bytes
    // of m_World make 58 full pages and one of 2432 bytes.
    for (size_t done = 0; done < size; done += k_Page)
    {
        size_t length = size - done < k_Page ? size - done : k_Page;
        const unsigned char* wanted = source ? source + done : k_Zero;
        if (memcmp(at + done, wanted, length) == 0)
            continue;
        if (source)
            memcpy(at + done, wanted, length);
        else
            memset(at + done, 0, length);
    }
}
}

c_SpawnTable::c_SpawnTable() : m_LastUsedID(0)
{
    WritePages(m_World, nullptr, sizeof(m_World));
    WritePages(m_Maps, nullptr, sizeof(m_Maps));
}

void c_SpawnTable::Cleanup(int slot)
{
    if (slot < 0 || slot >= k_NbMapSlots)
        return;
    for (s_SpawnState& record : m_Maps[slot])
    {
        // The record is cleared whole, so the one byte that has to survive is carried across the
        // memset.
        uint8_t reserved = record.m_Reserved;
        memset(&record, 0, sizeof(record));
        record.m_Reserved = reserved;
    }
}

int c_SpawnTable::LastWorldIndex() const
{
    if (m_LastUsedID < 0)
        return -1;
    // A stored 25000 gives 19999; any negative value gives -1 above, which makes the walk's count
    // 0.
    return m_LastUsedID < k_NbWorldRecords ? m_LastUsedID : k_NbWorldRecords - 1;
}

void c_SpawnTable::ReadStored(const char* bytes, int length, const char* lastUsedStat)
{
    // A negative length or missing bytes read nothing, yet the range test below still runs.
    // m_LastUsedID is the last field, at byte 5,040,000, so a blob that ends before it leaves the
    // current value in place.
    size_t size = length < 0 || !bytes ? 0 : static_cast<size_t>(length);
    if (size > 0)
        WritePages(static_cast<void*>(this), bytes, size < sizeof(c_SpawnTable) ? size : sizeof(c_SpawnTable));
    // The stored last record bounds the count-down and the save check.
    if (m_LastUsedID >= -1 && m_LastUsedID < k_NbWorldRecords)
        return;
    ReportStat(lastUsedStat, m_LastUsedID);
    UpdateLastUsedID();
}

void c_SpawnTable::update(int mapSpawnID, float dt)
{
    if (mapSpawnID == 0)
        CountDownSpawnTimers(m_World, LastWorldIndex() + 1, dt);
    else if (mapSpawnID > 0 && mapSpawnID < k_NbMapSlots)
        CountDownSpawnTimers(m_Maps[mapSpawnID], k_NbSlotRecords, dt);
}

void c_SpawnTable::CountDownThrough(int lastMapSpawnID, float dt)
{
    if (lastMapSpawnID < 0)
        return;
    update(0, dt);
    // With lastMapSpawnID 3 the run is 600 records from the start of slot 1; with 0 it is empty.
    int last = lastMapSpawnID < k_NbMapSlots ? lastMapSpawnID : k_NbMapSlots - 1;
    // Slots 1 to last lie end to end: one run.
    CountDownSpawnTimers(m_Maps[1], last * k_NbSlotRecords, dt);
}

void c_SpawnTable::UpdateLastUsedID()
{
    m_LastUsedID = 0;
    // Scanning from the top lets the first hit end the search. A result of 0 stands both for no
    // record in use and for record 0 alone.
    for (int i = k_NbWorldRecords - 1; i >= 0; --i)
    {
        if (m_World[i].m_Used)
        {
            m_LastUsedID = i;
            return;
        }
    }
}

s_SpawnState* c_SpawnTable::Find(int mapSpawnID, int spawnID, const s_SpawnTableNames& names)
{
    if (mapSpawnID == 0 && spawnID < k_FirstWorldID)
    {
        ReportStat(names.m_WorldBelowRange, spawnID);
        return nullptr;
    }
    bool onWorld = mapSpawnID == 0 && spawnID >= k_FirstWorldID && spawnID < k_FirstWorldID + k_NbWorldRecords;
    // Id 100000 is index 0 and 119999 is index 19999; 120000 falls through to the out-of-range
    // report.
    if (onWorld)
        return &m_World[spawnID - k_FirstWorldID];
    bool onMap = mapSpawnID > 0 && mapSpawnID < k_NbMapSlots && spawnID >= 0 && spawnID < k_NbSlotRecords;
    if (onMap)
        return &m_Maps[mapSpawnID][spawnID];
    // Ids from a save that name no record of the table.
    char text[64];
    snprintf(text, sizeof(text), "Map_%i_ID_%i", mapSpawnID, spawnID);
    ReportStat(names.m_OutOfRange, text);
    return nullptr;
}

bool c_SpawnTable::Check(const s_SpawnTableNames& names) const
{
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    // Without a loaded world map there are no bounds to test against, so the table passes.
    if (!world || world->m_SizeX == 0)
        return true;
    int width = world->m_SizeX;
    int height = world->m_SizeY;
    for (int i = 0; i <= LastWorldIndex(); ++i)
        if (!CheckRecord(m_World[i], names.m_Checks, k_WorldPlace, width, height))
            return false;
    // Slot records are held to the world map's size too, not to that of their own map. A negative
    // last slot skips the loop.
    int lastSlot = g_Game->m_LastUsedMapSpawnID < k_NbMapSlots ? g_Game->m_LastUsedMapSpawnID : k_NbMapSlots - 1;
    for (int slot = 0; slot <= lastSlot; ++slot)
    {
        int place = g_GameData && g_GameData->IsMapSpawnIDUsed(slot) ? k_UsedSlotPlace : k_FreeSlotPlace;
        for (const s_SpawnState& record : m_Maps[slot])
            if (!CheckRecord(record, names.m_Checks, place, width, height))
                return false;
    }
    return true;
}
