#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/harness.h"

namespace
{
struct s_Run
{
    int status = -1;
    std::string out;
};

// Runs the built host with the arguments (stderr joined to stdout).
s_Run RunHost(const std::string& arguments)
{
    std::string command = std::string(HM_BINARY_DIR) + "/hollowmere " + arguments + " 2>&1";
    s_Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t count = 0;
    while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.out.append(buffer, count);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Folders(const std::string& name)
{
    return "--data " + test_support::ContentPack() + " --save " + test_support::FreshWritableFolder(name);
}

std::string WriteScript(const std::string& folder, const std::string& text)
{
    std::string path = folder + "script.txt";
    std::ofstream(path) << text;
    return path;
}
}

TEST(HostProgram, RunsTheFramesAskedForAndPrintsASummary)
{
    s_Run run = RunHost(Folders("host-frames") + " --frames 120 --size 800x480 --language 2");
    EXPECT_EQ(0, run.status) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("size=800x480 language=2")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("summary: frames=120 ")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("result=ok")) << run.out;
}

TEST(HostProgram, BadOptionsAndScriptLinesExitWithTwo)
{
    std::string folder = test_support::FreshWritableFolder("host-bad");
    struct Case
    {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--bogus", "unknown option \"--bogus\""},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames wants a frame count"},
        {"--size 800", "--size wants WIDTHxHEIGHT"},
        {"--server-nosuch http://127.0.0.1/", "--server-nosuch"},
        {"--script " + folder + "missing.txt", "cannot read the script"},
        {"--script " + WriteScript(folder, "wait 2\n\n# note\ntap Play\njump 3\n"), "script line 5: unknown command \"jump\""},
        {"--data " + folder + "nowhere", "does not exist"},
    };
    for (const Case& c : cases)
    {
        s_Run run = RunHost("--data " + test_support::ContentPack() + " --save " + folder + " " + c.arguments);
        EXPECT_EQ(2, run.status) << c.arguments << "\n" << run.out;
        EXPECT_NE(std::string::npos, run.out.find(c.message)) << c.arguments << "\n" << run.out;
    }
}

TEST(HostProgram, ScriptRunsToItsEndAndAFailedStepFailsTheRun)
{
    std::string folder = test_support::FreshWritableFolder("host-script");
    s_Run good = RunHost(Folders("host-script-good") + " --script " +
                         WriteScript(folder, "wait 10\nkey back\ndrag 10 10 200 10 4\ntouch 5 5\nbackground\nwait 50\nforeground\n"
                                             "wait 3\nquit\nwait 1000\n"));
    EXPECT_EQ(0, good.status) << good.out;
    EXPECT_NE(std::string::npos, good.out.find("script line 9: quit")) << good.out;
    // 10 + 2 + 6 + 2 + 0 (in the background) + 1 + 3 frames; the wait after quit never runs.
    EXPECT_NE(std::string::npos, good.out.find("summary: frames=24 ")) << good.out;

    s_Run bad = RunHost(Folders("host-script-bad") + " --script " + WriteScript(folder, "wait 1\ntap Nothing\nwait 5\n"));
    EXPECT_EQ(1, bad.status) << bad.out;
    EXPECT_NE(std::string::npos, bad.out.find("script line 2 failed: no visible node named \"Nothing\"")) << bad.out;
    EXPECT_NE(std::string::npos, bad.out.find("result=failed")) << bad.out;
}
