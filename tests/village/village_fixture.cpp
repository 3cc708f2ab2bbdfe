/*
 * Builds a small running game around each test and takes it down again. SetUp points the engine at
 * a fresh folder, starts the shell, then publishes the fixture's own records through the global
 * pointers before making the game scene. The helpers fill that scene's tables by id, script the
 * random draws or prepare the save database, and TearDown undoes the global state so that the next
 * test starts from nothing. Helpers that replace an entry delete the old object, so a pointer from
 * an earlier call with the same id must not be used afterwards.
 */
#include "village_fixture.h"

#include <cstdio>
#include <cstdlib>

#include <sqlite3.h>

#include "app/save_schema.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "records/record_validation.h"
#include "support/harness.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "village/quest.h"
#include "world/map.h"
#include "world/tile.h"

const char* const VillageTest::k_GameID = "0123456789ABCDEFGHIJKLMNOPQRSTU";

void VillageTest::SetUp()
{
    eng::LogSink::setEcho(false);
    test_support::KeepRequestsLocal();
    ForgetReportedStats();
    eng::Director::getInstance()->reset();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together give each test its own folder. Parameterised tests have a slash
    // in their names, which would otherwise be taken as a folder separator.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder(name));
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    g_SceneManager = &m_SceneManager;
    // A failure here leaves SetUp early, yet TearDown still runs. It copes because m_Game is still
    // null and m_Maps still empty, so its loop does nothing and the delete has no effect.
    ASSERT_TRUE(m_Shell.init());
    snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_GameID);
    m_User.Init();
    m_World.Init();
    m_Player.Init();
    m_Player.m_Level = 1;
    g_UserData = &m_User;
    g_GlobalStats = &m_Global;
    g_GameData = &m_World;
    g_GamePlayerData = &m_Player;
    g_Stats = &m_Stats;
    // Made last, when the global pointers already lead to initialised records.
    m_Game = new c_Game("game");
    g_Game = m_Game;
}

void VillageTest::TearDown()
{
    // This has to come before the scene is deleted, because the comparison reads m_CurrentMap from
    // it. A test may have made one of these maps current after SmallMap listed it, and that one is
    // left out here.
    for (c_Map* map : m_Maps)
    {
        if (map != m_Game->m_CurrentMap)
            delete map;
    }
    // The scene goes while the record pointers are still set, so its destructor can still reach
    // them.
    delete m_Game;
    g_Game = nullptr;
    g_UserData = nullptr;
    g_GlobalStats = nullptr;
    g_GameData = nullptr;
    g_GamePlayerData = nullptr;
    g_Stats = nullptr;
    // A failed assertion can leave a test between the start and the end of a transaction.
    if (m_Shell.m_Database)
        m_Shell.RollbackDBTransaction();
    m_SceneManager.removeAllChildren();
    g_SceneManager = nullptr;
    // The source is shared by the whole process, so a script left in place would feed the next
    // test.
    eng::Random::setSource(nullptr);
    // What the frames would have let go of (render targets made with create).
    eng::AutoreleasePool::drain();
    eng::Director::getInstance()->reset();
}

c_ObjectList* VillageTest::Item(int id, int type, int minLevel, int diamond, int giveItem)
{
    // Indexing adds a null entry for a new id, and deleting null does nothing, so first use and
    // replacement take the same path. The reference lets the new object go straight into the
    // table.
    c_ObjectList*& slot = m_Game->m_Objects[id];
    delete slot;
    slot = new c_ObjectList(id);
    slot->m_Type = type;
    slot->m_MinLevel = minLevel;
    slot->m_Diamond = diamond;
    slot->m_GiveItem = giveItem;
    slot->m_MaxStack = 999;
    return slot;
}

c_MonsterList* VillageTest::Monster(int id, int minLevel, int spawnTimer)
{
    c_MonsterList*& slot = m_Game->m_Monsters[id];
    delete slot;
    slot = new c_MonsterList(id);
    slot->m_MinLevel = minLevel;
    slot->m_SpawnTimer = spawnTimer;
    return slot;
}

void VillageTest::UseContentPack()
{
    m_Game->InitObjects();
    m_Game->InitMonsters();
}

void VillageTest::Draws(const std::vector<int>& draws)
{
    // The lambda holds its own copies of the list and of the shared pointer, so it stays valid
    // after the caller's list is gone, while DrawsTaken reads the same counter.
    std::shared_ptr<int> count = m_DrawCount;
    *count = 0;
    eng::Random::setSource([draws, count] {
        size_t at = (size_t)(*count)++;
        // With {3, 7} the draws are 3, 7, 7, 7 and so on. An empty list gives 0 each time.
        return draws.empty() ? 0 : draws[at < draws.size() ? at : draws.size() - 1];
    });
}

void VillageTest::DrawsThenSeed(const std::vector<int>& draws, unsigned seed)
{
    std::shared_ptr<int> count = m_DrawCount;
    *count = 0;
    eng::Random::seed(seed);
    eng::Random::setSource([draws, count] {
        size_t at = (size_t)(*count)++;
        // With {3, 7} the third draw is the first one of the seeded sequence. Scripted and seeded
        // draws both raise the counter.
        return at < draws.size() ? draws[at] : eng::Random::seeded();
    });
}

c_NPC* VillageTest::Villager(int id, int type)
{
    c_NPC*& slot = m_Game->m_NPCs[id];
    delete slot;
    slot = new c_NPC(id);
    slot->Init();
    // Set after Init so that its defaults cannot overwrite the type.
    slot->m_NPCType = type;
    slot->m_Sexe = 1;
    return slot;
}

c_Quest* VillageTest::Quest(int id)
{
    c_Quest*& slot = m_Game->m_Quests[id];
    delete slot;
    slot = new c_Quest(id);
    slot->Init("quest_4_0", -1, false, false);
    return slot;
}

void VillageTest::CreateGameTables()
{
    sqlite3* db = nullptr;
    // Assertions that end a function need it to return void, and they leave just this helper: the
    // calling test runs on after a failure. The tables are made over a separate connection, closed
    // before the shell starts its own transaction.
    ASSERT_EQ(SQLITE_OK, SaveSchema::Open(&db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, SaveSchema::k_CreatePlayers, nullptr, nullptr, nullptr));
    ASSERT_TRUE(m_Shell.CreateDatabaseTables(db));
    sqlite3_close(db);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    ASSERT_TRUE(m_Shell.CreateRowData("NPCs", k_GameID, nullptr));
    ASSERT_TRUE(m_Shell.EndDBTransaction());
}

std::string VillageTest::StoredNPCs()
{
    int length = 0;
    char* text = m_Shell.LoadData("NPCs", k_GameID, "Data", nullptr, length);
    // The explicit length keeps text after an embedded zero byte. The buffer belongs to the caller
    // and was made with new[].
    std::string stored = text ? std::string(text, (size_t)length) : "";
    delete[] text;
    return stored;
}

c_Map* VillageTest::SmallMap(const char* name, int w, int h, bool current)
{
    c_Map* map = new c_Map(name);
    map->m_SizeX = w;
    map->m_SizeY = h;
    // Rows are the outer loop, so cell (x, y) ends up at index x + y * w: on a map 8 wide, (3, 2)
    // is entry 19.
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            c_Tile* tile = new c_Tile(0);
            tile->m_PosX = (int16_t)x;
            tile->m_PosY = (int16_t)y;
            tile->m_Map = map;
            tile->m_Sprite = new c_Sprite();
            tile->m_Sprite->setContentSize(eng::Size(32, 32));
            map->m_Tiles.push_back(tile);
        }
    }
    if (current)
        m_Game->m_CurrentMap = map;
    else
        m_Maps.push_back(map);
    return map;
}

bool VillageTest::StatSent(const std::string& name, const std::string& value)
{
    return test_support::StatSentWith(name, value);
}

int VillageTest::StatCount(const std::string& name)
{
    int count = 0;
    // The closing ampersand makes the name match to its end, so a count of "Saving" leaves out
    // "SavingBadFile". A request adds one at most.
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        count += request.url.find("statname=" + name + "&") != std::string::npos;
    return count;
}
