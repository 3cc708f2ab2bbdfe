// The main information row of a map ("<map>_MainInfo" in Maps) as entering a
// game reads it: the player's loader checks the stored position against the
// map's size and takes its respawn point. The input is the row's document; the
// save holds the fixture game, whose player stands on the world map.
#include <sqlite3.h>

#include "app/blob_packing.h"
#include "app/save_schema.h"
#include "fuzz_target.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "engine/file_utils.h"
#include "support/fuzz_shell.h"
#include "support/save_fixture.h"

namespace
{
// The fixture save with an empty main information row of the world map; the
// shell's account is the fixture's, so the player row is its own.
sqlite3* Database()
{
    static sqlite3* db = nullptr;
    if (db)
        return db;
    test_support::s_FixtureSave played;
    played.played = true;
    if (!test_support::WriteFixtureSave(eng::FileUtils::getInstance()->getWritablePath(), played))
        abort();
    g_UserData->LoadUserData();
    // This connection only puts the input in place: it need not wait for the disk.
    if (SaveSchema::Open(&db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        abort();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into Maps (GameID,MapName) values(?,'worldmap_MainInfo')", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, test_support::k_FixtureGameID, -1, SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE)
        abort();
    sqlite3_finalize(insert);
    return db;
}

void Store(const uint8_t* data, size_t size)
{
    int length = 0;
    char* blob = BlobPacking::Pack(reinterpret_cast<const char*>(data), static_cast<int>(size), length);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(Database(), "update Maps set Data = ? where GameID = ?", -1, &update, nullptr);
    sqlite3_bind_blob(update, 1, blob, length, SQLITE_STATIC);
    sqlite3_bind_text(update, 2, test_support::k_FixtureGameID, -1, SQLITE_STATIC);
    if (!blob || sqlite3_step(update) != SQLITE_DONE)
        abort();
    sqlite3_finalize(update);
    delete[] blob;
}
}

HM_FUZZ_TARGET(player_map_info)
{
    fuzz::BeginRun();
    fuzz::c_SaveFolder folder("player_map_info");
    Store(data, size);
    // As entering a game makes them.
    c_GamePlayerData* player = new c_GamePlayerData();
    c_Stats* stats = new c_Stats();
    g_GamePlayerData = player;
    g_Stats = stats;
    player->Init();
    player->LoadGameData(test_support::k_FixtureGameID);
    fuzz::Expect(!player->m_Unreadable, "the fixture player is the account's own");
    player->ValidGameData(player);
    g_GamePlayerData = nullptr;
    g_Stats = nullptr;
    delete stats;
    delete player;
    fuzz::EndRun();
}
