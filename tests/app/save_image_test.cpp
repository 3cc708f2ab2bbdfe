/*
 * Exercises packing a save database into an image, unpacking it again, and putting a checked file
 * in place of save.db. An image is four little-endian length bytes followed by one LZ4 block, and
 * the optional checksum is taken over the raw bytes, not over the image. The fixture gives a test
 * its own writable folder, where save.db, its journal and any staged file are looked for. The
 * tests feed SaveImage hand-made bytes or fixture databases altered through SQL, then compare the
 * refusal and what is left on disk. Buffers that SaveImage returns belong to the caller, who frees
 * them with delete[].
 */
#include <gtest/gtest.h>
#include <lz4.h>
#include <sqlite3.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "app/save_image.h"
#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_row.h"
#include "support/harness.h"
#include "support/save_fixture.h"

using SaveImage::e_Refusal;

namespace
{
// A null result becomes an empty string, which stays distinct from a packed empty file, since that
// one is 5 bytes long.
std::string Pack(const std::string& raw)
{
    int length = 0;
    char* packed = SaveImage::Pack(raw.data(), static_cast<int>(raw.size()), length);
    // The length is passed explicitly because an image holds zero bytes: 64 raw bytes give the
    // header 40 00 00 00, where a C string would end after one byte.
    std::string image = packed ? std::string(packed, static_cast<size_t>(length)) : std::string();
    delete[] packed;
    return image;
}

// Hands back the refusal, which stays None on success. On a refusal raw keeps its former content,
// so a caller has to check the result before using it.
e_Refusal Unpack(const std::string& image, std::string* raw = nullptr)
{
    int length = 0;
    e_Refusal refusal = e_Refusal::None;
    char* bytes = SaveImage::Unpack(image.data(), static_cast<int>(image.size()), length, &refusal);
    if (bytes && raw)
        raw->assign(bytes, static_cast<size_t>(length));
    delete[] bytes;
    return refusal;
}

// Overwrites only the header, low byte first, and leaves the block as it was: 300 is 0x12C and
// becomes 2C 01 00 00. The image must hold at least 4 bytes.
void SetLength(std::string& image, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        image[i] = static_cast<char>(length >> (8 * i));
}

// True only if the file opens and the whole SQL runs. A query on a missing table fails when it is
// prepared, so the tests also use this to ask whether a table exists.
bool Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool done = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite usually hands out a handle even when opening fails, so the close runs on both paths;
    // closing null does nothing.
    sqlite3_close(db);
    return done;
}

// Replaces the data blob of the table's rows by the record's document.
template <class Record>
bool StoreRecord(const std::string& path, const char* table, Record& record)
{
    // The blob is declared before the statement and lives until the function returns, so the bound
    // bytes outlast the step that reads them.
    int length = 0;
    char* text = record.GenerateXML(length);
    RecordRow::c_Blob blob(text, length);
    delete[] text;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // A table name cannot be a bound parameter, so it is spliced in. Without a WHERE every row
    // gets the document, and a table without rows also ends in SQLITE_DONE, so true does not prove
    // that a row changed.
    std::string sql = std::string("UPDATE ") + table + " SET data = ?";
    bool done = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    if (done)
    {
        blob.Bind(statement, 1);
        done = sqlite3_step(statement) == SQLITE_DONE;
    }
    // The statement goes first: sqlite3_close refuses while one is outstanding, and the file would
    // stay open when the test reads it back. Finalizing null is harmless.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return done;
}

// Gives each test a folder named after it, so that files left by one cannot decide the outcome of
// another. The file utilities and the HTTP client are process-wide singletons, which is why the
// paths are set again before each test.
class SaveImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Folder = test_support::FreshWritableFolder("save-image-" + name);
        eng::FileUtils::getInstance()->setWritablePath(m_Folder);
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        test_support::KeepRequestsLocal();
    }

    void TearDown() override { eng::HttpClient::getInstance()->setResponder(nullptr); }

    // The digest of save.db.
    std::string Save() const { return test_support::Digest(test_support::ReadFile(m_Folder + "save.db")); }

    // A fixture file, written in a folder of its own, with the change applied to it.
    std::string FixtureFile(const std::string& name, const test_support::s_FixtureSave& save,
                            const std::function<void(const std::string&)>& change = nullptr)
    {
        // The source folder is apart from m_Folder, so building a candidate file never touches the
        // save.db under test. A failed write is only an EXPECT, because ASSERT cannot be used in a
        // function that returns a value.
        std::string folder = test_support::FreshWritableFolder("save-image-source-" + name);
        EXPECT_TRUE(test_support::WriteFixtureSave(folder, save));
        if (change)
            change(folder + "save.db");
        return test_support::ReadFile(folder + "save.db");
    }

    std::string m_Folder;
};
}

TEST_F(SaveImageTest, ImagesUnpackOnlyToTheirAnnouncedLength)
{
    std::string raw = "SQLite format 3 and then a good deal of text text text text text";
    std::string image = Pack(raw);
    // Guards the read of image[0] below, and 5 bytes is the least an image can have: four of
    // length and one of block.
    ASSERT_GE(image.size(), 5u);
    // One byte is enough to compare, as the text is 64 bytes long.
    EXPECT_EQ(static_cast<char>(raw.size()), image[0]) << "the length comes first, little-endian";
    std::string back;
    EXPECT_EQ(e_Refusal::None, Unpack(image, &back));
    EXPECT_EQ(raw, back);
    EXPECT_EQ(5u, Pack("").size()) << "an empty file packs to 5 bytes";

    // FileLength is the refusal for the announced number itself, Unpack the one for a block that
    // does not yield that number. Announcing 65 or 63 for the 64-byte text passes the first check
    // and fails the second; the cap plus one is the smallest length over the limit. Cut to 4
    // bytes, the image still announces 64 but has no block.
    struct s_Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
        e_Refusal expected;
    } cases[] = {
        {"announced one more", [&](std::string& i) { SetLength(i, raw.size() + 1); }, e_Refusal::Unpack},
        {"announced one less", [&](std::string& i) { SetLength(i, raw.size() - 1); }, e_Refusal::Unpack},
        {"announced nothing", [](std::string& i) { SetLength(i, 0); }, e_Refusal::FileLength},
        {"announced over the cap",
         [](std::string& i) { SetLength(i, static_cast<uint32_t>(SaveImage::k_MaxFileLength) + 1); },
         e_Refusal::FileLength},
        {"announced 4 GiB", [](std::string& i) { SetLength(i, 0xffffffffu); }, e_Refusal::FileLength},
        {"block cut short", [](std::string& i) { i.resize(i.size() - 3); }, e_Refusal::Unpack},
        {"header only", [](std::string& i) { i.resize(4); }, e_Refusal::Unpack},
    };
    for (const s_Case& c : cases)
    {
        // Each case damages a fresh copy, so the damages do not add up.
        std::string damaged = image;
        c.damage(damaged);
        EXPECT_EQ(c.expected, Unpack(damaged)) << c.what;
    }
    // Packing and unpacking differ here: Pack accepts zero bytes, but the announced length 0 is
    // refused on the way back.
    EXPECT_EQ(e_Refusal::FileLength, Unpack(Pack(""))) << "an empty file is no save";
}

TEST_F(SaveImageTest, PackDatabaseTakesTheCommittedStateAndLeavesTheFileAlone)
{
    int length = 0;
    EXPECT_EQ(nullptr, SaveImage::PackDatabase(length)) << "no save.db";
    ASSERT_TRUE(test_support::WriteFixtureSave(m_Folder));
    std::string before = Save();

    // Another connection is half-way through a write: its rows are not in the copy.
    sqlite3* writer = nullptr;
    // The transaction stays open across PackDatabase, which must therefore work while another
    // connection holds its write lock.
    ASSERT_EQ(SQLITE_OK, sqlite3_open((m_Folder + "save.db").c_str(), &writer));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(writer, "BEGIN; CREATE TABLE Pending (x); INSERT INTO Pending VALUES (1);",
                                      nullptr, nullptr, nullptr));
    uint32_t checksum = 0;
    char* packed = SaveImage::PackDatabase(length, &checksum);
    ASSERT_NE(nullptr, packed);
    std::string file;
    EXPECT_EQ(e_Refusal::None, Unpack(std::string(packed, static_cast<size_t>(length)), &file));
    delete[] packed;
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // The checksum has to match the unpacked file, so it describes the vacuumed copy and not
    // save.db itself.
    EXPECT_EQ(SaveImage::Checksum(file.data(), static_cast<int>(file.size())), checksum);
    EXPECT_EQ(before, Save()) << "save.db is read, never written";
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "save.db.copy"));

    // The unpacked bytes are opened under another name, so SQLite reads them alone and not
    // together with anything beside save.db.
    std::string copy = m_Folder + "copy.db";
    eng::FileUtils::getInstance()->writeDataToFile(reinterpret_cast<const unsigned char*>(file.data()), file.size(), copy);
    EXPECT_TRUE(Exec(copy, "SELECT count(*) FROM UserData"));
    EXPECT_FALSE(Exec(copy, "SELECT count(*) FROM Pending")) << "the uncommitted table is not in the copy";

    // Where VACUUM INTO cannot make its copy (the account table's page is
    // damaged), the file itself is read in a read transaction.
    sqlite3* reader = nullptr;
    // The root page number comes from the schema table, so the damage hits the UserData table
    // wherever the fixture's layout puts it.
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((m_Folder + "save.db").c_str(), &reader));
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(reader, "SELECT rootpage FROM sqlite_master WHERE name = 'UserData'", -1,
                                            &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    size_t page = static_cast<size_t>(sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(reader);
    std::string damaged = test_support::ReadFile(m_Folder + "save.db");
    // Pages count from 1, so page 3 would start at byte 2 * 4096 = 8192. The eight 0xff bytes
    // cover the start of the page's b-tree header, whose first byte then names no valid page type.
    // Page 1 is excluded because the file header comes first there.
    const size_t pageSize = 4096;
    ASSERT_GT(page, 1u);
    ASSERT_GE(damaged.size(), page * pageSize);
    damaged.replace((page - 1) * pageSize, 8, 8, '\xff');
    eng::FileUtils::getInstance()->writeDataToFile(reinterpret_cast<const unsigned char*>(damaged.data()), damaged.size(),
                                                   m_Folder + "save.db");
    // The damaged file is packed as it stands: packing does not vouch for integrity, which
    // ReplaceDatabase checks when a file comes in.
    packed = SaveImage::PackDatabase(length, &checksum);
    ASSERT_NE(nullptr, packed);
    EXPECT_EQ(e_Refusal::None, Unpack(std::string(packed, static_cast<size_t>(length)), &file));
    delete[] packed;
    EXPECT_EQ(test_support::Digest(damaged), test_support::Digest(file));
    EXPECT_EQ(SaveImage::Checksum(damaged.data(), static_cast<int>(damaged.size())), checksum);

    // A file that is no database cannot be read consistently: nothing is packed.
    eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(5000, 'x'), m_Folder + "save.db");
    EXPECT_EQ(nullptr, SaveImage::PackDatabase(length));
}

TEST_F(SaveImageTest, PackedImagesAreOneLz4BlockOfTheBytesWithZlibsChecksum)
{
    // The seed is fixed and the generator's output is laid down by the standard, so each run packs
    // the same bytes.
    std::mt19937 draw(7);
    std::string bytes(1000003, '\0');
    // Every third byte is noise and the others change only once in 977 positions, so the block
    // mixes literals with matches.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = i % 3 == 0 ? static_cast<char>(draw()) : static_cast<char>(i / 977);
    // Lengths about the pieces the checksum is taken in.
    for (int length : {0, 1, 262143, 262144, 262145, 524288, 1000003})
    {
        // 262143 and 262145 lie one byte either side of 262144, 524288 is exactly twice that, and
        // 1000003 is three times that plus a rest of 213571.
        int bound = LZ4_compressBound(length);
        std::string block(static_cast<size_t>(bound), '\0');
        // The buffer starts at the worst-case size and is cut to what LZ4 wrote. For length 0 that
        // is a single byte.
        block.resize(static_cast<size_t>(LZ4_compress_default(bytes.data(), &block[0], length, bound)));
        std::string expected = std::string(4, '\0') + block;
        SetLength(expected, static_cast<uint32_t>(length));

        int packedLength = 0;
        uint32_t checksum = 0;
        char* packed = SaveImage::Pack(bytes.data(), length, packedLength, &checksum);
        ASSERT_NE(nullptr, packed) << length;
        // Comparing the bytes, not just a round trip, also fixes the compression settings: another
        // LZ4 level could unpack correctly and still fail here.
        EXPECT_EQ(expected, std::string(packed, static_cast<size_t>(packedLength))) << length;
        delete[] packed;
        EXPECT_EQ(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(length)), checksum) << length;
        // Asking for the checksum must not alter the image, so both ways of calling are compared
        // with the same bytes.
        EXPECT_EQ(expected, Pack(bytes.substr(0, static_cast<size_t>(length)))) << "without the checksum " << length;
    }
}

TEST_F(SaveImageTest, PackDatabaseStoresTheFileVacuumIntoWritesToDisk)
{
    // The filler takes the file past 524288 bytes, so more than two stretches of 262144 go through
    // the checksum.
    test_support::s_FixtureSave save;
    save.played = true;
    save.fillerBytes = 600000;
    ASSERT_TRUE(test_support::WriteFixtureSave(m_Folder, save));
    // A row deleted leaves free pages, which the copy leaves out.
    ASSERT_TRUE(Exec(m_Folder + "save.db", "INSERT INTO Maps (GameID,MapName,Data) VALUES ('x','gone',zeroblob(300000));"
                                           "DELETE FROM Maps WHERE MapName = 'gone';"));
    std::string written = m_Folder + "vacuumed.db";
    sqlite3* db = nullptr;
    // Read-only is enough, because VACUUM INTO writes only the new file.
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2((m_Folder + "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, ("VACUUM INTO '" + written + "'").c_str(), nullptr, nullptr, nullptr));
    sqlite3_close(db);
    std::string file = test_support::ReadFile(written);
    // These two bounds keep the test meaningful: the filler is really in the copy, and the source
    // really has free pages, without which a plain copy of save.db might pass as well.
    ASSERT_GT(file.size(), 600000u);
    ASSERT_LT(file.size(), std::filesystem::file_size(m_Folder + "save.db"));

    int length = 0;
    uint32_t checksum = 0;
    char* packed = SaveImage::PackDatabase(length, &checksum);
    ASSERT_NE(nullptr, packed);
    std::string image(packed, static_cast<size_t>(length));
    delete[] packed;
    EXPECT_EQ(test_support::Digest(Pack(file)), test_support::Digest(image)) << "the image of that file, byte for byte";
    EXPECT_EQ(crc32(0L, reinterpret_cast<const Bytef*>(file.data()), static_cast<uInt>(file.size())), checksum);
}

TEST_F(SaveImageTest, ReplaceDatabasePutsOnlyACheckedFileInPlace)
{
    // Another user name sets the incoming file apart from the default save that is already in
    // place.
    test_support::s_FixtureSave other;
    other.userName = "Bob";
    const std::string good = FixtureFile("good", other);
    std::mt19937 draw(25);
    std::string noise(40000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(draw());

    // Each file is spoilt in one respect, so the expected refusal tells which check stopped it.
    // The first 100 bytes of a database are its whole header, which passes for SQLite but has no
    // pages behind it. The optional step named before changes the surroundings instead of the
    // bytes.
    struct s_Case
    {
        const char* what;
        std::string bytes;
        e_Refusal expected;
        std::function<void()> before;
    } cases[] = {
        {"not a database", noise, e_Refusal::NotSQLite, nullptr},
        {"a header and nothing more", good.substr(0, 100), e_Refusal::Integrity, nullptr},
        {"a damaged page", good.substr(0, good.size() / 2) + noise.substr(0, 600) + good.substr(good.size() / 2 + 600),
         e_Refusal::Integrity, nullptr},
        {"an account of sex 7", FixtureFile("sexe", [] {
             // The file remains a sound SQLite database; only the value in the account record is
             // out of range.
             test_support::s_FixtureSave save;
             save.sexe = 7;
             return save;
         }()),
         e_Refusal::Account, nullptr},
        {"no account row", FixtureFile("noaccount", other, [](const std::string& path) {
             // Only the rows go, the table stays, so the integrity check still passes and the
             // account check has nothing to read.
             Exec(path, "DELETE FROM UserData");
         }),
         e_Refusal::Account, nullptr},
        {"a world of size 9", FixtureFile("world", other, [](const std::string& path) {
             // A freshly initialized world with one field changed, so the size alone can cause the
             // refusal.
             c_GameData world;
             world.Init();
             world.SetWorldSize(9);
             StoreRecord(path, "Games", world);
         }),
         e_Refusal::Game, nullptr},
        {"a player on no map", FixtureFile("player", other, [](const std::string& path) {
             c_GamePlayerData player;
             player.Init();
             player.SetMap("");
             StoreRecord(path, "Players", player);
         }),
         e_Refusal::Player, nullptr},
        {"a journal beside save.db", good, e_Refusal::Journal,
         [this] { eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(512, 0), m_Folder + "save.db-journal"); }},
        {"a game running", good, e_Refusal::GameRunning, [] { g_GameData = new c_GameData(); }},
    };
    for (const s_Case& c : cases)
    {
        // save.db is written anew for each case, so a case that wrongly replaced it cannot affect
        // the next.
        ASSERT_TRUE(test_support::WriteFixtureSave(m_Folder));
        std::string before = Save();
        if (c.before)
            c.before();
        e_Refusal refusal = e_Refusal::None;
        EXPECT_FALSE(SaveImage::ReplaceDatabase(c.bytes.data(), static_cast<int>(c.bytes.size()), &refusal)) << c.what;
        EXPECT_EQ(c.expected, refusal) << c.what;
        EXPECT_EQ(before, Save()) << c.what << ": save.db is left byte for byte";
        EXPECT_FALSE(std::filesystem::exists(m_Folder + "save.db.new")) << c.what;
        // The journal has to go before the next case, which would otherwise be refused for it
        // instead of for the running game. Removing a missing file is no error.
        std::filesystem::remove(m_Folder + "save.db-journal");
        // The last case sets this global, and a non-null pointer is what counts as a running game.
        // For the other cases it deletes null.
        delete g_GameData;
        g_GameData = nullptr;
    }

    // A stale staged file from a killed run is no obstacle.
    eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(100, 'z'), m_Folder + "save.db.new");
    // The same bytes were refused above beside a journal and during a game, so success here shows
    // that only the surroundings stood in the way.
    EXPECT_TRUE(SaveImage::ReplaceDatabase(good.data(), static_cast<int>(good.size())));
    EXPECT_EQ(test_support::Digest(good), Save());
    EXPECT_FALSE(std::filesystem::exists(m_Folder + "save.db.new"));
}
