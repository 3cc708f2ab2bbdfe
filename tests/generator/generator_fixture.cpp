/*
 * Builds a complete scratch game for each generator test and reads back what the generator stored.
 * SetUp points the file system at a fresh folder, creates the save tables through the fixture's
 * own SQLite handle, then loads the content definitions and the global world and player records;
 * TearDown takes these down again. Tests enter interiors through a door from EnterFrom or run the
 * overworld steps, then inspect the result with Row, Document and Cells. These decode the saved
 * XML into plain s_StoredElement trees, so that checks do not go through the game's own loader.
 */
#include "generator_fixture.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <cstring>

#include "app/save_schema.h"
#include "app/display_scale.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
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
#include "world/tile.h"

// Row looks data up under this id, so it must equal the shell's current game id, which SetUp
// copies from here.
const char GeneratorTest::k_Game[] = "GenTestGame0123456789ABCDEFGHIJ";

void c_TestGenerator::Interior(const char* name)
{
    m_Calls.push_back(name);
    // A copy, not a pointer, so that later changes to the wall layer do not alter what the test
    // compares.
    m_WallsBeforeTemple.assign(m_Wall, m_Wall + (size_t)m_SizeX * (size_t)m_SizeY);
}

const s_StoredElement& s_StoredElement::Child(const std::string& child) const
{
    // Static, so the returned reference stays valid and chained calls such as
    // Child("tiles").children simply give an empty list.
    static const s_StoredElement k_None;
    for (const s_StoredElement& element : children)
        if (element.name == child)
            return element;
    return k_None;
}

std::vector<const s_StoredElement*> s_StoredElement::Children(const std::string& child) const
{
    // The pointers lead into this element's own children, so they last only as long as the
    // element; do not call this on a temporary and keep the result.
    std::vector<const s_StoredElement*> found;
    for (const s_StoredElement& element : children)
        if (element.name == child)
            found.push_back(&element);
    return found;
}

std::string s_StoredElement::Get(const std::string& attribute) const { return AttributeValue(attributes, attribute); }

std::string AttributeValue(const std::string& attributes, const std::string& name)
{
    // The padding spaces make a name match only as a whole and give the last value an end. For
    // "a=1 b=2" and name "b", the match is at 4, the value starts at 4 + 1 + 2 = 7 and ends at the
    // space at 8, giving "2". A value that itself holds a space is cut there.
    std::string text = " " + attributes + " ";
    size_t at = text.find(" " + name + "=");
    if (at == std::string::npos)
        return "<none>";
    size_t start = at + name.size() + 2;
    return text.substr(start, text.find(' ', start) - start);
}

namespace
{
// Copies names and values into strings, because the parser's nodes point into a buffer that dies
// with Document's call.
s_StoredElement Decode(rapidxml::xml_node<>* node)
{
    s_StoredElement element;
    element.name.assign(node->name(), node->name_size());
    for (rapidxml::xml_attribute<>* a = node->first_attribute(); a; a = a->next_attribute())
    {
        if (!element.attributes.empty())
            element.attributes += " ";
        element.attributes += std::string(a->name(), a->name_size()) + "=" + std::string(a->value(), a->value_size());
    }
    // Text and comment nodes are skipped; only elements become children.
    for (rapidxml::xml_node<>* child = node->first_node(); child; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            element.children.push_back(Decode(child));
    return element;
}
}

void GeneratorTest::SetUp()
{
    eng::LogSink::setEcho(false);
    test_support::KeepRequestsLocal();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterized tests have slashes in their names, which would otherwise split the folder name
    // into nested paths.
    for (char& c : name)
        if (c == '/')
            c = '_';
    eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder(name));
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    g_SceneManager = &m_SceneManager;
    ASSERT_TRUE(m_Shell.init());
    snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_Game);
    ASSERT_TRUE(Exec(SaveSchema::k_CreateGames));
    ASSERT_TRUE(Exec(SaveSchema::k_CreatePlayers));
    ASSERT_TRUE(m_Shell.CreateDatabaseTables(Db()));
    m_Game.reset(new test_support::c_GameFixture());
    g_Game->InitTilesTemplate();
    g_Game->InitMapsTemplate();
    g_Game->InitObjects();
    g_Game->InitMonsters();
    g_GameData = new c_GameData();
    g_GameData->Init();
    // The small world unless a test asks for another.
    g_GameData->SetWorldSize(0);
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    // Clears whatever the setup itself requested, so ToldUnableToSave reports only what the test
    // caused.
    m_SceneManager.m_CreatePending = false;
    m_SceneManager.m_MenuName[0] = 0;
}

void GeneratorTest::TearDown()
{
    // What the frames would release (villagers' portrait canvases).
    eng::AutoreleasePool::drain();
    if (m_Db)
        sqlite3_close(m_Db);
    if (m_Shell.m_Database)
        m_Shell.RollbackDBTransaction();
    delete g_GameData;
    g_GameData = nullptr;
    delete g_GamePlayerData;
    g_GamePlayerData = nullptr;
    m_Game.reset();
    // The random source is global; a test that installed its own must not pass it on to the next
    // one.
    eng::Random::setSource(nullptr);
    g_SceneManager = nullptr;
}

bool GeneratorTest::GenerateWorld(c_MapGenerator& generator, int lastStep)
{
    // lastStep is included, and the steps run in ascending order on the same generator.
    for (int step = 0; step <= lastStep; step++)
        if (!generator.GenerateMap("worldmap", nullptr, step))
            return false;
    return true;
}

c_Tile* GeneratorTest::EnterFrom(const char* mapName, int templateID, int doorX, int doorY, int interiorTemplate,
                                 int sizeX, int sizeY, int entryX, int entryY, int mapLevel)
{
    c_Map* map = new c_Map(mapName);
    map->m_TemplateID = templateID;
    snprintf(map->m_RespawnMap, sizeof(map->m_RespawnMap), "worldmap");
    map->m_RespawnX = 84;
    map->m_RespawnY = 84;
    map->m_SizeX = map->m_SizeY = k_OriginSide;
    for (int i = 0; i < k_OriginSide * k_OriginSide; i++)
        map->m_Tiles.push_back(new c_Tile(0));
    // Deletes the map of an earlier call, so a door returned by that call must not be used any
    // more.
    delete g_Game->m_CurrentMap;
    g_Game->m_CurrentMap = map;
    // Tiles lie row by row: door (10, 10) is index 10 + 10 * 70 = 710. Both coordinates must be
    // within 0 to 69, as nothing checks them here.
    c_Tile* door = map->m_Tiles[doorX + doorY * k_OriginSide];
    door->SetTransition("Zone1", entryX, entryY, true, false, sizeX, sizeY, interiorTemplate, mapLevel, -1, false);
    return door;
}

c_Map* GeneratorTest::OriginMap() { return g_Game->m_CurrentMap; }

std::string GeneratorTest::Row(const char* table, const std::string& key)
{
    int length = 0;
    // The length is taken from the loader, not from a terminator, and the caller frees the array.
    char* text = m_Shell.LoadData(table, k_Game, "Data", key.c_str(), length);
    std::string row = text ? std::string(text, length) : std::string();
    delete[] text;
    return row;
}

bool GeneratorTest::RowExists(const char* table, const std::string& key)
{
    return CountRows(table, key) == 1;
}

int GeneratorTest::CountRows(const char* table, const std::string& likeKey)
{
    // The key is a LIKE pattern: an underscore matches any single character and a percent sign any
    // run. Rows are counted for all games, not just k_Game.
    return QueryInt(std::string("SELECT count(*) FROM ") + table + " WHERE MapName LIKE '" + likeKey + "'");
}

int GeneratorTest::QueryInt(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    // Stays -1 also when the statement cannot be prepared, for instance when the table is missing.
    int value = -1;
    if (sqlite3_prepare_v2(Db(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

s_StoredElement GeneratorTest::Document(const char* table, const std::string& key)
{
    std::string text = Row(table, key);
    // rapidxml parses in place and needs a terminating zero, hence the writable copy.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    rapidxml::xml_document<> doc;
    try
    {
        // Without this flag the parser drops the XML declaration, and the check on the first node
        // below would fail.
        doc.parse<rapidxml::parse_declaration_node>(buffer.data());
    }
    catch (const rapidxml::parse_error&)
    {
        // Records a failure without stopping the test, so callers go on with an empty element.
        ADD_FAILURE() << key << " does not parse";
        return s_StoredElement();
    }
    rapidxml::xml_node<>* declaration = doc.first_node();
    EXPECT_TRUE(declaration && declaration->type() == rapidxml::node_declaration) << key;
    rapidxml::xml_node<>* root = doc.first_node("root");
    if (!root)
    {
        ADD_FAILURE() << key << " has no root";
        return s_StoredElement();
    }
    return Decode(root);
}

std::map<std::pair<int, int>, std::string> GeneratorTest::Cells(const std::string& map, int sizeX, int sizeY)
{
    std::map<std::pair<int, int>, std::string> cells;
    // Blocks are 40 cells wide, rounded up: a side of 70 gives 109 / 40 = 2 blocks, a side of 40
    // gives 1.
    int across = (sizeX + 39) / 40;
    int down = (sizeY + 39) / 40;
    for (int block = 0; block < across * down; block++)
    {
        s_StoredElement root = Document("Maps", map + "_" + std::to_string(block));
        for (const s_StoredElement& tile : root.Child("tiles").children)
        {
            int x = std::stoi(tile.Get("x"));
            int y = std::stoi(tile.Get("y"));
            // Block numbers run row by row. On a 70 x 70 map, cell (45, 50) belongs to block 1 + 1
            // * 2 = 3.
            EXPECT_EQ(block, x / 40 + (y / 40) * across) << "cell " << x << "," << y;
            EXPECT_TRUE(x < sizeX && y < sizeY);
            EXPECT_TRUE(cells.emplace(std::make_pair(x, y), tile.attributes).second) << "twice " << x << "," << y;
        }
    }
    // With duplicates and outside cells already reported above, an equal count means that no cell
    // is missing.
    EXPECT_EQ((size_t)sizeX * sizeY, cells.size());
    return cells;
}

sqlite3* GeneratorTest::Db()
{
    // Opened on first use, which is in SetUp after the writable path is set, and kept until
    // TearDown closes it.
    if (!m_Db)
    {
        EXPECT_EQ(SQLITE_OK, SaveSchema::Open(&m_Db));
    }
    return m_Db;
}

bool GeneratorTest::Exec(const std::string& sql)
{
    return sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool GeneratorTest::ToldUnableToSave() const
{
    return m_SceneManager.m_CreatePending && strcmp(m_SceneManager.m_MenuName, "popupwarningunabletosave") == 0;
}

void MapLoadingTest::SetUp()
{
    GeneratorTest::SetUp();
    g_TileSize = 64;
    g_GlobalScalingGame = 1;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/tiles.plist");
    g_GlobalDrawTile = new c_DrawTiles();
    g_Player = new c_Player();
}

void MapLoadingTest::TearDown()
{
    delete g_GlobalDrawTile;
    g_GlobalDrawTile = nullptr;
    // The game scene deletes the maps and the avatar.
    GeneratorTest::TearDown();
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::drain();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

void GeneratorTest::MakeVillagersRow()
{
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    // The null key stands for the row of the whole game rather than of one map.
    m_Shell.CreateRowData("NPCs", k_Game, nullptr);
    ASSERT_TRUE(m_Shell.EndDBTransaction());
}
