// Set-up, boss combat, the fog of discovery and the timed work's cancel.
#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/map_template.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "world/map.h"

namespace
{
// Holding at least one of this item in the backpack widens the fog reveal in UpdateFog from 4
// tiles to 8.
const int k_FogItem = 8000;
// The explored bitmap reaches over 480 x 480 tiles, in cells of 2 x 2.
const int k_FogSide = 480;
// Index of tile (479, 479) when rows of 480 are laid end to end: 479 * 480 + 479 = 230399.
const int k_FogLastTile = k_FogSide * k_FogSide - 1;

// The current map once its template is known, else the map the record names.
bool OnWorldMap()
{
    c_Map* map = player_rules::CurrentMap();
    // Template 0 is the world map. A negative id means the template is not known yet, so the name
    // in the player record decides; with no record either, the answer is false.
    if (map && map->m_TemplateID >= 0)
        return map->m_TemplateID == 0;
    return g_GamePlayerData && strcmp(g_GamePlayerData->m_CurrentMap, "worldmap") == 0;
}
}

void c_Player::Init()
{
    m_IsReady = true;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // On-screen side of one tile. With a tile size of 96 and a scaling of 1, the two body nodes
    // scale by 2.4 and the vehicle by 1.
    float side = static_cast<float>(g_GlobalScalingGame * g_TileSize);
    m_TopNode->setScale(side / 40.0f);
    m_BottomNode->setScale(side / 40.0f);
    m_VehicleSprite->setScale(side / 96.0f);
    m_BalloonRising = false;
    m_Direction = 2;
    m_HitSprite = new c_Sprite();
    m_HitSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_HitSprite->setGlobalZOrder(0.9f);
    m_HitSprite->setVisible(false);
    m_BottomNode->addChild(m_HitSprite);
    m_SleepSprite = new c_Sprite();
    m_SleepSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_SleepSprite->setVisible(false);
    m_SleepSprite->m_AnimationDuration = 4.0f;
    m_SleepSprite->setGlobalZOrder(1.5f);
    m_SleepSprite->SetImage("sleep", false, false);
    m_BottomNode->addChild(m_SleepSprite);
    m_HitTimer = 0.0f;
    // A record stored with no health left starts again with 1 point, since UpdateDamageTile
    // ignores a player below 1.
    if (g_GamePlayerData && g_GamePlayerData->m_Hp <= 0)
        g_GamePlayerData->SetHp(1);
    // Only the world map lets a balloon land: a stored flight elsewhere ends.
    if (g_GamePlayerData && !OnWorldMap())
        g_GamePlayerData->m_IsInBalloon = false;
    // Besides clearing the flag, this call restarts the ambient sound of the current map.
    SetInBossCombat(false);
    m_DamageTileTimer = 0.0f;
    m_WorkingTimer = 0.0f;
}

// Entering combat swaps in the boss music and returns at once; leaving it hands the choice of
// ambient back to g_Hollowmere.
void c_Player::SetInBossCombat(bool on)
{
    m_InBossCombat = on;
    if (on)
    {
        c_MapTemplate* mapTemplate = CurrentMapTemplate();
        // Tower floors keep the ambient already playing, even though the combat flag is set.
        bool towerFloor = mapTemplate && mapTemplate->m_Type == MapTemplateType_InfernalTower;
        if (!towerFloor && g_Sound)
            g_Sound->SetAmbient("music_6", 70);
        return;
    }
    c_Map* map = player_rules::CurrentMap();
    // A position without a tile is only reported; the ambient is still set afterwards.
    if (g_Player && map && !player_rules::CellAt(m_PosX, m_PosY))
        player_rules::ReportCell("BugAmbient", "PosX_%i_PosY_%i_10", m_PosX, m_PosY);
    if (g_Hollowmere)
        g_Hollowmere->SetAmbient();
}

void c_Player::UpdateFog()
{
    c_Map* map = player_rules::CurrentMap();
    if (!map)
        return;
    // The reveal is a square centred on the player: 9 x 9 tiles normally, 17 x 17 with the fog
    // item.
    int r = player_rules::BackpackCount(k_FogItem) > 0 ? 8 : 4;
    for (int dx = -r; dx <= r; ++dx)
    {
        for (int dy = -r; dy <= r; ++dy)
        {
            int x = m_PosX + dx;
            int y = m_PosY + dy;
            if (x < 0 || x >= map->m_SizeX || y < 0 || y >= map->m_SizeY)
                continue;
            // Tiles beyond the explored area are reported and skipped, because marking them would
            // write outside their own row or past the bitmap.
            if (x >= k_FogSide || y >= k_FogSide || y * k_FogSide + x > k_FogLastTile)
            {
                if (g_Hollowmere)
                    g_Hollowmere->SendStat("WrongDiscovered Map2", x, nullptr);
                continue;
            }
            // Halving both coordinates makes four tiles share one mark: (10, 6) and (11, 7) both
            // land in column 5, row 3.
            map->m_Discovered[x / 2 + y / 2 * c_Map::k_DiscoveredSide] = 1;
        }
    }
}

void c_Player::StopMoving()
{
    m_IsWalking = false;
    // The "Obtient" picture stays up when walking ends; other pictures give way to the standing
    // one.
    if (!SameAnimationNoDir("Obtient"))
        ShowStanding();
    m_WalkSoundID = -1;
    m_SailSoundDistance = 0.0f;
    m_WorkingTimer = 0.0f;
}

void c_Player::ResetWorkingTimer()
{
    // Zero means no work is under way, so the picture is left alone.
    if (m_WorkingTimer == 0.0f)
        return;
    m_WorkingTimer = 0.0f;
    // An attack picture facing the current direction is kept, so cancelling the work does not cut
    // the swing short.
    if (!SameAnimation(player_rules::AttackPicture(m_Direction)))
        ShowStanding();
}
