#include "game/spawn_data.h"

#include <cstring>

c_SpawnData::c_SpawnData() : m_LastUsedID(0)
{
    memset(m_World, 0, sizeof(m_World));
    memset(m_Maps, 0, sizeof(m_Maps));
}

void c_SpawnData::Cleanup(int slot)
{
    if (slot < 0 || slot >= k_NbMapSlots)
        return;
    for (s_SpawnState& record : m_Maps[slot])
    {
        uint8_t reserved = record.m_Reserved;
        memset(&record, 0, sizeof(record));
        record.m_Reserved = reserved;
    }
}
