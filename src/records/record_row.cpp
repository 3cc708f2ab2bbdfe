#include "records/record_row.h"

#include "app/blob_packing.h"

namespace RecordRow
{
char* ReadColumn(sqlite3* db, const char* sql, const char* key1, const char* key2, int& length, bool& rowFound)
{
    rowFound = false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (key1)
        sqlite3_bind_text(statement, 1, key1, -1, SQLITE_TRANSIENT);
    if (key2)
        sqlite3_bind_text(statement, 2, key2, -1, SQLITE_TRANSIENT);
    char* text = nullptr;
    if (sqlite3_step(statement) == SQLITE_ROW)
    {
        rowFound = true;
        text = BlobPacking::ReadRecord(sqlite3_column_blob(statement, 0), sqlite3_column_bytes(statement, 0), length);
    }
    sqlite3_finalize(statement);
    return text;
}

c_Blob::c_Blob(const char* text, int length) : m_Bytes(nullptr), m_Length(0)
{
    m_Bytes = BlobPacking::MakeRecord(text, length, m_Length);
    if (!m_Bytes)
        m_Length = 0;
}

c_Blob::~c_Blob() { delete[] m_Bytes; }

void c_Blob::Bind(sqlite3_stmt* statement, int index) const
{
    sqlite3_bind_blob(statement, index, m_Bytes ? m_Bytes : "", m_Length, SQLITE_STATIC);
}
}
