/*
 * Boots the shell and scene manager in a fresh folder, puts a small game into the global pointers,
 * and drives it by frames and touches. Boot comes first, then StartGame; EndGame takes one game
 * down and Release the whole shell. Input and menu calls run the director's main loop themselves,
 * so their effects can be checked on return. The Saved functions load the save into separate
 * objects, swapping globals for the time of the load so that the running game stays as it was.
 */
#include "support/running_game.h"

#include <sqlite3.h>

#include <cstdio>
#include <vector>

#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "host/visible_node.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "support/harness.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/tile.h"

namespace test_support
{
namespace
{
eng::GLView* View() { return eng::Director::getInstance()->getOpenGLView(); }
}

const char* const c_RunningGame::k_GameID = "GAME000000000000000000000000001";

c_RunningGame::~c_RunningGame() { Release(); }

bool c_RunningGame::Boot(const std::string& name, int width, int height, std::initializer_list<const char*> sheets)
{
    eng::LogSink::setEcho(false);
    eng::AudioEngine::reset();
    eng::JavaBridge::reset();
    // The paths are set before the shell starts, so files it opens through them belong to this
    // test.
    eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
    eng::FileUtils::getInstance()->setWritablePath(FreshWritableFolder(name));
    KeepRequestsLocal();
    m_Shell = StartShell(name.c_str(), width, height);
    if (!m_Shell)
        return false;
    // Set only once the shell exists: after a failed start Release does nothing.
    m_Booted = true;
    for (const char* sheet : sheets)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    m_Manager = new c_SceneManager();
    m_Manager->init();
    m_Manager->autorelease();
    g_SceneManager = m_Manager;
    m_Shell->addChild(m_Manager);
    sqlite3* db = nullptr;
    if (SaveSchema::Open(&db) == SQLITE_OK)
    {
        sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr);
        sqlite3_exec(db, SaveSchema::k_CreatePlayers, nullptr, nullptr, nullptr);
        g_Hollowmere->CreateDatabaseTables(db);
    }
    // Also reached when opening failed: SQLite may still have given a handle, and closing a null
    // one does nothing.
    sqlite3_close(db);
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", k_GameID);
    return true;
}

void c_RunningGame::StartGame(c_Game* game, c_Map* world, int size, c_MainInterface* hud, int x, int y)
{
    m_Game = game;
    // Set before the Init calls, so code they reach finds this game through the global.
    g_Game = game;
    game->InitObjects();
    game->InitMonsters();
    game->InitMapsTemplate();
    m_Map = world;
    world->m_TemplateID = 0;
    world->m_SizeX = world->m_SizeY = size;
    // Tiles are appended, so the map should come in without any: a size of 3 adds nine.
    for (int i = 0; i < size * size; i++)
        world->m_Tiles.push_back(new c_Tile(0));
    game->m_CurrentMap = game->m_WorldMap = world;
    g_Player = new c_Player();
    g_Player->m_PosX = x;
    g_Player->m_PosY = y;
    g_Player->m_Direction = 2;
    m_Hud = hud;
    hud->init(0, false);
    game->m_Interface = hud;
    m_Manager->Add(hud);
    hud->setVisible(true);
    hud->SetActive(true);
    // The record pointers are overwritten without a delete, so EndGame has to come between two
    // StartGame calls.
    g_GameData = new c_GameData();
    g_GameData->Init();
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    g_Stats = new c_Stats();
}

void c_RunningGame::EndGame()
{
    // Lets Release call this whether or not a game was started or has already ended.
    if (!m_Game)
        return;
    // Menus close, with a frame run for it, while the game and its records still exist; the HUD is
    // detached before the game is deleted.
    CloseAll();
    if (m_Hud)
        m_Manager->removeChild(m_Hud, false);
    delete m_Game;
    m_Game = nullptr;
    m_Hud = nullptr;
    m_Map = nullptr;
    DeletePerGameRecords();
}

void c_RunningGame::Release()
{
    if (!m_Booted)
        return;
    EndGame();
    // These statics outlive the shell, and a press left in them would carry over into the next
    // test.
    g_TouchProcessed = false;
    c_Interface::m_TimePressed = c_Interface::m_TotalTimePressed = 0;
    ReleaseShell();
    m_Booted = false;
    m_Shell = nullptr;
    m_Manager = nullptr;
}

void c_RunningGame::Step(int frames, float dt)
{
    for (int i = 0; i < frames; i++)
        eng::Director::getInstance()->mainLoop(dt);
}

void c_RunningGame::Open(const char* name, long value, const char* subMenu)
{
    m_Manager->PushMenu(name, value, true, true, subMenu);
    // The menu, then a companion it asks for.
    Step(2);
}

void c_RunningGame::CloseAll()
{
    m_Manager->RemoveAllMenus();
    Step(1);
}

c_Interface* c_RunningGame::Screen(const char* name) { return dynamic_cast<c_Interface*>(m_Manager->Find(name)); }

c_InterfaceTouch* c_RunningGame::Button(const char* screen, const char* name)
{
    return dynamic_cast<c_InterfaceTouch*>(host::FindVisible(Screen(screen), name));
}

// Presses the middle of the node, holds it for heldFrames frames, then releases and runs one more.
// Returns false, with no frame run, when no visible node has the name.
bool c_RunningGame::TapIn(const char* screen, const char* name, int heldFrames)
{
    eng::Node* node = host::FindVisible(Screen(screen), name);
    if (!node)
        return false;
    const eng::Size& size = node->getContentSize();
    eng::Vec2 centre = node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    View()->handleTouchBegan(0, centre.x, centre.y);
    Step(heldFrames);
    View()->handleTouchEnded(0, centre.x, centre.y);
    Step(1);
    return true;
}

void c_RunningGame::Drag(float x1, float y1, float x2, float y2, int steps)
{
    View()->handleTouchBegan(0, x1, y1);
    Step(1);
    for (int i = 1; i <= steps; i++)
    {
        // With 4 steps from 0 to 100 the moves land on 25, 50, 75 and 100, so the last one is
        // already at the release point. With 0 steps there is no move at all.
        float t = static_cast<float>(i) / steps;
        View()->handleTouchMoved(0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        Step(1);
    }
    View()->handleTouchEnded(0, x2, y2);
    Step(1);
}

int c_RunningGame::Count(const std::string& sql)
{
    sqlite3* db = nullptr;
    // Queries through a connection of its own, so it counts what was saved, not what the game
    // holds in memory.
    SaveSchema::Open(&db);
    int value = QueryInt(db, sql);
    sqlite3_close(db);
    return value;
}

c_GamePlayerData* c_RunningGame::SavedPlayer()
{
    // During the load g_Game is null and g_Stats points at a scratch object, so statistics written
    // through the global miss the running game's. Both are put back before returning; the caller
    // owns the result.
    c_Game* game = g_Game;
    c_Stats* stats = g_Stats;
    c_Stats savedStats;
    g_Game = nullptr;
    g_Stats = &savedStats;
    c_GamePlayerData* player = new c_GamePlayerData();
    player->Init();
    player->LoadGameData(g_Hollowmere->m_CurrentGameID);
    g_Game = game;
    g_Stats = stats;
    return player;
}

c_GameData* c_RunningGame::SavedWorld()
{
    // Hides the running game during the load, as SavedPlayer does; the caller owns the result.
    c_Game* game = g_Game;
    g_Game = nullptr;
    c_GameData* world = new c_GameData();
    world->Init();
    world->LoadGameData(g_Hollowmere->m_CurrentGameID);
    g_Game = game;
    return world;
}

c_UserData* c_RunningGame::SavedAccount(c_GlobalStats* statistics)
{
    c_GlobalStats* stats = g_GlobalStats;
    c_GlobalStats savedStats;
    // Loaded statistics go to the caller's object if one is given, otherwise to a scratch one that
    // ends with this call.
    g_GlobalStats = statistics ? statistics : &savedStats;
    c_UserData* account = new c_UserData();
    account->Init();
    account->LoadUserData();
    g_GlobalStats = stats;
    return account;
}

bool c_RunningGame::Played(const std::string& sound)
{
    // Matches the end of a name too: "hit" is also found in "big_hit.wav". Calls since the last
    // clear or reset count.
    for (const eng::AudioCall& call : eng::AudioEngine::calls())
        if (call.op == "play" && call.path.find(sound + ".wav") != std::string::npos)
            return true;
    return false;
}

void c_RunningGame::ClearSounds() { eng::AudioEngine::clearCalls(); }
}
