#include "support/save_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "app/save_image.h"
#include "app/save_schema.h"
#include "app/settings.h"
#include "inventory/chest.h"
#include "online/backup_reader.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_row.h"
#include "records/user_data.h"

namespace test_support
{
const char* const k_FixtureGameID = "FixtureGame00000000000000000001";
const char* const k_FixtureUniqueID = "FixtureAccount00000000000000001";
const char* const k_FixtureAccountID = "FixtureServerAccount000000000001";

namespace
{
// Runs a statement whose parameters are the texts, then the record blobs (as
// the game binds them), in that order.
bool Insert(sqlite3* db, const char* sql, std::initializer_list<const char*> texts,
            std::initializer_list<const RecordRow::c_Blob*> blobs)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    int index = 1;
    for (const char* text : texts)
        sqlite3_bind_text(statement, index++, text, -1, SQLITE_TRANSIENT);
    for (const RecordRow::c_Blob* blob : blobs)
        blob->Bind(statement, index++);
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    return sqlite3_finalize(statement) == SQLITE_OK && done;
}

// A record's document as a blob of the game's record form.
template <class Record>
RecordRow::c_Blob* BlobOf(Record& record)
{
    int length = 0;
    char* text = record.GenerateXML(length);
    RecordRow::c_Blob* blob = new RecordRow::c_Blob(text, length);
    delete[] text;
    return blob;
}

bool WriteAccount(sqlite3* db, const s_FixtureSave& save)
{
    c_UserData user;
    user.Init();
    snprintf(user.m_UserName, sizeof(user.m_UserName), "%s", save.userName.c_str());
    snprintf(user.m_UniqueID, sizeof(user.m_UniqueID), "%s", k_FixtureUniqueID);
    user.m_Sexe = save.sexe;
    user.m_AccountID = k_FixtureAccountID;
    user.m_LastBackup = save.lastBackup;
    // Every release note read: the title menu opens nothing over itself.
    user.m_LastReadReleaseNoteVersion = 999999999;
    user.m_FirstLaunch = 1;
    // A language chosen already: the intro screen saves nothing at start.
    user.m_Language = 0;
    c_GlobalStats stats;
    if (!save.monsterFound.empty())
        stats.m_MonstersFound.insert(save.monsterFound);
    RecordRow::c_Blob* data = BlobOf(user);
    RecordRow::c_Blob* statsBlob = BlobOf(stats);
    bool done = Insert(db, "REPLACE INTO UserData (id,data,date,stats) values(1,?,DateTime('now'),?);", {},
                       {data, statsBlob});
    delete data;
    delete statsBlob;
    return done;
}

void AddMapScreenHoldings(c_GamePlayerData& player)
{
    player.m_TreasureMaps.push_back(new s_TreasureMap{5, 30, 30, 4, 2});
    c_Chest& equipment = *player.GetEquipments();
    equipment.m_ItemID[11] = 2829;
    equipment.m_Nb[11] = 1;
    equipment.m_ItemID[12] = 5014;
    equipment.m_Nb[12] = 2;
    player.m_BatteryTimeLeft = 60;
    player.m_MiniMapPins.push_back(new s_MiniMapPin{40, 40, 9, "nine"});
    player.m_MiniMapPins.push_back(new s_MiniMapPin{214749, 5, 1, "far off"});
}

bool WriteGame(sqlite3* db, const s_FixtureSave& save)
{
    c_GameData* world = new c_GameData();
    world->Init();
    world->SetGameName("Fixture world");
    c_GamePlayerData* player = new c_GamePlayerData();
    player->Init();
    // Without the shell's data files the start position stays unset.
    player->SetMap("worldmap");
    player->SetPos(180, 180);
    if (save.mapScreens)
        AddMapScreenHoldings(*player);
    RecordRow::c_Blob* worldBlob = BlobOf(*world);
    RecordRow::c_Blob* playerBlob = BlobOf(*player);
    bool done =
        Insert(db, "REPLACE INTO Games (id,name,data,date,playedtime,MapSize,MapType,Difficulty,Level) "
                   "values(?,?,?,DateTime('now'),0,0,0,0,1);",
               {k_FixtureGameID, "Fixture world"}, {worldBlob}) &&
        Insert(db, "REPLACE INTO Players (GameID,PlayerID,data,date,stats,playedtime) values(?,?,?,DateTime('now'),'',0);",
               {k_FixtureGameID, k_FixtureUniqueID}, {playerBlob});
    delete worldBlob;
    delete playerBlob;
    delete world;
    delete player;
    return done;
}

bool WriteFiller(sqlite3* db, const s_FixtureSave& save)
{
    if (save.fillerBytes <= 0)
        return true;
    std::mt19937 draw(save.fillerSeed);
    std::string bytes(static_cast<size_t>(save.fillerBytes), '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(draw());
    sqlite3_stmt* statement = nullptr;
    bool done = sqlite3_prepare_v2(db, "REPLACE INTO Maps (GameID,MapName,Data) values(?,'filler',?);", -1, &statement,
                                   nullptr) == SQLITE_OK;
    if (done)
    {
        sqlite3_bind_text(statement, 1, k_FixtureGameID, -1, SQLITE_STATIC);
        sqlite3_bind_blob(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        done = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return done;
}
}

bool WriteFixtureSave(const std::string& folder, const s_FixtureSave& save)
{
    std::string path = folder + "save.db";
    if (!save.intoExistingFile)
        std::remove(path.c_str());
    sqlite3* db = nullptr;
    bool done = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    const std::pair<const char*, const char*> tables[] = {
        {"UserData", SaveSchema::k_CreateUserData}, {"Games", SaveSchema::k_CreateGames},
        {"Players", SaveSchema::k_CreatePlayers},   {"Objects", SaveSchema::k_CreateObjects},
        {"Monsters", SaveSchema::k_CreateMonsters}, {"Maps", SaveSchema::k_CreateMaps},
        {"NPCs", SaveSchema::k_CreateNPCs},         {"Seeds", SaveSchema::k_CreateSeeds}};
    for (const auto& table : tables)
    {
        if (done && !SaveSchema::HasTable(db, table.first))
            done = sqlite3_exec(db, table.second, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    done = done && WriteAccount(db, save) && WriteGame(db, save) && WriteFiller(db, save);
    return sqlite3_close(db) == SQLITE_OK && done;
}

std::string ReadRecordBlob(const std::string& database, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::vector<unsigned char> bytes;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        const unsigned char* blob = static_cast<const unsigned char*>(sqlite3_column_blob(statement, 0));
        bytes.assign(blob, blob + sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (bytes.size() < 4)
        return "";
    // The record form: the text under the keyed XOR, then the salt in clear.
    size_t length = bytes.size() - 4;
    unsigned salt = bytes[length];
    const char* key = Settings::CipherKey();
    std::string text;
    for (size_t i = 0; i < length; i++)
    {
        unsigned k = static_cast<unsigned char>(key[i % 203]);
        text += static_cast<char>(bytes[i] ^ static_cast<unsigned char>((k * salt * i) & 255));
    }
    return text;
}

void StoreCloudSlots(const std::string& folder, const char* packed, int packedLength, uint32_t checksum)
{
    int metadataLength = 0;
    char* metadata = c_BackupReader::WriteMetadata(packedLength, checksum, metadataLength);
    std::ofstream(folder + "cloud-HollowmereSaveGameMetaData", std::ios::binary | std::ios::trunc)
        .write(metadata, metadataLength);
    delete[] metadata;
    for (int at = 0, index = 0; at < packedLength; at += c_BackupReader::k_ChunkSize, ++index)
    {
        char slot[40];
        c_BackupReader::ChunkSlot(index, slot, sizeof(slot));
        int length = std::min(c_BackupReader::k_ChunkSize, packedLength - at);
        std::ofstream(folder + "cloud-" + slot, std::ios::binary | std::ios::trunc).write(packed + at, length);
    }
}

bool StoreCloudBackup(const std::string& folder, const std::string& file)
{
    int packedLength = 0;
    char* packed = SaveImage::Pack(file.data(), static_cast<int>(file.size()), packedLength);
    if (!packed)
        return false;
    StoreCloudSlots(folder, packed, packedLength, SaveImage::Checksum(file.data(), static_cast<int>(file.size())));
    delete[] packed;
    return true;
}

std::string Digest(const std::string& bytes)
{
    char text[64];
    snprintf(text, sizeof(text), "%zu:%016zx", bytes.size(), std::hash<std::string>()(bytes));
    return text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}
