#pragma once
#include <initializer_list>
#include <string>

class c_Game;
class c_GameData;
class c_GamePlayerData;
class c_GlobalStats;
class c_Interface;
class c_InterfaceTouch;
class c_MainInterface;
class c_Map;
class c_SceneManager;
class c_UserData;
class Hollowmere;

// A running game for the tests of in-game screens, as far as they need one:
// the bare shell on a view of the chosen size with the content pack and the
// sheets asked for, the scene manager under it (menus open through its
// registry at the next frame), the account, a save database whose tables
// exist, the game scene with the content's definitions, a square world map
// of plain cells, the avatar facing down, a HUD and fresh per-game records.
// Frames run through the shell's frame driver, touches through the engine's
// view, as a finger would.
namespace test_support
{
class c_RunningGame
{
public:
    static const char* const k_GameID;

    c_RunningGame() = default;
    ~c_RunningGame();
    c_RunningGame(const c_RunningGame&) = delete;
    c_RunningGame& operator=(const c_RunningGame&) = delete;

    // The shell, the sheets, the scene manager and the save database; false
    // when the shell could not start.
    bool Boot(const std::string& name, int width, int height, std::initializer_list<const char*> sheets);
    // Takes the game scene, its world map (made current, size x size cells of
    // tile 0, template 0) and the HUD (initialised and shown); the avatar
    // stands at (x, y).
    void StartGame(c_Game* game, c_Map* world, int size, c_MainInterface* hud, int x, int y);
    // Closes the menus, deletes the game scene and the per-game records.
    void EndGame();
    // EndGame, then the shell goes.
    void Release();

    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Opens a menu by name as the words do, and runs the frames that create it
    // and its companion.
    void Open(const char* name, long value = 0, const char* subMenu = nullptr);
    void CloseAll();
    c_Interface* Screen(const char* name);
    // The visible element of that name on the named screen.
    c_InterfaceTouch* Button(const char* screen, const char* name);
    // A press and a release on the centre of the element, a frame each (held
    // frames in between).
    bool TapIn(const char* screen, const char* name, int heldFrames = 1);
    void Drag(float x1, float y1, float x2, float y2, int steps);

    // The first column of the first row of a query on the save database, -1 without one.
    static int Count(const std::string& sql);
    // The records as save.db holds them, read as entering the game reads them
    // (before any game scene exists). The caller deletes them.
    static c_GamePlayerData* SavedPlayer();
    static c_GameData* SavedWorld();
    // With a statistics record, the account's statistics are read into it.
    static c_UserData* SavedAccount(c_GlobalStats* statistics = nullptr);
    // Whether a sound of that name was played since the last ClearSounds.
    static bool Played(const std::string& sound);
    static void ClearSounds();

    Hollowmere* m_Shell = nullptr;
    c_SceneManager* m_Manager = nullptr;
    c_Game* m_Game = nullptr;
    c_Map* m_Map = nullptr;
    c_MainInterface* m_Hud = nullptr;

private:
    bool m_Booted = false;
};
}
