#pragma once
#include <cstdint>
#include <string>

// A save database made without the game running: an account with one game
// (its world and player records), each row in the form the game writes it,
// and optionally a filler row of seeded random bytes that makes the file as
// large as a test needs (random bytes do not compress).
namespace test_support
{
struct s_FixtureSave
{
    std::string userName = "Ada";
    int sexe = 1;
    long long lastBackup = 0;
    // A monster picture recorded as met in the account-wide statistics ("" none).
    std::string monsterFound;
    // Bytes of the filler row, drawn from std::mt19937 with the seed.
    int fillerBytes = 0;
    unsigned int fillerSeed = 1;
    // Add the rows to the folder's save.db (its tables and rows stay) instead
    // of writing a fresh file.
    bool intoExistingFile = false;
    // A game with some play behind it: settings and currencies, the world's
    // options, counters, a storage chest, killed bosses and explored zones, a
    // player of level 12 with a filled backpack, a weapon and the backpack
    // worn, tower floors and a map pin, and the game's and the account's
    // statistics (the seeds of the fuzz targets, the reliability tests).
    bool played = false;
};

extern const char* const k_FixtureGameID;
extern const char* const k_FixtureUniqueID;
// The account's server id (32 characters).
extern const char* const k_FixtureAccountID;

// The played game's name.
extern const char* const k_FixtureGameName;

// Writes folder + "save.db" afresh (an older file is removed first), or adds
// the rows to it.
bool WriteFixtureSave(const std::string& folder, const s_FixtureSave& save = s_FixtureSave());
// The slots of a packed image as the desktop cloud store keeps them, one file
// "cloud-SLOT" each in the folder, written as the backup writes them.
void StoreCloudSlots(const std::string& folder, const char* packed, int packedLength, uint32_t checksum);
// The same for a whole file, packed first; false when it cannot be packed.
bool StoreCloudBackup(const std::string& folder, const std::string& file);

// The record blob in the first column of the first row of a query on that
// database, deciphered by the tests' own reader of the record form (the
// salt's low byte, the key, XOR), as text; "" without a row.
std::string ReadRecordBlob(const std::string& database, const std::string& sql);

// The whole file, or empty when it cannot be read.
std::string ReadFile(const std::string& path);
// A short stand-in of bytes for comparisons ("size:hash"), so that a failed
// comparison of two files prints two lines, not two files.
std::string Digest(const std::string& bytes);
}
