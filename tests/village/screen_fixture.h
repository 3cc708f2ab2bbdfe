#pragma once
#include <string>
#include <vector>

#include "app/input.h"
#include "app/sound.h"
#include "game/object_list.h"
#include "engine/audio_engine.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu.h"
#include "ui/resources.h"
#include "support/reward_map.h"
#include "village_fixture.h"
#include "world/map.h"
#include "world/tile.h"

// The village screens on a running game: the shell's text table, every
// per-game record, the game scene with the content pack's definitions, a
// current map the avatar stands on (cell 3, 3 of 8 x 8), a stand-in HUD, the
// scene manager serving menu requests, sound and input, and the screens'
// sprite sheets. The screen is 1280 x 720 unless the test changes it first.
// Frames run at 1/32 s, a step that float sums exactly.
class VillageScreenTest : public VillageTest
{
protected:
    static constexpr float k_Frame = 1.0f / 32.0f;

    void SetUp() override;
    void TearDown() override;

    // The screen's size in pixels, with the display scale the shell chooses for it.
    void ScreenSize(int width, int height);
    // The map the avatar stands on, made current (template: 11 is a house).
    c_RewardMap* Ground(const char* name, int templateID);
    // The decoration (or wall) of a cell next to the avatar: 0 north, 1 south, 2 east, 3 west.
    void Bench(int side, int tileID, bool wall);

    // Menus as the game opens them: the request, then one scene-manager update.
    void Open(const char* name, long value, const char* second = nullptr);
    // Runs the scene manager's frames (menus update, then requests are served).
    void Frames(int count, float dt = k_Frame);
    c_Menu* Top();
    template <class T>
    T* Screen(const char* name)
    {
        return dynamic_cast<T*>(m_SceneManager.Find(name));
    }
    std::vector<std::string> MenuNames();

    // --- elements of a screen ---
    static c_InterfaceTouch* Button(c_Interface* screen, const char* name);
    static c_InterfaceLabel* Label(c_Interface* screen, const char* name);
    static std::string TextOf(c_Interface* screen, const char* name);
    static bool Visible(c_Interface* screen, const char* name);
    static float OpacityOf(c_Interface* screen, const char* name);
    static std::string ImageOf(c_Interface* screen, const char* name);
    // y measured downwards from the top of the element's parent.
    static float YOf(c_Interface* screen, const char* name);
    static float XOf(c_Interface* screen, const char* name);

    // --- the records ---
    c_Chest& Backpack() { return *m_Player.GetBackpack(); }
    c_Chest& Equipment() { return *m_Player.GetEquipments(); }
    void Know(std::initializer_list<int> ids);
    // Sounds played since the last call, by file name without folder and extension.
    std::vector<std::string> Sounds();
    int PlayCount(const std::string& sound);
    // The save database with every table and the account row, as a game has it.
    void SaveDatabase();

    c_RewardMap* m_Map = nullptr;
    c_MainInterface* m_Hud = nullptr;
    c_Resources* m_Resources = nullptr;
    c_Sound* m_Sound = nullptr;
    c_Input* m_Input = nullptr;
};
