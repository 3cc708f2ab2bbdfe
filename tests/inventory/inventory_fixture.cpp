/*
 * Implements the inventory tests' fixture as a thin layer over m_Running, which does the work of
 * running frames, windows and touches. Boot starts the shell and then a game with a test map and a
 * test HUD, and keeps plain pointers to them for the helpers. EndGame and TearDown clear those
 * pointers once m_Running has let go of the objects. The remaining helpers fill and describe
 * chests or read texts, sounds, statistics and saved records.
 */
#include "inventory_fixture.h"

#include <sqlite3.h>

#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "app/save_schema.h"
#include "app/sound.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "support/harness.h"
#include "ui/interface_touch.h"
#include "ui/resources.h"
#include "ui/scene_manager.h"
#include "world/tile.h"

namespace
{
const int k_MapSize = 20;
}

void InventoryTest::SetUp() { Boot(m_Width, m_Height); }

void InventoryTest::Boot(int width, int height)
{
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // When the start fails, the function returns here, so no game is created on a shell that is
    // not there.
    ASSERT_TRUE(m_Running.Boot("inventory-" + name, width, height,
                               {"kvol_res/inventory0.plist", "kvol_res/main_gameplay0.plist", "kvol_res/front0.plist",
                                "kvol_res/items.plist"}));
    m_Shell = m_Running.m_Shell;
    m_Manager = m_Running.m_Manager;
    StartGame();
}

void InventoryTest::StartGame()
{
    // The three objects are handed to m_Running, which ends them later; the members here are kept
    // only for access and are never deleted in this code.
    m_Game = new c_TestGame();
    m_Map = new c_TestMap("worldmap");
    m_Hud = new c_TestHud();
    m_Running.StartGame(m_Game, m_Map, k_MapSize, m_Hud, 10, 10);
}

void InventoryTest::EndGame()
{
    m_Running.EndGame();
    m_Game = nullptr;
    m_Hud = nullptr;
    m_Map = nullptr;
}

void InventoryTest::TearDown()
{
    // A test may call TearDown itself and then Boot again at another size, so every pointer to the
    // old game is cleared here.
    m_Running.Release();
    m_Game = nullptr;
    m_Hud = nullptr;
    m_Map = nullptr;
}

void InventoryTest::Step(int frames) { m_Running.Step(frames); }

void InventoryTest::Open(const char* name, long value, const char* subMenu) { m_Running.Open(name, value, subMenu); }

void InventoryTest::CloseAll() { m_Running.CloseAll(); }

c_Interface* InventoryTest::Screen(const char* name) { return m_Running.Screen(name); }

c_InterfaceTouch* InventoryTest::Button(const char* screen, const char* name) { return m_Running.Button(screen, name); }

bool InventoryTest::TapIn(const char* screen, const char* name, int heldFrames)
{
    return m_Running.TapIn(screen, name, heldFrames);
}

void InventoryTest::Drag(float x1, float y1, float x2, float y2, int steps) { m_Running.Drag(x1, y1, x2, y2, steps); }

// Puts the chest in the row below the avatar, starting left cells to its left. With the avatar at
// (10, 10), width 2 and left 1, it covers (9, 11) and (10, 11) and its record lies at (9, 11). All
// cells must be on the map, as the tiles are used unchecked.
c_Chest* InventoryTest::ChestInFront(int object, int kind, int slots, int width, int left)
{
    int x = g_Player->m_PosX - left;
    int y = g_Player->m_PosY + 1;
    // All cells of one chest share this mark, which makes them one object on the map, and the
    // counter moves on so that the next chest gets its own.
    int mark = m_Map->m_NextObjectOnMapID++;
    for (int cx = x; cx < x + width; ++cx)
        m_Map->GetTile(cx, y)->m_ObjectOnMapID = mark;
    return g_GameData->CreateNewChest(object, x, y, "worldmap", kind, slots);
}

void InventoryTest::Fill(c_Chest& chest, const std::vector<std::pair<int, int>>& slots)
{
    // Every slot is emptied first, so a list of 3 in a chest of 15 leaves 12 empty slots and
    // nothing from before. Coins are not touched.
    for (int i = 0; i < chest.m_BagSize; i++)
    {
        chest.m_ItemID[i] = -1;
        chest.m_Nb[i] = 0;
        chest.m_HP[i] = 0;
    }
    // Entries beyond the bag's size are dropped silently.
    for (size_t i = 0; i < slots.size() && static_cast<int>(i) < chest.m_BagSize; i++)
    {
        chest.m_ItemID[i] = slots[i].first;
        chest.m_Nb[i] = slots[i].second;
        // Durability comes from the definition, so items start at their full value; empty slots
        // and ids without a definition get 0.
        c_ObjectList* definition = slots[i].first == -1 ? nullptr : FindObjectDefinition(slots[i].first);
        chest.m_HP[i] = definition ? definition->GetHP() : 0;
    }
}

// Fills all slots alike, with a different first one if wanted; an id of -1 in first means no
// exception. Size 3, filler (4200, 99) and first (503, 1) give one slot of 503 followed by two
// full stacks.
std::vector<std::pair<int, int>> InventoryTest::Full(int size, std::pair<int, int> filler, std::pair<int, int> first)
{
    std::vector<std::pair<int, int>> slots(size, filler);
    if (first.first != -1 && size > 0)
        slots[0] = first;
    return slots;
}

// Writes each slot as id and amount, such as "(4200,5)(-1,0)", so whole chests can be compared in
// one check. Durability and coins are left out, so a difference there does not show.
std::string InventoryTest::Describe(const c_Chest& chest)
{
    std::string text;
    for (int i = 0; i < chest.m_BagSize; i++)
        text += "(" + std::to_string(chest.m_ItemID[i]) + "," + std::to_string(chest.m_Nb[i]) + ")";
    return text;
}

std::string InventoryTest::LastTip() const { return m_Hud && !m_Hud->m_Told.empty() ? m_Hud->m_Told.back() : ""; }

// Gives "" both when no texts are loaded and when the lookup returns null, so a misspelt key does
// not crash a test.
std::string InventoryTest::Text(const char* key)
{
    const char* text = g_Localization ? g_Localization->GetString(key, false) : nullptr;
    return text ? text : "";
}

bool InventoryTest::Played(const std::string& sound) { return test_support::c_RunningGame::Played(sound); }

void InventoryTest::ClearSounds() { test_support::c_RunningGame::ClearSounds(); }

int InventoryTest::Stats(const std::string& name) { return test_support::StatsSent(name); }

int InventoryTest::Count(const std::string& sql) { return test_support::c_RunningGame::Count(sql); }

// Returns a newly read record that the caller must delete; the same holds for the world and the
// account below.
c_GamePlayerData* InventoryTest::SavedPlayer() { return test_support::c_RunningGame::SavedPlayer(); }

c_GameData* InventoryTest::SavedWorld() { return test_support::c_RunningGame::SavedWorld(); }

c_UserData* InventoryTest::SavedAccount() { return test_support::c_RunningGame::SavedAccount(); }
