/*
 * Sets up a small but complete game around the HUD, so that tests can change records or tiles and
 * look at the buttons and labels that result. Start replaces the shell and everything on it,
 * whereas RestartGame keeps the shell and replaces just the game, its records and the HUD. The
 * accessors read through the globals and m_Hud, so they are usable only between StartGame and
 * EndGame. Update moves the HUD by frames, and PumpReplies handles web replies, which arrive
 * outside those frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/sound.h"
#include "engine/audio_engine.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "support/game_fixture.h"
#include "support/harness.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/resources.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/tile.h"

// A map that counts the placement previews asked of it.
class c_RecordingMap : public c_Map
{
public:
    using c_Map::c_Map;
    // Only counts and does not call the base class, so no preview is built during a test.
    void GenerateVisualDepositObject() override { ++m_Previews; }
    int m_Previews = 0;
};

// A running game on the bare shell, with the content pack's definitions, a
// 20 x 20 overworld with the avatar at (10, 10) facing down, the per-game
// records, and the HUD built from its scene file at the test's screen size
// (SetUp's default is 1280 x 720; tests may Start again at another size).
class HudTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These engine services are shared by the whole process, so they are reset first to keep
        // one test's state out of the next.
        eng::LogSink::setEcho(false);
        eng::AudioEngine::reset();
        eng::JavaBridge::reset();
        eng::Device::reset();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder carries the test's name, so tests do not share saved files. Both paths must
        // be set before Start, which already loads sheets and definitions.
        m_Writable = test_support::FreshWritableFolder("hud-" + name);
        eng::FileUtils::getInstance()->setWritablePath(m_Writable);
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        Start(1280, 720);
    }

    void TearDown() override
    {
        Stop();
        // Runs what was still queued for the main thread, so that it does not run in the middle of
        // the next test.
        eng::MainThread::runPending();
    }

    // A fresh shell, game and HUD at that screen size.
    void Start(int width, int height)
    {
        // Makes Start repeatable: a running game and shell are released first, and without a shell
        // this does nothing.
        Stop();
        // Comes before the shell starts, so that requests sent during its start are covered too.
        test_support::KeepRequestsLocal();
        m_Shell = test_support::StartShell("hud", width, height);
        // A fatal failure leaves only this function. In SetUp it keeps the test body from running,
        // but a test that calls Start itself goes on without a HUD.
        ASSERT_NE(nullptr, m_Shell);
        m_Shell->m_IsConnectedToInternet = true;
        snprintf(m_Shell->m_CurrentGameID, sizeof(m_Shell->m_CurrentGameID), "%s", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
        g_SceneManager = &m_SceneManager;
        m_SceneManager.init();
        // The sheets are loaded before StartGame, because the HUD built there looks up its
        // pictures among their frames.
        for (const char* sheet : {"kvol_res/main0.plist", "kvol_res/main_gameplay0.plist", "kvol_res/hud0.plist",
                                  "kvol_res/front0.plist", "kvol_res/items.plist"})
            eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        StartGame();
    }

    void StartGame()
    {
        // Creating the fixture must set g_Game, which the very next line uses.
        m_Game = new test_support::c_GameFixture();
        g_Game->InitObjects();
        g_Game->InitMonsters();
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        g_Player = new c_Player();
        g_Player->m_PosX = g_Player->m_PosY = 10;
        g_Player->m_Direction = 2;
        // It has to be a c_RecordingMap, since Map() casts to that type unchecked. The 400 tiles
        // pushed below must match the size of 20 x 20.
        c_Map* map = new c_RecordingMap("worldmap");
        map->m_TemplateID = 0;
        map->m_SizeX = map->m_SizeY = 20;
        for (int i = 0; i < 400; ++i)
            map->m_Tiles.push_back(new c_Tile(0));
        g_Game->m_WorldMap = g_Game->m_CurrentMap = map;
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_Stats = new c_Stats();
        // The HUD comes last so that the map, the player and the records exist when init runs.
        m_Hud = new c_MainInterface();
        g_Game->m_Interface = m_Hud;
        m_Hud->init(0, false);
        m_Hud->m_Active = true;
    }

    void EndGame()
    {
        delete m_Game;
        m_Game = nullptr;
        // Cleared but not deleted here, because the HUD was handed to the game through
        // m_Interface.
        m_Hud = nullptr;
        DeletePerGameRecords();
    }

    // A new game and HUD on the same shell (after a setting changed).
    void RestartGame()
    {
        EndGame();
        StartGame();
    }

    void Stop()
    {
        if (!m_Shell)
            return;
        // The game goes before the shell it was started on.
        EndGame();
        test_support::ReleaseShell();
        m_Shell = nullptr;
    }

    // Advances the HUD alone, by a sixtieth of a second a frame unless told otherwise; the
    // engine's own frame loop is not run.
    void Update(int frames = 1, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i)
            m_Hud->update(dt);
    }

    // Every web reply sent so far is handled (5 s of real time at most).
    static bool PumpReplies()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // Runs before the count is read, so work already queued is handled even when no
            // request is in flight.
            eng::MainThread::runPending();
            if (eng::HttpClient::getInstance()->inFlight() == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // False means that the time ran out with a request still open, so callers should check the
        // result.
        return false;
    }

    static int Requests(const std::string& path)
    {
        int count = 0;
        // Matches any part of the address, so a short path also counts requests to longer paths
        // that contain it.
        for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
            count += request.url.find(path) != std::string::npos;
        return count;
    }

    // A missing button fails the test but still returns a reference, to a shared placeholder, so
    // the rest of the caller's expression can run without a null pointer. Label does the same.
    c_InterfaceTouch& Button(const std::string& name)
    {
        c_InterfaceTouch* button = m_Hud->FindButton(name.c_str());
        EXPECT_NE(nullptr, button) << name;
        static c_InterfaceTouch s_Missing("missing", nullptr, 0, 0, nullptr, nullptr, nullptr, "", 0.0f, false, false);
        return button ? *button : s_Missing;
    }

    c_InterfaceLabel& Label(const std::string& name)
    {
        c_InterfaceLabel* label = m_Hud->FindLabel(name.c_str());
        EXPECT_NE(nullptr, label) << name;
        static c_InterfaceLabel s_Missing("missing", false);
        return label ? *label : s_Missing;
    }

    bool Shown(const std::string& name) { return Button(name).isVisible(); }

    std::string PictureOf(const std::string& name)
    {
        // A button may have no picture name, and building a std::string from null is undefined, so
        // null becomes "".
        const char* picture = Button(name).m_ResourceName;
        return picture ? picture : "";
    }

    std::string TextOf(const std::string& name) { return Label(name).getString(); }

    // The menu request recorded last, or "" when none is pending.
    std::string Requested() const { return m_SceneManager.m_CreatePending ? m_SceneManager.m_MenuName : ""; }

    c_GamePlayerData& Player() { return *g_GamePlayerData; }
    c_Chest& Backpack() { return *g_GamePlayerData->GetBackpack(); }
    c_Chest& Equipment() { return *g_GamePlayerData->GetEquipments(); }
    // The cast is unchecked: a test that swaps the current map must swap in another
    // c_RecordingMap.
    c_RecordingMap& Map() { return *static_cast<c_RecordingMap*>(g_Game->m_CurrentMap); }
    // The tile is dereferenced directly, so x and y must lie on the map, 0 to 19 here.
    c_Tile& Tile(int x, int y) { return *Map().GetTile(x, y); }
    // The cell below the avatar, which it faces.
    c_Tile& Faced() { return Tile(10, 11); }

    // Makes the current map's template one of that id (300001: a tower floor).
    void UseTemplate(int templateID) { Map().m_TemplateID = templateID; }

    // One object serves the whole test, and each Start initialises it again.
    c_SceneManager m_SceneManager;
    Hollowmere* m_Shell = nullptr;
    test_support::c_GameFixture* m_Game = nullptr;
    c_MainInterface* m_Hud = nullptr;
    std::string m_Writable;
};
