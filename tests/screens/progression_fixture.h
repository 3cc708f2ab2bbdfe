#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/main_interface.h"
#include "support/reward_map.h"
#include "support/running_game.h"
#include "support/screen_elements.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "world/map.h"

// The progression screens on a running game (the book, the level-up and
// death popups, the tutorials, the tower's screens): the shell on a view of
// the chosen size with the screens' sheets, the scene manager, the account,
// a save database, the content's definitions and tutorials, a 20 x 20 world
// map the avatar stands on at (12, 15) and a HUD. Frames run at 1/60 s unless
// a test gives its own step.
class ProgressionTest : public ::testing::Test
{
protected:
    void SetUp() override { Boot(1280, 720); }
    void TearDown() override { m_Running.Release(); }

    // Boots again on a view of that size (the interface scale follows from it).
    void Boot(int width, int height);

    void Step(int frames = 1, float dt = 1.0f / 60.0f) { m_Running.Step(frames, dt); }
    void Open(const char* name, long value = 0, const char* subMenu = nullptr) { m_Running.Open(name, value, subMenu); }
    void CloseAll() { m_Running.CloseAll(); }
    bool Tap(const char* screen, const char* name) { return m_Running.TapIn(screen, name); }
    c_Interface* Screen(const char* name) { return m_Running.Screen(name); }
    template <class T>
    T* Menu(const char* name)
    {
        return dynamic_cast<T*>(Screen(name));
    }
    std::vector<std::string> MenuNames();

    // --- elements of a screen ---
    static std::string TextOf(c_Interface* screen, const char* name) { return test_support::TextOf(screen, name); }
    static bool Visible(c_Interface* screen, const char* name) { return test_support::Visible(screen, name); }
    static std::string ImageOf(c_Interface* screen, const char* name) { return test_support::ImageOf(screen, name); }
    static float XOf(c_Interface* screen, const char* name) { return test_support::XOf(screen, name); }
    // y measured downwards from the top of the element's parent.
    static float YOf(c_Interface* screen, const char* name) { return test_support::YOf(screen, name); }

    test_support::c_RunningGame m_Running;
    c_Game* m_Game = nullptr;
    c_RewardMap* m_Map = nullptr;
    c_MainInterface* m_Hud = nullptr;
};
