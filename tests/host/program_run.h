#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/harness.h"
#include "support/save_fixture.h"

// Runs of the built host program, for the tests that drive it from outside.
struct s_ProgramRun
{
    int status = -1;
    std::string out;

    bool Has(const std::string& text) const { return out.find(text) != std::string::npos; }

    int Count(const std::string& text) const
    {
        int count = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++count;
        return count;
    }

    // Where the text first shows in the output (npos when it never does).
    size_t At(const std::string& text) const { return out.find(text); }
};

// The built program (the host unless named) with the arguments, from the
// working folder when one is given (stderr joined to stdout).
inline s_ProgramRun RunHostProgram(const std::string& arguments, const std::string& workingFolder = "",
                                   const std::string& program = "hollowmere")
{
    std::string command = (workingFolder.empty() ? "" : "cd '" + workingFolder + "' && ") + std::string(HM_BINARY_DIR) +
                          "/" + program + " " + arguments + " 2>&1";
    s_ProgramRun run;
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

// Writes the script text into the folder; returns its path.
inline std::string WriteScript(const std::string& folder, const std::string& text)
{
    std::string path = folder + "script.txt";
    std::ofstream(path) << text;
    return path;
}

// A key held for that many frames (a cell takes about 19; onto a door, the
// transit that starts holds the avatar until the key is up).
inline std::string HeldKey(const char* key, int frames)
{
    return "keydown " + std::string(key) + "\nwait " + std::to_string(frames) + "\nkeyup " + key + "\n";
}

// From the title screen (after its 200 frames) into the stored game of that id.
inline std::string EnterStoredGame(const char* gameID)
{
    return "wait 200\nexpect-menu mainmenu\nenter-game " + std::string(gameID) + "\nwait 80\nexpect-scene game\n";
}

// From the title screen (after its 200 frames) into a new small game by taps:
// the account's form, the custom game with more mountains, the intro.
inline const char* NewGameByTaps()
{
    return "wait 200\n"
           "tap play_background\nwait 2\ntap AcceptButton\nwait 2\n"
           "tap NewGameButton\nwait 2\ntap Small_Check\ntap CustomButton\nwait 2\n"
           "tap PlusMontains\ntap AcceptButton\nwait 2\nexpect-menu intro\n"
           "wait 2100\nexpect-scene game\n";
}

// The built host on the content pack and that save folder, with further
// options, playing the script (written into the folder).
inline s_ProgramRun PlayScript(const std::string& folder, const std::string& options, const std::string& script)
{
    return RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " " + options + " --script " +
                          WriteScript(folder, script));
}

// From the title screen into the fixture game, until play starts.
inline std::string EnterFixtureGame()
{
    return EnterStoredGame(test_support::k_FixtureGameID);
}
