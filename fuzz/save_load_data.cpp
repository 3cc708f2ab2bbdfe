// A blob cell of the save database as the game reads it: Hollowmere::LoadData
// opens the real file, selects the cell and unpacks it (statement, bind,
// unpack), here for a map's main information row and its explored tiles; then
// the check of that header that entering the game makes.
#include <sqlite3.h>

#include <cstdio>

#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"
#include "world/map.h"

namespace
{
const char k_Game[] = "FuzzGame0123456789ABCDEFGHIJKLM";
const char k_Row[] = "worldmap_MainInfo";

// The file with its Maps table and one row, made once; the connection stays
// open to put each run's bytes into the cell.
sqlite3* Database()
{
    static sqlite3* db = nullptr;
    if (db)
        return db;
    fuzz::Boot();
    // This connection only puts the input in place: it need not wait for the disk.
    if (SaveSchema::Open(&db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
        abort();
    // Another target of the same run may have made the game's tables already.
    if (!SaveSchema::HasTable(db, "Maps") && sqlite3_exec(db, SaveSchema::k_CreateMaps, nullptr, nullptr, nullptr) != SQLITE_OK)
        abort();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into Maps (GameID,MapName) values(?,?)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, k_Game, -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, k_Row, -1, SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE)
        abort();
    sqlite3_finalize(insert);
    return db;
}

// An empty input stands for a NULL cell.
void Store(const uint8_t* data, size_t size)
{
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(Database(), "update Maps set Data = ?, Discovered = ? where GameID = ?", -1, &update, nullptr);
    sqlite3_bind_text(update, 3, k_Game, -1, SQLITE_STATIC);
    for (int column = 1; column <= 2; ++column)
    {
        if (size == 0)
            sqlite3_bind_null(update, column);
        else
            sqlite3_bind_blob(update, column, data, static_cast<int>(size), SQLITE_STATIC);
    }
    if (sqlite3_step(update) != SQLITE_DONE)
        abort();
    sqlite3_finalize(update);
}

void Load(const char* column)
{
    int length = -1;
    char* text = g_Hollowmere->LoadData("Maps", k_Game, column, k_Row, length);
    fuzz::Expect(!text || (length >= 0 && text[length] == '\0'), "a loaded cell ends at its length");
    delete[] text;
}
}

HM_FUZZ_TARGET(save_load_data)
{
    fuzz::BeginRun();
    fuzz::c_SaveFolder folder("save_load_data");
    Store(data, size);
    Load("Data");
    Load("Discovered");
    char previous[sizeof(g_Hollowmere->m_CurrentGameID)];
    snprintf(previous, sizeof(previous), "%s", g_Hollowmere->m_CurrentGameID);
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", k_Game);
    c_Map::e_StoredHeader header = c_Map::StoredHeader("worldmap");
    fuzz::Expect(header != c_Map::e_StoredHeader::Absent, "a header row that is there is never absent");
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", previous);
    fuzz::EndRun();
}
