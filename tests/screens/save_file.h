#pragma once
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/save_schema.h"

// Reading and preparing "save.db" of the writable folder in the screens' tests.
namespace save_file
{
// Runs the statements; false when one fails.
inline bool Exec(const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = SaveSchema::Open(&db) == SQLITE_OK && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The first column of the first row as text; "" when there is none, "?" when the query fails.
inline std::string Text(const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string text = "?";
    sqlite3_stmt* statement = nullptr;
    if (SaveSchema::Open(&db) == SQLITE_OK && sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
    {
        int step = sqlite3_step(statement);
        const unsigned char* value = step == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
        text = value ? reinterpret_cast<const char*>(value) : "";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

inline int Number(const std::string& sql) { return atoi(Text(sql).c_str()); }

// The whole file's bytes (empty when it does not exist), to see that nothing changed.
inline std::string Bytes()
{
    std::ifstream file(SaveSchema::DatabasePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline std::string Hash() { return std::to_string(std::hash<std::string>()(Bytes())); }
}
