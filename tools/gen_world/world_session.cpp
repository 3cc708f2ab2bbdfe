/*
 * Sets up the global state that world generation needs and takes it down again. Begin goes from
 * the folder and file paths to the shell, the database tables, the game's definitions and the
 * world and player records, and seeds the random numbers last. The records live in globals, so one
 * session can exist at a time, and whatever uses them must be finished before the session is
 * destroyed.
 */
#include "world_session.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "app/save_schema.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"

const char c_WorldSession::k_GameID[] = "GenWorld0123456789ABCDEFGHIJKLM";

c_WorldSession::~c_WorldSession()
{
    // Deleting a null pointer does nothing, so this also works after a Begin that returned early.
    delete g_GameData;
    g_GameData = nullptr;
    delete g_GamePlayerData;
    g_GamePlayerData = nullptr;
    delete g_GlobalStats;
    g_GlobalStats = nullptr;
    delete g_Game;
    g_Game = nullptr;
    // Begin can fail before it installs the shell, so the pointer is cleared only when it is this
    // session's own.
    if (g_Hollowmere == &m_Shell)
        g_Hollowmere = nullptr;
}

bool c_WorldSession::Begin(const std::string& data, const std::string& folder, const s_WorldOptions& options)
{
    // Another game's save is never touched: the folder must not hold one.
    std::error_code error;
    // With an error code the call does not throw, and a folder that already exists is accepted.
    std::filesystem::create_directories(folder, error);
    if (std::filesystem::exists(folder + "/save.db"))
        return false;
    std::string writable = std::filesystem::absolute(folder).string() + "/";
    eng::FileUtils::getInstance()->setWritablePath(writable);
    eng::FileUtils::getInstance()->setPackageRoot(std::filesystem::absolute(data).string() + "/");
    // Statistics stay on the machine.
    eng::HttpClient::getInstance()->setResponder([](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
    g_Hollowmere = &m_Shell;
    snprintf(m_Shell.m_CurrentGameID, sizeof(m_Shell.m_CurrentGameID), "%s", k_GameID);
    sqlite3* db = nullptr;
    // The chain stops at the first failure, and the connection is closed either way; sqlite3_close
    // accepts null.
    bool tables = SaveSchema::Open(&db) == SQLITE_OK &&
                  sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, SaveSchema::k_CreatePlayers, nullptr, nullptr, nullptr) == SQLITE_OK &&
                  m_Shell.CreateDatabaseTables(db);
    sqlite3_close(db);
    if (!tables)
        return false;
    // The game's row of villagers and quests, as a new game's loading makes it.
    if (!m_Shell.StartDBTransaction())
        return false;
    m_Shell.CreateRowData("NPCs", k_GameID, nullptr);
    if (!m_Shell.EndDBTransaction())
        return false;
    g_Game = new c_Game("game");
    g_Game->InitTilesTemplate();
    g_Game->InitMapsTemplate();
    g_Game->InitObjects();
    g_Game->InitMonsters();
    g_GameData = new c_GameData();
    g_GameData->Init();
    g_GameData->SetGameName("gen_world");
    // The options are set after Init, so nothing Init does can replace them.
    g_GameData->SetWorldSize(options.size);
    g_GameData->SetWorldType(options.type);
    g_GameData->SetRiverLevel(options.river);
    g_GameData->SetIslandLevel(options.island);
    g_GameData->SetMountainLevel(options.mountain);
    g_GameData->SetForestLevel(options.forest);
    g_GameData->SetMonsterLevel(options.monsters);
    g_GameData->SetForceDesert(options.forceDesert);
    g_GameData->SetForceSnow(options.forceSnow);
    g_GameData->SetForceDino(options.forceDino);
    g_GameData->SetHardcore(options.hardcore);
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    // The account's collections hand out the rings, runes and containers.
    g_GlobalStats = new c_GlobalStats();
    // Seeding comes last, so numbers drawn during the set-up cannot shift the sequence that the
    // world is made from.
    eng::Random::seed(options.seed);
    return true;
}
