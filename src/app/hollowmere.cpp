/*
 * Builds and tears down the app's scene, and holds the new-game options and the version
 * arithmetic. createScene allocates the scene and hands it to init, which stores the defaults,
 * publishes the scene in g_Hollowmere and schedules the per-frame update that carries the start-up
 * on. The destructor first frees what belongs to this object, then, only for the published scene,
 * the child nodes, the global services and the pointers that would otherwise dangle.
 */
#include "app/hollowmere.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/display_scale.h"
#include "app/input.h"
#include "app/java_calls.h"
#include "app/localization.h"
#include "app/sound.h"
#include "app/tutorial_list.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "generator/map_generator.h"
#include "online/ad_manager.h"
#include "online/cloud.h"
#include "online/game_network_listener.h"
#include "online/network.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "render/draw_tiles.h"
#include "screens/intro_screen.h"
#include "ui/loading_overlay.h"
#include "ui/resources.h"
#include "ui/scene_manager.h"

Hollowmere* g_Hollowmere = nullptr;

namespace
{
template <class T>
void DeleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

// One number of a version text, read as atoi does but kept in range, since the
// texts come from a data file.
long long VersionPart(const char* text)
{
    // A version text with fewer than three parts passes null for the absent ones, which count as
    // 0.
    if (!text)
        return 0;
    // strtoll stops at the first character that is no digit, so "3b" gives 3, and a text without a
    // number gives 0.
    long long value = strtoll(text, nullptr, 10);
    if (value > 999999)
        return 999999;
    return value < -999999 ? -999999 : value;
}
}

Hollowmere* Hollowmere::createScene()
{
    Hollowmere* scene = new (std::nothrow) Hollowmere();
    return scene ? eng::initAndAutorelease(scene) : nullptr;
}

Hollowmere::Hollowmere() = default;

Hollowmere::~Hollowmere()
{
    // The overlay's widgets are ours while a loading runs.
    LoadingOverlay::Dispose(LoadingOverlay::Of(*this));
    for (c_TutorialList* tutorial : m_TutorialList)
        delete tutorial;
    m_TutorialList.clear();
    // init sets g_Hollowmere only after the base scene's init has succeeded, so a scene that
    // failed there stops here and leaves the global services alone.
    if (g_Hollowmere != this)
        return;
    // The children go while the services still exist; the base class destructor runs only after
    // this body, when the services are already deleted.
    removeAllChildrenWithCleanup(true);
    DeleteAndClear(g_Input);
    DeleteAndClear(g_UserData);
    DeleteAndClear(g_GameData);
    DeleteAndClear(g_GamePlayerData);
    DeleteAndClear(g_Sound);
    DeleteAndClear(m_NetworkListener);
    DeleteAndClear(g_Network);
    DeleteAndClear(g_LeaderboardNetwork);
    DeleteAndClear(g_Resources);
    if (g_GlobalAdManager)
        g_GlobalAdManager->Destroy();
    DeleteAndClear(g_GlobalAdManager);
    DeleteAndClear(g_Localization);
    DeleteAndClear(g_GlobalDrawTile);
    DeleteAndClear(g_GlobalMapGenerator);
    DeleteAndClear(g_Stats);
    DeleteAndClear(g_GlobalStats);
    DeleteAndClear(m_Cloud);
    // The scene manager and its screens went with the children.
    g_SceneManager = nullptr;
    m_IntroScreen = nullptr;
    g_Hollowmere = nullptr;
}

bool Hollowmere::init()
{
    m_NetworkListener = nullptr;
    if (!eng::Scene::init())
        return false;
    strncpy(m_Version, "0.0.0", sizeof(m_Version) - 1);
    m_HasKeyboard = JavaCalls::CallBoolean(JavaCalls::k_DeviceInfoClass, "HasKeyboard");
    m_RiverLevel = 3;
    m_IslandLevel = 3;
    m_MountainLevel = 3;
    m_ForestLevel = 3;
    m_MonsterLevel = 3;
    m_ForceDino = false;
    m_ForceDesert = false;
    m_ForceSnow = false;
    m_Hardcore = false;
    m_RandomArea = true;
    g_Player = nullptr;
    m_Database = nullptr;
    // From here on this scene's destructor also deletes the global services.
    g_Hollowmere = this;
    delete g_Localization;
    g_Localization = new c_Localization();
    g_Localization->Init();
    // The only seeding of the game's draws in the whole run.
    eng::Random::seed(static_cast<unsigned int>(eng::Clock::now()));
    // Must come before InitLoading, because interface positions are multiplied by the scale chosen
    // here.
    ChooseDisplayScale(GetVisibleWidth(), GetVisibleHeight());
    // The loading overlay's pictures.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/main0.plist");
    InitLoading(k_StartUpSteps, "code_28");
    scheduleUpdate();
    return true;
}

void Hollowmere::SetRiverLevel(int level) { m_RiverLevel = level; }
int Hollowmere::GetRiverLevel() { return m_RiverLevel; }
void Hollowmere::SetIslandLevel(int level) { m_IslandLevel = level; }
int Hollowmere::GetIslandLevel() { return m_IslandLevel; }
void Hollowmere::SetMountainLevel(int level) { m_MountainLevel = level; }
int Hollowmere::GetMountainLevel() { return m_MountainLevel; }
void Hollowmere::SetForestLevel(int level) { m_ForestLevel = level; }
int Hollowmere::GetForestLevel() { return m_ForestLevel; }
void Hollowmere::SetMonsterLevel(int level) { m_MonsterLevel = level; }
int Hollowmere::GetMonsterLevel() { return m_MonsterLevel; }
// Any non-zero value switches the option on; the other flag setters below work the same way.
void Hollowmere::SetForceDino(int value) { m_ForceDino = value != 0; }
bool Hollowmere::GetForceDino() { return m_ForceDino; }
void Hollowmere::SetForceDesert(int value) { m_ForceDesert = value != 0; }
bool Hollowmere::GetForceDesert() { return m_ForceDesert; }
void Hollowmere::SetForceSnow(int value) { m_ForceSnow = value != 0; }
bool Hollowmere::GetForceSnow() { return m_ForceSnow; }
void Hollowmere::SetRandomArea(int value) { m_RandomArea = value != 0; }
bool Hollowmere::GetRandomArea() { return m_RandomArea; }
void Hollowmere::SetHardcore(int value) { m_Hardcore = value != 0; }
bool Hollowmere::GetHardcore() { return m_Hardcore; }

// Cuts a local copy at its first two dots and weighs the three parts: "1.12.3" gives 1000000 +
// 12000 + 3 = 1012003, and "2.5" gives 2005000. Results compare in version order as long as the
// second and third parts stay below 1000. Null gives 0, only the first 19 characters are read, and
// a fourth part is ignored because the number read for the third ends at its dot.
int Hollowmere::GetVersionInt(const char* version)
{
    char copy[20] = {};
    if (version)
        strncpy(copy, version, sizeof(copy) - 1);
    char* minor = strchr(copy, '.');
    char* patch = nullptr;
    if (minor)
    {
        *minor++ = '\0';
        patch = strchr(minor, '.');
        if (patch)
            *patch++ = '\0';
    }
    // Summed as long long because a first part of 2148 already makes 2148000000, more than an int
    // holds; the result is then clamped to INT_MAX.
    long long value = VersionPart(copy) * 1000000 + VersionPart(minor) * 1000 + VersionPart(patch);
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

int GetVisibleWidth() { return static_cast<int>(eng::Director::getInstance()->getVisibleSize().width); }

int GetVisibleHeight() { return static_cast<int>(eng::Director::getInstance()->getVisibleSize().height); }
