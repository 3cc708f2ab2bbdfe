#pragma once
#include <cstdint>

struct sqlite3;

// The packed save image: the whole "save.db" file as its length (unsigned
// 32-bit, little-endian) followed by one LZ4 block, with no cipher (unlike the
// blobs inside the file). It is what the cloud backup stores, the save copy
// upload sends and the support download brings back.
//
// An image that comes back from outside replaces save.db only through
// ReplaceDatabase, which checks the whole file before it moves it in place.
namespace SaveImage
{
// Largest save file packed or accepted (64 MiB).
const int k_MaxFileLength = 64 * 1024 * 1024;

// The checks a save brought back from outside passes, by the number reported
// for it. Zero is "passed".
enum class e_Refusal
{
    None = 0,
    MetadataLength = 1,
    MetadataXml = 2,
    MetadataNumber = 3,
    TotalSize = 4,
    ChunkCount = 5,
    ChunkLength = 6,
    FileLength = 7,
    Unpack = 8,
    Checksum = 9,
    GameRunning = 10,
    NotSQLite = 11,
    Staging = 12,
    Integrity = 13,
    Account = 14,
    Game = 15,
    Player = 16,
    Journal = 17,
    Rename = 18,
    NoMemory = 19,
};
// A short name of the check, for the log.
const char* RefusalName(e_Refusal refusal);

// The largest image a file of at most k_MaxFileLength bytes packs into.
int MaxPackedLength();
// zlib's CRC-32 of the bytes.
uint32_t Checksum(const char* bytes, int length);

// Packs raw bytes; a new[] image of packedLength bytes, or null when the input
// is over k_MaxFileLength or does not compress. checksum (when given) gets the
// Checksum of the bytes.
char* Pack(const char* raw, int rawLength, int& packedLength, uint32_t* checksum = nullptr);
// The file of an image as new[] bytes, or null: the announced length must lie
// in 1 .. k_MaxFileLength (checked before anything is allocated) and the block
// must decode to exactly that many bytes. refused (when given) says why.
char* Unpack(const char* packed, int packedLength, int& rawLength, e_Refusal* refused = nullptr);

// A consistent copy of save.db as "VACUUM INTO" makes it, held in memory
// while the object lives (save.db is only read).
class c_DatabaseCopy
{
public:
    c_DatabaseCopy() = default;
    ~c_DatabaseCopy();
    c_DatabaseCopy(const c_DatabaseCopy&) = delete;
    c_DatabaseCopy& operator=(const c_DatabaseCopy&) = delete;

    // False when the copy cannot be made.
    bool Make();
    // The copy's file packed, as Pack does it; null without a copy or over k_MaxFileLength.
    char* Pack(int& packedLength, uint32_t* checksum = nullptr) const;

private:
    sqlite3* m_Copy = nullptr;
};

// A consistent copy of save.db, packed: the c_DatabaseCopy, or, when that
// cannot be made, the file itself read inside a read transaction. Null when it
// cannot be read that way or is over k_MaxFileLength. checksum (when given)
// gets the Checksum of the bytes packed.
char* PackDatabase(int& packedLength, uint32_t* checksum = nullptr);

// Puts the bytes in place of save.db, or leaves save.db exactly as it was. The
// bytes must be a SQLite file whose pages pass "integrity_check" and whose
// account, world and player rows pass their records' own checks; they are
// written beside save.db as "save.db.new", checked there (opened read-only and
// defensive, its schema not trusted) and renamed over save.db. Refused while a
// game runs or a transaction is open, and while a journal lies beside save.db
// (it would be played back into the new file). refused (when given) says why.
bool ReplaceDatabase(const char* bytes, int length, e_Refusal* refused = nullptr);

// Removes the "save.db.new" a replace ended before its rename left beside
// save.db (which is then the old file); called at start-up, before the save is opened.
void RemoveStagedCopy();

// After a replace: the account record and the account-wide statistics read
// afresh from the new file (nothing of the old account stays), and the
// character's body sheets swapped when the sex changed.
void ReloadAccount();
}
