/*
 * Runs the interface's action words directly and records what they ask of the avatar and the HUD.
 * The recording classes override the methods that the words call and append to one shared log,
 * which a test compares as a string. A test boots the shell in SetUp, calls StartGame if its word
 * needs a game, then Release or Hold, which prepare touch slot 0, make a button and call the
 * word's handler.
 */
#pragma once
#include <string>

#include "app/input.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "screens_fixture.h"
#include "support/game_fixture.h"
#include "ui/action_words.h"
#include "ui/interface_touch.h"
#include "ui/menu.h"
#include "world/map.h"

// What the stand-ins below were asked to do, in order ("AddPin;Teleport:3,4;").
inline std::string& Calls()
{
    // A static inside an inline function is one object for the whole program, so the recorders and
    // the test share the log even from different source files.
    static std::string calls;
    return calls;
}

inline void Called(const std::string& what) { Calls() += what + ";"; }

// A stand-in of a menu class: each operation the words call is recorded.
template <class Menu>
class c_Recording : public Menu
{
public:
    // Only passes the name on; calls are recorded by the overrides that a specialisation or a
    // derived class adds.
    explicit c_Recording(const char* name) : Menu(name) {}
};

// The avatar and the HUD, recording the calls of the words.
class c_RecordingPlayer : public c_Player
{
public:
    // The second argument is not recorded, so a test can check only whether the action was single
    // or held.
    void Action(bool single, float) override { Called(single ? "Action:single" : "Action:held"); }
    void PlantSeed(int seedID) override { Called("PlantSeed:" + std::to_string(seedID)); }
    void ResetLocation() override { Called("ResetLocation"); }
    void DoWorking(int kind, int uses, int x, int y) override
    {
        Called("DoWorking:" + std::to_string(kind) + "," + std::to_string(uses) + "," + std::to_string(x) + "," +
               std::to_string(y));
    }
};

// The HUD's side of the log. The overrides do not call the base class, so a word's call leaves the
// HUD's own state alone, and FoodSelectorActif answers from m_SelectorShown, which the test sets.
class c_RecordingHud : public c_MainInterface
{
public:
    void Eat() override { Called("Eat"); }
    void CloseFoodSelector() override { Called("CloseFoodSelector"); }
    void CloseSeedSelector() override { Called("CloseSeedSelector"); }
    void ShowItems() override { Called("ShowItems"); }
    void RotateObjectLeft() override { Called("RotateLeft"); }
    void RotateObjectRight() override { Called("RotateRight"); }
    bool FoodSelectorActif() override { return m_SelectorShown; }
    void SetCurrentSelectedItem(c_Interface* screen, int slot, c_Chest* chest) override
    {
        // Slot 3 of this HUD without a chest is recorded as "Select:hud,3,none;".
        Called("Select:" + std::string(screen == this ? "hud" : "other") + "," + std::to_string(slot) + "," +
               (chest ? "chest" : "none"));
    }
    void SetExplanation(const char* text, float seconds, bool red) override
    {
        // The seconds are cut to a whole number, so 2.5 is recorded as 2, and a null text is
        // recorded as an empty one.
        Called(std::string("Explain:") + (text ? text : "") + "," + std::to_string(static_cast<int>(seconds)) +
               (red ? ",red" : ""));
    }

    bool m_SelectorShown = false;
};

// The bare shell with a running scene manager, the account, and the words
// called directly with a button of a chosen screen and a touch of slot 0.
class WordsTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // The log is static and would otherwise still hold the calls of the test before.
        Calls().clear();
        Boot(1280, 720);
        m_SceneManager.init();
        m_Screen = new c_Interface("screen");
        m_Screen->autorelease();
        // The autorelease gives up the reference from new, so this one keeps the screen alive
        // until TearDown releases it.
        m_Screen->retain();
    }

    void TearDown() override
    {
        // The buttons go before the screen and the HUD, which they may have as owner.
        for (c_InterfaceTouch* button : m_Buttons)
            delete button;
        m_Buttons.clear();
        m_Screen->release();
        EndGame();
        ScreensTest::TearDown();
    }

    // A game with its HUD, avatar, world map and per-game records.
    void StartGame()
    {
        // The game comes first, since the HUD and the map are hung on it through g_Game.
        m_Game = new test_support::c_GameFixture();
        m_Hud = new c_RecordingHud();
        g_Game->m_Interface = m_Hud;
        g_Player = m_Player = new c_RecordingPlayer();
        g_Game->m_WorldMap = g_Game->m_CurrentMap = new c_Map("worldmap");
        g_Game->m_CurrentMap->m_TemplateID = 0;
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_Stats = new c_Stats();
        snprintf(m_Shell->m_CurrentGameID, sizeof(m_Shell->m_CurrentGameID), "%s",
                 "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    }

    // TearDown calls this even when no game was started: deleting a null m_Game does nothing.
    void EndGame()
    {
        delete m_Game;
        m_Game = nullptr;
        DeletePerGameRecords();
    }

    // Opens the menu on the scene manager's stack (no request, no scene file).
    template <class Menu>
    Menu* Open(const char* name)
    {
        Menu* menu = new Menu(name);
        menu->autorelease();
        m_SceneManager.OpenMenu(menu);
        return menu;
    }

    // Without an owner the button belongs to m_Screen. The test keeps the button in m_Buttons and
    // must not delete it itself.
    c_InterfaceTouch* Button(const char* action, int p1 = 0, int p2 = 0, c_Interface* owner = nullptr)
    {
        c_InterfaceTouch* button = new c_InterfaceTouch("button", action, p1, p2, nullptr, nullptr,
                                                        owner ? owner : m_Screen, "", 0.0f, false, false);
        m_Buttons.push_back(button);
        return button;
    }

    // The release of the word over a fresh button; the slot's release is pending.
    e_TouchEnding Release(const char* word, int p1 = 0, int p2 = 0, c_Interface* owner = nullptr)
    {
        return Run(word, false, p1, p2, owner);
    }

    // The same for a held touch: slot 0 is down, no release is pending, and onHold runs in place
    // of onRelease.
    e_TouchEnding Hold(const char* word, int p1 = 0, int p2 = 0, c_Interface* owner = nullptr)
    {
        return Run(word, true, p1, p2, owner);
    }

    // Run raises this flag before a release, so finding it false afterwards means that the handler
    // used the release up.
    bool SlotReleasePending() const { return g_Input->m_TouchReleased[0]; }

    // Searches the whole call log of the audio engine, so a click played earlier in the test
    // counts too.
    bool ClickPlayed() const
    {
        for (const eng::AudioCall& call : eng::AudioEngine::calls())
            if (call.op == "play" && call.path.find("sound_menu_click") != std::string::npos)
                return true;
        return false;
    }

    // Needs StartGame first, which creates the record.
    c_GamePlayerData& Player() { return *g_GamePlayerData; }

    test_support::c_GameFixture* m_Game = nullptr;
    c_RecordingHud* m_Hud = nullptr;
    c_RecordingPlayer* m_Player = nullptr;
    c_Interface* m_Screen = nullptr;
    s_WordTouch m_Touch = {100, 100, 0, 1.0f / 60.0f, false};

private:
    e_TouchEnding Run(const char* word, bool hold, int p1, int p2, c_Interface* owner)
    {
        const s_ActionWord* entry = FindActionWord(word);
        // An ASSERT cannot be used in a function that returns a value. The failed EXPECT marks the
        // test, so a misspelt word fails even where NotActed is the expected answer.
        EXPECT_NE(nullptr, entry) << word;
        if (!entry)
            return e_TouchEnding::NotActed;
        t_WordHandler handler = hold ? entry->onHold : entry->onRelease;
        EXPECT_NE(nullptr, handler) << word;
        if (!handler)
            return e_TouchEnding::NotActed;
        g_Input->m_TouchDown[0] = hold;
        g_Input->m_TouchReleased[0] = !hold;
        return handler(*Button(word, p1, p2, owner), m_Touch);
    }

    std::vector<c_InterfaceTouch*> m_Buttons;
};
