#include "game/spawn_monster.h"

#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_data.h"
#include "records/record_validation.h"

namespace
{
bool IsBoss(int monsterID)
{
    if (!g_Game)
        return false;
    auto found = g_Game->m_Monsters.find(monsterID);
    return found != g_Game->m_Monsters.end() && found->second->m_Boss;
}
}

c_SpawnMonster::c_SpawnMonster(int spawnID) : m_SpawnID(spawnID) {}

s_SpawnState* c_SpawnMonster::Record() const
{
    return g_Game ? g_Game->m_SpawnMonsterData.GetData(m_MapSpawnID, m_SpawnID) : nullptr;
}

void c_SpawnMonster::Init(int mapSpawnID, unsigned monsterID, int posX, int posY, int time, bool posRandom,
                          bool noMove, bool noWander, bool night, bool heartChestDrop)
{
    m_HeartChestDrop = heartChestDrop;
    m_MonsterID = static_cast<uint16_t>(monsterID);
    m_Variant = 0;
    m_MapSpawnID = mapSpawnID;
    if (m_MapSpawnID == 0 && m_SpawnID == 0)
        ReportStat("MonsterSpawn0InitMonster", m_MonsterID);
    s_SpawnState* record = Record();
    if (record && record->m_Spawned && record->m_Used)
    {
        m_PosX = record->m_PosX;
        m_PosY = record->m_PosY;
        m_Variant = record->m_Variant;
    }
    else
    {
        m_PosX = static_cast<int16_t>(posX);
        m_PosY = static_cast<int16_t>(posY);
    }
    m_Time = static_cast<int16_t>(time);
    m_PosRandom = posRandom;
    m_NoMove = noMove;
    if (IsBoss(m_MonsterID))
        m_NoMove = 1;
    m_NoWander = noWander;
    m_Night = night;
}

void c_SpawnMonster::InitCorner(int topLeftX, int topLeftY, int bottomRightX, int bottomRightY)
{
    m_TopLeftX = static_cast<int16_t>(topLeftX);
    m_TopLeftY = static_cast<int16_t>(topLeftY);
    m_BottomRightX = static_cast<int16_t>(bottomRightX);
    m_BottomRightY = static_cast<int16_t>(bottomRightY);
    m_HasCorner = 1;
}

int c_SpawnMonster::GetMonsterID(bool withVariant) const
{
    const int variant = m_MonsterID + 10000;
    if (withVariant && m_Variant && g_Game && g_Game->m_Monsters.count(variant) != 0)
        return variant;
    return m_MonsterID;
}
