#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "records/game_player_data.h"
#include "support/running_game.h"
#include "world/map.h"

class c_GameData;
class c_UserData;
class c_SceneManager;
class c_InterfaceTouch;
class Hollowmere;

// A running game for the inventory windows, as far as they need one: the bare
// shell on a view of the chosen size with the content pack, the scene manager
// under it (menus open through its registry at the next frame), the account,
// the game scene with the content's definitions, a 20 x 20 world map, the
// avatar at (10, 10) facing down, a HUD with its 8 hot-bar slots and a save
// database whose tables exist. Frames run through the shell's frame driver,
// touches through the engine's view, as a finger would.
class InventoryTest : public ::testing::Test
{
protected:
    // The game scene: released animals are noted (none on a full map).
    class c_TestGame : public c_Game
    {
    public:
        c_TestGame() : c_Game("game") {}
        bool AddNewPetMonster(int monsterID) override
        {
            if (m_MapFull)
                return false;
            m_Released.push_back(monsterID);
            return true;
        }
        // The map has no free monster spawn id.
        bool m_MapFull = false;
        std::vector<int> m_Released;
    };

    // The world map: a treasure has its place at (5, 5), pets are counted.
    class c_TestMap : public c_Map
    {
    public:
        explicit c_TestMap(const char* name) : c_Map(name) {}
        void GetTreasureMapLocation(int, int& x, int& y, int) override { x = y = 5; }
        bool CreateNewPet() override { return ++m_PetsMade > 0; }
        int m_PetsMade = 0;
    };

    // The HUD: the hot bar's slots and the tips it was told.
    class c_TestHud : public c_MainInterface
    {
    public:
        void SetExplanation(const char* text, float seconds, bool red) override
        {
            m_Told.push_back(text ? text : "");
            c_MainInterface::SetExplanation(text, seconds, red);
        }
        std::vector<std::string> m_Told;
    };

    void SetUp() override;
    void TearDown() override;

    // Boots on a view of that size (the interface scale follows from it).
    void Boot(int width, int height);
    void StartGame();
    void EndGame();

    // Frames at 1/60 s.
    void Step(int frames = 1);
    // Opens a menu by name as the words do, and runs the frames that create
    // it and its companion.
    void Open(const char* name, long value = 0, const char* subMenu = nullptr);
    void CloseAll();
    c_Interface* Screen(const char* name);
    template <class T>
    T* Window(const char* name)
    {
        return dynamic_cast<T*>(Screen(name));
    }
    // The visible element of that name on the named screen.
    c_InterfaceTouch* Button(const char* screen, const char* name);
    // A press and a release on the centre of the element, a frame each (held
    // frames in between).
    bool TapIn(const char* screen, const char* name, int heldFrames = 1);
    void Drag(float x1, float y1, float x2, float y2, int steps);

    // A world chest in front of the avatar (at 10, 11 on "worldmap"), placed
    // there as a structure of the given width; its record is made at its left
    // cell, `left` cells to the left of the faced one.
    c_Chest* ChestInFront(int object, int kind, int slots, int width = 1, int left = 0);

    c_Chest& Backpack() { return *g_GamePlayerData->GetBackpack(); }
    c_Chest& Equipment() { return *g_GamePlayerData->GetEquipments(); }
    // Empties a container and fills its first slots (id, amount) with full HP.
    static void Fill(c_Chest& chest, const std::vector<std::pair<int, int>>& slots);
    // Every slot of a container of that size holds the filler, the first one
    // the first (-1 none).
    static std::vector<std::pair<int, int>> Full(int size, std::pair<int, int> filler,
                                                 std::pair<int, int> first = {-1, 0});
    // "(id,nb)..." of every slot.
    static std::string Describe(const c_Chest& chest);
    // The last tip the HUD was told ("" none).
    std::string LastTip() const;
    // The localised text of a key.
    static std::string Text(const char* key);
    // Whether a sound of that name was played since the last ClearSounds.
    static bool Played(const std::string& sound);
    static void ClearSounds();
    static int Stats(const std::string& name);
    // Rows of the save database (a query whose first column counts).
    static int Count(const std::string& sql);
    // The player and world records as save.db holds them, read as entering
    // the game reads them (before any game scene exists). The caller deletes them.
    c_GamePlayerData* SavedPlayer();
    c_GameData* SavedWorld();
    c_UserData* SavedAccount();

    test_support::c_RunningGame m_Running;
    Hollowmere* m_Shell = nullptr;
    c_SceneManager* m_Manager = nullptr;
    c_TestGame* m_Game = nullptr;
    c_TestMap* m_Map = nullptr;
    c_TestHud* m_Hud = nullptr;
    int m_Width = 1280;
    int m_Height = 720;
};
