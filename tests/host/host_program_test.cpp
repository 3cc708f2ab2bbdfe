/*
 * Runs the host program with a line of options and judges it by two things, its exit status and
 * what it printed. A run takes its content pack and a fresh save folder from Folders, or spells
 * them out itself where cases share one folder, and adds the options or script under test. Status
 * 0 means the run was good, 1 that a script step failed while running, and 2 that the options or
 * the script were refused. The whole output is attached to the checks, so a failure can be read
 * without running again.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "program_run.h"
#include "support/harness.h"

namespace
{
std::string Folders(const std::string& name)
{
    // Ends without a space, so what a caller appends must begin with one.
    return "--data " + test_support::ContentPack() + " --save " + test_support::FreshWritableFolder(name);
}
}

TEST(HostProgram, RunsTheFramesAskedForAndPrintsASummary)
{
    s_ProgramRun run = RunHostProgram(Folders("host-frames") + " --frames 120 --size 800x480 --language 2");
    EXPECT_EQ(0, run.status) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("size=800x480 language=2")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("summary: frames=120 ")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("result=ok")) << run.out;
    // The start-up loads the sprite sheets in some frames: the slowest is above the median.
    std::smatch figures;
    ASSERT_TRUE(std::regex_search(run.out, figures,
                                  std::regex("frame_ms max=([0-9.]+) median=([0-9.]+) rss_mib=([0-9.]+) result=ok")))
        << run.out;
    // Groups 1 and 2 are the max and the median. Equal figures would fail too, as the check is
    // strict.
    EXPECT_GT(std::stod(figures[1]), std::stod(figures[2])) << run.out;
    EXPECT_GT(std::stod(figures[3]), 1.0) << run.out;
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
        // The case's arguments come last, so "--frames" really ends the line without a value, and
        // in the last case a second --data has to win over the good one for its message to show.
        s_ProgramRun run = RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " " + c.arguments);
        EXPECT_EQ(2, run.status) << c.arguments << "\n" << run.out;
        EXPECT_NE(std::string::npos, run.out.find(c.message)) << c.arguments << "\n" << run.out;
    }
}

TEST(HostProgram, ScriptRunsToItsEndAndAFailedStepFailsTheRun)
{
    std::string folder = test_support::FreshWritableFolder("host-script");
    s_ProgramRun good = RunHostProgram(Folders("host-script-good") + " --script " +
                         WriteScript(folder, "wait 10\nkey back\ndrag 10 10 200 10 4\ntouch 5 5\nbackground\nwait 50\nforeground\n"
                                             "wait 3\nquit\nwait 1000\n"));
    EXPECT_EQ(0, good.status) << good.out;
    EXPECT_NE(std::string::npos, good.out.find("script line 9: quit")) << good.out;
    // 10 + 2 + 6 + 2 + 0 (in the background) + 1 + 3 frames; the wait after quit never runs.
    EXPECT_NE(std::string::npos, good.out.find("summary: frames=24 ")) << good.out;

    // "tap Nothing" is a well-formed line, so it passes the parser and fails only when it is
    // played: status 1, not the 2 of a script that cannot be parsed.
    s_ProgramRun bad = RunHostProgram(Folders("host-script-bad") + " --script " + WriteScript(folder, "wait 1\ntap Nothing\nwait 5\n"));
    EXPECT_EQ(1, bad.status) << bad.out;
    EXPECT_NE(std::string::npos, bad.out.find("script line 2 failed: no visible node named \"Nothing\"")) << bad.out;
    EXPECT_NE(std::string::npos, bad.out.find("result=failed")) << bad.out;
}
