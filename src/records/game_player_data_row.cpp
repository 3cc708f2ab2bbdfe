// The player record's row of the Players table and the checks made at loading.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_row.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "records/stats.h"
#include "records/user_data.h"

using namespace RecordXml;

char* RecordXml::LoadMainInfo(const char* gameID, const char* map, int& length)
{
    if (!g_Hollowmere || !map)
        return nullptr;
    char rowName[1000];
    int written = snprintf(rowName, sizeof(rowName), "%s_MainInfo", map);
    if (written < 0 || (size_t)written >= sizeof(rowName))
        return nullptr;
    return g_Hollowmere->LoadData("Maps", gameID, "Data", rowName, length);
}

namespace
{
const int k_GameIDLength = 31;

const char* AccountID() { return g_UserData ? g_UserData->m_UniqueID : ""; }

// Reads one record column of this account's row and hands a document to parse.
template <typename Parse>
RecordRow::e_Stored ReadStored(sqlite3* db, const char* sql, const char* gameID, Parse parse)
{
    char* text = nullptr;
    int length = 0;
    RecordRow::e_Stored stored = RecordRow::ReadDocument(db, sql, gameID, AccountID(), text, length);
    if (stored == RecordRow::e_Stored::Document)
        parse(text, length);
    delete[] text;
    return stored;
}

// The game has a player row, made by an account of another id (this account's
// own record did not read and was made anew, or the file came from elsewhere).
bool PlayerOfAnotherAccount(sqlite3* db, const char* gameID)
{
    sqlite3_stmt* statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM Players where GameID = ?;", -1, &statement, nullptr) == SQLITE_OK)
    {
        sqlite3_bind_text(statement, 1, gameID, -1, SQLITE_TRANSIENT);
        found = sqlite3_step(statement) == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return found;
}

// What kept the row from being read: 1 the document, 2 the statistics, 3 the
// row of another account (0 is the world's).
int DamagedPart(RecordRow::e_Stored data, RecordRow::e_Stored stats)
{
    if (data == RecordRow::e_Stored::Damaged || data == RecordRow::e_Stored::Empty)
        return 1;
    return stats == RecordRow::e_Stored::Damaged ? 2 : 3;
}

void MarkTutorialRead(int tutorial)
{
    if (!g_UserData)
        return;
    g_UserData->m_TutorialsRead[tutorial] = true;
    g_UserData->SaveUserData();
}
}

bool c_GamePlayerData::SaveGameData(const char* gameID)
{
    // The row is written only inside the shell's transaction.
    if (!g_Hollowmere || !g_Hollowmere->m_Database || !gameID)
        return false;
    const char* sql = "REPLACE into Players (GameID,PlayerID,data,date,stats,playedtime) "
                      "values(?,?,?,DateTime('now'),?,?);";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(g_Hollowmere->m_Database, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_text(statement, 1, gameID, (int)strnlen(gameID, k_GameIDLength), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, AccountID(), -1, SQLITE_TRANSIENT);
    int dataLength = 0;
    int statsLength = 0;
    char* data = GenerateXML(dataLength);
    char* stats = g_Stats ? g_Stats->GenerateXML(statsLength) : nullptr;
    sqlite3_bind_double(statement, 5, g_Stats ? g_Stats->m_TimePlayed : 0.0);
    bool done = RecordRow::StepWithDocuments(statement, 3, data, dataLength, stats, statsLength);
    sqlite3_finalize(statement);
    return done;
}

void c_GamePlayerData::LoadGameData(const char* gameID)
{
    if (!g_Hollowmere || !gameID)
        return;
    sqlite3* db = nullptr;
    RecordRow::e_Stored data = RecordRow::e_Stored::NoRow;
    RecordRow::e_Stored stats = RecordRow::e_Stored::NoRow;
    if (SaveSchema::Open(&db) == SQLITE_OK && SaveSchema::HasTable(db, "Players"))
    {
        data = ReadStored(db, "SELECT data FROM Players where GameID = ? and PlayerID = ?;", gameID,
                          [this](char* text, int length) { ParseXML(text, length); });
        stats = ReadStored(db, "SELECT stats FROM Players where GameID = ? and PlayerID = ?;", gameID,
                           [](char* text, int length) {
                               if (g_Stats)
                                   g_Stats->ParseXML(text, length);
                           });
        if (data == RecordRow::e_Stored::NoRow && PlayerOfAnotherAccount(db, gameID))
            m_Unreadable = true;
    }
    sqlite3_close(db);
    // Every Players row is written with its player: an emptied one is no new player.
    if (data == RecordRow::e_Stored::Damaged || data == RecordRow::e_Stored::Empty ||
        stats == RecordRow::e_Stored::Damaged)
        m_Unreadable = true;
    // Nothing may be saved of a game that is not entered.
    if (m_Unreadable)
    {
        ReportStat("DamagedGame", DamagedPart(data, stats));
        return;
    }
    if (data != RecordRow::e_Stored::NoRow || stats != RecordRow::e_Stored::NoRow)
    {
        ResetPositionFromMainInfo(gameID);
        ApplyAccountSteps();
    }
    else
    {
        SaveGameData(gameID);
    }
    // A game entered without its Games row is saved now that both records are loaded.
    if (g_GameData && g_GameData->m_SaveWhenPlayerLoaded)
    {
        g_GameData->m_SaveWhenPlayerLoaded = false;
        g_GameData->SaveGameData(gameID, false);
    }
}

// A stored position outside its map moves the player to that map's respawn
// point; a map without its main information sends the player to the middle of
// the world map.
void c_GamePlayerData::ResetPositionFromMainInfo(const char* gameID)
{
    int length = 0;
    char* text = LoadMainInfo(gameID, m_CurrentMap, length);
    if (text)
    {
        {
            c_Reader reader(text, length);
            Node* root = reader.Root();
            if (!root)
            {
                ReportStat("WrongMap", 0);
            }
            else
            {
                Node* info = Child(root, "MapInfo");
                Node* tiles = Child(root, "tiles");
                int sizeX = ReadInt(tiles, "sizeX", 0);
                int sizeY = ReadInt(tiles, "sizeY", 0);
                bool inside = m_PlayerPosX >= 1 && m_PlayerPosX < sizeX && m_PlayerPosY >= 1 && m_PlayerPosY < sizeY;
                if (!inside)
                {
                    ReportStat("DidResetPosition", m_CurrentMap);
                    ReadText(info, "RespawnMap", m_CurrentMap, sizeof(m_CurrentMap));
                    SetPos(ReadInt(info, "RespawnX", 0), ReadInt(info, "RespawnY", 0));
                }
            }
        }
        delete[] text;
        return;
    }
    text = LoadMainInfo(gameID, "worldmap", length);
    if (!text)
        return;
    ReportStat("TotalWrongMap", 0);
    {
        c_Reader reader(text, length);
        Node* root = reader.Root();
        Node* tiles = Child(root, "tiles");
        if (!root)
        {
            ReportStat("UnableToRestoreMap", m_CurrentMap);
        }
        else if (tiles)
        {
            ReportStat("RestoredMap", m_CurrentMap);
            SetMap("worldmap");
            SetPos(ReadInt(tiles, "sizeX", 0) / 2, ReadInt(tiles, "sizeY", 0) / 2);
        }
    }
    delete[] text;
}

void c_GamePlayerData::ApplyAccountSteps()
{
    if (m_ObjectsFound[2000])
        MarkTutorialRead(61);
    bool bagEquipped = m_Equipment && m_Equipment->SlotItem(9) == 400;
    if (!bagEquipped)
        MarkTutorialRead(62);
    // Hardcore winners carry their reward into every game.
    if (!m_ObjectsFound[1659] && g_GlobalStats && g_GlobalStats->m_NbHardcoreCompleted >= 1 && m_Backpack)
        m_Backpack->AddItem(1659, 1, -1, -1, true);
    if (strcmp(m_CurrentMap, "Tower") == 0)
    {
        SetMap(m_RespawnInfernoTowerMap);
        SetPos(15, 15);
    }
}
