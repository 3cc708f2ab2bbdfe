// The shell's save-database operations: its transaction, the blob row
// operations of the per-game tables and the deletion of a game.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "ui/scene_manager.h"

namespace
{
const int k_GameIdLength = 31;

void PushUnableToSave()
{
    if (g_SceneManager)
        g_SceneManager->PushMenu("popupwarningunabletosave", 0, true, false, nullptr);
}

// Game ids are 31 characters; a shorter text is bound as far as it goes.
void BindKey(sqlite3_stmt* statement, int index, const char* gameId, const char* mapName)
{
    sqlite3_bind_text(statement, index, gameId, static_cast<int>(strnlen(gameId, k_GameIdLength)),
                      SQLITE_TRANSIENT);
    if (mapName)
        sqlite3_bind_text(statement, index + 1, mapName, -1, SQLITE_TRANSIENT);
}

// Formats a statement text from fixed names; false when it does not fit.
bool FormatStatement(char* buffer, size_t size, const char* format, const char* first, const char* second)
{
    int written = snprintf(buffer, size, format, first, second);
    return written > 0 && static_cast<size_t>(written) < size;
}

// Prepares, binds the key, steps once, finalizes. True when the statement ran
// to completion.
bool RunKeyed(sqlite3* db, const char* sql, const char* gameId, const char* mapName)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    BindKey(statement, 1, gameId, mapName);
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    return sqlite3_finalize(statement) == SQLITE_OK && done;
}

// 1 when the query with its two texts bound gives a row, 0 when it gives
// none, -1 when it fails.
int StepBound(sqlite3* db, const char* sql, const char* first, int firstLength, const char* second)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return -1;
    }
    sqlite3_bind_text(statement, 1, first, firstLength, SQLITE_TRANSIENT);
    if (second)
        sqlite3_bind_text(statement, 2, second, -1, SQLITE_TRANSIENT);
    int step = sqlite3_step(statement);
    bool finalized = sqlite3_finalize(statement) == SQLITE_OK;
    if (!finalized || (step != SQLITE_ROW && step != SQLITE_DONE))
        return -1;
    return step == SQLITE_ROW ? 1 : 0;
}

// Removes the game's rows of one table; a table that does not exist holds none.
bool DeleteGameRows(sqlite3* db, const char* table, const char* gameId)
{
    if (!SaveSchema::HasTable(db, table))
        return true;
    char sql[100];
    const char* key = strcmp(table, "Games") == 0 ? "id" : "GameID";
    if (!FormatStatement(sql, sizeof(sql), "delete from %s where %s = ?", table, key))
        return false;
    return RunKeyed(db, sql, gameId, nullptr);
}

// The blob of the first matching row, unpacked; null when nothing is stored.
char* ReadPackedColumn(sqlite3* db, const char* sql, const char* gameId, const char* mapName, int& length)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return nullptr;
    }
    BindKey(statement, 1, gameId, mapName);
    char* text = nullptr;
    int unpacked = 0;
    if (sqlite3_step(statement) == SQLITE_ROW)
    {
        const void* blob = sqlite3_column_blob(statement, 0);
        int size = sqlite3_column_bytes(statement, 0);
        text = size > 0 ? BlobPacking::Unpack(blob, size, unpacked) : new char[1]{'\0'};
    }
    if (sqlite3_finalize(statement) != SQLITE_OK)
    {
        delete[] text;
        return nullptr;
    }
    if (text)
        length = unpacked;
    return text;
}

// The statement of that text on the handle, kept in the slot: prepared again
// only when the text changes. Null when it cannot be prepared.
sqlite3_stmt* KeptStatement(sqlite3* db, sqlite3_stmt*& kept, char (&keptText)[200], const char* sql)
{
    if (kept && strcmp(keptText, sql) == 0)
        return kept;
    sqlite3_finalize(kept);
    kept = nullptr;
    keptText[0] = '\0';
    if (sqlite3_prepare_v2(db, sql, -1, &kept, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(kept);
        kept = nullptr;
        return nullptr;
    }
    snprintf(keptText, sizeof(keptText), "%s", sql);
    return kept;
}

void Forget(sqlite3_stmt*& kept, char (&keptText)[200])
{
    sqlite3_finalize(kept);
    kept = nullptr;
    keptText[0] = '\0';
}
}

bool Hollowmere::StartDBTransaction()
{
    static bool s_OpenFailureReported = false;
    int result = SaveSchema::Open(&m_Database);
    if (result == SQLITE_OK && sqlite3_exec(m_Database, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // A handle without a transaction would let every write commit on its own.
    CloseDatabase();
    if (result != SQLITE_OK && !s_OpenFailureReported)
    {
        s_OpenFailureReported = true;
        SendStat("UnableToOpenDBForData", result, nullptr);
    }
    PushUnableToSave();
    return false;
}

bool Hollowmere::EndDBTransaction()
{
    if (!m_Database)
        return false;
    // A refused COMMIT (a reader holding a lock, a full disk) must not pass
    // for a save: undo what the transaction wrote and tell the caller.
    bool committed = sqlite3_exec(m_Database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed)
        sqlite3_exec(m_Database, "ROLLBACK", nullptr, nullptr, nullptr);
    CloseDatabase();
    return committed;
}

void Hollowmere::RollbackDBTransaction()
{
    if (!m_Database)
        return;
    sqlite3_exec(m_Database, "ROLLBACK", nullptr, nullptr, nullptr);
    CloseDatabase();
}

char* Hollowmere::LoadData(const char* table, const char* gameId, const char* column, const char* mapName,
                           int& length)
{
    const char* tableName = SaveSchema::TableName(table);
    const char* columnName = SaveSchema::ColumnName(table, column);
    if (!tableName || !columnName || !gameId)
        return nullptr;
    char sql[200];
    const char* format = mapName ? "SELECT %s FROM '%s' where GameID = ? and MapName = ?;"
                                 : "SELECT %s FROM '%s' where GameID = ?;";
    if (!FormatStatement(sql, sizeof(sql), format, columnName, tableName))
        return nullptr;
    sqlite3* db = m_ReadDatabase;
    bool own = !db;
    if (own && SaveSchema::Open(&db) != SQLITE_OK)
    {
        sqlite3_close(db);
        return nullptr;
    }
    char* text = nullptr;
    int unpacked = 0;
    if (SaveSchema::HasTable(db, tableName))
        text = ReadPackedColumn(db, sql, gameId, mapName, unpacked);
    if (own && sqlite3_close(db) != SQLITE_OK)
    {
        delete[] text;
        return nullptr;
    }
    if (text)
        length = unpacked;
    return text;
}

void Hollowmere::OpenForReading()
{
    if (m_ReadDatabase)
        return;
    if (SaveSchema::Open(&m_ReadDatabase) != SQLITE_OK)
        CloseForReading();
}

void Hollowmere::CloseForReading()
{
    sqlite3_close(m_ReadDatabase);
    m_ReadDatabase = nullptr;
}

int Hollowmere::RowDataExists(const char* table, const char* gameId, const char* mapName)
{
    const char* tableName = SaveSchema::TableName(table);
    if (!tableName || !gameId)
        return -1;
    char sql[200];
    const char* format = mapName ? "SELECT 1 FROM '%s' where GameID = ? and MapName = ?;"
                                 : "SELECT 1 FROM '%s' where GameID = ?;";
    if (!FormatStatement(sql, sizeof(sql), format, tableName, nullptr))
        return -1;
    sqlite3* db = nullptr;
    int found = -1;
    if (SaveSchema::Open(&db) == SQLITE_OK)
        found = StepBound(db, "SELECT name FROM sqlite_master WHERE type='table' AND name=?;", tableName, -1, nullptr);
    if (found == 1)
        found = StepBound(db, sql, gameId, static_cast<int>(strnlen(gameId, k_GameIdLength)), mapName);
    sqlite3_close(db);
    return found;
}

bool Hollowmere::SaveData(const char* table, const char* gameId, const char* mapName, const char* column,
                          const char* data, int length)
{
    int compressedLength = 0;
    char* compressed = BlobPacking::Compress(data, length, compressedLength);
    bool done = SaveCompressedData(table, gameId, mapName, column, compressed, compressedLength);
    delete[] compressed;
    return done;
}

bool Hollowmere::SaveCompressedData(const char* table, const char* gameId, const char* mapName, const char* column,
                                    char* compressed, int compressedLength)
{
    // A row that cannot be named draws no salt.
    if (!m_Database || !SaveSchema::TableName(table) || !SaveSchema::ColumnName(table, column) || !gameId ||
        !compressed)
        return false;
    int blobLength = 0;
    BlobPacking::Seal(compressed, compressedLength, blobLength);
    return SavePackedData(table, gameId, mapName, column, compressed, blobLength);
}

bool Hollowmere::SavePackedData(const char* table, const char* gameId, const char* mapName, const char* column,
                                const char* blob, int blobLength)
{
    const char* tableName = SaveSchema::TableName(table);
    const char* columnName = SaveSchema::ColumnName(table, column);
    if (!m_Database || !tableName || !columnName || !gameId || !blob)
        return false;
    char sql[200];
    const char* format = mapName ? "update %s set %s = ? where GameID = ? and MapName = ?"
                                 : "update %s set %s = ? where GameID = ?";
    if (!FormatStatement(sql, sizeof(sql), format, tableName, columnName))
        return false;
    sqlite3_stmt* statement = SaveStatement(sql);
    if (!statement)
        return false;
    sqlite3_bind_blob(statement, 1, blob, blobLength, SQLITE_STATIC);
    BindKey(statement, 2, gameId, mapName);
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    // Reset at once: the blob goes, and a statement left running would hold the COMMIT.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

// A save writes many rows of one shape in a row (a map's blocks): the
// statements are prepared once for them and kept until the handle closes.
sqlite3_stmt* Hollowmere::SaveStatement(const char* sql)
{
    return KeptStatement(m_Database, m_SaveStatement, m_SaveStatementText, sql);
}

sqlite3_stmt* Hollowmere::CreateStatement(const char* sql)
{
    return KeptStatement(m_Database, m_CreateStatement, m_CreateStatementText, sql);
}

void Hollowmere::CloseDatabase()
{
    Forget(m_SaveStatement, m_SaveStatementText);
    Forget(m_CreateStatement, m_CreateStatementText);
    sqlite3_close(m_Database);
    m_Database = nullptr;
}

int Hollowmere::RowsChanged() { return m_Database ? sqlite3_changes(m_Database) : 0; }

bool Hollowmere::CreateRowData(const char* table, const char* gameId, const char* mapName)
{
    const char* tableName = SaveSchema::TableName(table);
    if (!m_Database || !tableName || !gameId)
        return false;
    char sql[100];
    const char* format = mapName ? "insert into %s (GameID,MapName) values(?,?); " : "insert into %s (GameID) values(?); ";
    if (!FormatStatement(sql, sizeof(sql), format, tableName, nullptr))
        return false;
    // A key that exists already fails inside the library and stays as it is.
    sqlite3_stmt* statement = CreateStatement(sql);
    if (!statement)
        return true;
    BindKey(statement, 1, gameId, mapName);
    sqlite3_step(statement);
    // Reset at once: a statement left running would hold the COMMIT.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return true;
}

bool Hollowmere::CreateDatabaseTables(sqlite3* db)
{
    auto execute = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    // All or none: a file left with half its tables could hold no game.
    if (!db || !execute("BEGIN"))
        return false;
    for (const char* table : SaveSchema::k_GameTables)
    {
        if (!SaveSchema::HasTable(db, table) && !execute(SaveSchema::CreateStatement(table)))
        {
            execute("ROLLBACK");
            return false;
        }
    }
    if (execute("COMMIT"))
        return true;
    execute("ROLLBACK");
    return false;
}

void Hollowmere::DeleteGame(const char* gameId)
{
    if (!gameId)
        return;
    bool ok = StartDBTransaction();
    for (const char* table : SaveSchema::k_GameTables)
        ok = ok && DeleteGameRows(m_Database, table, gameId);
    ok = ok && sqlite3_exec(m_Database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
    {
        // Half a deletion would leave a game without its world or player.
        RollbackDBTransaction();
        PushUnableToSave();
        return;
    }
    CloseDatabase();
    sqlite3* db = nullptr;
    if (SaveSchema::Open(&db) == SQLITE_OK)
        sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
