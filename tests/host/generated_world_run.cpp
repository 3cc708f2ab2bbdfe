/*
 * Keeps one finished run of the program per size and type under the build folder and hands its
 * result to each caller. GeneratedWorld holds a file lock while MadeOnce either reads back the
 * stored output and status or runs the program anew, then copies the save out before unlocking.
 * Stamp decides whether a stored run still counts.
 */
#include "generated_world_run.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/harness.h"

namespace
{
namespace fs = std::filesystem;

// What the run depends on: the program's and the content pack's times.
std::string Stamp()
{
    std::error_code error;
    auto newest = fs::last_write_time(std::string(HM_BINARY_DIR) + "/hollowmere", error);
    // The newest time wins, so one pack entry written after the program changes the stamp.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(test_support::ContentPack(), error))
    {
        auto written = entry.last_write_time(error);
        if (!error && written > newest)
            newest = written;
    }
    return std::to_string(newest.time_since_epoch().count());
}

// A missing file reads as "", which never equals a stamp, so an empty folder leads to a run.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program into the folder unless a run of this build is there.
s_ProgramRun MadeOnce(const std::string& folder, int size, int type)
{
    std::string stamp = Stamp();
    s_ProgramRun run;
    if (ReadFile(folder + "stamp") == stamp)
    {
        run.out = ReadFile(folder + "out.txt");
        std::string status = ReadFile(folder + "status");
        run.status = status.empty() ? -1 : atoi(status.c_str());
        return run;
    }
    std::error_code error;
    // This drops the old stamp too, so a half-made folder can't match.
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    std::string script = "wait 160\nnew-game " + std::to_string(size) + " " + std::to_string(type) +
                         "\nexpect-scene game\nwait 120\nquit\n";
    run = RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --script " +
                         WriteScript(folder, script));
    // A failed run is stored as well; later callers get its status and output without a retry.
    std::ofstream(folder + "out.txt") << run.out;
    std::ofstream(folder + "status") << run.status;
    // Written last: a run cut short is made again.
    std::ofstream(folder + "stamp") << stamp;
    return run;
}
}

s_GeneratedWorld GeneratedWorld(int size, int type, const std::string& name)
{
    // Size 2, type 1 gives "generated-world-2-1"; its lock file lies beside that folder, out of
    // reach of remove_all.
    std::string world = "generated-world-" + std::to_string(size) + "-" + std::to_string(type);
    std::string base = std::string(HM_BINARY_DIR) + "/test-save/";
    std::error_code error;
    fs::create_directories(base, error);
    s_GeneratedWorld made;
    // The tests run in parallel: one makes the world, the others wait for it.
    int lock = open((base + world + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    made.run = MadeOnce(base + world + "/", size, type);
    made.folder = test_support::FreshWritableFolder(name);
    // With the error code, a run that left no save.db doesn't throw here, and the caller still
    // gets run.status.
    fs::copy_file(base + world + "/save.db", made.folder + "save.db", fs::copy_options::overwrite_existing, error);
    if (lock >= 0)
    {
        flock(lock, LOCK_UN);
        close(lock);
    }
    return made;
}
