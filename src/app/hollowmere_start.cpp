// The shell's staged start-up, its loading overlay and the frame driver.
#include <new>

#include "app/character_sheets.h"
#include "app/frame_rate.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/java_calls.h"
#include "app/save_image.h"
#include "app/sound.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "game/content_files.h"
#include "generator/map_generator.h"
#include "online/ad_manager.h"
#include "online/cloud.h"
#include "online/game_network_listener.h"
#include "online/network.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "render/draw_tiles.h"
#include "screens/intro_screen.h"
#include "ui/loading_overlay.h"
#include "ui/resources.h"
#include "ui/scene_manager.h"

namespace
{
const char k_LogTag[] = "main";
const int k_PollEvery = 300;
const int k_MaxEnergy = 25;
// One point comes back every 900 seconds, so going from 0 to the 25 of k_MaxEnergy takes 25
// periods, or 22500 seconds.
const int64_t k_EnergyPeriod = 900;
// A due time further ahead than this was set by a clock turned back.
const int64_t k_EnergyAheadLimit = 3900;
// One day in seconds: the furthest ahead a due time may stay. RefillEnergy pulls a later one back
// to this distance.
const int64_t k_EnergyAheadCap = 86400;

void Created(const char* name) { eng::androidLog(eng::LOG_DEBUG, k_LogTag, "created %s", name); }
}

void Hollowmere::InitLoading(int steps, const char* titleKey)
{
    LoadingOverlay::Start(LoadingOverlay::Of(*this), steps, titleKey);
}

void Hollowmere::StopLoading() { LoadingOverlay::Stop(LoadingOverlay::Of(*this)); }

void Hollowmere::LoadSheet(const char* plist)
{
    eng::androidLog(eng::LOG_DEBUG, k_LogTag, "sheet %s", plist);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

// Called by update once per frame while the overlay runs, so the work is spread over many frames.
// A case runs only when m_LoadingStep has exactly its number; the numbers between do nothing. A
// step total that ends before 140 would leave out the network listener and the tutorials.
void Hollowmere::AsyncLoading()
{
    switch (m_LoadingStep)
    {
    case 0:
        JavaCalls::CallVoid(JavaCalls::k_DeviceInfoClass, "InitSDKs");
        break;
    case 30:
        // The inventory windows' pictures (with pixels) before the gameplay
        // sheet, whose frames of the same names have none.
        LoadSheet("kvol_res/inventory0.plist");
        LoadSheet("kvol_res/main_gameplay0.plist");
        LoadSheet("kvol_res/hud0.plist");
        LoadSheet("kvol_res/front0.plist");
        LoadSheet("kvol_res/map0.plist");
        LoadSheet("kvol_res/village0.plist");
        LoadSheet("kvol_res/book0.plist");
        LoadSheet("kvol_res/player0.plist");
        LoadSheet("kvol_res/wheel0.plist");
        break;
    case 40:
        // The old object goes first, so a repeated start-up replaces it instead of leaking it;
        // delete on a null pointer does nothing.
        delete m_Cloud;
        m_Cloud = new c_Cloud();
        c_Cloud::Init();
        LoadSheet("kvol_res/candle.plist");
        LoadSheet("kvol_res/monster0.plist");
        break;
    case 50:
        LoadSheet("kvol_res/npc.plist");
        break;
    case 60:
        LoadSheet("kvol_res/tiles.plist");
        break;
    case 70:
        LoadSheet("kvol_res/items.plist");
        break;
    case 80:
        // Has to run before steps 90 to 130: they choose the character sheets by the account's
        // m_Sexe, and the account is loaded in here.
        CreateServices();
        break;
    case 90:
        LoadCharacterSheets("marche", nullptr);
        break;
    case 100:
        LoadCharacterSheets("attack", nullptr);
        break;
    case 110:
        LoadCharacterSheets("work", nullptr);
        break;
    case 120:
        LoadCharacterSheets("obtient", nullptr);
        break;
    case 130:
        LoadCharacterSheets("grapin", "tools");
        break;
    case 140:
        delete m_NetworkListener;
        // One listener serves both networks, which CreateServices made at step 80, so this step
        // must stay behind that one. The shell keeps the pointer and deletes the listener itself.
        m_NetworkListener = new GameNetworkListener();
        if (g_Network)
            g_Network->SetListener(m_NetworkListener);
        if (g_LeaderboardNetwork)
            g_LeaderboardNetwork->SetListener(m_NetworkListener);
        LoadTutorials();
        break;
    default:
        break;
    }
}

// Builds the sheet names from the prefix for the account's m_Sexe, or for 0 while there is no
// account. The call with "grapin" and "tools" loads two sheets, prefix_grapin first and
// prefix_tools second; a null second name stops after the first.
void Hollowmere::LoadCharacterSheets(const char* kind, const char* second)
{
    const char* prefix = CharacterSheets::Prefix(g_UserData ? g_UserData->m_Sexe : 0);
    char plist[100];
    snprintf(plist, sizeof(plist), "kvol_res/%s_%s.plist", prefix, kind);
    LoadSheet(plist);
    if (!second)
        return;
    snprintf(plist, sizeof(plist), "kvol_res/%s_%s.plist", prefix, second);
    LoadSheet(plist);
}

void Hollowmere::CreateServices()
{
    g_Sound = new c_Sound();
    g_Sound->Init();
    Created("g_Sound");
    g_GlobalDrawTile = new c_DrawTiles();
    Created("g_GlobalDrawTile");
    g_GlobalMapGenerator = new c_MapGenerator();
    Created("g_GlobalMapGenerator");
    delete g_Resources;
    g_Resources = new c_Resources();
    Created("g_Resources");
    g_Network = new Network();
    Created("g_Network");
    g_LeaderboardNetwork = new Network();
    Created("g_LeaderboardNetwork");

    c_SceneManager* manager = new (std::nothrow) c_SceneManager();
    g_SceneManager = manager ? eng::initAndAutorelease(manager) : nullptr;
    // The manager can be null here, since its allocation does not throw, so this block, the intro
    // screen's hand-over and RunFrame each test for it.
    if (g_SceneManager)
        addChild(g_SceneManager);
    Created("g_SceneManager");

    m_IntroScreen = new (std::nothrow) c_IntroScreen(content_files::k_IntroScene);
    if (m_IntroScreen)
    {
        m_IntroScreen->autorelease();
        m_IntroScreen->init();
    }
    Created("introscreen");

    g_UserData = new c_UserData();
    g_UserData->Init();
    Created("g_UserData");
    g_GlobalStats = new c_GlobalStats();
    Created("g_GlobalStats");
    SaveImage::RemoveStagedCopy();
    g_UserData->LoadUserData();
    eng::androidLog(eng::LOG_DEBUG, k_LogTag, "account loaded");

    // The fade and the intro screen's updates begin once the start-up has
    // ended: the scene manager is not updated before.
    if (g_SceneManager && m_IntroScreen)
    {
        g_SceneManager->Add(m_IntroScreen);
        g_SceneManager->SwitchTo("introscreen");
    }

    delete g_Input;
    // The constructor attaches touch and key listeners. Deleting the old object first takes its
    // listeners off the dispatcher; otherwise two objects would answer the same touches.
    g_Input = new c_Input(this);
    Created("g_Input");
    g_GlobalAdManager = new CAdManager();
    g_GlobalAdManager->Init();
    Created("g_GlobalAdManager");
}

// Has two phases. While the overlay runs, a frame does one loading step and nothing else, not even
// the scene's own update. Afterwards the scene is updated and, once the step counter allows it,
// the frame's work is run.
void Hollowmere::update(float dt)
{
    if (LoadingOverlay::Running(LoadingOverlay::Of(*this)))
    {
        eng::androidLog(eng::LOG_DEBUG, k_LogTag, "loading step %d of %d", m_LoadingStep, m_LoadingSteps);
        AsyncLoading();
        if (LoadingOverlay::Advance(LoadingOverlay::Of(*this)))
            eng::androidLog(eng::LOG_DEBUG, k_LogTag, "loading ended");
        return;
    }
    eng::Scene::update(dt);
    // Two counter values let frames through: -1 and the full number of steps. With any other value
    // the services may not all exist yet, so the frame ends here.
    if (m_LoadingStep != -1 && m_LoadingStep != m_LoadingSteps)
        return;
    RunFrame(AdaptFrameRate(dt));
}

void Hollowmere::RunFrame(float dt)
{
    PollConnectivity();
    RefillEnergy();
    if (g_Sound)
        g_Sound->update(dt);
    if (g_GlobalAdManager)
        g_GlobalAdManager->Update(dt);
    // Fades, menus and every screen, the game included.
    if (g_SceneManager)
        g_SceneManager->update(dt);
    if (g_Network)
        g_Network->Update(dt);
    if (g_LeaderboardNetwork)
        g_LeaderboardNetwork->Update(dt);
    // Input goes last because its Update clears the moved flags and computes new deltas. Whatever
    // ran earlier in this frame still saw the flags of the touches that came before it.
    if (g_Input)
        g_Input->Update();
}

void Hollowmere::PollConnectivity()
{
    // Asks Java only when the counter is a multiple of 300, so at 0, 300, 600 and so on. In the
    // frames between, m_IsConnectedToInternet keeps the last answer and may be out of date.
    if (g_ConnectivityPollCounter % k_PollEvery == 0)
    {
        m_IsConnectedToInternet =
            JavaCalls::CallBoolean("com/vantorel/hollowmere/connection/Connectivity", "isConnectedToInternet");
        eng::log("is connected: %d", m_IsConnectedToInternet ? 1 : 0);
    }
    ++g_ConnectivityPollCounter;
}

void Hollowmere::RefillEnergy()
{
    if (!g_UserData)
        return;
    int64_t now = static_cast<int64_t>(eng::Clock::now());
    c_UserData& account = *g_UserData;
    // With full energy the due time is moved along with the clock, so the first point spent always
    // has a whole period to wait, however long the energy was full.
    if (account.m_Energy >= k_MaxEnergy)
    {
        account.m_LastEnergyGen = now + k_EnergyPeriod;
        return;
    }
    if (account.m_Energy < 0)
    {
        account.m_Energy = 0;
        return;
    }
    // Catches up on all periods missed while the game was closed. With energy 20, a due time of
    // 8200 and a clock of 10000, it gives 21 with 9100, then 22 with 10000, and stops.
    while (account.m_LastEnergyGen < now)
    {
        // Stopping at the maximum leaves the due time in the past; the next frame's full-energy
        // branch sets it anew.
        if (account.m_Energy >= k_MaxEnergy)
            return;
        ++account.m_Energy;
        account.m_LastEnergyGen += k_EnergyPeriod;
    }
    int64_t ahead = account.m_LastEnergyGen - now;
    if (ahead > k_EnergyAheadLimit)
    {
        // Saved only when the due time is pulled back, not in every frame of a
        // day-long wait after the clock was turned back.
        if (ahead <= k_EnergyAheadCap)
            return;
        account.m_LastEnergyGen = now + k_EnergyAheadCap;
        account.SaveUserData();
        return;
    }
    // Reached with a due time at most 3900 seconds ahead. A wait longer than one period is
    // shortened to one: 2000 seconds ahead becomes 900.
    if (ahead > k_EnergyPeriod)
        account.m_LastEnergyGen = now + k_EnergyPeriod;
}
