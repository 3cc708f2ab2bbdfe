/*
 * Follows a backup from the popup through the Java bridge and back. The popup sends the metadata
 * and then the chunks, one slot at a time, and goes on when a native callback reports success;
 * afterwards it polls the slots for pending changes until none is left. Fakes stand in for the
 * Java side and answer from inside the call, so the recorded calls give the order of slots. The
 * last test looks at the other way out, the save copy posted over HTTP, and decodes its body.
 */
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/save_image.h"
#include "cloud_popups_fixture.h"
#include "engine/file_utils.h"
#include "online/backup_reader.h"
#include "online/pop_up_backup.h"
#include "records/user_data.h"
#include "support/loopback_web_server.h"

namespace
{
// The lengths of the bytes every "jnicall_Save" call carried, in order.
std::vector<size_t> SavedLengths()
{
    std::vector<size_t> lengths;
    for (const eng::JavaCall& call : eng::JavaBridge::calls())
    {
        // The size is checked before the second argument, which carries the bytes, is touched. The
        // metadata slot is saved the same way, so its length comes first in the list.
        if (call.what == "call" && call.methodName == "jnicall_Save" && call.args.size() > 1)
            lengths.push_back(call.args[1].bytes.size());
    }
    return lengths;
}

std::string Text(const char* key) { return g_Localization->GetString(key); }

// Builds the expected slot names in the order they are stored and polled: {0, 1} gives the
// metadata, then chunk 0, then chunk 1.
std::vector<std::string> Slots(std::initializer_list<int> chunks, bool metadataFirst = true)
{
    std::vector<std::string> slots;
    if (metadataFirst)
        slots.push_back("HollowmereSaveGameMetaData");
    for (int chunk : chunks)
        slots.push_back("HollowmereSaveGame" + std::to_string(chunk));
    return slots;
}
}

class BackupTest : public CloudPopupsTest
{
protected:
    // The backup popup over the chooser, signed in.
    c_PopUpBackup* OpenBackup()
    {
        OpenChooser();
        OpenFromChooser("menuitemyes", "popupbackup");
        // Forgets the calls made while the menus opened, so what a test counts later comes from
        // its own backup only.
        eng::JavaBridge::clearCalls();
        return dynamic_cast<c_PopUpBackup*>(Menu("popupbackup"));
    }

    // Stores an image of that many bytes (their content does not matter here).
    void StoreImageOf(c_PopUpBackup* popup, int size)
    {
        // The buffer is handed to StoreImage and not released here.
        char* image = new char[size];
        memset(image, 7, static_cast<size_t>(size));
        popup->StoreImage(image, size, 0);
    }
};

TEST_F(BackupTest, SlotsAreStoredOneAfterAnotherThenPolledUntilSynchronised)
{
    c_PopUpBackup* popup = OpenBackup();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(Text("Backup size") + ": 2 " + Text("Mb"), Label("popupbackup", "BackupSize"));
    // -1 means nothing has been stored yet. The fake records the account's value on its first call
    // only, which is the metadata's.
    int64_t lastBackupAtFirstStore = -1;
    Fake("jnicall_Save", "(Ljava/lang/String;[B)V", [&](const eng::JavaArgs& args) {
        if (lastBackupAtFirstStore < 0)
            lastBackupAtFirstStore = g_UserData->m_LastBackup;
        std::string path = Folder() + "cloud-" + args[0].text;
        eng::FileUtils::getInstance()->writeDataToFile(args[1].bytes, path);
        // Reported after the slot is written to disk. Without this callback the popup would not go
        // on to the next slot.
        eng::JavaBridge::invokeNative(k_Cloud, "CloudSaveSuccessful", "()V", {});
        return eng::JavaValue();
    });

    Tap("BackupButton");
    // On success the chooser closes too, so the wait is for the chooser and not for the backup
    // popup.
    ASSERT_TRUE(UntilClosed("popupbackuprestore"));
    EXPECT_EQ(k_Now, lastBackupAtFirstStore) << "the account's LastBackup is set before anything is stored";
    EXPECT_EQ(Slots({0}), SlotsAskedOf("jnicall_Save"));
    EXPECT_EQ(Slots({0}), SlotsAskedOf("jnicall_HasChangePending")) << "the poll asks two slots";
    EXPECT_EQ(Text("code_48"), Tip("menumygames"));
    EXPECT_FALSE(TipRed("menumygames"));
    EXPECT_EQ(0, eng::JavaBridge::liveLocalRefs());
    EXPECT_TRUE(Engine().toldAbout("request POST ")) << "the save copy went out";

    // What was stored is a backup the reader takes: the metadata, then one chunk holding the image.
    std::string metadata = test_support::ReadFile(Folder() + "cloud-HollowmereSaveGameMetaData");
    std::string chunk = test_support::ReadFile(Folder() + "cloud-HollowmereSaveGame0");
    c_BackupReader reader;
    ASSERT_EQ(SaveImage::e_Refusal::None, reader.ReadMetadata(metadata.data(), static_cast<int>(metadata.size())));
    // One chunk holds the whole image, so its file size must equal the total in the metadata.
    EXPECT_EQ(static_cast<int>(chunk.size()), reader.m_TotalSize);
    int length = 0;
    SaveImage::e_Refusal refusal = SaveImage::e_Refusal::None;
    char* file = reader.Unpack(chunk.data(), length, refusal);
    EXPECT_EQ(SaveImage::e_Refusal::None, refusal);
    // 16 bytes are the 15 characters and the closing zero, which together begin every SQLite 3
    // database file. A null result becomes -1 and fails the check.
    EXPECT_EQ(0, file ? memcmp(file, "SQLite format 3", 16) : -1);
    delete[] file;
}

TEST_F(BackupTest, ImagesAreCutIntoChunksOfAMillionBytes)
{
    struct s_Case
    {
        int size;
        std::vector<size_t> lengths;
    } cases[] = {
        {2000000, {1000000, 1000000}},
        {2000001, {1000000, 1000000, 1}},
        {1000000, {1000000}},
    };
    for (const s_Case& c : cases)
    {
        c_PopUpBackup* popup = OpenBackup();
        ASSERT_NE(nullptr, popup);
        StoreImageOf(popup, c.size);
        ASSERT_TRUE(UntilClosed("popupbackuprestore")) << c.size;
        std::vector<size_t> lengths = SavedLengths();
        ASSERT_FALSE(lengths.empty());
        // Drops the metadata's length, so only the chunks are compared: 2,000,001 bytes must leave
        // 1,000,000, 1,000,000 and 1.
        lengths.erase(lengths.begin());
        EXPECT_EQ(c.lengths, lengths) << c.size;
    }
    // The size shown is two for each started 1,048,576 bytes: 5 bytes show 2, and one byte past
    // the first full step shows 4.
    for (int size : {5, 1048576})
        EXPECT_EQ(2, c_PopUpBackup::BackupSizeMb(size)) << size;
    EXPECT_EQ(4, c_PopUpBackup::BackupSizeMb(1048577));
}

TEST_F(BackupTest, AChangePendingSendsThePollBackToTheMetadata)
{
    c_PopUpBackup* popup = OpenBackup();
    ASSERT_NE(nullptr, popup);
    // Lets chunk 1 report a pending change a single time. If it did so on each ask, the poll would
    // keep starting over and the popup would not close.
    bool pendingOnce = true;
    Fake("jnicall_HasChangePending", "(Ljava/lang/String;)V", [&](const eng::JavaArgs& args) {
        bool pending = pendingOnce && args[0].text == "HollowmereSaveGame1";
        if (pending)
            pendingOnce = false;
        eng::JavaBridge::invokeNative(k_Cloud, pending ? "CloudChangePending" : "CloudNoChangePending", "()V", {});
        return eng::JavaValue();
    });
    // 2,500,000 bytes make chunks 0 to 2. The first round stops at chunk 1, and the second starts
    // again at the metadata and runs through chunk 2, seven asks in all.
    StoreImageOf(popup, 2500000);
    ASSERT_TRUE(UntilClosed("popupbackuprestore"));
    std::vector<std::string> expected = Slots({0, 1});
    std::vector<std::string> again = Slots({0, 1, 2});
    expected.insert(expected.end(), again.begin(), again.end());
    EXPECT_EQ(expected, SlotsAskedOf("jnicall_HasChangePending"));
}

TEST_F(BackupTest, AFailedChunkClosesThePopupAndKeepsWhatWasStored)
{
    c_PopUpBackup* popup = OpenBackup();
    ASSERT_NE(nullptr, popup);
    Fake("jnicall_Save", "(Ljava/lang/String;[B)V", [&](const eng::JavaArgs& args) {
        // Fails before writing, so this slot leaves no file while the earlier ones do.
        if (args[0].text == "HollowmereSaveGame2")
        {
            eng::JavaBridge::invokeNative(k_Cloud, "CloudSaveUnsuccessful", "(Ljava/lang/String;)V",
                                          {eng::JavaValue::String("quota exceeded")});
            return eng::JavaValue();
        }
        eng::FileUtils::getInstance()->writeDataToFile(args[1].bytes, Folder() + "cloud-" + args[0].text);
        eng::JavaBridge::invokeNative(k_Cloud, "CloudSaveSuccessful", "()V", {});
        return eng::JavaValue();
    });
    test_support::KeepRequestsLocal();
    // Five chunks, 0 to 4. The third fails, so chunks 3 and 4 are not sent and the poll does not
    // begin.
    StoreImageOf(popup, 4500000);
    ASSERT_TRUE(UntilClosed("popupbackup"));
    EXPECT_TRUE(Top("popupbackuprestore")) << "the chooser stays";
    EXPECT_EQ(Slots({0, 1, 2}), SlotsAskedOf("jnicall_Save")) << "no retry";
    EXPECT_TRUE(SlotsAskedOf("jnicall_HasChangePending").empty());
    EXPECT_EQ(1, test_support::StatsSent("FailedSaveCloud"));
    // The Java side's reason travels in the stat with its space turned into an underscore.
    EXPECT_TRUE(Engine().toldAbout("stat FailedSaveCloud=quota_exceeded"));
    EXPECT_EQ(Text("code_47"), Tip("menumygames"));
    EXPECT_TRUE(TipRed("menumygames"));
    for (const char* slot : {"HollowmereSaveGameMetaData", "HollowmereSaveGame0", "HollowmereSaveGame1"})
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(Folder() + "cloud-" + slot)) << slot;
    EXPECT_EQ(0, eng::JavaBridge::liveLocalRefs());
    for (const eng::LogLine& line : Engine().log())
        EXPECT_EQ(std::string::npos, line.text.find("quota")) << "the Java side's text is not logged: " << line.text;
}

TEST_F(BackupTest, ASaveThatCannotBeReadWholeStoresNothing)
{
    c_PopUpBackup* popup = OpenBackup();
    ASSERT_NE(nullptr, popup);
    // Replaces the save with 3,000 bytes that are no database. Packing fails before the first
    // store, so not even the metadata is sent.
    eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(3000, 'x'), Folder() + "save.db");
    test_support::KeepRequestsLocal();
    Tap("BackupButton");
    ASSERT_TRUE(UntilClosed("popupbackup"));
    EXPECT_TRUE(SlotsAskedOf("jnicall_Save").empty());
    EXPECT_TRUE(Engine().toldAbout("stat FailedSaveCloud=pack"));
    EXPECT_EQ(Text("code_47"), Tip("menumygames"));
}

namespace
{
// The upload's modified base64 ('-' for '+', '_' for '/') back to bytes.
std::string FromModifiedBase64(const std::string& text)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string bytes;
    unsigned int group = 0;
    int bits = 0;
    for (char c : text)
    {
        size_t value = alphabet.find(c);
        if (value == std::string::npos)
            break;
        // Each character adds 6 bits, and a byte is taken once 8 have gathered. For "TW", 19 and
        // 22 make 1238 in 12 bits; shifted right by the 4 left over, that is 77, the letter M. Old
        // high bits may stay in the group because the mask removes them.
        group = (group << 6) | static_cast<unsigned int>(value);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xff);
        }
    }
    return bytes;
}

// Gives an empty string when the image cannot be unpacked. The unpacked buffer is owned here and
// released after the copy.
std::string Unpacked(const std::string& image)
{
    int length = 0;
    char* file = SaveImage::Unpack(image.data(), static_cast<int>(image.size()), length);
    std::string bytes = file ? std::string(file, static_cast<size_t>(length)) : std::string();
    delete[] file;
    return bytes;
}
}

TEST_F(BackupTest, TheSaveCopyCarriesThePackedFileAndSevenFieldsInKeyOrder)
{
    // Without a responder the request really goes out, to the loopback server, and the test can
    // read the raw body.
    eng::HttpClient::getInstance()->setResponder(nullptr);
    test_support::LoopbackWebServer server;
    // A null address must arrive as "0", so the field is still present.
    Fake("jnicall_GetPlayerEmail", "()Ljava/lang/String;", [](const eng::JavaArgs&) { return eng::JavaValue::NullString(); });
    SendSaveCopy();
    std::vector<test_support::s_Received> received = server.WaitFor(1);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("POST", received[0].method);
    EXPECT_EQ("/vormak2.php", received[0].path);

    std::vector<std::string> parts;
    std::string body = received[0].body;
    // The condition includes the body's end, so a trailing '&' would add an empty part and break
    // the count of 8: the data and seven fields.
    for (size_t start = 0; start <= body.size();)
    {
        size_t end = body.find('&', start);
        parts.push_back(body.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    ASSERT_EQ(8u, parts.size()) << body.substr(0, 200);
    ASSERT_EQ(0u, parts[0].find("data="));
    int length = 0;
    // Packs the same database again for comparison. Both images are unpacked first, so the file's
    // contents are compared and not the packed bytes.
    char* now = SaveImage::PackDatabase(length);
    ASSERT_NE(nullptr, now);
    std::string expected = Unpacked(std::string(now, static_cast<size_t>(length)));
    delete[] now;
    EXPECT_EQ(test_support::Digest(expected), test_support::Digest(Unpacked(FromModifiedBase64(parts[0].substr(5)))))
        << "the body is a packed image of save.db";
    // The values as they are, percent-encoded (the version's dots need none).
    std::string version = g_Hollowmere->m_Version;
    // The fields are in byte order, where capitals come before small letters, so "game" is last.
    // The space in the player's name is sent as %20.
    EXPECT_EQ((std::vector<std::string>{"OS=Android", "PlayerEmail=0", "PlayerGameName=Ada", "PlayerID=desktop-player",
                                        "PlayerName=Desktop%20Player", "Version=" + version, "game=99"}),
              std::vector<std::string>(parts.begin() + 1, parts.end()));
    for (const eng::LogLine& line : Engine().log())
        EXPECT_EQ(std::string::npos, line.text.find("desktop-player")) << "no upload field is logged: " << line.text;
}
