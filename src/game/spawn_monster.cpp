#include "game/spawn_monster.h"

#include "game/game.h"

int c_SpawnMonster::GetMonsterID(bool withVariant) const
{
    const int variant = m_MonsterID + 10000;
    if (withVariant && m_Variant && g_Game && g_Game->m_Monsters.count(variant) != 0)
        return variant;
    return m_MonsterID;
}
