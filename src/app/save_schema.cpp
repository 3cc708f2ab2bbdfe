/*
 * Keeps the save database's table names, column names and CREATE statements in one static table
 * and answers lookups from it. The name lookups all go through FindTable and hand back the stored
 * constant, not the caller's string, so a name that came from outside reaches a statement's text
 * in one of the known spellings or not at all. Opening the file and asking a connection what
 * tables it holds work on the database itself and do not consult the static table.
 */
#include "app/save_schema.h"

#include <sqlite3.h>
#include <strings.h>

#include "engine/file_utils.h"

namespace SaveSchema
{
const char* const k_CreateUserData =
    "CREATE TABLE 'UserData' ('id' INTEGER NOT NULL,'data' BLOB NULL,'date' DATETIME NULL,'stats' BLOB NULL, "
    "PRIMARY KEY('id'));";
const char* const k_CreateGames =
    "CREATE TABLE 'Games' ('id' TEXT,'name' TEXT, 'data' BLOB NULL,'date' DATETIME NULL, playedtime "
    "DOUBLE,MapSize INTERGER, MapType INTERGER,Difficulty INTEGER,Level INTEGER, PRIMARY KEY('id'));";
// GameID alone is the key here, as in NPCs and Seeds, so a game has one row. Objects, Monsters and
// Maps add MapName to the key and hold one row per map of a game.
const char* const k_CreatePlayers =
    "CREATE TABLE 'Players' ('GameID' TEXT, 'PlayerID' TEXT, 'data' BLOB NULL,'date' DATETIME NULL, stats BLOB "
    "NULL,playedtime DOUBLE, PRIMARY KEY('GameID'));";
const char* const k_CreateObjects =
    "CREATE TABLE 'Objects' ('GameID' TEXT, 'MapName' TEXT, 'Data' BLOB NULL, PRIMARY KEY('GameID','MapName'));";
const char* const k_CreateMonsters =
    "CREATE TABLE 'Monsters' ('GameID' TEXT, 'MapName' TEXT, 'Data' BLOB NULL, PRIMARY KEY('GameID','MapName'));";
const char* const k_CreateMaps =
    "CREATE TABLE 'Maps' ('GameID' TEXT, 'MapName' TEXT, 'Data' BLOB NULL, 'Discovered' BLOB NULL, PRIMARY "
    "KEY('GameID','MapName'));";
const char* const k_CreateNPCs = "CREATE TABLE 'NPCs' ('GameID' TEXT, 'Data' BLOB NULL, PRIMARY KEY('GameID'));";
const char* const k_CreateSeeds = "CREATE TABLE 'Seeds' ('GameID' TEXT, 'Data' BLOB NULL, PRIMARY KEY('GameID'));";

const char* const k_GameTables[7] = {"Games", "Players", "Objects", "Monsters", "Maps", "NPCs", "Seeds"};

namespace
{
struct s_Table
{
    const char* name;
    const char* create;
    // Games fills this array: nine columns and the terminator. A tenth column there needs a larger
    // array, because ColumnName walks until it meets the null.
    const char* columns[10];  // null-terminated
};

// The column lists repeat what the CREATE statements declare, and nothing checks one against the
// other; change both together.
const s_Table k_Tables[] = {
    {"UserData", k_CreateUserData, {"id", "data", "date", "stats", nullptr}},
    {"Games", k_CreateGames,
     {"id", "name", "data", "date", "playedtime", "MapSize", "MapType", "Difficulty", "Level", nullptr}},
    {"Players", k_CreatePlayers, {"GameID", "PlayerID", "data", "date", "stats", "playedtime", nullptr}},
    {"Objects", k_CreateObjects, {"GameID", "MapName", "Data", nullptr}},
    {"Monsters", k_CreateMonsters, {"GameID", "MapName", "Data", nullptr}},
    {"Maps", k_CreateMaps, {"GameID", "MapName", "Data", "Discovered", nullptr}},
    {"NPCs", k_CreateNPCs, {"GameID", "Data", nullptr}},
    {"Seeds", k_CreateSeeds, {"GameID", "Data", nullptr}},
};

const s_Table* FindTable(const char* table)
{
    if (!table)
        return nullptr;
    for (const s_Table& entry : k_Tables)
    {
        if (strcasecmp(entry.name, table) == 0)
            return &entry;
    }
    return nullptr;
}
}

const char* CreateStatement(const char* table)
{
    const s_Table* entry = FindTable(table);
    return entry ? entry->create : nullptr;
}

const char* TableName(const char* table)
{
    const s_Table* entry = FindTable(table);
    return entry ? entry->name : nullptr;
}

const char* ColumnName(const char* table, const char* column)
{
    const s_Table* entry = FindTable(table);
    if (!entry || !column)
        return nullptr;
    for (const char* const* name = entry->columns; *name; ++name)
    {
        if (strcasecmp(*name, column) == 0)
            return *name;
    }
    return nullptr;
}

// The file name is appended without a separator, so the folder has to end with one.
std::string DatabasePath() { return eng::FileUtils::getInstance()->getWritablePath() + "save.db"; }

// With the library's defaults a missing file is created, so success does not show that a save
// existed.
int Open(sqlite3** db) { return sqlite3_open(DatabasePath().c_str(), db); }

bool HasTable(sqlite3* db, const char* table)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' AND name=?;", -1, &statement,
                           nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    // The comparison in the query respects case, unlike TableName: "games" does not find a table
    // created as "Games". Pass the table's own spelling.
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_TRANSIENT);
    bool found = sqlite3_step(statement) == SQLITE_ROW;
    // Finalizing reports an error of the last step, so a failed read gives false.
    bool finalized = sqlite3_finalize(statement) == SQLITE_OK;
    return found && finalized;
}

}
