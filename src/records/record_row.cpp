/*
 * Moves record documents between texts and SQLite blob columns. Both readers use FirstRow to bind
 * the keys and reach the first row, then unpack its first column and finalize the statement. For
 * writing, StepWithDocuments packs two texts into c_Blob objects that hold the bytes while the
 * statement runs.
 */
#include "records/record_row.h"

#include "app/blob_packing.h"
#include "records/record_xml.h"

namespace RecordRow
{
namespace
{
// The statement stepped to its first row, or null (finalized) when there is none.
sqlite3_stmt* FirstRow(sqlite3* db, const char* sql, const char* key1, const char* key2)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return nullptr;
    }
    // SQLITE_TRANSIENT makes SQLite copy the key, so the caller's string need not outlive this
    // call.
    if (key1)
        sqlite3_bind_text(statement, 1, key1, -1, SQLITE_TRANSIENT);
    if (key2)
        sqlite3_bind_text(statement, 2, key2, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW)
        return statement;
    sqlite3_finalize(statement);
    return nullptr;
}
}

char* ReadColumn(sqlite3* db, const char* sql, const char* key1, const char* key2, int& length, bool& rowFound)
{
    sqlite3_stmt* statement = FirstRow(db, sql, key1, key2);
    rowFound = statement != nullptr;
    if (!statement)
        return nullptr;
    char* text = BlobPacking::ReadRecord(sqlite3_column_blob(statement, 0), sqlite3_column_bytes(statement, 0), length);
    sqlite3_finalize(statement);
    return text;
}

e_Stored ReadDocument(sqlite3* db, const char* sql, const char* key1, const char* key2, char*& text, int& length)
{
    text = nullptr;
    sqlite3_stmt* statement = FirstRow(db, sql, key1, key2);
    if (!statement)
        return e_Stored::NoRow;
    int size = sqlite3_column_bytes(statement, 0);
    int read = 0;
    char* record = size > 0 ? BlobPacking::ReadRecord(sqlite3_column_blob(statement, 0), size, read) : nullptr;
    // Finalizing ends the column's memory, so the size and the unpacked record are taken before
    // it.
    sqlite3_finalize(statement);
    if (size == 0)
        return e_Stored::Empty;
    bool whole = record && RecordXml::c_Reader(record, read).Root() != nullptr;
    if (!whole)
    {
        delete[] record;
        return e_Stored::Damaged;
    }
    text = record;
    length = read;
    return e_Stored::Document;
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
    // SQLITE_STATIC makes no copy, so this object must outlive the step. The "" matters because a
    // null pointer would bind SQL NULL instead of an empty blob.
    sqlite3_bind_blob(statement, index, m_Bytes ? m_Bytes : "", m_Length, SQLITE_STATIC);
}

bool StepWithDocuments(sqlite3_stmt* statement, int index, char* data, int dataLength, char* stats, int statsLength)
{
    bool done;
    {
        // The block keeps both blobs alive through the step. Afterwards the statement still points
        // at freed bytes, so bind new values before stepping it again.
        c_Blob dataBlob(data, dataLength);
        c_Blob statsBlob(stats, statsLength);
        dataBlob.Bind(statement, index);
        statsBlob.Bind(statement, index + 1);
        done = sqlite3_step(statement) == SQLITE_DONE;
    }
    delete[] data;
    delete[] stats;
    return done;
}
}
