/*
 * Builds a save.db directly through SQLite, stores cloud backups as plain files, and reads such
 * data back for checks. WriteFixtureSave opens the database, adds the tables it lacks, then writes
 * the account, one game and the filler in that order, skipping what follows a failure. Records are
 * filled in memory, turned into blobs by BlobOf and bound by Insert, so a field has to be set
 * before its record becomes a blob. ReadRecordBlob undoes the record form with a loop of its own.
 * The cloud functions pack a whole file and cut the result into slot files beside one metadata
 * file.
 */
#include "support/save_fixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/save_image.h"
#include "app/save_schema.h"
#include "app/settings.h"
#include "online/backup_reader.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "inventory/chest.h"
#include "records/global_stats.h"
#include "records/record_row.h"
#include "records/stats.h"
#include "records/user_data.h"

namespace test_support
{
// This id goes into the Games row, the Players row and the filler's Maps row, which ties them to
// one game.
const char* const k_FixtureGameID = "FixtureGame00000000000000000001";
// Written both into the account record and into the PlayerID column of Players, so the player row
// can be matched to the account.
const char* const k_FixtureUniqueID = "FixtureAccount00000000000000001";
const char* const k_FixtureAccountID = "FixtureServerAccount000000000001";
const char* const k_FixtureGameName = "Harbour Fen";

namespace
{
// Runs a statement whose parameters are the texts, then the record blobs (as
// the game binds them), in that order.
bool Insert(sqlite3* db, const char* sql, std::initializer_list<const char*> texts,
            std::initializer_list<const RecordRow::c_Blob*> blobs)
{
    // Starts as null because a failed prepare leaves it so, and finalizing a null statement does
    // nothing.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    // SQLite counts parameters from 1, and the index runs on from the texts to the blobs. The
    // placeholders in the SQL must stand in that order: with seven texts and one blob, the blob is
    // parameter 8.
    int index = 1;
    for (const char* text : texts)
        sqlite3_bind_text(statement, index++, text, -1, SQLITE_TRANSIENT);
    for (const RecordRow::c_Blob* blob : blobs)
        blob->Bind(statement, index++);
    // The result is kept before the statement is finalized, because finalizing must happen on
    // failure too. A statement that returned a row instead of finishing counts as failed.
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    return sqlite3_finalize(statement) == SQLITE_OK && done;
}

// A record's document as a blob of the game's record form.
template <class Record>
RecordRow::c_Blob* BlobOf(Record& record)
{
    // GenerateXML sets the length and hands over an array that is freed here once the blob is
    // built. The blob itself belongs to the caller, who must delete it after the insert.
    int length = 0;
    char* text = record.GenerateXML(length);
    RecordRow::c_Blob* blob = new RecordRow::c_Blob(text, length);
    delete[] text;
    return blob;
}

// Sets the fields directly, with no play behind them, on top of what Init and the constructor
// left. WriteAccount calls it before either record becomes a blob; later changes would not reach
// the database.
void FillPlayedAccount(c_UserData& user, c_GlobalStats& global)
{
    user.m_Body = 1;
    user.m_Hair = 3;
    user.m_HairColor = 4;
    user.m_Diamonds = 140;
    user.m_FullHealPotions = 2;
    user.m_Energy = 17;
    user.m_SoundOn = true;
    user.m_IntroCompleted = true;
    user.m_TutorialsRead[3] = user.m_TutorialsRead[61] = true;
    global.m_NbMonsterKilled = 54;
    global.m_NbWalkedTile = 9120;
    global.m_GoldCoinGathered = 733;
    global.m_NbQuestCompleted = 6;
    global.m_Collected[0][0] = true;
    global.m_MonstersFound.insert("slime");
    global.m_RareMonstersFound.insert("slime_gold");
    global.m_AmuletsFound.insert(8501);
    global.m_FishsFound.insert(8752);
}

// Besides the blob, the size, type, difficulty and name set here also end up in columns of Games,
// because InsertPlayedRows reads them back from this record.
void FillPlayedWorld(c_GameData& world)
{
    world.SetGameName(k_FixtureGameName);
    world.SetWorldSize(1);
    world.SetWorldType(0);
    world.SetDifficulty(1);
    world.SetGameVersion(1004002);
    world.SetTime(43200);
    world.SetNextZoneIDName(4);
    world.SetNextNPCID(3);
    world.m_SpawnZoneIDUsed[0] = world.m_SpawnZoneIDUsed[7] = true;
    world.SetSpecialConditionCompleted(12, true);
    world.AddBossKilled("Zone2");
    world.AddZoneExplored("Zone1");
    world.AddZoneExplored("Zone2");
    world.SetFirstHousePlace();
    // The chest is filled through the returned pointer and is not deleted here. The 31 and 44
    // passed here are also the position of the map pin in FillPlayedPlayer, so change them
    // together.
    c_Chest* chest = world.CreateNewChest(420, 31, 44, "worldmap", 1, 10);
    chest->AddItem(50, 1, 31, 0, true);
    chest->AddItem(10, 5, -1, 3, true);
    chest->m_Coin = 12;
}

// Runs after WriteGame has given the player a map and a position, so the position set here
// replaces 180, 180 while the map stays "worldmap".
void FillPlayedPlayer(c_GamePlayerData& player, c_Stats& stats)
{
    player.m_Level = 12;
    player.m_Exp = 3400;
    player.m_MaxHP = 130;
    player.m_Hp = 96;
    player.m_Hunger = 88.5;
    player.m_BonusHeart = 2;
    player.m_LessonAttack = 1;
    player.SetPos(40, 52);
    player.m_ObjectsFound[50] = player.m_ObjectsFound[51] = player.m_ObjectsFound[10] = true;
    player.m_RecipesKnown[5] = true;
    // Item 51 is used consistently: it is marked as found, put in the hot bar, made the current
    // item, placed in the backpack and the equipment, and counted once as created. Changing the id
    // means changing it in all these places.
    player.m_HotBarItems[0] = 51;
    player.m_CurrentItem = 51;
    player.m_InfernoScores = {120, 80};
    player.m_InfernoBestTimes = {95, 140};
    // The list holds raw pointers, so the pin is allocated here and left to the player record
    // rather than deleted in this function.
    s_MiniMapPin* pin = new s_MiniMapPin();
    pin->PosX = 31;
    pin->PosY = 44;
    pin->Color = 2;
    pin->Text = "chest by the fen";
    player.m_MiniMapPins.push_back(pin);
    player.GetBackpack()->AddItem(51, 1, 70, 0, true);
    player.GetBackpack()->AddItem(10, 3, -1, 1, true);
    player.GetEquipments()->AddItem(51, 1, 70, 0, true);
    player.GetEquipments()->AddItem(400, 1, -1, 9, true);
    stats.m_TimePlayed = 5421.25;
    stats.m_NbWalkedTile = 4000;
    stats.m_NbChestLooted = 3;
    stats.m_MonstersKilled[1] = 30;
    stats.m_MonstersKilled[2] = 4;
    stats.m_ObjectsCreated[51] = 1;
    stats.m_FoodsConsumed[10] = 2;
}

bool WriteAccount(sqlite3* db, const s_FixtureSave& save)
{
    // Both records live on the stack and are needed only until their blobs are made. The
    // statistics blob is written for an unplayed save as well, from a record with nothing filled
    // in.
    c_UserData user;
    user.Init();
    // The name goes into a fixed array: snprintf cuts a longer one to fit and still ends it with a
    // zero.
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
    if (save.played)
        FillPlayedAccount(user, stats);
    // Comes after the played values, so the picture asked for is added to "slime" rather than
    // replaced by it.
    if (!save.monsterFound.empty())
        stats.m_MonstersFound.insert(save.monsterFound);
    RecordRow::c_Blob* data = BlobOf(user);
    RecordRow::c_Blob* statsBlob = BlobOf(stats);
    // The account has the fixed id 1. REPLACE removes a row that clashes on a unique key before
    // inserting, where a plain INSERT would fail.
    bool done = Insert(db, "REPLACE INTO UserData (id,data,date,stats) values(1,?,DateTime('now'),?);", {},
                       {data, statsBlob});
    delete data;
    delete statsBlob;
    return done;
}

// The rows of a played game: their columns follow its records, as the
// whole-game save writes them.
bool InsertPlayedRows(sqlite3* db, c_GameData& world, c_GamePlayerData& player, c_Stats& stats,
                      const RecordRow::c_Blob* worldBlob, const RecordRow::c_Blob* playerBlob,
                      const RecordRow::c_Blob* statsBlob)
{
    // The numbers are bound as text, so the type they are stored with follows from each column's
    // affinity. As a floating-point value, 5421.25 becomes "5421.250000".
    std::string time = std::to_string(stats.m_TimePlayed);
    std::string size = std::to_string(world.GetWorldSize());
    std::string type = std::to_string(world.GetWorldType());
    std::string difficulty = std::to_string(world.GetDifficulty());
    std::string level = std::to_string(player.m_Level);
    // The data column is listed after the seven text columns, because Insert binds blobs last. The
    // Players row is tried only when the Games row went in.
    return Insert(db, "REPLACE INTO Games (id,name,playedtime,MapSize,MapType,Difficulty,Level,data,date) "
                      "values(?,?,?,?,?,?,?,?,DateTime('now'));",
                  {k_FixtureGameID, world.GetGameName(), time.c_str(), size.c_str(), type.c_str(), difficulty.c_str(),
                   level.c_str()},
                  {worldBlob}) &&
           Insert(db, "REPLACE INTO Players (GameID,PlayerID,playedtime,data,stats,date) values(?,?,?,?,?,DateTime('now'));",
                  {k_FixtureGameID, k_FixtureUniqueID, time.c_str()}, {playerBlob, statsBlob});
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
    c_Stats* stats = new c_Stats();
    // The records must be filled before the blobs below are made from them. InsertPlayedRows then
    // takes its columns from the same records, so columns and blobs agree.
    if (save.played)
    {
        FillPlayedWorld(*world);
        FillPlayedPlayer(*player, *stats);
    }
    RecordRow::c_Blob* worldBlob = BlobOf(*world);
    RecordRow::c_Blob* playerBlob = BlobOf(*player);
    // Without play there is no statistics blob: the Players row gets an empty text instead, and
    // the delete further down does nothing on null.
    RecordRow::c_Blob* statsBlob = save.played ? BlobOf(*stats) : nullptr;
    bool done;
    // An unplayed game has its columns written as constants, with level 1 and zero for time, size,
    // type and difficulty.
    if (!save.played)
        done = Insert(db, "REPLACE INTO Games (id,name,data,date,playedtime,MapSize,MapType,Difficulty,Level) "
                          "values(?,?,?,DateTime('now'),0,0,0,0,1);",
                      {k_FixtureGameID, "Fixture world"}, {worldBlob}) &&
               Insert(db, "REPLACE INTO Players (GameID,PlayerID,data,date,stats,playedtime) values(?,?,?,DateTime('now'),'',0);",
                      {k_FixtureGameID, k_FixtureUniqueID}, {playerBlob});
    else
        done = InsertPlayedRows(db, *world, *player, *stats, worldBlob, playerBlob, statsBlob);
    // The blobs are released only now, after the inserts that bind them have finished.
    delete worldBlob;
    delete playerBlob;
    delete statsBlob;
    delete world;
    delete player;
    delete stats;
    return done;
}

// A size of zero or less is a success that writes no row. Otherwise one row named 'filler' is put
// in Maps, so that table must exist by then.
bool WriteFiller(sqlite3* db, const s_FixtureSave& save)
{
    if (save.fillerBytes <= 0)
        return true;
    // The standard fixes the output of mt19937, so a seed gives the same bytes on every platform.
    // Each byte keeps the low eight bits of one draw.
    std::mt19937 draw(save.fillerSeed);
    std::string bytes(static_cast<size_t>(save.fillerBytes), '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(draw());
    sqlite3_stmt* statement = nullptr;
    bool done = sqlite3_prepare_v2(db, "REPLACE INTO Maps (GameID,MapName,Data) values(?,'filler',?);", -1, &statement,
                                   nullptr) == SQLITE_OK;
    if (done)
    {
        // SQLITE_STATIC makes SQLite use the memory without copying it, which holds because the id
        // is a constant and the bytes outlive the statement.
        sqlite3_bind_text(statement, 1, k_FixtureGameID, -1, SQLITE_STATIC);
        sqlite3_bind_blob(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        done = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return done;
}
}

// The folder must end with a separator, since the file name is simply appended. The result is true
// only when every step and the final close succeeded.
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
    // A table already there is left alone, which keeps the rows of an existing file. After one
    // failure the remaining tables are skipped.
    for (const auto& table : tables)
    {
        if (done && !SaveSchema::HasTable(db, table.first))
            done = sqlite3_exec(db, table.second, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    done = done && WriteAccount(db, save) && WriteGame(db, save) && WriteFiller(db, save);
    // The close stands first in the condition so that the handle is released even when an earlier
    // step failed.
    return sqlite3_close(db) == SQLITE_OK && done;
}

// Only the first column of the first row is read. A missing file, a faulty query, no row and a
// blob too short for its salt all give the same empty text.
std::string ReadRecordBlob(const std::string& database, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::vector<unsigned char> bytes;
    sqlite3_stmt* statement = nullptr;
    // Opening read-only makes a missing database an error, where a plain open would create an
    // empty one.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        // The pointer belongs to the statement and ends with it, so the bytes are copied before
        // finalizing.
        const unsigned char* blob = static_cast<const unsigned char*>(sqlite3_column_blob(statement, 0));
        bytes.assign(blob, blob + sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    if (bytes.size() < 4)
        return "";
    // The record form: the text under the keyed XOR, then the salt in clear.
    size_t length = bytes.size() - 4;
    // Only the first of the four salt bytes is needed: the product below is cut to eight bits,
    // where the higher bytes would add nothing but multiples of 256.
    unsigned salt = bytes[length];
    const char* key = Settings::CipherKey();
    std::string text;
    for (size_t i = 0; i < length; i++)
    {
        // The key repeats after 203 bytes, so it must have at least that many. With key byte 65,
        // salt 3 and position 2 the product is 390, and 390 & 255 gives 134 as the mask.
        unsigned k = static_cast<unsigned char>(key[i % 203]);
        text += static_cast<char>(bytes[i] ^ static_cast<unsigned char>((k * salt * i) & 255));
    }
    return text;
}

void StoreCloudSlots(const std::string& folder, const char* packed, int packedLength, uint32_t checksum)
{
    int metadataLength = 0;
    char* metadata = c_BackupReader::WriteMetadata(packedLength, checksum, metadataLength);
    // Each slot is stored as a new file, as the desktop store replaces it: ext4
    // flushes a file rewritten over its old bytes when it is closed.
    std::filesystem::remove(folder + "cloud-HollowmereSaveGameMetaData");
    // The stream is a temporary, so the file is closed at the end of this statement.
    std::ofstream(folder + "cloud-HollowmereSaveGameMetaData", std::ios::binary | std::ios::trunc)
        .write(metadata, metadataLength);
    delete[] metadata;
    // Each slot takes one chunk and the last takes the rest: with a chunk size of 100, a length of
    // 250 would give 100, 100 and 50. A length of zero writes the metadata alone.
    for (int at = 0, index = 0; at < packedLength; at += c_BackupReader::k_ChunkSize, ++index)
    {
        char slot[40];
        c_BackupReader::ChunkSlot(index, slot, sizeof(slot));
        int length = std::min(c_BackupReader::k_ChunkSize, packedLength - at);
        std::filesystem::remove(folder + "cloud-" + slot);
        std::ofstream(folder + "cloud-" + slot, std::ios::binary | std::ios::trunc).write(packed + at, length);
    }
}

bool StoreCloudBackup(const std::string& folder, const std::string& file)
{
    int packedLength = 0;
    char* packed = SaveImage::Pack(file.data(), static_cast<int>(file.size()), packedLength);
    if (!packed)
        return false;
    // The checksum is taken over the original file, while the length in the metadata is that of
    // the packed bytes.
    StoreCloudSlots(folder, packed, packedLength, SaveImage::Checksum(file.data(), static_cast<int>(file.size())));
    delete[] packed;
    return true;
}

// The hash comes from std::hash, whose values may differ between library implementations, so
// compare digests made in the same run rather than against a stored one.
std::string Digest(const std::string& bytes)
{
    char text[64];
    snprintf(text, sizeof(text), "%zu:%016zx", bytes.size(), std::hash<std::string>()(bytes));
    return text;
}

// Stream buffer iterators take the bytes as they are, whitespace included. A file that cannot be
// opened ends at once, so it looks the same as an empty one.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}
