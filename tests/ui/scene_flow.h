#pragma once
#include <sqlite3.h>

#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "app/input.h"
#include "app/save_schema.h"
#include "app/sound.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "screens/intro_screen.h"
#include "ui/interface_touch.h"
#include "ui/menu.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "engine/file_utils.h"
#include "support/fixture_game.h"
#include "support/fixture_map.h"
#include "ui/ui_fixture.h"
#include "world/map.h"
#include "world/tile.h"

// The screens as the shell's start-up leaves them: the scene manager under the
// shell with the intro screen, the account record and the save database's
// tables; the shell's own frame driver runs the scene manager, then the input.
// Frames run at 60 per second; timing tests use 1/64 s,
// a step that float sums exactly, so that no step lands on a threshold.
class SceneFlowTest : public UiTest
{
protected:
    static constexpr float k_Frame = 1.0f / 60.0f;
    static constexpr float k_ExactFrame = 1.0f / 64.0f;

    void SetUp() override
    {
        UiTest::SetUp();
        StartScenes(m_Shell);
    }

    void TearDown() override
    {
        DeletePerGameRecords();
        delete g_UserData;
        g_UserData = nullptr;
        delete g_Sound;
        g_Sound = nullptr;
        c_Interface::m_TimePressed = c_Interface::m_TotalTimePressed = 0;
        UiTest::TearDown();
    }

    void StartScenes(eng::Node* shell)
    {
        CreateTables();
        g_UserData = new c_UserData();
        g_UserData->Init();
        g_Sound = new c_Sound();
        m_Manager = new c_SceneManager();
        ASSERT_TRUE(m_Manager->init());
        m_Manager->autorelease();
        g_SceneManager = m_Manager;
        shell->addChild(m_Manager);
        m_Intro = new c_IntroScreen("introscreen");
        m_Intro->autorelease();
        m_Intro->init();
        // The release notes of this version are read: the title menu opens alone.
        g_UserData->m_LastReadReleaseNoteVersion = Hollowmere::GetVersionInt(g_Hollowmere->m_LastReleaseNoteVersion);
        m_Manager->Add(m_Intro);
        m_Manager->SwitchTo("introscreen");
        // The shell's own frame driver runs the scene manager, then the input.
        snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s",
                 "GAME000000000000000000000000001");
    }

    // Every table a game needs, as the new-game screen makes them.
    static void CreateTables()
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, SaveSchema::Open(&db));
        sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr);
        sqlite3_exec(db, SaveSchema::k_CreatePlayers, nullptr, nullptr, nullptr);
        g_Hollowmere->CreateDatabaseTables(db);
        sqlite3_close(db);
    }

    static int Count(const std::string& sql) { return Query(sql, true); }
    static void Exec(const std::string& sql) { Query(sql, false); }

    static int Query(const std::string& sql, bool count)
    {
        sqlite3* db = nullptr;
        SaveSchema::Open(&db);
        sqlite3_stmt* statement = nullptr;
        int value = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && count)
            value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    void Step(int frames = 1) { Frames(frames, k_Frame); }
    void StepExact(int frames = 1) { Frames(frames, k_ExactFrame); }

    // Runs frames until the fade has ended (and one more, which hides the filter).
    void SettleFade()
    {
        for (int i = 0; i < 200 && m_Manager->m_Fading; i++)
            Step();
        Step();
    }

    // The child screens' names, first to last, the filter left out.
    std::vector<std::string> Screens() const
    {
        std::vector<std::string> names;
        for (eng::Node* child : m_Manager->getChildren())
        {
            if (child != m_Manager->m_TopFilter)
                names.push_back(child->getName());
        }
        return names;
    }

    bool Shown(const char* name)
    {
        c_Scene* scene = m_Manager->Find(name);
        return scene && scene->isVisible() && scene->m_Active;
    }

    // Opens a menu as the registry would, of a class of the test's choosing.
    template <class T>
    T* Open(const char* name, long value = 0, bool keepPrevious = true)
    {
        T* menu = CreateMenu<T>(name, value, true);
        m_Manager->m_KeepPrevious = keepPrevious;
        m_Manager->OpenMenu(menu);
        return menu;
    }

    // A button of the given word in the middle of the screen (y up: 540 on 1080).
    static c_InterfaceTouch* AddButton(c_Interface* screen, const char* name, const char* action, int p1 = 0,
                                       int p2 = 0, const char* text = nullptr)
    {
        screen->CreateButton(nullptr, name, action, "button_medium", 0, 0, 2, 2, p1, p2, text, nullptr, 0, false,
                             false, false, false);
        return screen->FindButton(name);
    }

    // Touches through the engine's view, as a finger would.
    static eng::GLView* View() { return eng::Director::getInstance()->getOpenGLView(); }
    void Press(float x = 960, float y = 540, int id = 0) { View()->handleTouchBegan(id, x, y); }
    void MoveTo(float x, float y, int id = 0) { View()->handleTouchMoved(id, x, y); }
    void Lift(float x = 960, float y = 540, int id = 0) { View()->handleTouchEnded(id, x, y); }
    void Tap(float x = 960, float y = 540)
    {
        Press(x, y);
        Step();
        Lift(x, y);
        Step();
    }

    // A stored world: the game's set-up then starts its load, not a generation.
    static void StoreWorld()
    {
        test_support::c_FixtureMap world("worldmap", 4, 4);
        world.m_MapInfoAttributes = " Lit=\"true\"";
        world.Store(eng::FileUtils::getInstance()->getWritablePath(), g_Hollowmere->m_CurrentGameID);
    }

    // Enters a game as the title screens do, and gives it a stand-in HUD,
    // avatar and a small overworld to stand on (their own loading is not run
    // here). True once the game scene is shown.
    template <class Hud = c_MainInterface, class Player = c_Player>
    bool RunGame()
    {
        StoreWorld();
        m_Manager->SwitchTo("game");
        for (int i = 0; i < 30 && !g_Game; i++)
            Step();
        if (!g_Game)
            return false;
        test_support::HoldGameLoading();
        delete g_Player;
        g_Player = new Player();
        if (!g_Game->m_CurrentMap)
        {
            c_Map* map = new c_Map("worldmap");
            map->m_TemplateID = 0;
            // Lit: the stand-in avatar carries no light.
            map->m_Lit = true;
            map->m_SizeX = map->m_SizeY = 4;
            for (int i = 0; i < 16; i++)
                map->m_Tiles.push_back(new c_Tile(0));
            g_Game->m_WorldMap = g_Game->m_CurrentMap = map;
        }
        Hud* hud = new Hud();
        hud->init(0, false);
        hud->SetActive(true);
        g_Game->m_Interface = hud;
        g_Game->addChild(hud);
        g_Game->SetActive(true);
        SettleFade();
        return true;
    }

    c_SceneManager* m_Manager = nullptr;
    c_IntroScreen* m_Intro = nullptr;
};
