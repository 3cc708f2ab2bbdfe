/*
 * Packs save.db into a compressed image, and puts a restored database in its place once it has
 * passed a row of checks. An image is the raw length in four bytes followed by one LZ4 block.
 * PackDatabase compresses a vacuumed copy held in memory, or the file itself when that copy cannot
 * be made or packed. On the way back, Unpack yields the raw bytes, and ReplaceDatabase stages them
 * beside save.db, checks them and renames them over it. ReloadAccount then serves to bring the
 * account record in memory in line with the new file.
 */
#include "app/save_image.h"

#include <lz4.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/blob_packing.h"
#include "app/character_sheets.h"
#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/parallel.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_xml.h"
#include "records/user_data.h"

namespace SaveImage
{
namespace
{
const char k_LogTag[] = "save";
const int k_HeaderSize = 4;
const char k_SQLiteHeader[] = "SQLite format 3";

struct s_RefusalName
{
    e_Refusal refusal;
    const char* name;
};

// RefusalName searches this table, so an e_Refusal value without a row here reads "unknown".
const s_RefusalName k_RefusalNames[] = {
    {e_Refusal::None, "none"},
    {e_Refusal::MetadataLength, "metadata length"},
    {e_Refusal::MetadataXml, "metadata document"},
    {e_Refusal::MetadataNumber, "metadata number"},
    {e_Refusal::TotalSize, "total size"},
    {e_Refusal::ChunkCount, "chunk count"},
    {e_Refusal::ChunkLength, "chunk length"},
    {e_Refusal::FileLength, "file length"},
    {e_Refusal::Unpack, "unpack"},
    {e_Refusal::Checksum, "checksum"},
    {e_Refusal::GameRunning, "database in use"},
    {e_Refusal::NotSQLite, "not a database"},
    {e_Refusal::Staging, "staged file"},
    {e_Refusal::Integrity, "integrity"},
    {e_Refusal::Account, "account row"},
    {e_Refusal::Game, "game row"},
    {e_Refusal::Player, "player row"},
    {e_Refusal::Journal, "journal"},
    {e_Refusal::Rename, "rename"},
    {e_Refusal::NoMemory, "memory"},
};

// The shifts fix the byte order whatever the processor uses: 4096 (0x1000) is stored as 00 10 00
// 00.
void WriteLittleEndian(unsigned char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Each byte is widened to unsigned before its shift. Left as a promoted int, a top byte of 128 or
// more would run into the sign bit.
uint32_t ReadLittleEndian(const unsigned char* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The whole regular file as new[] bytes; false for a file over the cap or one
// that cannot be read whole.
bool ReadWhole(const std::string& path, char*& bytes, int& length)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > k_MaxFileLength)
        return false;
    size_t size = static_cast<size_t>(info.st_size);
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char* buffer = new (std::nothrow) char[size > 0 ? size : 1];
    // The fgetc after the last expected byte must meet the end of the file, so a file that has
    // grown since stat is refused instead of being cut short. An empty file passes with a length
    // of 0.
    bool read = buffer && fread(buffer, 1, size, file) == size && fgetc(file) == EOF;
    fclose(file);
    if (!read)
    {
        delete[] buffer;
        return false;
    }
    bytes = buffer;
    length = static_cast<int>(size);
    return true;
}

sqlite3* OpenReadOnly(const std::string& path, int flags = 0)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | flags, nullptr) == SQLITE_OK)
        return db;
    // SQLite usually hands out a connection even when opening fails, and it has to be closed to be
    // freed. Closing null does nothing.
    sqlite3_close(db);
    return nullptr;
}

// The name of a database in memory that other connections of the process can reach.
std::string MemoryDatabase(int number)
{
    // The leading slash makes a memdb database shared within the process; without it each
    // connection would get a private one. The number keeps separate copies apart.
    return "file:/hollowmere-save-copy-" + std::to_string(number) + "?vfs=memdb";
}

// "VACUUM INTO" writes a compacted, consistent copy without touching save.db;
// the target may be a URI.
bool VacuumInto(const std::string& target)
{
    // URI handling has to be switched on for this connection, or VACUUM INTO would take a "file:"
    // target as a plain file name.
    sqlite3* db = OpenReadOnly(SaveSchema::DatabasePath(), SQLITE_OPEN_URI);
    if (!db)
        return false;
    sqlite3_stmt* statement = nullptr;
    bool done = false;
    if (sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &statement, nullptr) == SQLITE_OK)
    {
        sqlite3_bind_text(statement, 1, target.c_str(), -1, SQLITE_TRANSIENT);
        done = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return done;
}

// The file itself, read while a read transaction keeps every writer out.
bool ReadInReadTransaction(char*& bytes, int& length)
{
    sqlite3* db = OpenReadOnly(SaveSchema::DatabasePath());
    if (!db)
        return false;
    // BEGIN alone takes no lock; it is the SELECT on the schema that takes the shared one, so it
    // must run before the file is read.
    bool read = sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK &&
                ReadWhole(SaveSchema::DatabasePath(), bytes, length);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return read;
}

// --- the checks of a file about to replace save.db ---

bool GameOrTransactionOpen()
{
    // One of these pointers being set is enough to refuse. State loaded from the old file would no
    // longer match the disk once the file is exchanged.
    return g_Game || g_GameData || g_GamePlayerData || (g_Hollowmere && g_Hollowmere->m_Database);
}

bool LooksLikeSQLite(const char* bytes, int length)
{
    // A SQLite file starts with a header of 100 bytes. sizeof counts the closing zero, so 16 bytes
    // are compared, the full length of the format's signature.
    return bytes && length >= 100 && memcmp(bytes, k_SQLiteHeader, sizeof(k_SQLiteHeader)) == 0;
}

// A file whose schema is not trusted, opened so that nothing in it can write.
sqlite3* OpenUntrusted(const std::string& path)
{
    sqlite3* db = OpenReadOnly(path);
    if (!db)
        return nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // This setting keeps expressions stored in the file's schema, such as those in views and
    // triggers, from calling SQL functions that are not marked innocuous.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // The checks read every page once: mapped, not copied through the page cache.
    char mapped[48];
    snprintf(mapped, sizeof(mapped), "PRAGMA mmap_size = %d", k_MaxFileLength);
    sqlite3_exec(db, mapped, nullptr, nullptr, nullptr);
    return db;
}

// "integrity_check" answers one row, "ok", when every page is sound.
bool PagesSound(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    bool sound = false;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // Damage is reported as rows of text, not as an error code, hence the comparison. It has
        // to come before the second step, which invalidates the text pointer.
        sound = text && strcmp(reinterpret_cast<const char*>(text), "ok") == 0 && sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return sound;
}

// A record's document: a text whose top element is "root".
bool HasRoot(const char* text, int length)
{
    RecordXml::c_Reader reader(text, length);
    return reader.Root() != nullptr;
}

bool ValidAccount(char* text, int length)
{
    c_UserData scratch;
    scratch.ParseXML(text, length);
    return scratch.ValidUserData(&scratch);
}

// A scratch record of the stored document passes the record's own check.
template <class Record>
bool ValidRecord(char* text, int length)
{
    // Both record types name their check ValidGameData, which lets one template serve the Games
    // and the Players rows.
    Record* scratch = new Record();
    scratch->ParseXML(text, length);
    bool valid = scratch->ValidGameData(scratch);
    delete scratch;
    return valid;
}

// Every row of the query is a record document that passes valid. needed: a
// query without a row fails (its table must exist too).
bool EveryRecordValid(sqlite3* db, const char* table, const char* sql, bool needed, bool (*valid)(char*, int))
{
    // CheckStaged passes needed as false for Games and Players, so a file without those tables is
    // accepted, while UserData must exist and hold its row.
    if (!SaveSchema::HasTable(db, table))
        return !needed;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    int rows = 0;
    bool all = true;
    int step;
    while (all && (step = sqlite3_step(statement)) == SQLITE_ROW)
    {
        ++rows;
        int length = 0;
        char* text = BlobPacking::ReadRecord(sqlite3_column_blob(statement, 0), sqlite3_column_bytes(statement, 0),
                                             length);
        // The order counts: a row that gave no text is not parsed, and valid gets only a document
        // that has a root.
        all = text && HasRoot(text, length) && valid(text, length);
        delete[] text;
    }
    // When all is still true, the loop ended on a step that was not a row, so step has a value
    // here. An error in the middle of the table then counts as a failure, not as the end of the
    // rows.
    bool finished = !all || step == SQLITE_DONE;
    sqlite3_finalize(statement);
    return all && finished && (rows > 0 || !needed);
}

// Page integrity comes first because the record queries rely on readable pages; the first failing
// check decides the answer. A file that cannot be opened is reported as Integrity too. The
// connection is closed before Replace goes on to the rename.
e_Refusal CheckStaged(const std::string& staged)
{
    sqlite3* db = OpenUntrusted(staged);
    if (!db)
        return e_Refusal::Integrity;
    e_Refusal refusal = e_Refusal::None;
    if (!PagesSound(db))
        refusal = e_Refusal::Integrity;
    else if (!EveryRecordValid(db, "UserData", "SELECT data FROM UserData WHERE id = 1;", true, ValidAccount))
        refusal = e_Refusal::Account;
    else if (!EveryRecordValid(db, "Games", "SELECT data FROM Games;", false, ValidRecord<c_GameData>))
        refusal = e_Refusal::Game;
    else if (!EveryRecordValid(db, "Players", "SELECT data FROM Players;", false, ValidRecord<c_GamePlayerData>))
        refusal = e_Refusal::Player;
    sqlite3_close(db);
    return refusal;
}

// The bytes go to a neighbour of the target, so the rename stays within one directory and
// exchanges the file in one step. Nothing here writes to the target before that, so a refusal by
// any check leaves the old database in place.
e_Refusal Replace(const char* bytes, int length)
{
    if (GameOrTransactionOpen())
        return e_Refusal::GameRunning;
    if (!LooksLikeSQLite(bytes, length))
        return e_Refusal::NotSQLite;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string target = SaveSchema::DatabasePath();
    const std::string staged = target + ".new";
    files->removeFile(staged);
    e_Refusal refusal = e_Refusal::None;
    if (!files->writeDataToFile(reinterpret_cast<const unsigned char*>(bytes), static_cast<size_t>(length), staged))
        refusal = e_Refusal::Staging;
    else
    {
        // The disk writes the file while it is checked; the rename waits for the rest.
        files->startFlush(staged);
        refusal = CheckStaged(staged);
    }
    // A journal found beside the target belongs to the old database. SQLite could roll it back
    // into the new file at the next opening and overwrite its pages with old ones.
    if (refusal == e_Refusal::None && FileExists(target + "-journal"))
        refusal = e_Refusal::Journal;
    if (refusal == e_Refusal::None && !files->renameFile(staged, target))
        refusal = e_Refusal::Rename;
    if (refusal != e_Refusal::None)
        files->removeFile(staged);
    return refusal;
}
}

const char* RefusalName(e_Refusal refusal)
{
    for (const s_RefusalName& entry : k_RefusalNames)
    {
        if (entry.refusal == refusal)
            return entry.name;
    }
    return "unknown";
}

// The largest image Pack can produce, for sizing buffers. LZ4's bound is n + n/255 + 16, so 2550
// raw bytes need at most 2576, or 2580 with the header.
int MaxPackedLength() { return LZ4_COMPRESSBOUND(k_MaxFileLength) + k_HeaderSize; }

// Null or empty input gives zlib's starting value, 0, which is also the checksum of no bytes at
// all.
uint32_t Checksum(const char* bytes, int length)
{
    if (!bytes || length <= 0)
        return static_cast<uint32_t>(crc32(0L, Z_NULL, 0));
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(length)));
}

// The caller owns the returned bytes and frees them with delete[]. The buffer has LZ4's worst-case
// size, and packedLength tells how much of it is filled; on failure packedLength is left as it
// was.
char* Pack(const char* raw, int rawLength, int& packedLength, uint32_t* checksum)
{
    if (rawLength < 0 || rawLength > k_MaxFileLength || (rawLength > 0 && !raw))
        return nullptr;
    int bound = LZ4_compressBound(rawLength);
    char* packed = new (std::nothrow) char[bound + k_HeaderSize];
    if (!packed)
        return nullptr;
    WriteLittleEndian(reinterpret_cast<unsigned char*>(packed), static_cast<uint32_t>(rawLength));
    // The checksum is taken in pieces on other threads while the bytes are
    // compressed, then put together as one.
    const int pieceSize = 256 * 1024;
    // With pieces of 262144 bytes, 600000 bytes make 3: two full ones and one of 75712. An exact
    // multiple gets an empty last piece, whose checksum 0 changes nothing when combined. Even a
    // length of 0 gives one piece, so sums[0] exists whenever a checksum is wanted.
    unsigned pieces = checksum ? static_cast<unsigned>(rawLength / pieceSize + 1) : 0;
    std::vector<uint32_t> sums(pieces);
    int compressed = 0;
    // Part 0 compresses and each later part sums one piece. They share raw for reading, and each
    // writes its own variable or slot, so no lock is needed. The results are used right after this
    // call, so it must not return before all parts are done.
    eng::RunInParts(1 + pieces, 3, [&](unsigned part) {
        if (part == 0)
        {
            compressed = LZ4_compress_default(raw, packed + k_HeaderSize, rawLength, bound);
            return;
        }
        int at = static_cast<int>(part - 1) * pieceSize;
        sums[part - 1] = Checksum(raw + at, std::min(pieceSize, rawLength - at));
    });
    if (compressed <= 0)
    {
        delete[] packed;
        return nullptr;
    }
    packedLength = compressed + k_HeaderSize;
    if (checksum)
    {
        // Each piece was summed from a fresh start. crc32_combine joins two neighbours and needs
        // the length of the second, so the pieces must be taken in order and the last one with its
        // shorter length.
        uLong whole = sums[0];
        for (unsigned piece = 1; piece < pieces; ++piece)
        {
            int at = static_cast<int>(piece) * pieceSize;
            whole = crc32_combine(whole, sums[piece], std::min(pieceSize, rawLength - at));
        }
        *checksum = static_cast<uint32_t>(whole);
    }
    return packed;
}

char* Unpack(const char* packed, int packedLength, int& rawLength, e_Refusal* refused)
{
    e_Refusal refusal = e_Refusal::None;
    char* raw = nullptr;
    // Kept unsigned so that a header of FF FF FF FF reads as 4294967295 and fails the cap, where
    // an int would turn it into -1. Input with no byte after the header is not read.
    uint32_t announced = packed && packedLength > k_HeaderSize
                             ? ReadLittleEndian(reinterpret_cast<const unsigned char*>(packed))
                             : 0;
    // The announced length is held to the cap before memory is taken for it. The decompressor must
    // then return exactly that length: a malformed block gives a negative result and a short one a
    // smaller result, and both are refused as Unpack.
    if (!packed || packedLength <= k_HeaderSize)
        refusal = e_Refusal::Unpack;
    else if (announced < 1 || announced > static_cast<uint32_t>(k_MaxFileLength))
        refusal = e_Refusal::FileLength;
    else if (!(raw = new (std::nothrow) char[announced]))
        refusal = e_Refusal::NoMemory;
    else if (LZ4_decompress_safe(packed + k_HeaderSize, raw, packedLength - k_HeaderSize, static_cast<int>(announced)) !=
             static_cast<int>(announced))
        refusal = e_Refusal::Unpack;
    // Written on success as well, as None, so the caller need not preset it. rawLength, in
    // contrast, is set only on success.
    if (refused)
        *refused = refusal;
    if (refusal != e_Refusal::None)
    {
        delete[] raw;
        return nullptr;
    }
    rawLength = static_cast<int>(announced);
    return raw;
}

// Closing the last connection to the memory database also frees the copy.
c_DatabaseCopy::~c_DatabaseCopy() { sqlite3_close(m_Copy); }

bool c_DatabaseCopy::Make()
{
    static std::atomic<int> s_Copies{0};
    // An earlier copy is dropped first, so after a failed Make m_Copy is null and Pack returns
    // null instead of packing old data.
    sqlite3_close(m_Copy);
    m_Copy = nullptr;
    // The copy stays in memory: it is neither written to the disk nor read back.
    std::string name = MemoryDatabase(++s_Copies);
    sqlite3* copy = nullptr;
    // A copy over the cap stops growing there (the vacuum fails) and is never packed.
    sqlite3_int64 limit = k_MaxFileLength;
    // This connection must be open before the vacuum and stay open after it. VacuumInto closes its
    // own connections, and a shared memory database vanishes with its last one. The chain also
    // puts the size limit in place before the first page is written.
    if (sqlite3_open_v2(name.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK &&
        sqlite3_file_control(copy, "main", SQLITE_FCNTL_SIZE_LIMIT, &limit) == SQLITE_OK && VacuumInto(name))
    {
        m_Copy = copy;
        return true;
    }
    sqlite3_close(copy);
    return false;
}

char* c_DatabaseCopy::Pack(int& packedLength, uint32_t* checksum) const
{
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    // The copy has no path that could be opened as a file, so its size and bytes are fetched
    // through the methods of SQLite's own file object. The size is checked against the cap before
    // it is narrowed to int.
    if (!m_Copy || sqlite3_file_control(m_Copy, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < 0 || size > k_MaxFileLength)
        return nullptr;
    int length = static_cast<int>(size);
    char* bytes = new (std::nothrow) char[length > 0 ? length : 1];
    char* packed = nullptr;
    // xRead reports a short read as an error, so a partly filled buffer is not packed. The call
    // below needs its SaveImage qualifier because plain Pack would name this member.
    if (bytes && (length == 0 || file->pMethods->xRead(file, bytes, length, 0) == SQLITE_OK))
        packed = SaveImage::Pack(bytes, length, packedLength, checksum);
    delete[] bytes;
    return packed;
}

char* PackDatabase(int& packedLength, uint32_t* checksum)
{
    c_DatabaseCopy copy;
    char* packed = copy.Make() ? copy.Pack(packedLength, checksum) : nullptr;
    if (packed)
        return packed;
    // Reached when either Make or Pack failed, for instance for lack of memory. The image made
    // below has the same format but can be larger, since free pages in the file are not dropped.
    eng::androidLog(eng::LOG_DEBUG, k_LogTag, "save.db copied without VACUUM INTO");
    char* bytes = nullptr;
    int length = 0;
    if (!ReadInReadTransaction(bytes, length))
    {
        eng::androidLog(eng::LOG_WARN, k_LogTag, "save.db could not be read whole for packing");
        return nullptr;
    }
    packed = Pack(bytes, length, packedLength, checksum);
    delete[] bytes;
    return packed;
}

void RemoveStagedCopy()
{
    // The name must stay the same as the one Replace stages under.
    const std::string staged = SaveSchema::DatabasePath() + ".new";
    if (!FileExists(staged))
        return;
    // A restore ended before its rename: save.db is still the old file, whole.
    eng::FileUtils::getInstance()->removeFile(staged);
    eng::androidLog(eng::LOG_WARN, k_LogTag, "removed the copy a restore left staged");
}

bool ReplaceDatabase(const char* bytes, int length, e_Refusal* refused)
{
    e_Refusal refusal = Replace(bytes, length);
    if (refused)
        *refused = refusal;
    return refusal == e_Refusal::None;
}

void ReloadAccount()
{
    if (!g_UserData)
        return;
    // Taken before Init and LoadUserData can change it, because Swap needs the previous value
    // beside the new one.
    int oldSexe = g_UserData->m_Sexe;
    g_UserData->Init();
    // Reset in place and before the load, so figures of the previous account are not carried over
    // and the global pointer stays valid.
    if (g_GlobalStats)
        *g_GlobalStats = c_GlobalStats();
    g_UserData->LoadUserData();
    CharacterSheets::Swap(oldSexe, g_UserData->m_Sexe);
}
}
