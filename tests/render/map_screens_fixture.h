#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "engine/geometry.h"
#include "inventory/main_interface.h"
#include "support/fixture_map.h"
#include "ui/scene_manager.h"

class c_Interface;
class c_InterfaceTouch;
class c_Map;
class c_Menu;
struct s_MiniMapPin;

namespace eng
{
class Image;
class Node;
}

// A HUD that only keeps the tips it was asked to show.
class c_TipRecorder : public c_MainInterface
{
public:
    void SetExplanation(const char* text, float seconds, bool) override
    {
        m_Tips.push_back(text ? text : "");
        m_Seconds = seconds;
    }
    std::vector<std::string> m_Tips;
    float m_Seconds = 0.0f;
};

// The map screens on the bare shell: a view of the test's size, the content
// pack's definitions and sheets, the per-game records, an avatar, the tile
// renderer and a scene manager whose requests the tests serve. Maps are stored
// in this test's save.db as c_FixtureMap writes them and loaded by the map's
// own staged loading, the minimap included.
class MapScreensTest : public ::testing::Test
{
protected:
    static constexpr const char* k_Game = "MAPSCREENS000000000000000000001";

    void SetUp() override { Boot(1280, 720); }
    void TearDown() override { Stop(); }

    // A fresh shell and game at that screen size (the interface scale is the
    // shell's choice for it; tests may set it afterwards).
    void Boot(int width, int height);
    void Stop();

    // Stores the fixture and loads it as the world map (the current map
    // too unless an interior is current); the player stands on (x, y).
    c_Map* LoadWorld(const test_support::c_FixtureMap& fixture, int x, int y);
    // Stores and loads an interior map and makes it the current map.
    c_Map* LoadInterior(const test_support::c_FixtureMap& fixture);
    void SetWorldSize(int size);
    void StandAt(int x, int y);

    // Opens a menu through the registry as a request does; null when none opened.
    template <class Menu>
    Menu* Open(const char* name, long value = 0, bool keepPrevious = false)
    {
        m_SceneManager.PushMenu(name, value, true, keepPrevious, nullptr);
        m_SceneManager.m_CreatePending = false;
        m_SceneManager.CreateNewMenu();
        return dynamic_cast<Menu*>(m_SceneManager.GetTopScene());
    }
    // One frame of the scene manager: the screens update, requests are served.
    void Frame(float dt = 1.0f / 60.0f) { m_SceneManager.update(dt); }
    // The menu request made last and still pending ("" for none).
    std::string Requested() const { return m_SceneManager.m_CreatePending ? m_SceneManager.m_MenuName : ""; }

    // The node drawn alone into a picture of the screen's size (one reference).
    eng::Image* Render(eng::Node* node);
    static std::string PictureOf(c_Interface* screen, const char* button);
    static eng::Color4B At(const eng::Image& image, int x, int y);
    // Whether a drawn pixel is one of a frame's own (a frame without pixels:
    // the colour the render texture gives it).
    static bool OfFrame(const std::string& frame, const eng::Color4B& pixel);
    static s_MiniMapPin* AddPin(int x, int y, int colour, const std::string& text);
    // The screen's sprites of that picture, found among the node's children.
    static std::vector<eng::Node*> ChildrenShowing(eng::Node* parent, const std::string& picture);
    std::string PngPath(const std::string& name) const;
    // Write transactions committed to this test's save.db so far (the file's
    // change counter; 0 without a file).
    unsigned Saves() const;

    c_SceneManager m_SceneManager;
    Hollowmere* m_Shell = nullptr;
    c_TipRecorder* m_Hud = nullptr;
    std::string m_Writable;
};
