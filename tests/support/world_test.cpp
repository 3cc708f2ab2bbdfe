/*
 * Builds a small game around each test and takes it down again, then helps the test store maps,
 * load them and look into the saved rows. SetUp prepares the folder, view and shell before the
 * global game objects, since those globals are what Load and the game code work on. Maps travel
 * from a fixture into save.db and from there through the init steps of a map. The readers open
 * save.db on a connection of their own, and the free functions take the unpacked documents apart
 * as plain text.
 */
#include "support/world_test.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>


#include "app/blob_packing.h"
#include "app/display_scale.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "support/harness.h"
#include "world/map.h"

void WorldTest::SetUp()
{
    eng::LogSink::setEcho(false);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after suite and test, such as "WorldTest-Name", so that tests do not
    // share a save.db.
    m_Folder = test_support::FreshWritableFolder(std::string(info->test_suite_name()) + "-" + info->name());
    eng::FileUtils::getInstance()->setWritablePath(m_Folder);
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    test_support::KeepRequestsLocal();
    eng::Director::getInstance()->reset();
    SetView(1280, 720);
    g_SceneManager = &m_SceneManager;
    // A failure leaves SetUp at this point; the test body is then skipped, but TearDown still
    // runs.
    ASSERT_TRUE(m_Shell.init());
    // The shell has to carry the same game id that Store writes and ReadStored binds.
    snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_Game);
    g_TileSize = 64;
    g_GlobalScalingGame = 1;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/tiles.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/main_gameplay0.plist");
    g_Game = new c_Game("game");
    g_Game->InitTilesTemplate();
    g_Game->InitMapsTemplate();
    g_Game->InitObjects();
    g_Game->InitMonsters();
    g_GameData = new c_GameData();
    g_GameData->Init();
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    // On every fixture map (a new record stands in the middle of a world).
    g_GamePlayerData->m_PlayerPosX = 1;
    g_GamePlayerData->m_PlayerPosY = 1;
    g_Player = new c_Player();
    g_GlobalDrawTile = new c_DrawTiles();
}

void WorldTest::TearDown()
{
    // The game scene deletes its maps and the avatar.
    delete g_Game;
    // The globals are set back to null because they outlive the fixture and the next test starts
    // from them.
    g_Game = nullptr;
    delete g_GameData;
    g_GameData = nullptr;
    delete g_GamePlayerData;
    g_GamePlayerData = nullptr;
    delete g_GlobalDrawTile;
    g_GlobalDrawTile = nullptr;
    // Ends a transaction the test may have left open, dropping its writes. Without a database
    // there is nothing to roll back.
    if (m_Shell.m_Database)
        m_Shell.RollbackDBTransaction();
    g_SceneManager = nullptr;
    eng::Director::getInstance()->reset();
    // Objects waiting in the pool are released after the scene and the director's state are gone,
    // and before the sprite frames are removed.
    eng::AutoreleasePool::drain();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::HttpClient::destroyInstance();
}

void WorldTest::SetView(int width, int height)
{
    eng::Director::getInstance()->setOpenGLView(
        eng::GLView::create("world", eng::Size(static_cast<float>(width), static_cast<float>(height))));
}

void WorldTest::Store(const test_support::c_FixtureMap& map) { map.Store(m_Folder, k_Game); }

c_Map* WorldTest::StoreAndLoad(const test_support::c_FixtureMap& map)
{
    Store(map);
    return Load(map.m_Name);
}

c_Map* WorldTest::Load(const std::string& name, int last)
{
    c_Map* map = new c_Map(name.c_str());
    // The map is made current before its first init step, so code reached from those steps already
    // finds it through g_Game. The game scene owns it from here on, and the caller must not delete
    // it.
    g_Game->m_CurrentMap = map;
    if (name == "worldmap")
        g_Game->m_WorldMap = map;
    // The last step is included, so the default of 12 makes thirteen calls. A smaller number
    // leaves the map partly loaded.
    for (int step = 0; step <= last; ++step)
        map->init(step);
    return map;
}

namespace
{
// One blob column of one row, unpacked; "" when there is none.
std::string ReadStored(const std::string& folder, const char* game, const std::string& sql, const std::string& row)
{
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open((folder + "save.db").c_str(), &db) != SQLITE_OK)
    {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed all
        // the same.
        sqlite3_close(db);
        return text;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
    {
        sqlite3_bind_text(statement, 1, game, -1, SQLITE_TRANSIENT);
        // An empty row name means the SQL has no second parameter, as StoredData builds it for a
        // game's own row.
        if (!row.empty())
            sqlite3_bind_text(statement, 2, row.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_bytes(statement, 0) > 0)
        {
            int length = 0;
            char* unpacked = BlobPacking::Unpack(sqlite3_column_blob(statement, 0), sqlite3_column_bytes(statement, 0),
                                                 length);
            if (unpacked)
                text.assign(unpacked, length);
            delete[] unpacked;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}
}

std::string WorldTest::Stored(const std::string& row, const std::string& column)
{
    // Any column name other than "Discovered" reads Data. The names go into the SQL as text
    // because parameters can only stand for values.
    std::string sql = "SELECT " + std::string(column == "Discovered" ? "Discovered" : "Data") +
                      " FROM Maps WHERE GameID = ? AND MapName = ?";
    return ReadStored(m_Folder, k_Game, sql, row);
}

std::string WorldTest::StoredData(const std::string& table, const std::string& row)
{
    // The table name is pasted into the SQL, so it must come from the test itself.
    std::string sql = "SELECT Data FROM " + table + " WHERE GameID = ?" + (row.empty() ? "" : " AND MapName = ?");
    return ReadStored(m_Folder, k_Game, sql, row);
}

int WorldTest::QueryInt(const std::string& sql) { return test_support::QueryInt(m_Folder, sql); }

bool WorldTest::Exec(const std::string& sql)
{
    sqlite3* db = nullptr;
    bool done = sqlite3_open((m_Folder + "save.db").c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

int WorldTest::Stats(const std::string& name) { return test_support::StatsSent(name); }

// Tiles are stored row by row: on a map 10 wide, (3, 2) is index 2 * 10 + 3 = 23. The check in
// at() covers the whole list only, so an x beyond the width lands in a later row.
c_Tile* WorldTest::At(c_Map* map, int x, int y) { return map->m_Tiles.at(static_cast<size_t>(x) + y * map->m_SizeX); }

std::string ReadFixture(const std::string& name)
{
    std::ifstream file(test_support::Fixture("world") + name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<t_Attributes> Elements(const std::string& document, const std::string& name)
{
    std::vector<t_Attributes> found;
    std::string open = "<" + name;
    for (size_t at = document.find(open); at != std::string::npos; at = document.find(open, at + 1))
    {
        size_t cursor = at + open.size();
        // The character after the name must end it, so that a search for "Item" does not also take
        // "Items".
        if (cursor >= document.size() || (document[cursor] != ' ' && document[cursor] != '/' && document[cursor] != '>'))
            continue;
        // The element ends at the first '>', so attribute values must not contain a bare one, nor
        // a quote.
        size_t close = document.find('>', cursor);
        t_Attributes attributes;
        while (cursor < close)
        {
            size_t equals = document.find("=\"", cursor);
            if (equals == std::string::npos || equals > close)
                break;
            // The name runs from the last whitespace up to the equals sign, and the value from
            // there to the next quote. In <Tile x="3" y="4"/> the first round gives x and 3, and
            // the cursor moves on behind that quote.
            size_t begin = document.find_last_of(" \t\n", equals) + 1;
            size_t quote = document.find('"', equals + 2);
            attributes.emplace_back(document.substr(begin, equals - begin),
                                    document.substr(equals + 2, quote - equals - 2));
            cursor = quote + 1;
        }
        found.push_back(attributes);
    }
    return found;
}

// An attribute that is present but empty also gives ""; HasAttribute tells the two apart. If a
// name occurs twice, the first one counts.
std::string ValueOf(const t_Attributes& element, const std::string& name)
{
    for (const auto& attribute : element)
        if (attribute.first == name)
            return attribute.second;
    return "";
}

bool HasAttribute(const t_Attributes& element, const std::string& name)
{
    for (const auto& attribute : element)
        if (attribute.first == name)
            return true;
    return false;
}

// Keeps document order, so comparing the result also checks the order in which attributes were
// written.
std::string NamesOf(const t_Attributes& element)
{
    std::string names;
    for (const auto& attribute : element)
        names += (names.empty() ? "" : " ") + attribute.first;
    return names;
}
