#pragma once
#include <string>

struct sqlite3;

// The save database "save.db": its eight tables, their CREATE statements and
// their columns. Table and column names that reach a statement's text must come
// from here; every value is a bound parameter.
namespace SaveSchema
{
extern const char* const k_CreateUserData;
extern const char* const k_CreateGames;
extern const char* const k_CreatePlayers;
extern const char* const k_CreateObjects;
extern const char* const k_CreateMonsters;
extern const char* const k_CreateMaps;
extern const char* const k_CreateNPCs;
extern const char* const k_CreateSeeds;

// The seven tables that hold a game's rows (every table but UserData).
extern const char* const k_GameTables[7];

// The CREATE statement of one of the eight tables, or null.
const char* CreateStatement(const char* table);
// The table's own spelling, or null when it is not one of the eight tables.
const char* TableName(const char* table);
// The column's own spelling when the table has it, else null (names compare
// without case, as SQLite does).
const char* ColumnName(const char* table, const char* column);

// The file in the writable folder.
std::string DatabasePath();
// Opens the file with the library's defaults. Returns the library's result code;
// the handle is left in *db even on failure (the caller closes it).
int Open(sqlite3** db);
// True when the connection holds a table of that name; false also when the
// check itself fails.
bool HasTable(sqlite3* db, const char* table);
}
