#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/fixture_map.h"
#include "ui/scene_manager.h"

class Hollowmere;
class c_Chest;
class c_MainInterface;
class c_Map;
class c_MapMonster;
class c_SpawnMonster;
class c_Sprite;
class c_Tile;

// A game on the bare shell for the avatar: the content pack's definitions
// and sounds, the per-game records, the HUD at 1280 x 720, the renderer, and
// a map loaded from an ASCII fixture with the avatar's sprites on its world
// node, as the game scene puts them (tiles of 64 pixels at game scale 1).
class PlayerTest : public ::testing::Test
{
protected:
    static constexpr const char* k_Game = "0123456789ABCDEFGHIJKLMNOPQRSTU";
    static constexpr float k_Frame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // The legend of the ASCII maps: '.' grass, '#' cliff wall (whole cell),
    // 'r' rock block (margins 4/4/8/0), 'f' a rail closed on its east side,
    // '1' to '4' Water1 to Water4, 'l' Water1 with lily pads, 'b' bed,
    // 'p' portal, 'd' a damage cell.
    static std::map<char, test_support::s_FixtureCell> Legend();
    // A map of those rows (every row as long as the first), stored and loaded,
    // the avatar on (x, y) and its set-up run. templateID 0 is the world map.
    c_Map* Load(const std::vector<std::string>& rows, int x, int y, const std::string& name = "worldmap",
                int templateID = 0);
    // The same for a fixture made by the test.
    c_Map* Load(test_support::c_FixtureMap& fixture, int x, int y);

    // Frames of the map's update (the avatar runs first in it).
    void Frames(int n, float dt = k_Frame);
    // Holds the keys' direction (y down) for that many frames, then lets go.
    void Walk(float keyX, float keyY, int frames);

    c_Tile* Tile(int x, int y);
    c_Chest& Backpack();
    c_Chest& Equipment();
    void Give(int item, int amount);
    void Equip(int slot, int item);
    // A monster of that definition standing on the cell (kept by the test).
    c_MapMonster* PutMonster(int x, int y, int monsterID, bool variant = false);
    // The tip shown last on the HUD, and the text of a key.
    std::string Tip() const;
    static std::string Text(const std::string& key);
    int TilePixels() const;
    static int Stats(const std::string& name);
    // The picture name a sprite was given last ("" when none).
    static std::string Picture(const c_Sprite* sprite);
    // Pictures the avatar's world node as it shows now into build-asan/NAME.png.
    void Snapshot(const std::string& name);
    // An integer of the save.db of this test (-1 when the query fails).
    int QueryInt(const std::string& sql);

    std::string m_Folder;
    c_SceneManager m_SceneManager;
    Hollowmere* m_Shell = nullptr;
    c_MainInterface* m_Hud = nullptr;
    c_Map* m_Map = nullptr;

private:
    struct s_Placed
    {
        c_MapMonster* monster;
        c_SpawnMonster* spawn;
        c_Tile* cell;
    };
    std::vector<s_Placed> m_Monsters;
};
