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
const char k_GameID[] = "GAME000000000000000000000000001";
const int k_MapSize = 20;

eng::Node* FindVisible(eng::Node* node, const std::string& name)
{
    if (!node || !node->isVisible())
        return nullptr;
    if (node->getName() == name)
        return node;
    const std::vector<eng::Node*> children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (eng::Node* found = FindVisible(*it, name))
            return found;
    return nullptr;
}

eng::GLView* View() { return eng::Director::getInstance()->getOpenGLView(); }
}

void InventoryTest::SetUp() { Boot(m_Width, m_Height); }

void InventoryTest::Boot(int width, int height)
{
    eng::LogSink::setEcho(false);
    eng::AudioEngine::reset();
    eng::JavaBridge::reset();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder("inventory-" + name));
    test_support::KeepRequestsLocal();
    m_Shell = test_support::StartShell("inventory", width, height);
    ASSERT_NE(nullptr, m_Shell);
    for (const char* sheet :
         {"kvol_res/inventory0.plist", "kvol_res/main_gameplay0.plist", "kvol_res/front0.plist", "kvol_res/items.plist"})
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    m_Manager = new c_SceneManager();
    ASSERT_TRUE(m_Manager->init());
    m_Manager->autorelease();
    g_SceneManager = m_Manager;
    m_Shell->addChild(m_Manager);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, SaveSchema::Open(&db));
    sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr);
    sqlite3_exec(db, SaveSchema::k_CreatePlayers, nullptr, nullptr, nullptr);
    g_Hollowmere->CreateDatabaseTables(db);
    sqlite3_close(db);
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", k_GameID);
    StartGame();
}

void InventoryTest::StartGame()
{
    m_Game = new c_TestGame();
    g_Game = m_Game;
    m_Game->InitObjects();
    m_Game->InitMonsters();
    m_Game->InitMapsTemplate();
    m_Map = new c_TestMap("worldmap");
    m_Map->m_TemplateID = 0;
    m_Map->m_SizeX = m_Map->m_SizeY = k_MapSize;
    for (int i = 0; i < k_MapSize * k_MapSize; i++)
        m_Map->m_Tiles.push_back(new c_Tile(0));
    m_Game->m_CurrentMap = m_Game->m_WorldMap = m_Map;
    g_Player = new c_Player();
    g_Player->m_PosX = 10;
    g_Player->m_PosY = 10;
    g_Player->m_Direction = 2;
    m_Hud = new c_TestHud();
    m_Hud->init(0, false);
    m_Game->m_Interface = m_Hud;
    m_Manager->Add(m_Hud);
    m_Hud->setVisible(true);
    m_Hud->SetActive(true);
    g_GameData = new c_GameData();
    g_GameData->Init();
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    g_Stats = new c_Stats();
}

void InventoryTest::EndGame()
{
    CloseAll();
    if (m_Hud)
        m_Manager->removeChild(m_Hud, false);
    delete m_Game;
    m_Game = nullptr;
    m_Hud = nullptr;
    m_Map = nullptr;
    DeletePerGameRecords();
}

void InventoryTest::TearDown()
{
    EndGame();
    g_TouchProcessed = false;
    c_Interface::m_TimePressed = c_Interface::m_TotalTimePressed = 0;
    test_support::ReleaseShell();
}

void InventoryTest::Step(int frames)
{
    for (int i = 0; i < frames; i++)
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

void InventoryTest::Open(const char* name, long value, const char* subMenu)
{
    m_Manager->PushMenu(name, value, true, true, subMenu);
    // The window, then a companion it asks for.
    Step(2);
}

void InventoryTest::CloseAll()
{
    m_Manager->RemoveAllMenus();
    Step(1);
}

c_Interface* InventoryTest::Screen(const char* name) { return dynamic_cast<c_Interface*>(m_Manager->Find(name)); }

c_InterfaceTouch* InventoryTest::Button(const char* screen, const char* name)
{
    return dynamic_cast<c_InterfaceTouch*>(FindVisible(Screen(screen), name));
}

bool InventoryTest::TapIn(const char* screen, const char* name, int heldFrames)
{
    eng::Node* node = FindVisible(Screen(screen), name);
    if (!node)
        return false;
    const eng::Size& size = node->getContentSize();
    eng::Vec2 centre = node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    View()->handleTouchBegan(0, centre.x, centre.y);
    Step(heldFrames);
    View()->handleTouchEnded(0, centre.x, centre.y);
    Step(1);
    return true;
}

void InventoryTest::Drag(float x1, float y1, float x2, float y2, int steps)
{
    View()->handleTouchBegan(0, x1, y1);
    Step(1);
    for (int i = 1; i <= steps; i++)
    {
        float t = static_cast<float>(i) / steps;
        View()->handleTouchMoved(0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        Step(1);
    }
    View()->handleTouchEnded(0, x2, y2);
    Step(1);
}

c_Chest* InventoryTest::ChestInFront(int object, int kind, int slots)
{
    return g_GameData->CreateNewChest(object, g_Player->m_PosX, g_Player->m_PosY + 1, "worldmap", kind, slots);
}

void InventoryTest::Fill(c_Chest& chest, const std::vector<std::pair<int, int>>& slots)
{
    for (int i = 0; i < chest.m_BagSize; i++)
    {
        chest.m_ItemID[i] = -1;
        chest.m_Nb[i] = 0;
        chest.m_HP[i] = 0;
    }
    for (size_t i = 0; i < slots.size() && static_cast<int>(i) < chest.m_BagSize; i++)
    {
        chest.m_ItemID[i] = slots[i].first;
        chest.m_Nb[i] = slots[i].second;
        c_ObjectList* definition = slots[i].first == -1 ? nullptr : FindObjectDefinition(slots[i].first);
        chest.m_HP[i] = definition ? definition->GetHP() : 0;
    }
}

std::vector<std::pair<int, int>> InventoryTest::Full(int size, std::pair<int, int> filler, std::pair<int, int> first)
{
    std::vector<std::pair<int, int>> slots(size, filler);
    if (first.first != -1 && size > 0)
        slots[0] = first;
    return slots;
}

std::string InventoryTest::Describe(const c_Chest& chest)
{
    std::string text;
    for (int i = 0; i < chest.m_BagSize; i++)
        text += "(" + std::to_string(chest.m_ItemID[i]) + "," + std::to_string(chest.m_Nb[i]) + ")";
    return text;
}

std::string InventoryTest::LastTip() const { return m_Hud && !m_Hud->m_Told.empty() ? m_Hud->m_Told.back() : ""; }

std::string InventoryTest::Text(const char* key)
{
    const char* text = g_Localization ? g_Localization->GetString(key, false) : nullptr;
    return text ? text : "";
}

bool InventoryTest::Played(const std::string& sound)
{
    for (const eng::AudioCall& call : eng::AudioEngine::calls())
        if (call.op == "play" && call.path.find(sound + ".wav") != std::string::npos)
            return true;
    return false;
}

void InventoryTest::ClearSounds() { eng::AudioEngine::clearCalls(); }

int InventoryTest::Stats(const std::string& name) { return test_support::StatsSent(name); }

int InventoryTest::Count(const std::string& sql)
{
    sqlite3* db = nullptr;
    SaveSchema::Open(&db);
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

c_GamePlayerData* InventoryTest::SavedPlayer()
{
    c_Game* game = g_Game;
    c_Stats* stats = g_Stats;
    c_Stats savedStats;
    g_Game = nullptr;
    g_Stats = &savedStats;
    c_GamePlayerData* player = new c_GamePlayerData();
    player->Init();
    player->LoadGameData(g_Hollowmere->m_CurrentGameID);
    g_Game = game;
    g_Stats = stats;
    return player;
}

c_GameData* InventoryTest::SavedWorld()
{
    c_Game* game = g_Game;
    g_Game = nullptr;
    c_GameData* world = new c_GameData();
    world->Init();
    world->LoadGameData(g_Hollowmere->m_CurrentGameID);
    g_Game = game;
    return world;
}

c_UserData* InventoryTest::SavedAccount()
{
    c_GlobalStats* stats = g_GlobalStats;
    c_GlobalStats savedStats;
    g_GlobalStats = &savedStats;
    c_UserData* account = new c_UserData();
    account->Init();
    account->LoadUserData();
    g_GlobalStats = stats;
    return account;
}
