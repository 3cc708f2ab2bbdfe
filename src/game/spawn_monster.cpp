#include "game/spawn_monster.h"

#include "game/game.h"

namespace
{
const int k_VariantOffset = 10000;
}

int c_SpawnMonster::GetMonsterID(bool withVariant) const
{
    int variant = m_MonsterID + k_VariantOffset;
    if (withVariant && m_Variant && g_Game && g_Game->m_Monsters.count(variant))
        return variant;
    return m_MonsterID;
}
