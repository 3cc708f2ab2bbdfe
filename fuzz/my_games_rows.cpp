// The rows of table Games as the saved-games list reads them whenever it
// regains the top: id, name, played time, map size and type, difficulty and
// level of each game, newest first, shown in the list's rows.
//
// Input: rows of eight values (id, name, date, playedtime, MapSize, MapType,
// Difficulty, Level). A value is a tag byte (its value modulo 5: 0 NULL, 1 a
// 64-bit integer, 2 a double, each of 8 little-endian bytes, 3 a text, 4 a
// blob, each of a length byte and its bytes); the input's end reads as NULL.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "fuzz_target.h"
#include "screens/menu_my_games.h"
#include "support/fuzz_shell.h"

namespace
{
const int k_Columns = 8;
const int k_MaxRows = 40;

// The input read value by value.
class c_Values
{
public:
    c_Values(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool AtEnd() const { return m_At >= m_Size; }

    void Bind(sqlite3_stmt* statement, int column)
    {
        if (AtEnd())
        {
            sqlite3_bind_null(statement, column);
            return;
        }
        int tag = m_Data[m_At++] % 5;
        if (tag == 1 || tag == 2)
        {
            uint64_t bits = Take(8);
            double real = 0.0;
            memcpy(&real, &bits, sizeof(real));
            if (tag == 1)
                sqlite3_bind_int64(statement, column, static_cast<sqlite3_int64>(bits));
            else
                sqlite3_bind_double(statement, column, real);
            return;
        }
        if (tag == 0)
        {
            sqlite3_bind_null(statement, column);
            return;
        }
        size_t length = Take(1);
        length = length < m_Size - m_At ? length : m_Size - m_At;
        const char* bytes = reinterpret_cast<const char*>(m_Data + m_At);
        m_At += length;
        if (tag == 3)
            sqlite3_bind_text(statement, column, bytes, static_cast<int>(length), SQLITE_TRANSIENT);
        else
            sqlite3_bind_blob(statement, column, bytes, static_cast<int>(length), SQLITE_TRANSIENT);
    }

private:
    // Up to that many little-endian bytes, fewer at the input's end.
    uint64_t Take(int bytes)
    {
        uint64_t value = 0;
        for (int i = 0; i < bytes && !AtEnd(); ++i)
            value |= static_cast<uint64_t>(m_Data[m_At++]) << (8 * i);
        return value;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

// The target's own connection to its save.db, holding an empty Games table.
// It only puts the input in place: it need not wait for the disk.
sqlite3* Database()
{
    static sqlite3* db = nullptr;
    if (db)
        return db;
    if (SaveSchema::Open(&db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr) != SQLITE_OK)
        abort();
    return db;
}

void StoreRows(const uint8_t* data, size_t size)
{
    sqlite3* db = Database();
    sqlite3_exec(db, "DELETE FROM Games", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO Games (id,name,date,playedtime,MapSize,MapType,Difficulty,Level) "
                           "VALUES (?,?,?,?,?,?,?,?)",
                           -1, &insert, nullptr) != SQLITE_OK)
        abort();
    c_Values values(data, size);
    for (int row = 0; row < k_MaxRows && !values.AtEnd(); ++row)
    {
        for (int column = 1; column <= k_Columns; ++column)
            values.Bind(insert, column);
        // A second row of one id is refused by the table, as it would be in the game.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// The list, made once, as the front end opens it.
c_MenuMyGames* Menu()
{
    static c_MenuMyGames* menu = nullptr;
    if (menu)
        return menu;
    menu = c_MenuMyGames::create("menumygames", 0, false);
    if (!menu)
        abort();
    menu->retain();
    return menu;
}
}

HM_FUZZ_TARGET(my_games_rows)
{
    fuzz::BeginRun();
    fuzz::c_SaveFolder folder("my_games_rows");
    StoreRows(data, size);
    c_MenuMyGames* menu = Menu();
    menu->SetActive(true);
    fuzz::Expect(!menu->m_Games.empty() && menu->m_Games.size() <= k_MaxRows + 1u, "the placeholder and the rows");
    for (const s_SavedGame* game : menu->m_Games)
        fuzz::Expect(memchr(game->m_Name, '\0', sizeof(game->m_Name)) && memchr(game->m_ID, '\0', sizeof(game->m_ID)),
                     "names and ids end inside their fields");
    // The last rows scrolled into view.
    int last = static_cast<int>(menu->m_Games.size()) - c_MenuMyGames::k_Rows;
    menu->InsertElements(last > 0 ? last : 0);
    menu->SetActive(false);
    fuzz::EndRun();
}
