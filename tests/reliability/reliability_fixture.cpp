/*
 * Prepares a save folder, writes the script the host plays on it, and reads the resulting save.db
 * back cell by cell. MakeSaveWithGame comes first, because the readers and writers work on the
 * save.db in the folder it returns. ReadSave sends its queries through Cells and Text, unpacks the
 * blobs and sorts them into texts and names of unreadable cells. CellBytes and WriteCell work one
 * level lower, on raw bytes, which lets save_damage.cpp change a single cell. No connection
 * outlives the call that opened it, so the host can have the file to itself between calls.
 */
#include "reliability_fixture.h"

#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/blob_packing.h"
#include "game/spawn_data.h"
#include "records/record_xml.h"
#include "support/fixture_map.h"
#include "support/harness.h"
#include "support/save_fixture.h"

namespace reliability
{
namespace
{
// The connection can write, so the first read after a killed run lets SQLite roll back a journal
// left on disk. A test that wants to see that journal must look for it before calling ReadSave.
// The caller closes the handle; null means the file did not open.
sqlite3* OpenSave(const std::string& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "save.db").c_str(), &db) != SQLITE_OK)
    {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to two seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// Every row's cells of one query: (key, bytes, is null).
struct s_Cell
{
    std::string m_Key;
    std::string m_Bytes;
    bool m_Null;
};

// The query must select the key first and the cell second. A statement that does not prepare, for
// example because its table is missing, gives no rows, just as an empty table does.
std::vector<s_Cell> Cells(sqlite3* db, const std::string& sql)
{
    std::vector<s_Cell> cells;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return cells;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        const unsigned char* key = sqlite3_column_text(statement, 0);
        const char* blob = static_cast<const char*>(sqlite3_column_blob(statement, 1));
        // The size is asked for after the blob, since fetching the blob may convert the value and
        // so change its length.
        int size = sqlite3_column_bytes(statement, 1);
        cells.push_back({key ? reinterpret_cast<const char*>(key) : "", blob ? std::string(blob, size) : std::string(),
                         sqlite3_column_type(statement, 1) == SQLITE_NULL});
    }
    sqlite3_finalize(statement);
    return cells;
}

// A record cell reads when it holds a document with its root. Every row is
// written with its data record, so an empty data cell is damage too; an empty
// statistics cell holds no record.
bool ReadRecordCell(const s_Cell& cell, bool emptyIsDamage, std::string& text)
{
    if (cell.m_Bytes.empty() && !emptyIsDamage)
        return true;
    int length = 0;
    // The returned buffer is an array owned by this function, so it is copied into text and freed
    // before the parse.
    char* read = BlobPacking::ReadRecord(cell.m_Bytes.data(), static_cast<int>(cell.m_Bytes.size()), length);
    if (!read)
        return false;
    text.assign(read, length);
    delete[] read;
    RecordXml::c_Reader reader(text.data(), static_cast<int>(text.size()));
    return reader.Root() != nullptr;
}

// An empty cell counts as read and leaves text empty. On failure text stays as it came in, and the
// delete of a null pointer does nothing.
bool ReadPackedCell(const s_Cell& cell, std::string& text)
{
    if (cell.m_Bytes.empty())
        return true;
    int length = 0;
    char* read = BlobPacking::Unpack(cell.m_Bytes.data(), static_cast<int>(cell.m_Bytes.size()), length);
    if (read)
        text.assign(read, length);
    delete[] read;
    return read != nullptr;
}

// First column of the first row as text. A failed statement, no row and a NULL all give an empty
// string, which the counts in ReadSave turn into 0.
std::string Text(sqlite3* db, const std::string& sql)
{
    std::string value;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

// The stored form of a spawn table with one record of the world map in use.
template <class Table>
std::string StoredTable()
{
    // The stored bytes are the memory image of the whole object, so they follow the layout of
    // Table in this build.
    std::unique_ptr<Table> table(new Table());
    if (s_SpawnState* record = table->GetData(0, 1))
    {
        record->m_Used = 1;
        record->m_Timer = 30.0f;
    }
    return std::string(reinterpret_cast<const char*>(table.get()), sizeof(Table));
}

// The fixture game's world as the game stores it: the world map (its main
// information, blocks, spawn rows, a planted seed and a villager with a
// quest) and both spawn tables.
void StoreWorld(const std::string& folder)
{
    test_support::c_FixtureMap world("worldmap", 80, 80);
    world.FixedObject(1, 4200, 10, 12, 60);
    world.FixedMonster(1, 1, 20, 24, 60);
    world.Seed(30, 30, 3104, "120", false);
    // The villager's quest id 3 has to match the Quest element under Quests, which holds its
    // condition and reward.
    world.m_NPCs = "<Npcs><NPC id=\"1\" NPCType=\"0\" OutsidePosX=\"36\" OutsidePosY=\"50\"><Quest id=\"3\"/>"
                   "<Shop item=\"4200\" cost=\"2\" amount=\"5\"/></NPC></Npcs>"
                   "<Quests><Quest id=\"3\" Text=\"quest_1_0\" Next=\"-1\" Started=\"true\">"
                   "<Condition Type=\"MonsterKilled\" Value=\"1\" Quantity=\"4\" Progress=\"1\"/>"
                   "<Reward Exp=\"10\" Coin=\"5\"/></Quest></Quests>";
    world.Store(folder, test_support::k_FixtureGameID);
    test_support::c_FixtureMap::StoreData(folder, test_support::k_FixtureGameID, "Objects", "game",
                                          StoredTable<c_SpawnData>());
    test_support::c_FixtureMap::StoreData(folder, test_support::k_FixtureGameID, "Monsters", "game",
                                          StoredTable<c_SpawnMonsterData>());
}
}

// An empty string means the save could not be written, so callers test it before use. The world
// goes in second because it is stored into the save that WriteFixtureSave made.
std::string MakeSaveWithGame(const std::string& name)
{
    std::string folder = test_support::FreshWritableFolder(name);
    test_support::s_FixtureSave played;
    played.played = true;
    if (!test_support::WriteFixtureSave(folder, played))
        return std::string();
    StoreWorld(folder);
    return folder;
}

std::vector<std::string> ScriptArguments(const std::string& folder, const std::string& script)
{
    std::string path = folder + "script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the host gets its path. A second call for the same folder replaces the first script.
    std::ofstream(path) << script;
    return {"--script", path};
}

// For two saves the script ends in "save", "save", "quit"; for zero it opens the game and quits.
std::string SavingScript(int saves)
{
    std::string script = "wait 170\nopen-game " + std::string(test_support::k_FixtureGameID) + "\nwait 40\nexpect-scene game\n";
    for (int i = 0; i < saves; ++i)
        script += "save\n";
    return script + "quit\n";
}

s_SaveContents ReadSave(const std::string& folder)
{
    s_SaveContents contents;
    sqlite3* db = OpenSave(folder);
    // The contents stay at their defaults, so m_Integrity is empty rather than "ok" and a check of
    // it fails.
    if (!db)
        return contents;
    contents.m_Integrity = Text(db, "PRAGMA integrity_check");
    const char* records[][2] = {
        {"UserData.data", "SELECT id, data FROM UserData"},     {"UserData.stats", "SELECT id, stats FROM UserData"},
        {"Games.data", "SELECT id, data FROM Games"},           {"Players.data", "SELECT GameID, data FROM Players"},
        {"Players.stats", "SELECT GameID, stats FROM Players"},
    };
    for (auto& record : records)
    {
        for (const s_Cell& cell : Cells(db, record[1]))
        {
            std::string text;
            // Only the data columns treat an empty cell as damage; "Players.stats" does not
            // contain ".data" and may be empty.
            bool data = std::string(record[0]).find(".data") != std::string::npos;
            if (!ReadRecordCell(cell, data, text))
                contents.m_Unreadable.push_back(std::string(record[0]) + " of " + cell.m_Key);
            else
                contents.m_Texts[record[0]] = text;
        }
    }
    const char* packed[][2] = {{"Objects", "Data"}, {"Monsters", "Data"}, {"Maps", "Data"},
                               {"Maps", "Discovered"}, {"NPCs", "Data"},   {"Seeds", "Data"}};
    // These names carry the row's key, as in "Maps.Data of GAME worldmap_0", because one game has
    // several such rows. The record cells above are filed under table and column alone.
    for (auto& table : packed)
    {
        // Rows with a map name name it beside the game (the map's main information and blocks).
        std::string key = std::string(table[0]) == "Maps" || std::string(table[0]) == "Objects" ||
                                  std::string(table[0]) == "Monsters"
                              ? "GameID || ' ' || MapName"
                              : "GameID";
        for (const s_Cell& cell : Cells(db, "SELECT " + key + ", " + table[1] + " FROM " + table[0]))
        {
            std::string name = std::string(table[0]) + "." + table[1] + " of " + cell.m_Key;
            // Indexing m_Texts creates the entry before the cell is read, so an unreadable packed
            // cell appears there with empty text as well as in m_Unreadable.
            if (!ReadPackedCell(cell, contents.m_Texts[name]))
                contents.m_Unreadable.push_back(name);
        }
    }
    for (const char* column : {"name", "playedtime", "MapSize", "MapType", "Difficulty", "Level"})
        contents.m_Columns[std::string("Games.") + column] = Text(db, std::string("SELECT ") + column + " FROM Games");
    for (const char* column : {"PlayerID", "playedtime"})
        contents.m_Columns[std::string("Players.") + column] =
            Text(db, std::string("SELECT ") + column + " FROM Players");
    contents.m_Games = std::atoi(Text(db, "SELECT COUNT(*) FROM Games").c_str());
    contents.m_Players = std::atoi(Text(db, "SELECT COUNT(*) FROM Players").c_str());
    sqlite3_close(db);
    return contents;
}

// SQLite gives a number as its text here, so a count of one comes back as "1". A NULL, an empty
// cell and a missing row all come back empty.
std::string CellBytes(const std::string& folder, const std::string& sql)
{
    sqlite3* db = OpenSave(folder);
    std::string bytes;
    if (!db)
        return bytes;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        const char* blob = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        bytes.assign(blob ? blob : "", sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return bytes;
}

// True means the statement ran, not that a row matched, so a caller who needs a row must count
// first. Statements without a placeholder can be passed too: the bind then fails, its result is
// not looked at, and the step still runs.
bool WriteCell(const std::string& folder, const std::string& sql, const std::string& bytes, bool null)
{
    sqlite3* db = OpenSave(folder);
    if (!db)
        return false;
    sqlite3_stmt* statement = nullptr;
    bool done = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    if (done)
    {
        if (null)
            sqlite3_bind_null(statement, 1);
        else
            sqlite3_bind_blob(statement, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        done = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return done;
}
}
