/*
 * Sets up the game's globals around a save folder without running the game, then loads maps, draws
 * windows of their cells and turns a window into an image. Open must succeed before Load, because
 * Load works on the game scene that Open creates. DrawWindow adds sprites under the map's nodes,
 * and Picture only renders what those nodes already hold, so a window is drawn before it is
 * pictured. The globals are shared by the whole process, so one stored world is open at a time.
 */
#include "stored_world.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "app/display_scale.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/render_texture.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_PictureCell = 32;
const int k_LastLoadingStep = 14;

// The one game whose maps the save holds, or "".
std::string OnlyGame(const std::string& database)
{
    // Two distinct rows are enough to know that the save is ambiguous, hence the LIMIT 2. No rows,
    // two rows, a NULL id or a failed query all end as an empty string, which Open refuses.
    sqlite3* db = nullptr;
    std::string found;
    int games = 0;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT DISTINCT GameID FROM Maps LIMIT 2", -1, &statement, nullptr) == SQLITE_OK)
        {
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                const unsigned char* id = sqlite3_column_text(statement, 0);
                found = id ? reinterpret_cast<const char*>(id) : "";
                ++games;
            }
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return games == 1 ? found : "";
}
}

// Also runs after an Open that returned early, when m_Draw is still null and deleting it does
// nothing. m_Map is only borrowed from the game scene, so it is cleared and not deleted.
c_StoredWorld::~c_StoredWorld()
{
    // The game scene deletes its maps and the avatar.
    delete g_Game;
    g_Game = nullptr;
    m_Map = nullptr;
    delete g_GameData;
    g_GameData = nullptr;
    delete g_GamePlayerData;
    g_GamePlayerData = nullptr;
    delete m_Draw;
    if (g_GlobalDrawTile == m_Draw)
        g_GlobalDrawTile = nullptr;
    // The shell is a member of this object, so the global would point at freed memory if it were
    // left set.
    if (g_Hollowmere == &m_Shell)
        g_Hollowmere = nullptr;
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // What the loading and the pictures left to the pool goes with the world.
    eng::AutoreleasePool::drain();
}

bool c_StoredWorld::Open(const std::string& data, const std::string& folder, const std::string& gameId)
{
    // The trailing slash matters because file names are appended directly to this path.
    std::string writable = std::filesystem::absolute(folder).string() + "/";
    if (!std::filesystem::exists(writable + "save.db"))
        return false;
    m_GameID = gameId.empty() ? OnlyGame(writable + "save.db") : gameId;
    // The id must leave room for its terminating zero in the shell's buffer; a longer one is
    // refused here, before snprintf could cut it short.
    if (m_GameID.empty() || m_GameID.size() >= sizeof(m_Shell.m_CurrentGameID))
        return false;
    eng::FileUtils::getInstance()->setWritablePath(writable);
    eng::FileUtils::getInstance()->setPackageRoot(std::filesystem::absolute(data).string() + "/");
    eng::HttpClient::getInstance()->setResponder([](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
    // The view belongs to the director and is kept for the next stored world opened in the same
    // process.
    if (!eng::Director::getInstance()->getOpenGLView())
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create("stored world", eng::Size(1280, 720)));
    g_Hollowmere = &m_Shell;
    snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", m_GameID.c_str());
    g_TileSize = 64;
    g_GlobalScalingGame = 1;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/tiles.plist");
    g_Game = new c_Game("game");
    g_Game->InitTilesTemplate();
    g_Game->InitMapsTemplate();
    g_Game->InitObjects();
    g_Game->InitMonsters();
    g_GameData = new c_GameData();
    g_GameData->Init();
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    g_Player = new c_Player();
    m_Draw = new c_DrawTiles();
    g_GlobalDrawTile = m_Draw;
    return true;
}

c_Map* c_StoredWorld::Load(const char* name)
{
    eng::Director* director = eng::Director::getInstance();
    // One map is read at a time; the world map stays the game scene's.
    if (g_Game->m_CurrentMap && g_Game->m_CurrentMap != g_Game->m_WorldMap)
        delete g_Game->m_CurrentMap;
    c_Map* map = new c_Map(name);
    // The scene holds the map from here on, even if loading fails, so the next Load or the
    // destructor can free it.
    g_Game->m_CurrentMap = map;
    if (std::string(name) == "worldmap")
        g_Game->m_WorldMap = map;
    // A step that cannot read its rows ends the director, which stops the remaining steps and
    // makes Load return null below.
    for (int step = 0; step <= k_LastLoadingStep && !director->isEnded(); ++step)
        map->init(step);
    map->AddSecondLayer();
    m_Map = map;
    if (director->isEnded() || map->m_SizeX <= 0 || map->m_SizeY <= 0)
        return nullptr;
    return map;
}

void c_StoredWorld::DrawWindow(int x0, int y0, int width, int height)
{
    if (!m_Map)
        return;
    for (int y = y0; y < y0 + height; ++y)
    {
        for (int x = x0; x < x0 + width; ++x)
        {
            if (x < 0 || y < 0 || x >= m_Map->m_SizeX || y >= m_Map->m_SizeY)
                continue;
            // Cells are stored row by row: on a map 360 wide, column 5 of row 2 is index 725.
            size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_Map->m_SizeX);
            c_Tile* tile = m_Map->m_Tiles[index];
            if (!tile)
                continue;
            tile->CreateBaseSprite(m_Map->m_TileNode);
            m_Draw->DrawTile(m_Map, x, y, &tile->m_Childs);
            // The second layer may hold fewer tiles than the first, so the index is checked
            // against its own size.
            c_Tile* upper = index < m_Map->m_Tiles2.size() ? m_Map->m_Tiles2[index] : nullptr;
            if (!upper)
                continue;
            // A window that overlaps an earlier one meets sprites that already have a parent;
            // those are not added again.
            m_Draw->DrawSecondLayer(m_Map, x, y, &upper->m_Childs);
            if (upper->m_Sprite && !upper->m_Sprite->getParent() && m_Map->m_Layer2Node)
                m_Map->m_Layer2Node->addChild(upper->m_Sprite);
        }
    }
}

eng::Image* c_StoredWorld::Picture(int x0, int y0, int width, int height)
{
    if (!m_Map || !m_Map->m_WorldNode)
        return nullptr;
    eng::RenderTexture* picture = eng::RenderTexture::create(width * k_PictureCell, height * k_PictureCell);
    if (!picture)
        return nullptr;
    // Cells are drawn at the tile size around their centres, rows downwards:
    // the window's top-left corner goes to the picture's.
    int tile = g_TileSize * g_GlobalScalingGame;
    // With tiles of 64 at a game scale of 1 this is 0.5.
    float scale = static_cast<float>(k_PictureCell) / static_cast<float>(tile);
    eng::Node* world = m_Map->m_WorldNode;
    eng::Vec2 position = world->getPosition();
    float worldScale = world->getScale();
    world->setScale(scale);
    // Half a tile is taken off because a cell's position is its centre. For x0 = 10, tiles of 64
    // and scale 0.5, the left edge lies at 608, so the node moves to -304 and that edge lands on
    // 0. Vertically the picture's height is added, since y grows upwards while rows go down.
    world->setPosition(eng::Vec2(-scale * static_cast<float>(x0 * tile - tile / 2),
                                 static_cast<float>(height * k_PictureCell) +
                                     scale * static_cast<float>(y0 * tile - tile / 2)));
    picture->beginWithClear(0, 0, 0, 1);
    world->visit();
    picture->end();
    // The node is the live map's, so its own scale and position are put back for later drawing.
    world->setScale(worldScale);
    world->setPosition(position);
    // The render texture itself goes with the autorelease pool.
    return picture->newImage();
}
