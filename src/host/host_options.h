#pragma once
#include <string>
#include <utility>
#include <vector>

// The desktop host's command line.
namespace host
{
struct s_HostOptions
{
    std::string data = "data";
    std::string save = "save";
    // Where the desktop cloud store keeps its slots; empty: the save folder.
    std::string cloud;
    int width = 1280;
    int height = 720;
    int language = 0;
    bool keyboard = false;
    // Frames to run at least; -1 until given (120 without a script, 0 with one).
    int frames = -1;
    std::string script;
    // --seed N: the game's random draws; -1 leaves them to the clock.
    long long seed = -1;
    bool help = false;
    // --server-NAME VALUE, in order: handed to Settings::Override.
    std::vector<std::pair<std::string, std::string>> servers;
};

// A whole decimal number in [low, high] and nothing else.
bool ParseWholeNumber(const std::string& text, int low, int high, int& value);
// Fills options from argv; on a bad option, returns false with a message.
// Path options come out absolute, taken from the working folder.
bool ParseHostOptions(int argc, const char* const* argv, s_HostOptions& options, std::string& error);
// Hands the --server-NAME overrides to the settings; false names the bad one.
bool ApplyServerOverrides(const s_HostOptions& options, std::string& error);
// The frame count the run lasts at least.
int MinimumFrames(const s_HostOptions& options);
// The one-line usage and the options' lines of --help, from the table that
// parses them.
std::string HostUsage();
std::string HostOptionsHelp();
// "  WRITTEN   MEANING\n", the meanings of a help text in one column.
std::string HelpLine(const std::string& written, const std::string& meaning);
}
