#include <cstdio>

#include "app/hollowmere.h"
#include "app/sound.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const float k_NightStarts = 79200.0f;
const float k_DayStarts = 14400.0f;
const int k_InsideGround = 98;
const int k_InsideWall = 201;
const int k_CaveGround = 41;
const int k_SandGround = 10;

bool IsNight(float clock) { return clock >= k_NightStarts || clock < k_DayStarts; }

// The day music when it has a volume, else silence.
void DayMusicOrSilence(c_Map* map)
{
    if (map && map->m_VolumeDay >= 1)
        g_Sound->SetAmbient(map->m_MusicDay, map->m_VolumeDay);
    else
        g_Sound->SetAmbient(nullptr, 100);
}

void NightMusic(c_Map* map)
{
    if (map->m_VolumeNight >= 1)
        g_Sound->SetAmbient(map->m_MusicNight, map->m_VolumeNight);
    else
        DayMusicOrSilence(map);
}

// The atmosphere of a cave or desert ground id; null for any other.
const char* GroundAtmosphere(int groundId)
{
    if (groundId == k_CaveGround)
        return "music_16";
    if (groundId == k_SandGround)
        return "music_12";
    return nullptr;
}

// Inside a building: the first neighbour (right, left, below, above) that
// lies on cave or desert ground gives the atmosphere; else the day music.
void InsideAmbient(c_Map* map, int x, int y)
{
    const int offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& offset : offsets)
    {
        int nx = x + offset[0];
        int ny = y + offset[1];
        // A neighbour off the map matches nothing; it is not a fault to report.
        if (nx < 0 || ny < 0 || nx >= map->m_SizeX || ny >= map->m_SizeY)
            continue;
        c_Tile* neighbour = map->GetTile(nx, ny);
        const char* atmosphere = neighbour ? GroundAtmosphere(neighbour->m_TileID) : nullptr;
        if (atmosphere)
        {
            g_Sound->SetAmbient(atmosphere, 80);
            return;
        }
    }
    g_Sound->SetAmbient(map->m_MusicDay, map->m_VolumeDay);
}
}

void Hollowmere::SetAmbient()
{
    if (!g_Sound)
        return;
    bool setUp = g_Player && g_Player->m_IsReady;
    if (setUp && g_Player->m_InBossCombat)
        return;
    if (!g_Game)
    {
        g_Sound->SetAmbient("music_13", 80);
        return;
    }
    if (g_GamePlayerData && g_GamePlayerData->m_IsInBalloon)
    {
        g_Sound->SetAmbient("music_7", 80);
        return;
    }
    c_Map* map = g_Game->m_CurrentMap;
    if (map && IsNight(g_Game->m_Clock))
    {
        NightMusic(map);
        return;
    }
    if (!setUp || !map)
    {
        DayMusicOrSilence(map);
        return;
    }
    c_Tile* tile = map->GetTile(g_Player->m_PosX, g_Player->m_PosY);
    if (!tile)
    {
        char text[100];
        snprintf(text, sizeof(text), "PosX_%i_PosY_%i_Map_%i", g_Player->m_PosX, g_Player->m_PosY, map->m_TemplateID);
        SendStat("BugInsideAmbient", text, nullptr);
        return;
    }
    if (tile->m_TileID == k_InsideGround || tile->m_Childs.m_WallID == k_InsideWall)
    {
        InsideAmbient(map, g_Player->m_PosX, g_Player->m_PosY);
        return;
    }
    const char* atmosphere = GroundAtmosphere(tile->m_TileID);
    if (atmosphere)
        g_Sound->SetAmbient(atmosphere, 80);
    else
        DayMusicOrSilence(map);
}
