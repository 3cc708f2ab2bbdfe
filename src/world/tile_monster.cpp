// Which cells a monster holds: its own, the one it moves to and, for a wide
// (extrabig) monster, the cells to its left and right.
#include <cstdlib>

#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_monster.h"
#include "world/map_monster.h"
#include "world/tile.h"

bool c_Tile::IsWide(c_MapMonster* monster) const
{
    if (!monster || !monster->m_Spawn || !g_Game)
        return false;
    auto found = g_Game->m_Monsters.find(monster->m_Spawn->GetMonsterID(true));
    return found != g_Game->m_Monsters.end() && found->second->m_ExtraBig;
}

void c_Tile::SetMonster(c_MapMonster* monster, bool onlyIfLeft, bool spread)
{
    if (monster)
    {
        if (spread && IsWide(monster))
        {
            if (c_Tile* left = Neighbour(-1, 0))
                left->SetMonster(monster, false, false);
            if (c_Tile* right = Neighbour(1, 0))
                right->SetMonster(monster, false, false);
        }
        m_Monster = monster;
        return;
    }
    if (spread)
    {
        c_MapMonster* held = m_Monster;
        if (!held)
            return;
        if (!IsWide(held))
        {
            m_Monster = nullptr;
            return;
        }
        const int offsets[] = {-1, 1, -2, 2};
        for (int dx : offsets)
        {
            c_Tile* side = Neighbour(dx, 0);
            if (side && side->m_Monster == held)
                side->SetMonster(nullptr, onlyIfLeft, false);
        }
        SetMonster(nullptr, onlyIfLeft, false);
        return;
    }
    // A mover clears the cells it left: the ones it still covers keep it.
    if (onlyIfLeft && !m_Monster)
        return;
    if (onlyIfLeft && m_Monster->m_PosY == m_PosY && std::abs(m_Monster->m_PosX - m_PosX) < 2)
        return;
    m_Monster = nullptr;
}
