#include "game/spawn_data.h"

#include <cstring>

c_SpawnData::c_SpawnData() : m_LastUsedID(0)
{
    memset(m_World, 0, sizeof(m_World));
    memset(m_Maps, 0, sizeof(m_Maps));
}
