/*
 * Tells what the player did by comparing the game's present state with what the last call saw.
 * Each call stores the new values after telling the differences, so it belongs after every frame.
 * A new player or statistics object resets the stored values first, which keeps older counts from
 * being told as news.
 */
#include "host/player_trace.h"

#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "world/map.h"

namespace host
{
namespace
{
// The dash keeps the number of words in a line the same when there is no map or its name is empty.
std::string MapName()
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    return map && !map->getName().empty() ? map->getName() : "-";
}

std::string Cell(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
}

void PlayerTrace::watch(const Printer& tell)
{
    if (!g_Player || !g_Stats)
    {
        // Forgetting the player makes the next one count as new even if it is placed at the same
        // address.
        m_Player = nullptr;
        return;
    }
    int tips = 0;
    const char* tip = player_rules::LastTip(tips);
    if (g_Player != m_Player || g_Stats != m_Stats)
    {
        // Lying down in the frame the avatar came is still told.
        m_Player = g_Player;
        m_Stats = g_Stats;
        m_Walked = g_Stats->m_NbWalkedTile;
        m_Tips = tips;
        m_Sleeping = false;
        m_Deed = player_rules::LastDeed();
    }
    // One line a call, however far the count grew: from 10 to 12 tells only the cell reached last.
    if (g_Stats->m_NbWalkedTile != m_Walked)
    {
        m_Walked = g_Stats->m_NbWalkedTile;
        tell("player " + MapName() + " " + Cell(g_Player->m_PosX, g_Player->m_PosY) + " " +
             std::to_string(g_Player->m_Direction));
    }
    if (g_Player->m_IsSleeping && !m_Sleeping && g_GamePlayerData)
        tell("sleep " + std::string(g_GamePlayerData->m_RespawnMap) + " " +
             Cell(g_GamePlayerData->m_RespawnPositionX, g_GamePlayerData->m_RespawnPositionY));
    m_Sleeping = g_Player->m_IsSleeping;
    if (tips != m_Tips)
    {
        m_Tips = tips;
        tell("tip " + std::string(tip));
    }
    tellDeeds(tell);
}

void PlayerTrace::tellDeeds(const Printer& tell)
{
    // Indexed by the deed's kind, so the order must follow that enumeration.
    static const char* const k_Words[] = {"pickup", "hurt", "work"};
    int last = player_rules::LastDeed();
    // With 5 told last and 8 the newest, deeds 6, 7 and 8 are told in order; one that can no
    // longer be fetched is passed over.
    for (int serial = m_Deed + 1; serial <= last; ++serial)
    {
        const player_rules::s_Deed* deed = player_rules::DeedNumber(serial);
        if (!deed)
            continue;
        std::string line = std::string(k_Words[static_cast<int>(deed->m_Kind)]) + " " + std::to_string(deed->m_A) +
                           " " + std::to_string(deed->m_B);
        if (deed->m_Kind == player_rules::e_Deed::Work)
            line += " " + std::to_string(deed->m_C);
        tell(line);
    }
    m_Deed = last;
}
}
