// The game scene's set-up, activation and pause.
#include <cstdio>
#include <cstdlib>

#include "engine/clock.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "records/user_data.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

// Both hooks are static, so one setting serves all scenes and outlasts the scene that was running
// when it was made.
void (*c_Game::s_LoadingObserver)(int, int, const char*) = nullptr;
void (*c_Game::s_TransitObserver)(int, const char*, int, int, bool) = nullptr;

namespace
{
const float k_WeatherRollSeconds = 60.0f;

void HideBars(c_Sprite* top, c_Sprite* bottom)
{
    if (top)
        top->setVisible(false);
    if (bottom)
        bottom->setVisible(false);
}

const char* GameID() { return g_Hollowmere ? g_Hollowmere->m_CurrentGameID : ""; }
}

bool c_Game::init()
{
    m_LoginConnecting = m_GameServerConnecting = m_LoginSent = m_GameServerLoginSent = false;
    m_LoginMode = -1;
    m_ReconnectTimer = 0.0f;
    m_KeepAliveTimer = 0.0f;
    m_FloorLabelTimer = 0.0f;
    m_LastInventoryMenu = 0;
    // Registered before the definitions are read, since lookups such as FindObjectDefinition
    // return null until then.
    g_Game = this;
    m_WeatherOn = false;
    m_WeatherTimer = k_WeatherRollSeconds;
    // Weather starts switched on only when the number drawn is a multiple of 15.
    if (eng::Random::next() % 15 == 0)
        m_WeatherOn = true;
    InitObjects();
    InitMonsters();
    InitNPCs();
    InitTilesTemplate();
    InitMapsTemplate();
    m_Clock = g_GameData ? static_cast<float>(g_GameData->GetTime()) : 0.0f;
    // The clock counts seconds, and the cast drops the fraction: 50000 / 3600 is 13.9, so the hour
    // is 13.
    m_CurrentHour = static_cast<int>(m_Clock / 3600.0f);
    if (g_UserData && g_GamePlayerData && g_UserData->m_FaceBookLiked && !g_GamePlayerData->m_ReceivedFacebookBonus)
    {
        g_GamePlayerData->LikeFacebook();
        if (g_GameData)
            g_GameData->SaveGameData(GameID(), false);
    }
    // Without a root element the scene keeps no resource list.
    Init(nullptr);
    m_Generating = false;
    m_Loading = false;
    delete g_Player;
    g_Player = new c_Player();
    // Both pointers name the same map until a transit changes the current one; the destructor
    // allows for this.
    m_WorldMap = m_CurrentMap = new c_Map("worldmap");
    LoadSpawnTables();
    // No map is generated or loaded here. Exactly one of m_Generating and m_Loading ends up true,
    // and AsyncLoading then runs the prepared steps, one a frame.
    if (m_WorldMap->GenerateMapRequired())
    {
        InitLoading(22, "code_31");
        m_Generating = true;
    }
    else
    {
        InitLoading(16, "code_30");
        m_Loading = true;
    }
    return true;
}

void c_Game::SetActive(bool active)
{
    // At step 5 of 16, for example, the call is dropped before the base class hears of it, so
    // activation has to be requested again once loading ends.
    if (IsLoadingRunning())
        return;
    c_Scene::SetActive(active);
    if (!active)
        return;
    HideBars(m_CutsceneBarTop, m_CutsceneBarBottom);
    if (m_Interface)
        m_Interface->ShowInterface();
    SetGamePaused(false);
    if (!g_Player)
        return;
    g_Player->SetAllImage("Arret_Devant", true, false);
    g_Player->SetBeep();
    g_Player->SetFallSound();
    c_Tile* under = m_CurrentMap ? m_CurrentMap->GetTile(g_Player->m_PosX, g_Player->m_PosY) : nullptr;
    if (under && under->m_Sleep)
        g_Player->Sleep();
}

void c_Game::Ready()
{
    HideBars(m_CutsceneBarTop, m_CutsceneBarBottom);
    if (m_Interface)
        m_Interface->ShowInterface();
}

void c_Game::SetGamePaused(bool pause)
{
    // For the current map, resuming reverses this order: monsters wake first, then the map is
    // activated.
    if (pause)
    {
        if (m_CurrentMap)
            m_CurrentMap->SetActive(false);
        if (m_TransitMap)
            m_TransitMap->SetActive(false);
        m_Paused = true;
        if (m_CurrentMap)
            m_CurrentMap->PauseMonsters();
    }
    else
    {
        if (m_CurrentMap)
        {
            m_CurrentMap->ResumeMonsters();
            m_CurrentMap->SetActive(true);
        }
        if (m_TransitMap)
            m_TransitMap->SetActive(true);
        m_Paused = false;
        if (!g_Player || !m_CurrentMap)
            return;
        char text[100];
        // Without a tile under the player the faced cell is not looked up. The return also skips
        // the sound refresh at the end, although the game is already unpaused.
        if (!m_CurrentMap->GetTile(g_Player->m_PosX, g_Player->m_PosY))
        {
            snprintf(text, sizeof(text), "PosX_%i_PosY_%i_3", g_Player->m_PosX, g_Player->m_PosY);
            ReportStat("BugAmbient", text);
            return;
        }
        int column = 0;
        int row = 0;
        // Fills column and row by reference. The faced cell can have no tile even when the
        // player's own has one, so it is checked separately and reported.
        g_Player->GetFacedCell(column, row);
        if (c_Tile* faced = m_CurrentMap->GetTile(column, row))
            faced->SetDialogBubble();
        else
        {
            snprintf(text, sizeof(text), "X_%i_Y_%i", column, row);
            ReportStat("TileISNullSetPause", text);
        }
    }
    // Reached after pausing as well as resuming, so both refresh the beep and the ambient sound
    // once the player is ready.
    if (g_Player && g_Player->m_IsReady)
    {
        g_Player->SetBeep();
        if (g_Hollowmere)
            g_Hollowmere->SetAmbient();
    }
}
