// Restores of a multi-chunk backup killed at random instants: save.db is always
// either the old file or the new one, whole, and the game starts on it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/save_fixture.h"

namespace
{
using Clock = std::chrono::steady_clock;

const unsigned int k_Seed = 20250125;
const int k_Kills = 100;
const char k_Mark[] = "cloud load HollowmereSaveGameMetaData";
// The chooser asks for the metadata when it opens and after the sign-in; the
// restore's own request is the third.
const int k_MarkCount = 3;

struct s_Run
{
    // Seconds from the third metadata request to the first save of save.db after it (-1: not seen).
    double span = -1;
    bool killed = false;
    // The digest of save.db when the restore asked for the metadata: the old
    // file (the start-up has saved the account into it by then).
    std::string old;
    std::string out;
};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Runs the host on the folder; with killAfter >= 0 it is killed that many
// seconds after the restore asked for the metadata.
s_Run RunRestore(const std::string& save, const std::string& cloud, const std::string& script, double killAfter)
{
    std::vector<std::string> arguments = {std::string(HM_BINARY_DIR) + "/hollowmere",
                                          "--data", test_support::ContentPack(), "--save", save, "--cloud-dir", cloud,
                                          "--script", script};
    int pipeEnds[2];
    s_Run run;
    if (pipe(pipeEnds) != 0)
        return run;
    pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(pipeEnds[0]);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(&argument[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    int marks = 0;
    Clock::time_point marked;
    bool deadlineSet = false;
    std::string line;
    for (;;)
    {
        int timeout = -1;
        if (deadlineSet)
        {
            double left = killAfter - Since(marked);
            if (left <= 0)
            {
                kill(child, SIGKILL);
                run.killed = true;
                break;
            }
            timeout = static_cast<int>(left * 1000) + 1;
        }
        struct pollfd wait = {pipeEnds[0], POLLIN, 0};
        int ready = poll(&wait, 1, timeout);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            continue;
        char byte;
        ssize_t got = read(pipeEnds[0], &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != 1)
            break;
        run.out += byte;
        if (byte != '\n')
        {
            line += byte;
            continue;
        }
        if (line.find(k_Mark) != std::string::npos && ++marks == k_MarkCount)
        {
            marked = Clock::now();
            deadlineSet = killAfter >= 0;
            run.old = test_support::Digest(test_support::ReadFile(save + "save.db"));
        }
        if (marks >= k_MarkCount && run.span < 0 && line.find("save save.db") != std::string::npos)
            run.span = Since(marked);
        line.clear();
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return run;
}

bool IntegrityOk(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

void CopyFile(const std::string& from, const std::string& to)
{
    std::string bytes = test_support::ReadFile(from);
    std::ofstream(to, std::ios::binary | std::ios::trunc) << bytes;
}
}

TEST(CloudRestoreKill, AKilledRestoreLeavesTheOldOrTheNewSaveWhole)
{
    std::string source = test_support::FreshWritableFolder("kill-source");
    std::string cloud = test_support::FreshWritableFolder("kill-cloud");
    std::string fresh = test_support::FreshWritableFolder("kill-fresh");
    test_support::s_FixtureSave ada;
    ada.fillerBytes = 2500000;
    ASSERT_TRUE(test_support::WriteFixtureSave(source, ada));
    const std::string newFile = test_support::ReadFile(source + "save.db");
    ASSERT_TRUE(test_support::StoreCloudBackup(cloud, newFile));
    test_support::s_FixtureSave bob;
    bob.userName = "Bob";
    bob.sexe = 2;
    ASSERT_TRUE(test_support::WriteFixtureSave(fresh, bob));
    const std::string newDigest = test_support::Digest(newFile);
    std::string script = fresh + "restore.txt";
    std::ofstream(script) << "wait 200\ntap continue_background\nwait 5\ntap CloudButton\nwait 5\n"
                             "tap menuitemno\nwait 5\ntap menuitemno\nexpect-menu popuprestorebackup\n"
                             "tap RestoreButton\nwait 60\n";

    std::string target = test_support::FreshWritableFolder("kill-target");
    CopyFile(fresh + "save.db", target + "save.db");
    s_Run whole = RunRestore(target, cloud, script, -1);
    ASSERT_GT(whole.span, 0) << whole.out;
    ASSERT_EQ(newDigest, test_support::Digest(test_support::ReadFile(target + "save.db"))) << whole.out;

    std::mt19937 draw(k_Seed);
    std::uniform_real_distribution<double> instant(0.0, whole.span);
    int olds = 0;
    int news = 0;
    for (int i = 0; i < k_Kills; ++i)
    {
        std::filesystem::remove_all(target);
        std::filesystem::create_directories(target);
        CopyFile(fresh + "save.db", target + "save.db");
        double at = instant(draw);
        s_Run killed = RunRestore(target, cloud, script, at);
        std::string digest = test_support::Digest(test_support::ReadFile(target + "save.db"));
        ASSERT_FALSE(killed.old.empty()) << "kill " << i << ": the restore never began\n" << killed.out;
        olds += digest == killed.old;
        news += digest == newDigest;
        ASSERT_TRUE(digest == killed.old || digest == newDigest) << "kill " << i << " at " << at << " s\n" << killed.out;
        ASSERT_TRUE(IntegrityOk(target + "save.db")) << "kill " << i;
        std::string next = "--data " + test_support::ContentPack() + " --save " + target + " --frames 300";
        FILE* pipe = popen((std::string(HM_BINARY_DIR) + "/hollowmere " + next + " 2>/dev/null").c_str(), "r");
        ASSERT_NE(nullptr, pipe);
        std::string out;
        char buffer[4096];
        size_t count = 0;
        while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            out.append(buffer, count);
        EXPECT_EQ(0, pclose(pipe)) << "kill " << i;
        ASSERT_NE(std::string::npos, out.find("summary: frames=300 scene=introscreen menus=mainmenu ")) << "kill " << i
                                                                                                         << "\n" << out;
    }
    RecordProperty("kills_leaving_the_old_file", olds);
    RecordProperty("kills_leaving_the_new_file", news);
    EXPECT_GT(olds, 0) << "seed " << k_Seed << ": no kill came before the rename";
    EXPECT_GT(news, 0) << "seed " << k_Seed << ": no kill came after the rename";
}
