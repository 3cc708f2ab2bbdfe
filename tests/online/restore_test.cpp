/*
 * Drives the restore of a cloud backup through the popups, with files named "cloud-" plus a slot
 * standing for the cloud store. A good save is packed, cut into chunks and described by XML
 * metadata; a test then damages one part, stores the result and taps through the restore. A
 * refused backup must leave save.db byte for byte as it was, and an accepted one must replace the
 * file, the account in memory and its character sheets. The order matters: the store is filled and
 * the digest of save.db taken before the restore starts.
 */
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/character_sheets.h"
#include "app/localization.h"
#include "app/save_image.h"
#include "cloud_popups_fixture.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "online/pop_up_restore_backup.h"
#include "records/global_stats.h"
#include "records/user_data.h"

namespace
{
std::string Text(const char* key) { return g_Localization->GetString(key); }

// A backup as the cloud store holds it, taken apart so that a test can damage any part.
struct s_Backup
{
    std::string image;
    int chunkSize = 1000000;
    std::string nbChunk;
    std::string version = "2";  // "" leaves the attribute out
    std::string totalSize;
    std::string checksum;        // "" leaves the attribute out
    std::vector<std::string> chunks;
    std::string metadata;        // when set, stored instead of the attributes above
};

std::string PackFile(const std::string& file)
{
    int length = 0;
    // Pack returns an array that the caller has to free with delete[], so the bytes are copied
    // into a string first.
    char* packed = SaveImage::Pack(file.data(), static_cast<int>(file.size()), length);
    std::string image(packed, static_cast<size_t>(length));
    delete[] packed;
    return image;
}

// Derives chunks, count and total size again from the image. Damage done to the image beforehand
// is thus hidden from the layout checks, while the checksum stays that of the undamaged file. An
// image of 2,500,010 bytes in chunks of 1,000,000 gives 1,000,000, 1,000,000 and 500,010, so
// NbChunk is "3".
void Cut(s_Backup& backup)
{
    backup.chunks.clear();
    for (size_t at = 0; at < backup.image.size(); at += static_cast<size_t>(backup.chunkSize))
        backup.chunks.push_back(backup.image.substr(at, static_cast<size_t>(backup.chunkSize)));
    backup.nbChunk = std::to_string(backup.chunks.size());
    backup.totalSize = std::to_string(backup.image.size());
}

s_Backup BackupOf(const std::string& file, const std::string& version = "2", bool checksum = true)
{
    s_Backup backup;
    backup.image = PackFile(file);
    backup.version = version;
    // Version 2 has chunks of a million bytes; version 1, and metadata with no version at all, has
    // chunks of two million.
    backup.chunkSize = version == "2" ? 1000000 : 2000000;
    // Taken from whatever file is passed in, so a broken database wrapped by BackupOf still has a
    // matching checksum and gets as far as the database checks.
    if (checksum)
        backup.checksum = std::to_string(SaveImage::Checksum(file.data(), static_cast<int>(file.size())));
    Cut(backup);
    return backup;
}

std::string MetadataOf(const s_Backup& backup)
{
    // Replacement text is stored as it is, which lets a test supply metadata that is not even XML.
    if (!backup.metadata.empty())
        return backup.metadata;
    std::string attributes = "NbChunk=\"" + backup.nbChunk + "\"";
    if (!backup.version.empty())
        attributes += " Version=\"" + backup.version + "\"";
    attributes += " TotalSize=\"" + backup.totalSize + "\"";
    if (!backup.checksum.empty())
        attributes += " Checksum=\"" + backup.checksum + "\"";
    return "<?xml version=\"1.0\"?>\n<root>\n\t<SaveInfo " + attributes + "/>\n</root>\n";
}

void WriteSlot(const std::string& folder, const std::string& slot, const std::string& bytes)
{
    // The slot name is appended directly, so the folder has to end with its separator.
    eng::FileUtils::getInstance()->writeDataToFile(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                                   folder + "cloud-" + slot);
}

// The slots of the store replaced by the backup's.
void Store(const std::string& folder, const s_Backup& backup)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // rfind with position 0 tests for a prefix. Old slots have to go because a longer backup
        // stored earlier would otherwise leave chunks behind that a "missing chunk" case could
        // still find.
        if (entry.path().filename().string().rfind("cloud-", 0) == 0)
            std::filesystem::remove(entry.path());
    }
    WriteSlot(folder, "HollowmereSaveGameMetaData", MetadataOf(backup));
    for (size_t i = 0; i < backup.chunks.size(); ++i)
        WriteSlot(folder, "HollowmereSaveGame" + std::to_string(i), backup.chunks[i]);
}

// XOR with 0x10 changes exactly one bit. Cutting again puts the change into its chunk and leaves
// the sizes alone, so the layout still looks right.
void FlipBit(s_Backup& backup, size_t at)
{
    backup.image[at] = static_cast<char>(backup.image[at] ^ 0x10);
    Cut(backup);
}

// The image starts with the unpacked length in four little-endian bytes: 2,500,000 is stored as A0
// 25 26 00. The packed data behind it stays the same, so the two no longer agree.
void SetAnnounced(s_Backup& backup, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        backup.image[i] = static_cast<char>(length >> (8 * i));
    Cut(backup);
}

uint32_t Announced(const s_Backup& backup)
{
    uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(backup.image[i]);
    return length;
}

std::string Noise(size_t size, unsigned int seed)
{
    // The standard fixes the output of mt19937 for a given seed, so the bytes are the same on each
    // run.
    std::mt19937 draw(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(draw());
    return bytes;
}

int SheetsLoaded(const char* prefix)
{
    int loaded = 0;
    // Adds one for each of the six sheets that is loaded: 6 means the whole set is present, 0 that
    // none of it is.
    for (const char* kind : {"marche", "attack", "work", "obtient", "tools", "grapin"})
        loaded += eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(std::string("kvol_res/") + prefix +
                                                                                     "_" + kind + ".plist");
    return loaded;
}
}

class RestoreTest : public CloudPopupsTest
{
protected:
    // A save of another account, large enough for three chunks (seed 25).
    std::string OtherSave(const test_support::s_FixtureSave& changes = test_support::s_FixtureSave())
    {
        test_support::s_FixtureSave save = changes;
        if (save.userName == "Ada")
            save.userName = "Bob";
        if (save.fillerBytes == 0)
            save.fillerBytes = 2500000;
        save.fillerSeed = 25;
        std::string folder = test_support::FreshWritableFolder("restore-source");
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(test_support::WriteFixtureSave(folder, save));
        return test_support::ReadFile(folder + "save.db");
    }

    // From the saved games: the chooser, the restore popup, the restore, until
    // the restore popup has closed.
    void Restore()
    {
        OpenChooser();
        OpenFromChooser("menuitemno", "popuprestorebackup");
        Tap("RestoreButton");
        // A failed ASSERT in a helper leaves the helper alone, so the calling test runs on and its
        // own checks have to notice.
        ASSERT_TRUE(UntilClosed("popuprestorebackup"));
    }

    // After a refusal the chooser is still on top and one menu is popped; with the restore popup
    // above it, two are. After a success the saved games are already showing and nothing is
    // popped.
    void BackToTheSavedGames()
    {
        if (!Top("menumygames"))
            g_SceneManager->PopMenu(Top("popupbackuprestore") ? 1 : 2);
        Engine().step(2);
    }
};

TEST_F(RestoreTest, ADamagedBackupLeavesSaveDbAsItWas)
{
    const std::string other = OtherSave();
    test_support::s_FixtureSave sexe7;
    sexe7.sexe = 7;
    const std::string badAccount = OtherSave(sexe7);
    const std::string noise = Noise(other.size(), 25);
    std::string damagedPages = other;
    // The same number of bytes is overwritten, so the file keeps its size and its start, and the
    // damage is left for the integrity check to find.
    damagedPages.replace(other.size() / 2, 600, noise.substr(0, 600));
    // A flipped bit can make the packed data unreadable or turn it into other bytes, depending on
    // where it falls, so either number is accepted.
    const std::set<int> unpackOrChecksum = {8, 9};
    // Negative, so that the two outcomes without a check number can share a set with the real
    // numbers.
    const int empty = -1;
    const int loadFailed = -2;

    struct s_Case
    {
        const char* what;
        // A function, so each backup of some megabytes is built when its turn comes, and damage
        // from one case cannot carry over to the next.
        std::function<s_Backup()> backup;
        // The number shows how far a backup got. With TotalSize one too small, three chunks are
        // still the right count, so 5 does not apply and the chunk lengths give 6. Calling it
        // version 1 makes two chunks of two million enough, so a count of 3 gives 5.
        std::set<int> refusals;  // WrongCloudBackup numbers, or empty / loadFailed
    } cases[] = {
        {"a bit flipped in the first chunk", [&] { s_Backup b = BackupOf(other); FlipBit(b, 100); return b; }, unpackOrChecksum},
        {"a bit flipped in a middle chunk", [&] { s_Backup b = BackupOf(other); FlipBit(b, 1500000); return b; }, unpackOrChecksum},
        {"a bit flipped in the last chunk",
         [&] { s_Backup b = BackupOf(other); FlipBit(b, b.image.size() - 10); return b; }, unpackOrChecksum},
        {"a chunk missing", [&] { s_Backup b = BackupOf(other); b.chunks.resize(1); return b; }, {empty}},
        {"a chunk one byte long", [&] { s_Backup b = BackupOf(other); b.chunks[1] += 'x'; return b; }, {6}},
        {"a chunk one byte short", [&] { s_Backup b = BackupOf(other); b.chunks[1].pop_back(); return b; }, {6}},
        {"NbChunk 0", [&] { s_Backup b = BackupOf(other); b.nbChunk = "0"; return b; }, {5}},
        {"NbChunk 10^20", [&] { s_Backup b = BackupOf(other); b.nbChunk = "100000000000000000000"; return b; }, {3}},
        {"NbChunk -3", [&] { s_Backup b = BackupOf(other); b.nbChunk = "-3"; return b; }, {3}},
        {"NbChunk 3x", [&] { s_Backup b = BackupOf(other); b.nbChunk = "3x"; return b; }, {3}},
        {"NbChunk not matching", [&] { s_Backup b = BackupOf(other); b.nbChunk = "4"; return b; }, {5}},
        {"TotalSize 4", [&] { s_Backup b = BackupOf(other); b.totalSize = "4"; return b; }, {4}},
        {"TotalSize over the cap",
         [&] { s_Backup b = BackupOf(other); b.totalSize = std::to_string(SaveImage::MaxPackedLength() + 1); return b; }, {4}},
        {"TotalSize off the chunks",
         [&] { s_Backup b = BackupOf(other); b.totalSize = std::to_string(b.image.size() - 1); return b; }, {6}},
        {"version 1 with chunks of a million",
         [&] { s_Backup b = BackupOf(other); b.version = "1"; return b; }, {5}},
        {"Version x", [&] { s_Backup b = BackupOf(other); b.version = "x"; return b; }, {3}},
        {"a length one more", [&] { s_Backup b = BackupOf(other); SetAnnounced(b, Announced(b) + 1); return b; }, {8}},
        {"a length one less", [&] { s_Backup b = BackupOf(other); SetAnnounced(b, Announced(b) - 1); return b; }, {8}},
        {"a length of 0", [&] { s_Backup b = BackupOf(other); SetAnnounced(b, 0); return b; }, {7}},
        {"a length over the cap",
         [&] { s_Backup b = BackupOf(other); SetAnnounced(b, SaveImage::k_MaxFileLength + 1); return b; }, {7}},
        {"metadata not XML", [&] { s_Backup b = BackupOf(other); b.metadata = "SaveInfo NbChunk=3"; return b; }, {2}},
        {"metadata without SaveInfo",
         [&] { s_Backup b = BackupOf(other); b.metadata = "<?xml version=\"1.0\"?>\n<root><Info/></root>\n"; return b; }, {2}},
        {"metadata of 5,000 bytes",
         [&] { s_Backup b = BackupOf(other); b.metadata = MetadataOf(b) + std::string(5000, ' '); return b; }, {1}},
        {"not a database", [&] { return BackupOf(noise); }, {11}},
        {"failing integrity_check", [&] { return BackupOf(damagedPages); }, {13}},
        {"an account of sex 7", [&] { return BackupOf(badAccount); }, {14}},
        {"the load of chunk 2 failing", [&] { return BackupOf(other); }, {loadFailed}},
    };
    for (const s_Case& c : cases)
    {
        Store(Folder(), c.backup());
        bool failChunk2 = c.refusals.count(loadFailed) > 0;
        if (failChunk2)
        {
            // Stands in for the store and answers from inside the load call: slot 2, the third
            // chunk, reports a failure, and other slots are served from their files.
            Fake("jnicall_Load", "(Ljava/lang/String;)V", [this](const eng::JavaArgs& args) {
                std::string slot = args[0].text;
                if (slot == "HollowmereSaveGame2")
                {
                    eng::JavaBridge::invokeNative(k_Cloud, "CloudLoadUnsuccessful", "(Ljava/lang/String;)V",
                                                  {eng::JavaValue::String("timed out")});
                    return eng::JavaValue();
                }
                eng::Bytes bytes = eng::FileUtils::getInstance()->getDataFromFile(Folder() + "cloud-" + slot);
                // Taken before the move below, after which the vector's size can no longer be
                // relied on.
                int length = static_cast<int>(bytes.size());
                eng::JavaBridge::invokeNative(k_Cloud, "CloudLoadSuccessful", "([BI)V",
                                              {eng::JavaValue::Bytes(std::move(bytes)), eng::JavaValue::Int(length)});
                return eng::JavaValue();
            });
        }
        // The counts below belong to one case, so requests and log are prepared anew before each
        // restore.
        test_support::KeepRequestsLocal();
        eng::LogSink::clear();
        std::string before = SaveDigest();
        Restore();

        EXPECT_EQ(before, SaveDigest()) << c.what << ": save.db keeps its bytes";
        // This name must not be left in the folder when a restore is refused.
        EXPECT_FALSE(std::filesystem::exists(Folder() + "save.db.new")) << c.what;
        EXPECT_TRUE(Top("popupbackuprestore")) << c.what << ": only the restore popup closes";
        int refused = test_support::StatsSent("WrongCloudBackup");
        // A chunk that is not there is treated as an empty backup: a tip that is not red, and no
        // statistic, in contrast to a damaged one.
        if (c.refusals.count(empty))
        {
            EXPECT_EQ(Text("code_52"), Tip("popupbackuprestore")) << c.what;
            EXPECT_FALSE(TipRed("popupbackuprestore")) << c.what;
            EXPECT_EQ(0u, Engine().requests().size()) << c.what << ": no statistic";
        }
        else if (failChunk2)
        {
            EXPECT_EQ(Text("code_50"), Tip("popupbackuprestore")) << c.what;
            EXPECT_EQ(1, test_support::StatsSent("FailedLoadCloud")) << c.what;
            EXPECT_EQ(0, refused) << c.what;
        }
        else
        {
            EXPECT_EQ(Text("code_50"), Tip("popupbackuprestore")) << c.what;
            EXPECT_TRUE(TipRed("popupbackuprestore")) << c.what;
            ASSERT_EQ(1, refused) << c.what;
            int number = -1;
            for (const eng::HttpSentRequest& request : Engine().requests())
            {
                size_t at = request.url.find("statname=WrongCloudBackup&statvalue=");
                // 36 is the length of the text searched for (9 + 16 + 11), so atoi starts at the
                // first digit and stops at whatever follows the number.
                if (at != std::string::npos)
                    number = atoi(request.url.c_str() + at + 36);
            }
            EXPECT_EQ(1u, c.refusals.count(number)) << c.what << ": refused by check " << number;
            bool logged = false;
            for (const eng::LogLine& line : Engine().log())
                logged = logged || line.text.find("cloud restore refused: ") == 0;
            EXPECT_TRUE(logged) << c.what;
        }
        // Takes the failing answer out again so that it cannot serve a later load.
        if (failChunk2)
            eng::JavaBridge::unregisterStaticMethod(k_Cloud, "jnicall_Load", "(Ljava/lang/String;)V");
        BackToTheSavedGames();
    }
}

TEST_F(RestoreTest, EveryLayoutVersionRestores)
{
    const std::string other = OtherSave();
    struct s_Case
    {
        const char* version;
        // The last entry leaves the checksum out: a backup without one is still restored.
        bool checksum;
    } cases[] = {{"2", true}, {"1", true}, {"", true}, {"2", false}};
    for (const s_Case& c : cases)
    {
        // Puts the fixture's own save back, since the round before left the restored file there
        // and an unchanged save.db would then pass the digest check.
        ASSERT_TRUE(test_support::WriteFixtureSave(Folder()));
        Store(Folder(), BackupOf(other, c.version, c.checksum));
        Restore();
        EXPECT_TRUE(Top("menumygames")) << c.version << ": both popups close";
        EXPECT_EQ(test_support::Digest(other), SaveDigest()) << c.version;
        EXPECT_FALSE(std::filesystem::exists(Folder() + "save.db.new"));
        EXPECT_STREQ("Bob", g_UserData->m_UserName) << c.version << ": the account is read again";
        EXPECT_EQ(Text("code_51"), Tip("menumygames"));
        BackToTheSavedGames();
    }
}

TEST_F(RestoreTest, ARestoredAccountReplacesTheOneInMemoryAndItsSheets)
{
    // Ada (sex 1, a slime met) is backed up through the popups, then changed, then restored.
    g_GlobalStats->m_MonstersFound.insert("slime");
    g_UserData->SaveUserData();
    OpenChooser();
    OpenFromChooser("menuitemyes", "popupbackup");
    Tap("BackupButton");
    ASSERT_TRUE(UntilClosed("popupbackuprestore"));
    std::string image;
    // Joins the slots in order until a number has no file. The count comes from the store itself
    // and not from the metadata.
    for (int i = 0; std::filesystem::exists(Folder() + "cloud-HollowmereSaveGame" + std::to_string(i)); ++i)
        image += test_support::ReadFile(Folder() + "cloud-HollowmereSaveGame" + std::to_string(i));
    int length = 0;
    // Unpacking the stored image gives the exact bytes that a restore should put back, independent
    // of what save.db becomes later.
    char* copy = SaveImage::Unpack(image.data(), static_cast<int>(image.size()), length);
    ASSERT_NE(nullptr, copy);
    std::string backedUp(copy, static_cast<size_t>(length));
    delete[] copy;
    EXPECT_EQ(6, SheetsLoaded("girl"));

    struct s_Case
    {
        int sexe;
        int girlSheets;
        int boySheets;
        int sheetsLoadedByTheRestore;
    } cases[] = {{2, 6, 0, 6}, {1, 6, 0, 0}};
    for (const s_Case& c : cases)
    {
        snprintf(g_UserData->m_UserName, sizeof(g_UserData->m_UserName), "%s", "Carl");
        // Swap takes the old sex and the new one, so it has to run before m_Sexe is overwritten on
        // the next line.
        CharacterSheets::Swap(g_UserData->m_Sexe, c.sexe);
        g_UserData->m_Sexe = c.sexe;
        g_GlobalStats->m_MonstersFound.insert("bat");
        g_UserData->SaveUserData();
        // Cleared after the swap above, so the sheet lines counted further down come from the
        // restore alone.
        eng::LogSink::clear();
        Restore();
        ASSERT_TRUE(Top("menumygames"));
        EXPECT_EQ(test_support::Digest(backedUp), SaveDigest()) << "save.db is the copy that was backed up";
        EXPECT_STREQ("Ada", g_UserData->m_UserName);
        EXPECT_EQ(1, g_UserData->m_Sexe);
        EXPECT_EQ(1u, g_GlobalStats->m_MonstersFound.count("slime"));
        EXPECT_EQ(0u, g_GlobalStats->m_MonstersFound.count("bat")) << "nothing of the changed account stays";
        EXPECT_EQ(c.girlSheets, SheetsLoaded("girl")) << c.sexe;
        EXPECT_EQ(c.boySheets, SheetsLoaded("boy")) << c.sexe;
        int loaded = 0;
        for (const eng::LogLine& line : Engine().log())
            loaded += line.text.rfind("sheet kvol_res/", 0) == 0;
        EXPECT_EQ(c.sheetsLoadedByTheRestore, loaded) << "from sex " << c.sexe;
    }
}

TEST_F(RestoreTest, ClosingMidRestoreOrALateAnswerTouchesNothing)
{
    const std::string other = OtherSave();
    s_Backup backup = BackupOf(other);
    Store(Folder(), backup);
    const std::string before = SaveDigest();
    // Calls the native entry point the way the store does when a load succeeds, which lets a test
    // choose the moment of an answer.
    auto answer = [](const std::string& bytes) {
        eng::JavaBridge::invokeNative(k_Cloud, "CloudLoadSuccessful", "([BI)V",
                                      {eng::JavaValue::Bytes(eng::Bytes(bytes.begin(), bytes.end())),
                                       eng::JavaValue::Int(static_cast<int>(bytes.size()))});
    };
    // The store answers the metadata and the first chunk, then keeps the rest back.
    Fake("jnicall_Load", "(Ljava/lang/String;)V", [&](const eng::JavaArgs& args) {
        if (args[0].text == "HollowmereSaveGameMetaData")
            answer(MetadataOf(backup));
        else if (args[0].text == "HollowmereSaveGame0")
            answer(backup.chunks[0]);
        return eng::JavaValue();
    });
    OpenChooser();
    OpenFromChooser("menuitemno", "popuprestorebackup");
    Tap("RestoreButton");
    c_PopUpRestoreBackup* popup = dynamic_cast<c_PopUpRestoreBackup*>(Menu("popuprestorebackup"));
    ASSERT_NE(nullptr, popup);
    EXPECT_NE(nullptr, popup->m_pPackedData) << "the image is being assembled";
    // Chunk 0 is in, and the popup now waits for chunk 1, which the fake holds back.
    EXPECT_EQ(1, popup->m_ChunkIndex);
    // Closed half-way: the image goes with the popup, and what comes later is dropped.
    g_SceneManager->PopMenu(1);
    // The popup may be destroyed in these steps, so the pointer taken above must not be used from
    // here on.
    Engine().step(2);
    EXPECT_FALSE(Open("popuprestorebackup"));
    // This is the very chunk the popup was waiting for, so it would have been accepted had the
    // popup still been open.
    answer(backup.chunks[1]);
    Engine().step(2);
    EXPECT_EQ(before, SaveDigest());

    // Two answers in one frame: the first is refused; the second, before the popup
    // has closed, finds no receiver.
    Fake("jnicall_Load", "(Ljava/lang/String;)V", [&](const eng::JavaArgs& args) {
        if (args[0].text == "HollowmereSaveGameMetaData")
            answer(MetadataOf(backup));
        else if (args[0].text == "HollowmereSaveGame0")
        {
            // One byte short, 999,999 instead of 1,000,000, so it is refused for its length. The
            // whole chunk follows within the same call, before a frame has passed in which the
            // popup could close.
            answer(backup.chunks[0].substr(1));
            answer(backup.chunks[0]);
        }
        return eng::JavaValue();
    });
    test_support::KeepRequestsLocal();
    // The chooser is still open from the first half, so it is not opened again.
    OpenFromChooser("menuitemno", "popuprestorebackup");
    Tap("RestoreButton");
    ASSERT_TRUE(UntilClosed("popuprestorebackup"));
    // Exactly one: the second answer must neither be refused again nor carry the restore on.
    EXPECT_EQ(1, test_support::StatsSent("WrongCloudBackup"));
    EXPECT_EQ(before, SaveDigest());
}
