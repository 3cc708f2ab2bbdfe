#pragma once
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "app/blob_packing.h"

// The database of a save folder, read with the test's own connection.
class SaveDatabase
{
public:
    explicit SaveDatabase(const std::string& folder) { sqlite3_open((folder + "save.db").c_str(), &m_Db); }
    ~SaveDatabase() { sqlite3_close(m_Db); }

    std::string Text(const std::string& sql, int column = 0) const
    {
        sqlite3_stmt* statement = nullptr;
        std::string text = "?";
        if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
        {
            const unsigned char* value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_text(statement, column) : nullptr;
            text = value ? reinterpret_cast<const char*>(value) : "";
        }
        sqlite3_finalize(statement);
        return text;
    }

    int Number(const std::string& sql) const { return atoi(Text(sql).c_str()); }

    // The text of a record blob (the world, the account).
    std::string Record(const std::string& sql) const { return Read(sql, BlobPacking::ReadRecord); }

    // The text of a packed document column (a map block, the villagers' row).
    std::string Packed(const std::string& sql) const { return Read(sql, BlobPacking::Unpack); }

    // The text of a map row of the Maps table, "" without it.
    std::string MapRow(const std::string& mapName) const
    {
        return Read("SELECT Data FROM Maps WHERE MapName = ?", BlobPacking::Unpack, &mapName);
    }

private:
    // The first column of the first row, opened; `bound` fills the one parameter.
    std::string Read(const std::string& sql, char* (*open)(const void*, int, int&),
                     const std::string* bound = nullptr) const
    {
        sqlite3_stmt* statement = nullptr;
        std::string text;
        bool ready = sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                     (!bound || sqlite3_bind_text(statement, 1, bound->c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK);
        if (ready && sqlite3_step(statement) == SQLITE_ROW)
        {
            int length = 0;
            char* raw = open(sqlite3_column_blob(statement, 0), sqlite3_column_bytes(statement, 0), length);
            if (raw)
                text.assign(raw, static_cast<size_t>(length));
            delete[] raw;
        }
        sqlite3_finalize(statement);
        return text;
    }

    sqlite3* m_Db = nullptr;
};

// The value of an attribute in a record's text, "" without it.
inline std::string Attribute(const std::string& document, const std::string& name)
{
    size_t at = document.find(" " + name + "=\"");
    if (at == std::string::npos)
        return "";
    at += name.size() + 3;
    return document.substr(at, document.find('"', at) - at);
}
