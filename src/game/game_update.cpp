// The game's heartbeat: one call a frame from the scene manager.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/clock.h"
#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/particule.h"
#include "game/seed_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/scene_manager.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Clock values are seconds of the game day: 21600 is 06:00 and 72000 is 20:00.
const float k_Day = 86400.0f;
const float k_Morning = 21600.0f;
const float k_Evening = 72000.0f;
const int k_LightSlot = 10;
const int k_FuelSlot = 13;
const int k_Lamp = 4005;
const int k_TowerLobbyTemplate = 300000;

// Kept across games: the bucket visited first after loading is arbitrary.
int s_BucketFrames = 0;
// Goes up in UpdateWorld and is never set back, so the 30-frame wait there happens once per run of
// the program, not once per game.
int s_TutorialFrames = 0;

c_Chest* Equipment() { return g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr; }

// No light: slot 10 empty, or a lamp without its fuel.
bool HasNoLight()
{
    c_Chest* equipment = Equipment();
    if (!equipment)
        return true;
    int light = equipment->SlotItem(k_LightSlot);
    return light == -1 || (light == k_Lamp && equipment->SlotItem(k_FuelSlot) == -1);
}

int MapType(c_Game& game, c_Map* map)
{
    c_MapTemplate* mapTemplate = map ? game.GetMapTemplate(map->m_TemplateID) : nullptr;
    return mapTemplate ? mapTemplate->m_Type : -1;
}

// A colour channel one frame closer to its target.
uint8_t Towards(uint8_t value, uint8_t target)
{
    // The step drops to 1 near both ends of the range. The sums are done in int and clamped to the
    // target, so nothing wraps: 100 heading for 110 goes 103, 106, 109, 110.
    int step = value > 252 || value <= 2 ? 1 : 3;
    if (value < target)
        return static_cast<uint8_t>(value + step > target ? target : value + step);
    if (value > target)
        return static_cast<uint8_t>(value - step < target ? target : value - step);
    return value;
}

bool FreeToWake(c_Map* map, int x, int y)
{
    c_Tile* tile = map->CellAt(map->m_Tiles, x, y);
    return tile && !tile->m_NPC && !tile->m_Blocking;
}
}

// A running load gets the base scene's update and nothing else; a game that is generating or
// inactive gets not even that. Past those two exits the timers, NPCs, tint and transitions run
// even while m_Paused is set. The pause skips UpdateWorld, and with it RunClock, CheckDeath and
// the spawn buckets.
void c_Game::update(float dt)
{
    if (IsLoadingRunning())
    {
        c_Scene::update(dt);
        return;
    }
    if (m_Generating || !m_Active)
        return;
    if (m_TowerTimerRunning)
        m_TowerTimer += dt;
    UpdateConnection(dt);
    if (m_FloorLabelTimer > 0.0f)
    {
        m_FloorLabelTimer -= dt;
        // In the timer's last second the label loses 5 opacity a frame. The floor at 0 matters
        // because the value is narrowed to uint8_t, where 3 - 5 would turn into 254.
        if (m_FloorLabelTimer < 1.0f && m_FloorLabel)
        {
            int opacity = m_FloorLabel->getOpacity();
            m_FloorLabel->setOpacity(static_cast<uint8_t>(opacity <= 5 ? 0 : opacity - 5));
        }
    }
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(7, static_cast<int>(m_Clock), 0, nullptr);
    if (m_AdPauseTimer > 0.0f)
        m_AdPauseTimer = m_AdPauseTimer - dt > 0.0f ? m_AdPauseTimer - dt : 0.0f;
    if (g_Stats)
        g_Stats->m_TimePlayed += dt;
    if (g_UserData)
    {
        float left = static_cast<float>(g_UserData->m_TimeToMovie) - dt;
        g_UserData->m_TimeToMovie = left > 0.0f ? left : 0.0;
    }
    if (g_GamePlayerData)
    {
        double left = g_GamePlayerData->m_ResetLocationTimer - dt;
        g_GamePlayerData->m_ResetLocationTimer = left < 0.0 ? 0.0 : left;
    }
    for (c_SeedList* seed : m_Seeds)
        seed->update(dt);
    if (!m_Paused)
        UpdateWorld(dt);
    if (g_GameData)
        g_GameData->SetTime(static_cast<unsigned>(static_cast<int>(m_Clock)));
    UpdateNPCs(dt);
    // Wrapped here so that the tint and CheckHour don't meet 86400, which would count as hour 24.
    // Any overshoot is dropped.
    if (m_Clock >= k_Day)
        m_Clock = 0.0f;
    UpdateNightTint();
    if (m_InTransit)
        UpdateTransit(dt);
    else
        CheckTransitionTile();
    c_Scene::update(dt);
    CheckHour();
    if (g_UserData && g_UserData->m_HasWeather)
        UpdateWeather(dt);
}

void c_Game::UpdateWorld(float dt)
{
    if (m_ReviveOfferPause > 0.0f)
        m_ReviveOfferPause = m_ReviveOfferPause - dt > 0.0f ? m_ReviveOfferPause - dt : 0.0f;
    if (m_TransitKind == 0)
        CheckDeath();
    ShrinkDyingLight();
    RunClock(dt);
    if (m_Clock > k_Morning && m_Clock < k_Evening && g_GameData)
        g_GameData->SetFirstDayPassed();
    UpdateSpawnTimers(dt);
    ++s_TutorialFrames;
    // find() keeps the lookup of 4204 from adding an entry. The search for beginning items repeats
    // each unpaused frame until that count is no longer zero.
    if (s_TutorialFrames > 30 && g_Stats)
    {
        auto received = g_Stats->m_ObjectsReceived.find(4204);
        if (received == g_Stats->m_ObjectsReceived.end() || received->second == 0)
            FindBeginningItemsForTutorial();
    }
    // Objects and monsters share one bucket index, which moves on once per unpaused frame, so a
    // given bucket is handled every k_NbSpawnBuckets frames.
    int bucket = s_BucketFrames % k_NbSpawnBuckets;
    UpdateObjectBucket(bucket);
    m_HintTimer += dt;
    // Every 15 seconds at most one hand is shown: on the first non-null tutorial item, or else on
    // the tutorial cave once object 50 has been created. The timer restarts even when nothing
    // qualified.
    if (m_HintTimer > 15.0f)
    {
        c_MapObject* target = nullptr;
        for (c_MapObject* item : m_TutorialItems)
            if (!target && item)
                target = item;
        if (target)
            target->ShowHand();
        else if (m_TutorialCave && g_Stats)
        {
            auto created = g_Stats->m_ObjectsCreated.find(50);
            if (created != g_Stats->m_ObjectsCreated.end() && created->second > 0)
                m_TutorialCave->ShowHand();
        }
        m_HintTimer = 0.0f;
    }
    UpdateMonsterBucket(bucket);
    ++s_BucketFrames;
}

// Health comes before darkness and its branch returns, so one frame can't report both deaths.
// PlayerDied gets false for lost health and true for a missing light.
void c_Game::CheckDeath()
{
    if (!g_GamePlayerData || !m_CurrentMap)
        return;
    if (g_GamePlayerData->m_Hp < 1)
    {
        if (g_UserData && g_UserData->m_TutorialsRead[2])
        {
            if (g_SceneManager)
                g_SceneManager->PushMenu("popupdied", 0, true, false, nullptr);
        }
        else
            PlayerDied(false);
        if (g_Player)
            g_Player->SetInBossCombat(false);
        return;
    }
    if (!m_CurrentMap->m_Lit && HasNoLight())
    {
        PlayerDied(true);
        if (g_Player)
            g_Player->SetInBossCombat(false);
    }
}

// Scales the candle overlay down while the last light on an unlit map runs out. In other cases it
// leaves the scale alone, so a fresh light doesn't get its size back here.
void c_Game::ShrinkDyingLight()
{
    c_Chest* equipment = Equipment();
    if (!m_CurrentMap || m_CurrentMap->m_Lit || !equipment || !m_CandleOverlay || !g_GamePlayerData)
        return;
    int light = equipment->SlotItem(k_LightSlot);
    if (light == -1)
        return;
    // A lamp is used up through its fuel slot, other lights through their own.
    int slot = light == k_Lamp ? k_FuelSlot : k_LightSlot;
    if (equipment->SlotAmount(slot) != 1)
        return;
    float left = g_GamePlayerData->GetCandleTimeLeft();
    if (left > 90.0f)
        return;
    // s runs from 58 at 90 left to 116 at 0, so the scale halves on the way: a visible width of
    // 1160 gives 20, then 13.3 at 45 left, then 10.
    float s = (left / -90.0f + 2.0f) * 58.0f;
    m_CandleOverlay->setScale(static_cast<float>(GetVisibleWidth()) / s, static_cast<float>(GetVisibleHeight()) / s);
}

void c_Game::RunClock(float dt)
{
    bool firstDayPassed = g_GameData && g_GameData->IsFirstDayPassed();
    // A whole day lasts 36 minutes at 40 and about 15.7 minutes at 92, before the speed-ups below.
    m_Clock += dt * (firstDayPassed ? 92.0f : 40.0f);
    if (!g_Player || !m_CurrentMap)
        return;
    // Sleep returns early, so its 1400 isn't combined with the night bonuses below. With the 92 it
    // makes 1492, which takes the clock from 20:00 to 06:00 in about 24 seconds.
    if (g_Player->m_IsSleeping)
    {
        m_Clock += dt * 1400.0f;
        if (m_Clock > k_Morning && m_Clock < k_Evening)
            WakeUp();
        return;
    }
    if (m_Clock <= k_Evening && m_Clock >= k_Morning)
        return;
    int halfX = m_CurrentMap->m_SizeX / 2;
    int halfY = m_CurrentMap->m_SizeY / 2;
    // True on the 3 by 3 cells around the middle of the map.
    bool nearCentre = g_Player->m_PosX >= halfX - 1 && g_Player->m_PosX <= halfX + 1 &&
                      g_Player->m_PosY >= halfY - 1 && g_Player->m_PosY <= halfY + 1;
    if (m_CurrentMap->m_TemplateID == 0 && nearCentre)
    {
        m_Clock += dt * 560.0f;
        return;
    }
    int type = MapType(*this, m_CurrentMap);
    if (type == 2 || type == 3 || type == 18)
        m_Clock += dt * 280.0f;
}

// Off the bed: left, right, down, else up.
void c_Game::WakeUp()
{
    int x = g_Player->m_PosX;
    int y = g_Player->m_PosY;
    if (FreeToWake(m_CurrentMap, x - 1, y))
        g_Player->ForceMovePlayer(x - 1, y, false);
    else if (FreeToWake(m_CurrentMap, x + 1, y))
        g_Player->ForceMovePlayer(x + 1, y, false);
    else if (FreeToWake(m_CurrentMap, x, y + 1))
        g_Player->ForceMovePlayer(x, y + 1, false);
    else
        g_Player->ForceMovePlayer(x, y - 1, false);
}

// The overlay follows the clock: 0 by day, rising to 0.6 between 20:00 and 22:00, held until
// 04:00, then back to 0 at 06:00. At 21:00 it is 3600 / 7200 * 0.6 = 0.3. A map without m_Weather
// gets 0 at night too.
void c_Game::UpdateNightTint()
{
    if (!m_NightOverlay)
        return;
    float t = m_Clock;
    float opacity = 0.0f;
    if (!m_CurrentMap || !m_CurrentMap->m_Weather)
        opacity = 0.0f;
    else if (t >= 72000.0f && t <= 79200.0f)
        opacity = (t - 72000.0f) / 7200.0f * 0.6f;
    else if (t > 79200.0f || t < 14400.0f)
        opacity = 0.6f;
    else if (t >= 14400.0f && t <= 21600.0f)
        opacity = (7200.0f - (t - 14400.0f)) / 7200.0f * 0.6f;
    m_NightOverlay->SetOpacity(opacity);
}

void c_Game::CheckTransitionTile()
{
    if (!g_Player || !m_CurrentMap || !g_GamePlayerData || g_GamePlayerData->m_IsInBalloon)
        return;
    int column = g_Player->m_PosX;
    int row = g_Player->m_PosY;
    if (!m_CurrentMap->CheckPosition(column, row))
        return;
    c_Tile* tile = m_CurrentMap->GetTile(column, row);
    if (!tile || !tile->m_IsTransition)
        return;
    bool lobby = column == 11 && m_CurrentMap->m_TemplateID == k_TowerLobbyTemplate;
    bool hasScores = g_GamePlayerData->m_InfernoScores.size() > 1;
    // With more than one inferno score this lobby tile offers the floor menu instead of a transit.
    // The return stands outside the inner test so that a walking or paused player doesn't fall
    // through into a plain transit.
    if (lobby && row == 15 && hasScores)
    {
        if (!m_Paused && !g_Player->m_IsWalking && g_SceneManager)
            g_SceneManager->PushMenu("menuselecttowerfloor", 0, true, false, nullptr);
        return;
    }
    // Other transitions put the tower floor back to 1; the tile at 15, 4 of an infernal tower map
    // climbs instead, say from floor 4 to 5.
    int floor = 1;
    if (column == 15 && row == 4 && MapType(*this, m_CurrentMap) == MapTemplateType_InfernalTower)
        floor = g_GamePlayerData->m_CurrentTowerFloor + 1;
    g_GamePlayerData->m_CurrentTowerFloor = floor;
    char name[100];
    snprintf(name, sizeof(name), "%s", tile->m_TransitionName ? tile->m_TransitionName : "");
    SetTransit(name, tile->m_LeadToX, tile->m_LeadToY, 0.04f);
}

void c_Game::CheckHour()
{
    // Truncates to whole hours: 79200 gives 22. The rest runs once per change of hour, about every
    // 39 seconds at a clock rate of 92.
    int hour = static_cast<int>(m_Clock / 3600.0f);
    if (hour == m_CurrentHour)
        return;
    if ((hour == 22 || hour == 4) && m_CurrentMap && m_CurrentMap->m_VolumeNight != 0 && g_Hollowmere)
    {
        if (g_Player && !m_CurrentMap->GetTile(g_Player->m_PosX, g_Player->m_PosY))
        {
            char text[100];
            snprintf(text, sizeof(text), "PosX_%i_PosY_%i_2", g_Player->m_PosX, g_Player->m_PosY);
            ReportStat("BugAmbient", text);
        }
        g_Hollowmere->SetAmbient();
    }
    m_NPCsChanged = true;
    if (g_Player)
        g_Player->m_SaveRequested = true;
    m_CurrentHour = hour;
}

void c_Game::UpdateWeather(float dt)
{
    // The dice are rolled before the map test, so the weather keeps changing while the player is
    // on other maps. A timer of exactly 0 stands still and rolls nothing.
    if (m_WeatherTimer != 0.0f)
    {
        m_WeatherTimer -= dt;
        if (m_WeatherTimer < 0.0f)
        {
            // One roll a minute: weather stops with 1 in 5 and starts with 1 in 15, so spells
            // average about 5 minutes and dry gaps about 15.
            if (m_WeatherOn)
                m_WeatherOn = !(eng::Random::next() % 5 == 0);
            else
                m_WeatherOn = eng::Random::next() % 15 == 0;
            m_WeatherTimer = 60.0f;
        }
    }
    if (!m_CurrentMap || m_CurrentMap->m_TemplateID != 0)
        return;
    // Entry 3 is the filter's target opacity. Clear weather keeps the rain colour and aims for
    // opacity 0, so the filter fades out instead of vanishing.
    bool clear = m_InDesert || !m_WeatherOn;
    if (clear)
        m_WeatherColor[0] = 50, m_WeatherColor[1] = 50, m_WeatherColor[2] = 150, m_WeatherColor[3] = 0;
    else if (m_InSnow)
        m_WeatherColor[0] = 255, m_WeatherColor[1] = 255, m_WeatherColor[2] = 255, m_WeatherColor[3] = 110;
    else
        m_WeatherColor[0] = 50, m_WeatherColor[1] = 50, m_WeatherColor[2] = 150, m_WeatherColor[3] = 90;
    if (m_WeatherFilter)
    {
        eng::Color3B colour = m_WeatherFilter->getColor();
        colour.r = Towards(colour.r, m_WeatherColor[0]);
        colour.g = Towards(colour.g, m_WeatherColor[1]);
        colour.b = Towards(colour.b, m_WeatherColor[2]);
        m_WeatherFilter->setColor(colour);
        uint8_t opacity = Towards(m_WeatherFilter->getOpacity(), m_WeatherColor[3]);
        m_WeatherFilter->setOpacity(opacity);
        m_WeatherFilter->setVisible(opacity != 0);
    }
    int width = GetVisibleWidth();
    int height = GetVisibleHeight();
    float interfaceScale = static_cast<float>(g_GlobalScalingInterface);
    for (c_Particule* particle : m_WeatherParticles)
    {
        // Scale multiplies the speed, so bigger particles move faster. m_Travel is the vertical
        // distance left, and a particle restarts once it falls below 0.
        float scale = particle->getScaleX();
        particle->setPosition(particle->getPositionX() + scale * particle->m_SpeedX,
                              particle->getPositionY() + scale * particle->m_SpeedY);
        particle->m_Travel -= scale * particle->m_SpeedY;
        if (particle->m_Travel >= 0.0f)
            continue;
        particle->setPosition(static_cast<float>(eng::Random::next() % (width + 1100) - 900), -100.0f);
        // A change of weather reaches a particle at its restart, so those under way finish their
        // run with the old image.
        if (clear)
            particle->setVisible(false);
        else
        {
            const char* image = m_InSnow ? "snow" : "rain";
            particle->m_SpeedX = m_InSnow ? 2.0f : 5.0f;
            particle->m_SpeedY = m_InSnow ? 4.0f : 7.0f;
            if (!particle->m_ResourceName || strcmp(particle->m_ResourceName, image) != 0)
                particle->SetImage(image, false, false);
            particle->setVisible(true);
        }
        // The integer division yields 0 or 1, so there are two sizes: 1 and 1 + interfaceScale.
        float size = 1.0f + static_cast<float>(eng::Random::next() % 100 / 50) * interfaceScale;
        particle->setScale(size);
        // At an interface scale of 1 and a height of 600, size 1 travels 1200 / 3 = 400 and size 2
        // travels 1200 / 2 = 600.
        particle->m_Travel = static_cast<float>(2 * height) / (4.0f - size / interfaceScale);
    }
}
