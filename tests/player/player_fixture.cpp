/*
 * Builds a playable game around a bare shell, so that tests can drive the avatar through the same
 * global objects the game uses. The set-up makes those globals in dependency order, and Load then
 * writes a small map to the test's own folder, reads it back as the current map and hangs the
 * avatar on it. The helpers for cells, monsters, frames and pictures work on that map, so Load has
 * to come before them. The tear-down frees the test's monsters while their cells still exist, then
 * the scene, the records and the shell.
 */
#include "player_fixture.h"

#include <sqlite3.h>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "app/sound.h"
#include "support/fixture_game.h"
#include "engine/audio_engine.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/image.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "engine/render_texture.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/spawn_monster.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "render/draw_tiles.h"
#include "support/avatar_on_map.h"
#include "support/harness.h"
#include "ui/resources.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/tile.h"

namespace
{
// Sprite sheets registered in the set-up, before the game, HUD and avatar are made, so that their
// frames can be found by name.
const char* const k_Sheets[] = {"kvol_res/main_gameplay0.plist", "kvol_res/hud0.plist", "kvol_res/player0.plist",
                                "kvol_res/items.plist",          "kvol_res/tiles.plist", "kvol_res/boy_marche.plist",
                                "kvol_res/boy_attack.plist",     "kvol_res/boy_work.plist",
                                "kvol_res/boy_tools.plist",      "kvol_res/boy_obtient.plist"};
}

void PlayerTest::SetUp()
{
    eng::LogSink::setEcho(false);
    // These engine services are shared by the whole test program; resetting them keeps one test's
    // state out of the next.
    eng::AudioEngine::reset();
    eng::JavaBridge::reset();
    eng::Device::reset();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the suite and the test, so each test writes its save and maps
    // apart from the others.
    m_Folder = test_support::FreshWritableFolder(std::string("player-") + info->test_suite_name() + "-" + info->name());
    eng::FileUtils::getInstance()->setWritablePath(m_Folder);
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    test_support::KeepRequestsLocal();
    g_SceneManager = &m_SceneManager;
    m_Shell = test_support::StartShell("player", 1280, 720);
    // A failed assertion ends the set-up here and the test body is skipped, but the tear-down
    // still runs; that is why it checks the shell before using it.
    ASSERT_NE(nullptr, m_Shell);
    // Load stores its maps under this same id, so the two must agree for the map to be found.
    snprintf(m_Shell->m_CurrentGameID, sizeof(m_Shell->m_CurrentGameID), "%s", k_Game);
    g_TileSize = 64;
    g_GlobalScalingGame = 1;
    // The look drawn in the avatar's atlas.
    g_UserData->m_Sexe = g_UserData->m_Body = g_UserData->m_Shirt = g_UserData->m_ShirtColor = 0;
    g_UserData->m_Pants = g_UserData->m_PantsColor = g_UserData->m_Hair = g_UserData->m_HairColor = 0;
    // The four-way pad.
    g_UserData->m_Use360Movement = false;
    m_SceneManager.init();
    for (const char* sheet : k_Sheets)
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    g_Game = new c_Game("game");
    // The set-up reads the definitions; the maps are loaded by hand here.
    g_Game->init();
    test_support::HoldGameLoading();
    g_Game->m_Active = true;
    g_GameData = new c_GameData();
    g_GameData->Init();
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    g_Stats = new c_Stats();
    m_Hud = new c_MainInterface();
    g_Game->m_Interface = m_Hud;
    m_Hud->init(0, false);
    m_Hud->m_Active = true;
    g_GlobalDrawTile = new c_DrawTiles();
    // Deleting a null pointer does nothing, so this works whether or not an avatar already exists.
    delete g_Player;
    g_Player = new c_Player();
}

void PlayerTest::TearDown()
{
    // Runs before the scene is deleted, because the cells belong to its map and are written here.
    for (const s_Placed& placed : m_Monsters)
    {
        // A kill or a later monster may have changed the cell, so it is cleared only while it
        // still points at this one. The map then meets no freed monster when it is deleted.
        if (placed.cell && placed.cell->m_Monster == placed.monster)
            placed.cell->m_Monster = nullptr;
        delete placed.monster;
        delete placed.spawn;
    }
    m_Monsters.clear();
    // The game scene deletes its maps, the HUD and the avatar.
    delete g_Game;
    g_Game = nullptr;
    m_Hud = nullptr;
    m_Map = nullptr;
    DeletePerGameRecords();
    delete g_GlobalDrawTile;
    g_GlobalDrawTile = nullptr;
    // A transaction left open by the test is dropped before the shell is released.
    if (m_Shell && m_Shell->m_Database)
        m_Shell->RollbackDBTransaction();
    test_support::ReleaseShell();
    // Work still queued for the main thread runs now and not in the middle of the next test.
    eng::MainThread::runPending();
    m_Shell = nullptr;
}

// Ground, wall and decoration are separate parts of a cell, so one character can set several: 'l'
// has the ground of '1' with a decoration on top. Each call builds a new map that the caller may
// change.
std::map<char, test_support::s_FixtureCell> PlayerTest::Legend()
{
    std::map<char, test_support::s_FixtureCell> legend;
    legend['.'].id = 0;
    legend['#'].wall = 201;
    legend['r'].deco = 110000045;
    legend['f'].deco = 110000041;
    legend['1'].id = 4;
    legend['2'].id = 5;
    legend['3'].id = 6;
    legend['4'].id = 7;
    legend['l'].id = 4;
    legend['l'].deco = 100000344;
    legend['b'].deco = 110000030;
    legend['p'].deco = 103000895;
    return legend;
}

c_Map* PlayerTest::Load(const std::vector<std::string>& rows, int x, int y, const std::string& name, int templateID)
{
    // The first row gives the width, so there must be at least one row: four rows of five
    // characters make a map 5 wide and 4 high.
    test_support::c_FixtureMap fixture(name, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), 0);
    fixture.m_TemplateID = templateID;
    fixture.Rows(0, 0, rows, Legend());
    return Load(fixture, x, y);
}

c_Map* PlayerTest::Load(test_support::c_FixtureMap& fixture, int x, int y)
{
    // The map is written first because the c_Map made below is given just its name and loads the
    // stored data in its init steps.
    fixture.Store(m_Folder, k_Game);
    g_GamePlayerData->m_PlayerPosX = x;
    g_GamePlayerData->m_PlayerPosY = y;
    m_Map = new c_Map(fixture.m_Name.c_str());
    g_Game->m_CurrentMap = m_Map;
    // Maps of another name, such as a tower floor, leave the world map pointer as it was.
    if (fixture.m_Name == "worldmap")
        g_Game->m_WorldMap = m_Map;
    // Loading is split into numbered steps; here all of them, 0 to 12, run in order in one go. The
    // avatar is hung on afterwards, once the map's nodes exist.
    for (int step = 0; step <= 12; ++step)
        m_Map->init(step);
    test_support::HangAvatarOnMap(*m_Map, x, y);
    return m_Map;
}

void PlayerTest::Frames(int n, float dt)
{
    for (int i = 0; i < n; ++i)
        m_Map->update(dt);
}

void PlayerTest::Walk(float keyX, float keyY, int frames)
{
    // With both directions 0 no key counts as held, and the frames simply pass.
    g_Player->m_KeyMoving = keyX != 0.0f || keyY != 0.0f;
    g_Player->m_KeyMoveX = keyX;
    g_Player->m_KeyMoveY = keyY;
    Frames(frames);
    g_Player->m_KeyMoving = false;
    g_Player->m_KeyMoveX = g_Player->m_KeyMoveY = 0.0f;
}

c_Tile* PlayerTest::Tile(int x, int y) { return m_Map->GetTile(x, y); }

c_Chest& PlayerTest::Backpack() { return *g_GamePlayerData->GetBackpack(); }

c_Chest& PlayerTest::Equipment() { return *g_GamePlayerData->GetEquipments(); }

void PlayerTest::Give(int item, int amount) { Backpack().AddItem(item, amount, -1, -1, true); }

// Empties the slot before filling it, so a negative item just takes off what is worn. The piece
// removed is not put in the backpack here.
void PlayerTest::Equip(int slot, int item)
{
    c_Chest& equipment = Equipment();
    if (equipment.SlotItem(slot) >= 0)
        equipment.RemoveItem(equipment.SlotItem(slot), equipment.SlotAmount(slot), slot, false);
    if (item >= 0)
        equipment.AddItem(item, 1, -1, slot, true);
}

c_MapMonster* PlayerTest::PutMonster(int x, int y, int monsterID, bool variant)
{
    // The number of monsters placed so far serves as the spawn id: 0, then 1, and so on.
    c_SpawnMonster* spawn = new c_SpawnMonster(static_cast<int>(m_Monsters.size()));
    spawn->m_MonsterID = static_cast<uint16_t>(monsterID);
    spawn->m_Variant = variant ? 1 : 0;
    c_MapMonster* monster = new c_MapMonster(spawn);
    monster->m_PosX = static_cast<int16_t>(x);
    monster->m_PosY = static_cast<int16_t>(y);
    c_Tile* cell = Tile(x, y);
    // Replaces whatever monster the cell pointed at; the earlier one stays in the list and is
    // still freed at tear-down. The cell must lie on the map.
    cell->m_Monster = monster;
    m_Monsters.push_back({monster, spawn, cell});
    return monster;
}

std::string PlayerTest::Tip() const { return m_Hud ? m_Hud->m_ExplanationText : ""; }

std::string PlayerTest::Text(const std::string& key) { return LocalizedText(key.c_str()); }

int PlayerTest::TilePixels() const { return g_TileSize * g_GlobalScalingGame; }

int PlayerTest::Stats(const std::string& name) { return test_support::StatsSent(name); }

std::string PlayerTest::Picture(const c_Sprite* sprite)
{
    return sprite && sprite->m_ResourceName ? sprite->m_ResourceName : "";
}

void PlayerTest::Snapshot(const std::string& name)
{
    // A frame of zero length updates the map without letting time pass.
    Frames(1, 0.0f);
    eng::RenderTexture* picture = eng::RenderTexture::create(GetVisibleWidth(), GetVisibleHeight());
    ASSERT_NE(nullptr, picture);
    picture->beginWithClear(0, 0, 0, 1);
    m_Map->visit();
    picture->end();
    eng::Image* image = picture->newImage();
    EXPECT_TRUE(image->saveToFile(std::string(HM_BINARY_DIR) + "/" + name + ".png"));
    // The image was handed over by newImage, so it is released here once saved.
    image->release();
}

int PlayerTest::QueryInt(const std::string& sql) { return test_support::QueryInt(m_Folder, sql); }
