/*
 * Boots a bare shell and game for each test, loads maps from that test's own save.db and draws
 * single nodes into images whose pixels can be checked. Boot fills the game's globals and Stop
 * takes them down, so the other helpers that touch the game, its records or a map work only
 * between the two. The loaders write the fixture to the folder Boot chose, under the game id Boot
 * gave the shell, and then run the map's own loading. Other helpers read results back from
 * pictures, sprites and the save file.
 */
#include "map_screens_fixture.h"

#include <map>
#include <set>


#include "app/display_scale.h"
#include "engine/audio_engine.h"
#include "engine/device.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "render/draw_tiles.h"
#include "support/harness.h"
#include "support/save_fixture.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"
#include "ui/sprite.h"
#include "world/map.h"

void MapScreensTest::Boot(int width, int height)
{
    // Lets a test call Boot again at another size: the earlier game is taken down first. Without a
    // shell, as on a test's first Boot, Stop returns at once.
    Stop();
    eng::LogSink::setEcho(false);
    eng::AudioEngine::reset();
    eng::JavaBridge::reset();
    eng::Device::reset();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder carries the suite and test name, so no two tests share a save.db.
    m_Writable = test_support::FreshWritableFolder(std::string("mapscreens-") + info->test_suite_name() + "-" +
                                                   info->name());
    eng::FileUtils::getInstance()->setWritablePath(m_Writable);
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    test_support::KeepRequestsLocal();
    // Points at the fixture's own member, which is why Stop deletes the other globals but not this
    // one.
    g_SceneManager = &m_SceneManager;
    m_Shell = test_support::StartShell("mapscreens", width, height);
    ASSERT_NE(nullptr, m_Shell);
    snprintf(m_Shell->m_CurrentGameID, sizeof(m_Shell->m_CurrentGameID), "%s", k_Game);
    // The map's own measures: a tile is 64 pixels at game scale 1.
    g_TileSize = 64;
    g_GlobalScalingGame = 1;
    m_SceneManager.init();
    for (const char* sheet : {"kvol_res/main_gameplay0.plist", "kvol_res/hud0.plist", "kvol_res/front0.plist",
                              "kvol_res/map0.plist", "kvol_res/tiles.plist", "kvol_res/items.plist"})
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    g_Game = new c_Game("game");
    g_Game->InitTilesTemplate();
    g_Game->InitMapsTemplate();
    g_Game->InitObjects();
    g_Game->InitMonsters();
    g_GameData = new c_GameData();
    g_GameData->Init();
    // The smallest world unless a test says otherwise.
    g_GameData->SetWorldSize(0);
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    g_Stats = new c_Stats();
    g_Player = new c_Player();
    g_GlobalDrawTile = new c_DrawTiles();
    m_Hud = new c_TipRecorder();
    // The game owns the HUD from here; m_Hud is a second pointer for reading the recorded tips, so
    // Stop only clears it.
    g_Game->m_Interface = m_Hud;
}

void MapScreensTest::Stop()
{
    if (!m_Shell)
        return;
    // The menus go while the game and the records are still alive.
    m_SceneManager.RemoveAllMenus();
    m_SceneManager.update(0.0f);
    // The game scene deletes its maps, the avatar and the HUD.
    delete g_Game;
    g_Game = nullptr;
    m_Hud = nullptr;
    delete g_GlobalDrawTile;
    g_GlobalDrawTile = nullptr;
    delete g_GameData;
    g_GameData = nullptr;
    delete g_GamePlayerData;
    g_GamePlayerData = nullptr;
    delete g_Stats;
    g_Stats = nullptr;
    // Work still in an open transaction is dropped rather than committed, and this has to happen
    // before the shell is released.
    if (m_Shell->m_Database)
        m_Shell->RollbackDBTransaction();
    test_support::ReleaseShell();
    m_Shell = nullptr;
}

void MapScreensTest::SetWorldSize(int size) { g_GameData->SetWorldSize(size); }

void MapScreensTest::StandAt(int x, int y)
{
    // The position is held by both the avatar and the player's record, so both are set to keep
    // them in agreement.
    g_Player->m_PosX = x;
    g_Player->m_PosY = y;
    g_GamePlayerData->m_PlayerPosX = x;
    g_GamePlayerData->m_PlayerPosY = y;
}

c_Map* MapScreensTest::LoadWorld(const test_support::c_FixtureMap& fixture, int x, int y)
{
    // The map has to be in save.db before the stages below read it.
    fixture.Store(m_Writable, k_Game);
    StandAt(x, y);
    c_Map* map = new c_Map("worldmap");
    g_Game->m_WorldMap = map;
    // With an interior current, only the world map changes; otherwise one map serves as both.
    if (!g_Game->m_CurrentMap)
        g_Game->m_CurrentMap = map;
    // All thirteen stages run here in rising order, and the second layer follows the last.
    for (int step = 0; step <= 12; ++step)
        map->init(step);
    map->AddSecondLayer();
    return map;
}

c_Map* MapScreensTest::LoadInterior(const test_support::c_FixtureMap& fixture)
{
    fixture.Store(m_Writable, k_Game);
    c_Map* map = new c_Map(fixture.m_Name.c_str());
    // Kept until the new map has loaded. A world map stays reachable through m_WorldMap, but a
    // replaced interior has no other owner and is deleted below.
    c_Map* previous = g_Game->m_CurrentMap;
    g_Game->m_CurrentMap = map;
    for (int step = 0; step <= 12; ++step)
        map->init(step);
    map->AddSecondLayer();
    // The game scene deletes only its current map and its world map.
    if (previous && previous != g_Game->m_WorldMap)
        delete previous;
    return map;
}

eng::Image* MapScreensTest::Render(eng::Node* node)
{
    eng::RenderTexture* target = eng::RenderTexture::create(GetVisibleWidth(), GetVisibleHeight());
    if (!target)
        return nullptr;
    target->retain();
    // Cleared to opaque black, so places the node leaves undrawn read as black.
    target->beginWithClear(0, 0, 0, 1);
    node->visit();
    target->end();
    // The caller gets this image with one reference and must release it; null means no render
    // target could be made.
    eng::Image* image = target->newImage();
    target->release();
    return image;
}

std::string MapScreensTest::PictureOf(c_Interface* screen, const char* button)
{
    c_InterfaceTouch* found = screen ? screen->FindButton(button) : nullptr;
    return found && found->m_ResourceName ? found->m_ResourceName : "";
}

eng::Color4B MapScreensTest::At(const eng::Image& image, int x, int y) { return image.getPixel(x, y); }

// The match is exact in all four channels, so a pixel blended to a colour the frame lacks does not
// count.
bool MapScreensTest::OfFrame(const std::string& frame, const eng::Color4B& pixel)
{
    // Packs a colour into one number for the set: 1, 2, 3, 255 becomes 0x010203FF.
    auto key = [](const eng::Color4B& c) { return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a; };
    // Read once a frame: every frame of the pack comes from the same atlas in every test.
    static std::map<std::string, std::set<uint32_t>> s_Colours;
    auto known = s_Colours.find(frame);
    if (known == s_Colours.end())
    {
        std::set<uint32_t> colours;
        eng::SpriteFrame* found = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        const eng::Texture2D* texture = found ? found->getTexture() : nullptr;
        if (!texture || !texture->hasPixels())
            colours.insert(key(eng::MissingPictureColor()));
        else
        {
            const eng::Rect& rect = found->getRect();
            for (int y = static_cast<int>(rect.origin.y); y < static_cast<int>(rect.getMaxY()); ++y)
                for (int x = static_cast<int>(rect.origin.x); x < static_cast<int>(rect.getMaxX()); ++x)
                {
                    // Rows lie one after another at four bytes a pixel: in a texture 256 wide,
                    // pixel (3, 2) starts at byte (2 * 256 + 3) * 4 = 2060.
                    const unsigned char* t =
                        texture->getPixels() + (static_cast<size_t>(y) * texture->getPixelsWide() + x) * 4;
                    colours.insert(key(eng::Color4B(t[0], t[1], t[2], t[3])));
                }
        }
        known = s_Colours.emplace(frame, colours).first;
    }
    return known->second.count(key(pixel)) != 0;
}

s_MiniMapPin* MapScreensTest::AddPin(int x, int y, int colour, const std::string& text)
{
    s_MiniMapPin* pin = new s_MiniMapPin();
    pin->PosX = x;
    pin->PosY = y;
    pin->Color = colour;
    pin->Text = text;
    // The record holds this same pointer, so a change made through the returned pin shows there.
    g_GamePlayerData->m_MiniMapPins.push_back(pin);
    return pin;
}

std::vector<eng::Node*> MapScreensTest::ChildrenShowing(eng::Node* parent, const std::string& picture)
{
    std::vector<eng::Node*> found;
    if (!parent)
        return found;
    for (eng::Node* child : parent->getChildren())
    {
        c_Sprite* sprite = dynamic_cast<c_Sprite*>(child);
        // Comparing a string with a null pointer is undefined, so sprites without a picture name
        // are passed over first.
        if (sprite && sprite->m_ResourceName && picture == sprite->m_ResourceName)
            found.push_back(child);
    }
    return found;
}

unsigned MapScreensTest::Saves() const
{
    std::string file = test_support::ReadFile(m_Writable + "save.db");
    if (file.size() < 28)
        return 0;
    // SQLite keeps its change counter in the file header at byte 24, four bytes with the highest
    // first, hence the 28-byte minimum. Bytes 0, 0, 1, 4 read as 260.
    const unsigned char* counter = reinterpret_cast<const unsigned char*>(file.data()) + 24;
    return (counter[0] << 24) | (counter[1] << 16) | (counter[2] << 8) | counter[3];
}

std::string MapScreensTest::PngPath(const std::string& name) const { return std::string(HM_BINARY_DIR) + "/" + name; }
