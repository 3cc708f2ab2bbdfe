// Restores of a multi-chunk backup killed at random instants: save.db is always
// either the old file or the new one, whole, and the game starts on it, with
// no staged copy left beside it. A backup no check can pass leaves save.db as
// it was, and the chooser says that the restore failed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/blob_packing.h"
#include "support/harness.h"
#include "support/host_run.h"
#include "support/save_fixture.h"

namespace
{
// A fixed seed repeats the same fractions of the measured span from run to run. The instants
// themselves still move with the speed of the machine.
const unsigned int k_Seed = 20250125;
const int k_Kills = 100;
const char k_Mark[] = "cloud load HollowmereSaveGameMetaData";
// The chooser asks for the metadata when it opens and after the sign-in; the
// restore's own request is the third.
const int k_MarkCount = 3;

// What one run of the host leaves for the checks. The text in old stays empty when the third
// metadata request was not seen, which callers take to mean that the restore did not begin.
struct s_Run
{
    // Seconds from the third metadata request to the first save of save.db after it (-1: not seen).
    double span = -1;
    bool killed = false;
    // The digest of save.db when the restore asked for the metadata: the old
    // file (the start-up has saved the account into it by then).
    std::string old;
    // The host's output, kept for the messages of failing checks.
    std::string out;
};

// Runs the host on the folder; with killAfter >= 0 it is killed that many
// seconds after the restore asked for the metadata.
s_Run RunRestore(const std::string& save, const std::string& cloud, const std::string& script, double killAfter)
{
    // The host works on the given folder in a process of its own, so killing it leaves the files
    // just as they were at that instant.
    test_support::c_HostRun host(save, {"--cloud-dir", cloud, "--script", script}, "");
    s_Run run;
    if (host.WaitFor(k_Mark, 120, k_MarkCount))
    {
        // The old file, read as soon as the restore began.
        run.old = test_support::Digest(test_support::ReadFile(save + "save.db"));
        double marked = host.At(k_Mark);
        if (killAfter >= 0)
        {
            // Reading and digesting the file has already used up some of the delay, so just the
            // rest is slept. With a delay of 0.5 s and 0.1 s gone, that is 0.4 s; if the instant
            // has passed, the kill follows at once.
            std::this_thread::sleep_for(std::chrono::duration<double>(marked + killAfter - test_support::Now()));
            host.Kill();
            run.killed = true;
        }
        else
        {
            host.Finish(120);
            // The search starts at the mark, because the start-up has already saved save.db once
            // and that earlier save would give a wrong span.
            double saved = host.At("save save.db", marked);
            run.span = saved > 0 ? saved - marked : -1;
        }
    }
    else
        host.Finish(120);
    run.out = host.Output();
    return run;
}

// True only if the file opens and the first row of SQLite's own integrity check reads "ok". The
// conditions stop at the first failure, so no step runs on a missing handle or statement.
bool IntegrityOk(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    // The statement goes first, since sqlite3_close refuses while one is open. Finalizing null
    // does nothing, which covers a failed open or prepare.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

// Copies through memory. The temporary stream is closed at the end of its statement, so the target
// is complete when the function returns and can be appended to.
void CopyFile(const std::string& from, const std::string& to)
{
    std::string bytes = test_support::ReadFile(from);
    std::ofstream(to, std::ios::binary | std::ios::trunc) << bytes;
}

// Goes from the title through the menus to the restore popup, and checks that it is open before
// tapping its button. The script does not quit by itself; a test that needs more appends its own
// lines.
const char k_RestoreScript[] = "wait 200\ntap continue_background\nwait 5\ntap CloudButton\nwait 5\n"
                               "tap menuitemno\nwait 5\ntap menuitemno\nexpect-menu popuprestorebackup\n"
                               "tap RestoreButton\nwait 60\n";

// The world record of the save replaced by a document nested 100,000 deep.
bool NestWorldRecord(const std::string& folder)
{
    // Each opened element is closed again, so the document is well formed and its depth is the one
    // thing wrong with it.
    std::string text = "<?xml version=\"1.0\"?>\n<root>";
    for (int i = 0; i < 100000; ++i)
        text += "<a>";
    for (int i = 0; i < 100000; ++i)
        text += "</a>";
    text += "</root>\n";
    int length = 0;
    char* blob = BlobPacking::MakeRecord(text.data(), static_cast<int>(text.size()), length);
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // True only when the update has run to its end. It names no row, so it replaces the data of
    // whatever Games rows the save has.
    bool done = blob && sqlite3_open((folder + "save.db").c_str(), &db) == SQLITE_OK &&
                sqlite3_prepare_v2(db, "UPDATE Games SET data = ?", -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_bind_blob(statement, 1, blob, length, SQLITE_TRANSIENT) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Deleting null is allowed, so this also covers a record that could not be packed.
    delete[] blob;
    return done;
}
}

TEST(CloudRestoreKill, TheNextStartRemovesTheCopyAKilledRestoreStaged)
{
    std::string folder = test_support::FreshWritableFolder("staged-copy");
    ASSERT_TRUE(test_support::WriteFixtureSave(folder));
    // Killed while the copy was written: its end torn, no check passed.
    CopyFile(folder + "save.db", folder + "save.db.new");
    // The extra bytes make the staged file more than a plain copy of save.db, like a write that
    // broke off in the middle of a page.
    std::ofstream(folder + "save.db.new", std::ios::binary | std::ios::app) << "half of a page";
    test_support::c_HostRun host(folder, {"--frames", "300"}, "");
    EXPECT_EQ(0, host.Finish(120)) << host.Output();
    EXPECT_FALSE(std::filesystem::exists(folder + "save.db.new"));
    // The start must get as far as the main menu on save.db itself, and not just tidy up the
    // folder.
    EXPECT_NE(std::string::npos, host.Output().find("scene=introscreen menus=mainmenu ")) << host.Output();
}

TEST(CloudRestoreKill, ABackupNestedTooDeepIsRefusedAndTheChooserSaysSo)
{
    std::string source = test_support::FreshWritableFolder("deep-source");
    std::string cloud = test_support::FreshWritableFolder("deep-cloud");
    std::string target = test_support::FreshWritableFolder("deep-target");
    ASSERT_TRUE(test_support::WriteFixtureSave(source));
    ASSERT_TRUE(NestWorldRecord(source));
    // Read after the world record was replaced, so the stored backup contains the nested document.
    const std::string backedUp = test_support::ReadFile(source + "save.db");
    ASSERT_TRUE(test_support::StoreCloudBackup(cloud, backedUp));
    test_support::s_FixtureSave bob;
    // The name tells this account from the one in the backup, so the check below can see whose
    // save was kept.
    bob.userName = "Bob";
    ASSERT_TRUE(test_support::WriteFixtureSave(target, bob));
    std::string script = target + "restore.txt";
    // The chooser is opened once more to read what it says about the failure, then the host quits
    // by itself, which the check for exit code 0 needs.
    std::ofstream(script) << k_RestoreScript << "show-menu popupbackuprestore\nquit\n";
    test_support::c_HostRun host(target, {"--cloud-dir", cloud, "--script", script}, target + "host.log");
    EXPECT_EQ(0, host.Finish(120)) << host.Output();
    // Compared with the backup and not with the file as it was first written, because the start-up
    // saves the account and so may change the bytes.
    EXPECT_NE(test_support::Digest(backedUp), test_support::Digest(test_support::ReadFile(target + "save.db")));
    EXPECT_NE(std::string::npos, test_support::ReadRecordBlob(target + "save.db", "SELECT data FROM UserData").find("Bob"))
        << "the account is still the one played here";
    EXPECT_FALSE(std::filesystem::exists(target + "save.db.new"));
    EXPECT_NE(std::string::npos, host.Output().find("The backup could not be restored.")) << host.Output();
}

TEST(CloudRestoreKill, AKilledRestoreLeavesTheOldOrTheNewSaveWhole)
{
    std::string source = test_support::FreshWritableFolder("kill-source");
    std::string cloud = test_support::FreshWritableFolder("kill-cloud");
    std::string fresh = test_support::FreshWritableFolder("kill-fresh");
    test_support::s_FixtureSave ada;
    // The filler makes the backup several chunks long, which also widens the time in which a kill
    // can land.
    ada.fillerBytes = 2500000;
    ASSERT_TRUE(test_support::WriteFixtureSave(source, ada));
    const std::string newFile = test_support::ReadFile(source + "save.db");
    ASSERT_TRUE(test_support::StoreCloudBackup(cloud, newFile));
    test_support::s_FixtureSave bob;
    bob.userName = "Bob";
    bob.sexe = 2;
    ASSERT_TRUE(test_support::WriteFixtureSave(fresh, bob));
    // A finished restore puts the backup in place byte for byte, so a digest is enough to
    // recognise the new file.
    const std::string newDigest = test_support::Digest(newFile);
    std::string script = fresh + "restore.txt";
    std::ofstream(script) << k_RestoreScript;

    std::string target = test_support::FreshWritableFolder("kill-target");
    CopyFile(fresh + "save.db", target + "save.db");
    // One undisturbed run measures how long a restore takes from the metadata request to the save.
    // The kills are drawn from that span, so a span of 0 or the -1 for "not seen" has to stop the
    // test here.
    s_Run whole = RunRestore(target, cloud, script, -1);
    ASSERT_GT(whole.span, 0) << whole.out;
    // Shows that a restore left alone does reach the new file; otherwise the loop could not tell
    // an early kill from a restore that does not work.
    ASSERT_EQ(newDigest, test_support::Digest(test_support::ReadFile(target + "save.db"))) << whole.out;

    std::mt19937 draw(k_Seed);
    std::uniform_real_distribution<double> instant(0.0, whole.span);
    int olds = 0;
    int news = 0;
    for (int i = 0; i < k_Kills; ++i)
    {
        // The folder is rebuilt for each kill, so neither a restored file nor a staged copy
        // carries over to the next round.
        std::filesystem::remove_all(target);
        std::filesystem::create_directories(target);
        CopyFile(fresh + "save.db", target + "save.db");
        double at = instant(draw);
        s_Run killed = RunRestore(target, cloud, script, at);
        std::string digest = test_support::Digest(test_support::ReadFile(target + "save.db"));
        ASSERT_FALSE(killed.old.empty()) << "kill " << i << ": the restore never began\n" << killed.out;
        // A comparison counts as 0 or 1. The two digests differ, so a passing round adds to one of
        // the counts.
        olds += digest == killed.old;
        news += digest == newDigest;
        // A third digest would mean a file that is part old and part new. The instant goes into
        // the message, so that the kill can be placed within the span.
        ASSERT_TRUE(digest == killed.old || digest == newDigest) << "kill " << i << " at " << at << " s\n" << killed.out;
        // The digest shows which file is there; this shows that SQLite accepts it as a whole
        // database, also when it is the old file that the host had just written.
        ASSERT_TRUE(IntegrityOk(target + "save.db")) << "kill " << i;
        std::string next = "--data " + test_support::ContentPack() + " --save " + target + " --frames 300";
        // A second start on whatever the kill left behind, without a cloud folder, so it has to
        // manage with the local files alone.
        FILE* pipe = popen((std::string(HM_BINARY_DIR) + "/hollowmere " + next + " 2>/dev/null").c_str(), "r");
        ASSERT_NE(nullptr, pipe);
        std::string out;
        char buffer[4096];
        size_t count = 0;
        // The pipe is read to its end before it is closed, so the game cannot block on a full pipe
        // while the test waits for it to exit.
        while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            out.append(buffer, count);
        // pclose gives the exit status of the command, so a crash or an error code fails the check
        // as well.
        EXPECT_EQ(0, pclose(pipe)) << "kill " << i;
        ASSERT_NE(std::string::npos, out.find("summary: frames=300 scene=introscreen menus=mainmenu ")) << "kill " << i
                                                                                                         << "\n" << out;
        // Checked after the second start, because a kill may well leave the copy behind and it is
        // the next start that clears it away.
        EXPECT_FALSE(std::filesystem::exists(target + "save.db.new")) << "kill " << i << ": a stale staged copy stays";
    }
    // Recorded in the test report, so the split between the two outcomes can be seen even when the
    // test passes.
    RecordProperty("kills_leaving_the_old_file", olds);
    RecordProperty("kills_leaving_the_new_file", news);
    // Both outcomes must have occurred. If the kills had all landed on one side of the rename, the
    // checks above would have tested half of the promise.
    EXPECT_GT(olds, 0) << "seed " << k_Seed << ": no kill came before the rename";
    EXPECT_GT(news, 0) << "seed " << k_Seed << ": no kill came after the rename";
}
