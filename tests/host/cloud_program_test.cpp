/*
 * Drives the host program with scripts of taps against a folder that stands in for the cloud
 * store, then checks the printed trace and the save files left behind. One test backs up folder A
 * and restores into folder B, with a damaged chunk tried in between. The other restores over the
 * same game after it was played on. The runs share nothing but the folders on disk, so their order
 * matters: the backup fills the store, StoredFile takes the reference copy from it, and the
 * restores are measured against that copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/save_image.h"
#include "program_run.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/loopback_web_server.h"
#include "support/save_fixture.h"

namespace
{
// The start-up and the title menu, then the saved games and the chooser over them.
const char k_ToTheChooser[] = "wait 200\ntap continue_background\nwait 5\ntap CloudButton\nwait 5\n";

// Runs that are given the same cloud folder see each other's slots, which is how a restore finds
// what an earlier backup stored. The save folder may differ from run to run.
std::string Arguments(const std::string& save, const std::string& cloud, const test_support::LoopbackWebServer& server,
                      const std::string& script)
{
    return "--data " + test_support::ContentPack() + " --save " + save + " --cloud-dir " + cloud + " --server-web " +
           server.Base() + " --script " + WriteScript(save, script);
}

// The file the store's chunk slots hold, unpacked.
std::string StoredFile(const std::string& cloud)
{
    std::string image;
    // Slots are joined from number 0 up to the first number with no file, so slots 0, 1 and 2 give
    // one image in that order. The folder must end in a separator, because the slot name is
    // appended directly.
    for (int i = 0; std::filesystem::exists(cloud + "cloud-HollowmereSaveGame" + std::to_string(i)); ++i)
        image += test_support::ReadFile(cloud + "cloud-HollowmereSaveGame" + std::to_string(i));
    int length = 0;
    // A null result becomes an empty string, which the callers assert against. The array belongs
    // to this function once returned, so its bytes are copied before the delete.
    char* file = SaveImage::Unpack(image.data(), static_cast<int>(image.size()), length);
    std::string bytes = file ? std::string(file, static_cast<size_t>(length)) : std::string();
    delete[] file;
    return bytes;
}

// Whether the texts show in the run in this order.
bool InOrder(const s_ProgramRun& run, const std::vector<std::string>& texts)
{
    size_t at = 0;
    for (const std::string& text : texts)
    {
        // Each search starts where the previous text was found. For the texts A, B and the output
        // "B A", A is found at 2, B is not found from there on, and the answer is false.
        at = run.out.find(text, at);
        if (at == std::string::npos)
            return false;
    }
    return true;
}
}

TEST(CloudProgram, BacksUpFromOneFolderAndRestoresIntoAnother)
{
    test_support::LoopbackWebServer server;
    std::string a = test_support::FreshWritableFolder("cloud-program-a");
    std::string b = test_support::FreshWritableFolder("cloud-program-b");
    std::string cloud = test_support::FreshWritableFolder("cloud-program-store");
    test_support::s_FixtureSave ada;
    // The filler makes the save big enough to need several chunk slots. The checks below count on
    // exactly three: slots 0 to 2 are written and slot 3 is not.
    ada.fillerBytes = 2500000;
    ASSERT_TRUE(test_support::WriteFixtureSave(a, ada));
    test_support::s_FixtureSave bob;
    // Bob's name and sexe differ from the save in A, so B's file can equal A's copy only after a
    // real restore.
    bob.userName = "Bob";
    bob.sexe = 2;
    ASSERT_TRUE(test_support::WriteFixtureSave(b, bob));

    s_ProgramRun backup = RunHostProgram(Arguments(
        a, cloud, server,
        std::string(k_ToTheChooser) +
            "tap menuitemyes\nwait 5\ntap menuitemyes\nexpect-menu popupbackup\ntap BackupButton\nwait 60\n"));
    EXPECT_EQ(0, backup.status) << backup.out;
    // The metadata slot goes first, then the request to the web server, and only then the chunks
    // in rising order.
    EXPECT_TRUE(InOrder(backup, {"cloud signed in", "cloud save HollowmereSaveGameMetaData", "request POST " + server.Base() +
                                 "vormak2.php", "cloud save HollowmereSaveGame0", "cloud save HollowmereSaveGame1",
                                 "cloud save HollowmereSaveGame2"}))
        << backup.out;
    EXPECT_TRUE(backup.Has("menu popupbackup closed") && backup.Has("menu popupbackuprestore closed")) << backup.out;
    EXPECT_FALSE(backup.Has("cloud save HollowmereSaveGame3"));
    EXPECT_EQ(1u, server.WaitFor(1).size());
    // The reference is taken before the chunk is damaged below. An empty result would make the
    // later comparisons meaningless, hence the assert.
    std::string copy = StoredFile(cloud);
    ASSERT_FALSE(copy.empty());

    std::string restoreScript = std::string(k_ToTheChooser) +
                                "tap menuitemno\nwait 5\ntap menuitemno\nexpect-menu popuprestorebackup\n"
                                "tap RestoreButton\nwait 60\n";
    std::string chunk = test_support::ReadFile(cloud + "cloud-HollowmereSaveGame0");
    std::string damaged = chunk;
    // One flipped bit leaves the chunk's length as it was, so only a check of the content can
    // notice it. The chunk has to be longer than 1500 bytes for this index.
    damaged[1500] = static_cast<char>(damaged[1500] ^ 1);
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the next run reads it.
    std::ofstream(cloud + "cloud-HollowmereSaveGame0", std::ios::binary) << damaged;
    s_ProgramRun refused = RunHostProgram(Arguments(b, cloud, server, restoreScript));
    EXPECT_EQ(0, refused.status) << refused.out;
    EXPECT_TRUE(refused.Has("stat WrongCloudBackup=")) << refused.out;
    EXPECT_TRUE(refused.Has("menu popuprestorebackup closed")) << refused.out;
    // The search for a written save.db begins at this tap, so a save made earlier in the run does
    // not count against the refusal.
    size_t restoring = refused.At("tap RestoreButton");
    ASSERT_NE(std::string::npos, restoring) << refused.out;
    EXPECT_EQ(std::string::npos, refused.out.find("save save.db", restoring)) << "B is left untouched\n" << refused.out;
    EXPECT_NE(test_support::Digest(copy), test_support::Digest(test_support::ReadFile(b + "save.db")));

    // With the original bytes back, the same script and the same folder B must now succeed, which
    // ties the refusal above to the damage alone.
    std::ofstream(cloud + "cloud-HollowmereSaveGame0", std::ios::binary) << chunk;
    s_ProgramRun restore = RunHostProgram(Arguments(b, cloud, server, restoreScript));
    EXPECT_EQ(0, restore.status) << restore.out;
    EXPECT_TRUE(InOrder(restore, {"tap RestoreButton", "cloud load HollowmereSaveGameMetaData", "cloud load HollowmereSaveGame0",
                                  "cloud load HollowmereSaveGame2", "save save.db", "menu popuprestorebackup closed"}))
        << restore.out;
    EXPECT_TRUE(restore.Has("menu popupbackuprestore closed")) << restore.out;
    EXPECT_EQ(test_support::Digest(copy), test_support::Digest(test_support::ReadFile(b + "save.db")))
        << "B's save.db is A's copy";

    for (const s_ProgramRun* run : {&backup, &refused, &restore})
    {
        for (const char* secret : {test_support::k_FixtureAccountID, "Desktop Player", "Desktop_Player", "desktop-player",
                                   "desktop_player", "player@localhost", "player_localhost"})
            EXPECT_FALSE(run->Has(secret)) << secret << " shows in the trace or the log";
    }
}

// The fixture game backed up, played on and restored: save.db is the copy
// again, and entering the game loads the backed-up world and player.
TEST(CloudProgram, AGamePlayedOnAfterItsBackupComesBackAsItWas)
{
    test_support::LoopbackWebServer server;
    std::string a = test_support::FreshWritableFolder("cloud-program-game");
    std::string cloud = test_support::FreshWritableFolder("cloud-program-game-store");
    ASSERT_TRUE(test_support::WriteFixtureGame(a));
    s_ProgramRun backup = RunHostProgram(Arguments(
        a, cloud, server,
        std::string(k_ToTheChooser) +
            "tap menuitemyes\nwait 5\ntap menuitemyes\nexpect-menu popupbackup\ntap BackupButton\nwait 60\n"));
    ASSERT_EQ(0, backup.status) << backup.out;
    std::string copy = StoredFile(cloud);
    ASSERT_FALSE(copy.empty()) << backup.out;

    // Shared by the run that plays on and the run after the restore, so both enter the game the
    // same way.
    const std::string enter = "wait 200\nenter-game " + std::string(test_support::k_FixtureGameID) + "\nwait 80\n";
    s_ProgramRun played = RunHostProgram(
        Arguments(a, cloud, server, enter + "keydown right\nwait 14\nkeyup right\nwait 20\nsave\nquit\n"));
    ASSERT_EQ(0, played.status) << played.out;
    // The walk to the right has to reach the save: X is now 25, while the backup holds 24. Without
    // this difference the restore would have nothing to undo.
    ASSERT_EQ("25", Attribute(SaveDatabase(a).Record("SELECT data FROM Players"), "PlayerPosX")) << played.out;

    s_ProgramRun restore = RunHostProgram(Arguments(a, cloud, server,
                                                    std::string(k_ToTheChooser) +
                                                        "tap menuitemno\nwait 5\ntap menuitemno\nexpect-menu popuprestorebackup\n"
                                                        "tap RestoreButton\nwait 60\n"));
    ASSERT_EQ(0, restore.status) << restore.out;
    EXPECT_EQ(test_support::Digest(copy), test_support::Digest(test_support::ReadFile(a + "save.db")))
        << "save.db is the backed-up copy\n" << restore.out;

    // The script saves again after entering, so the records read below are what the game loaded
    // and wrote back, not merely the restored file.
    s_ProgramRun again = RunHostProgram(Arguments(a, cloud, server, enter + "expect-scene game\nsave\nquit\n"));
    ASSERT_EQ(0, again.status) << again.out;
    EXPECT_EQ(16, again.Count(" of 16 code_30")) << "the stored world loads, nothing is generated";
    EXPECT_EQ(0, again.Count("code_31"));
    SaveDatabase db(a);
    std::string player = db.Record("SELECT data FROM Players");
    EXPECT_EQ("worldmap", Attribute(player, "CurrentMap"));
    EXPECT_EQ("24", Attribute(player, "PlayerPosX")) << "the player as backed up";
    EXPECT_EQ("24", Attribute(player, "PlayerPosY"));
    EXPECT_EQ("Fixture world", Attribute(db.Record("SELECT data FROM Games"), "GameName"));
}
