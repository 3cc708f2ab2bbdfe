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
        m_Player = nullptr;
        return;
    }
    int tips = 0;
    const char* tip = player_rules::LastTip(tips);
    int kind = 0;
    int workX = 0;
    int workY = 0;
    int works = player_rules::LastWork(kind, workX, workY);
    if (g_Player != m_Player || g_Stats != m_Stats)
    {
        // Lying down in the frame the avatar came is still told.
        m_Player = g_Player;
        m_Stats = g_Stats;
        m_Walked = g_Stats->m_NbWalkedTile;
        m_Tips = tips;
        m_Works = works;
        m_Sleeping = false;
    }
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
    if (works != m_Works)
    {
        m_Works = works;
        tell("work " + std::to_string(kind) + " " + Cell(workX, workY));
    }
}
}
