// The world record's row and the whole-game save.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/program_end.h"
#include "app/save_schema.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_row.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
const int k_GameIDLength = 31;

void PushUnableToSave()
{
    if (g_SceneManager)
        g_SceneManager->PushMenu("popupwarningunabletosave", 0, true, false, nullptr);
}

// Without a scene or a map there is nothing to check, and SaveGameData skips the spawn data under
// the same condition. The checks stop at the first failure.
bool GameSceneValid()
{
    if (!g_Game || !g_Game->m_CurrentMap)
        return true;
    return g_Game->ValidSpawnData() && g_Game->ValidSpawnMonsterData() && g_Game->m_CurrentMap->ValidMapData() &&
           g_Game->ValidSeedData() && g_Game->ValidNPCsData();
}

// Leaves name as it was when the query fails or finds no row. The column text belongs to the
// statement, so it is copied before sqlite3_finalize.
void ReadGameName(sqlite3* db, const char* gameID, char* name, int size)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM Games where id = ?", -1, &statement, nullptr) == SQLITE_OK)
    {
        sqlite3_bind_text(statement, 1, gameID, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
        {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            snprintf(name, size, "%s", text ? (const char*)text : "");
        }
    }
    sqlite3_finalize(statement);
}
}

// The outcome of the read decides what follows: a document is parsed, an empty or damaged one sets
// m_Unreadable, and no row asks for a first save later.
void c_GameData::LoadGameData(const char* gameID)
{
    sqlite3* db = nullptr;
    bool read = false;
    if (SaveSchema::Open(&db) == SQLITE_OK && SaveSchema::HasTable(db, "Games"))
    {
        int length = 0;
        char* text = nullptr;
        RecordRow::e_Stored stored =
            RecordRow::ReadDocument(db, "SELECT data FROM Games where id = ?;", gameID, nullptr, text, length);
        read = stored != RecordRow::e_Stored::NoRow;
        if (stored == RecordRow::e_Stored::Document)
            ParseXML(text, length);
        delete[] text;
        // Every Games row is written with its world: an emptied one is no new game.
        if (stored == RecordRow::e_Stored::Damaged || stored == RecordRow::e_Stored::Empty)
        {
            m_Unreadable = true;
            ReportStat("DamagedGame", 0);
        }
        // Read after the document, so the row's name column wins over its GameName.
        ReadGameName(db, gameID, m_GameName, sizeof(m_GameName));
    }
    sqlite3_close(db);
    // The player record is not loaded yet: its loader runs this save.
    if (!read)
        m_SaveWhenPlayerLoaded = true;
}

// 0 world, 1 player, 2 game scene: which check failed, -1 none.
bool c_GameData::ValidateForSave()
{
    // The chain stops at the first failing check, so the player is looked at only once the world
    // has passed.
    int failed = -1;
    if (!ValidGameData(this))
        failed = 0;
    else if (g_GamePlayerData && !g_GamePlayerData->ValidGameData(g_GamePlayerData))
        failed = 1;
    else if (!GameSceneValid())
        failed = 2;
    if (failed < 0)
        return true;
    ReportStat("SavingBadFile", failed);
    return false;
}

bool c_GameData::WriteGameRow(const char* gameID)
{
    // REPLACE drops a row with the same key and inserts a new one, so a column not listed here
    // would fall back to its default.
    const char* sql = "REPLACE into Games (id,name,data,date,playedtime,MapSize,MapType,Difficulty,Level) "
                      "values(?,?,?,DateTime('now'),?,?,?,?,?);";
    sqlite3_stmt* statement = nullptr;
    if (!g_Hollowmere->m_Database ||
        sqlite3_prepare_v2(g_Hollowmere->m_Database, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    int length = 0;
    char* text = GenerateXML(length);
    bool done;
    {
        // The text must outlive the step, so it is freed only after this block.
        RecordRow::c_Blob blob(text, length);
        sqlite3_bind_text(statement, 1, gameID, (int)strnlen(gameID, k_GameIDLength), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, m_GameName, (int)strnlen(m_GameName, sizeof(m_GameName)), SQLITE_TRANSIENT);
        blob.Bind(statement, 3);
        sqlite3_bind_double(statement, 4, g_Stats ? g_Stats->m_TimePlayed : 0.0);
        sqlite3_bind_int(statement, 5, GetWorldSize());
        sqlite3_bind_int(statement, 6, GetWorldType());
        // Hardcore is stored as difficulty 3, above the 0 to 2 that ValidGameData accepts for
        // m_Difficulty.
        sqlite3_bind_int(statement, 7, m_Hardcore ? 3 : GetDifficulty());
        sqlite3_bind_int(statement, 8, g_GamePlayerData ? g_GamePlayerData->m_Level : 0);
        // The statement returns no rows, so SQLITE_DONE is its only success.
        done = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    delete[] text;
    return done;
}

// A nested save leaves the transaction open: the caller gets false and has to roll back.
void c_GameData::FailSave(bool nested)
{
    PushUnableToSave();
    if (!nested)
        g_Hollowmere->RollbackDBTransaction();
}

bool c_GameData::SaveGameData(const char* gameID, bool nested)
{
    if (!g_Hollowmere || !gameID)
        return false;
    if (!nested)
    {
        // Runs before the transaction starts, so rolling this save back does not cover it.
        if (g_GlobalStats && g_GlobalStats->m_Changed && g_UserData)
            g_UserData->SaveUserData();
        // Without a transaction every row would be written on its own.
        if (!g_Hollowmere->StartDBTransaction())
            return false;
    }
    if (!ValidateForSave())
    {
        // Nothing is written, and no transaction is left open while the program ends.
        if (!nested)
            g_Hollowmere->RollbackDBTransaction();
        // Bad values in memory end the program, whereas a failed write below only shows the popup
        // and returns false.
        EndProgramAfterOneSecond();
        return false;
    }
    // Each write runs only if the one before succeeded; a missing player record or map counts as
    // nothing to write, not as a failure.
    bool written = WriteGameRow(gameID);
    if (written && g_GamePlayerData)
        written = g_GamePlayerData->SaveGameData(gameID);
    if (written && g_Game && g_Game->m_CurrentMap)
        written = g_Game->SaveSpawnData();
    if (!written)
    {
        FailSave(nested);
        return false;
    }
    // The caller's commit is still to come, so SaveCommitted is not called for a nested save.
    if (nested)
        return true;
    // A refused COMMIT is rolled back: nothing of this save is stored.
    if (!g_Hollowmere->EndDBTransaction())
    {
        PushUnableToSave();
        return false;
    }
    if (g_Game && g_Game->m_CurrentMap)
        g_Game->SaveCommitted();
    return true;
}
