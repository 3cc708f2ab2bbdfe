#pragma once
#include <sqlite3.h>

// Reading and writing the record blobs of the UserData, Games and Players rows.
namespace RecordRow
{
// Runs a one-column SELECT with its text keys bound (null keys are not bound)
// and reads the first row's column as a record blob. Returns the new[] text, or
// null when the column holds none; rowFound tells whether a row came back.
char* ReadColumn(sqlite3* db, const char* sql, const char* key1, const char* key2, int& length, bool& rowFound);

// What the first row's record column holds.
enum class e_Stored
{
    NoRow,     // no row came back (or the statement failed)
    Empty,     // an empty or NULL column: no record (a record every row is written with is damaged)
    Document,  // a document with its "root" element
    Damaged,   // a cell that holds no record blob, or a text without a "root"
};
// Runs the SELECT as ReadColumn does; for a Document, text is its new[] copy.
e_Stored ReadDocument(sqlite3* db, const char* sql, const char* key1, const char* key2, char*& text, int& length);

// The record blob of a text, owned while it is bound and stepped.
class c_Blob
{
public:
    c_Blob(const char* text, int length);
    ~c_Blob();
    c_Blob(const c_Blob&) = delete;
    c_Blob& operator=(const c_Blob&) = delete;

    // Binds the blob (an empty one for a text that could not be made) as parameter index.
    void Bind(sqlite3_stmt* statement, int index) const;

private:
    char* m_Bytes;
    int m_Length;
};

// A row of a record and its statistics: both documents (new[] texts, null
// for none) bound as blobs at index and index + 1, the record's salt drawn
// first, then the statement stepped. Deletes both texts; true when the step
// is done.
bool StepWithDocuments(sqlite3_stmt* statement, int index, char* data, int dataLength, char* stats, int statsLength);
}
