/*
 * Parses the desktop host's command line from one table, in which each row holds an option's name,
 * its placeholder, its help text and the function that applies it. ParseHostOptions looks up each
 * argument and lets its row fill the options; the usage and help texts walk the same rows. Server
 * overrides are only collected while parsing and reach the settings when ApplyServerOverrides is
 * called afterwards.
 */
#include "host/host_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/settings.h"

namespace host
{
namespace
{
const char* const k_ServerPrefix = "--server-";

bool ParseSize(const std::string& text, int& width, int& height)
{
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // "1280x720" splits at the first x into 1280 and 720. A second x lands in the height text and
    // makes it fail. The width may already be stored when the height is refused.
    return ParseWholeNumber(text.substr(0, x), 1, 16384, width) && ParseWholeNumber(text.substr(x + 1), 1, 16384, height);
}

// A path is taken from the working folder once, here, so that every later
// use (the cloud store beside the save folder, a script's snapshots) agrees.
bool ApplyPath(std::string& field, const std::string& option, const std::string& value, std::string& error)
{
    if (value.empty())
    {
        error = option + " wants a path";
        return false;
    }
    std::error_code ignored;
    // The clean-up works on the text alone and follows no symbolic links: in /work, "save/../data"
    // becomes "/work/data".
    field = std::filesystem::absolute(value, ignored).lexically_normal().string();
    return true;
}

bool ApplyNumber(int& field, int low, int high, const std::string& option, const std::string& value, const char* what,
                 std::string& error)
{
    // ParseWholeNumber leaves field alone on failure, so a refused value keeps the default.
    if (ParseWholeNumber(value, low, high, field))
        return true;
    error = option + " wants " + what + ", got \"" + value + "\"";
    return false;
}

struct s_OptionSpec
{
    const char* name;
    // The value's placeholder; null for a flag.
    const char* value;
    const char* meaning;
    // Gets the option as it was typed, because the --server-NAME row serves many spellings and has
    // to cut the name out itself.
    bool (*apply)(s_HostOptions& options, const std::string& option, const std::string& value, std::string& error);
};

// A new row is enough to have an option parsed and listed, and the row order is the order of the
// help. Flag rows return the true they assign, which doubles as the sign of success.
const s_OptionSpec k_Options[] = {
    {"--data", "DIR", "the content pack (default data)",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) { return ApplyPath(o.data, n, v, e); }},
    {"--save", "DIR", "the writable folder holding save.db (default save)",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) { return ApplyPath(o.save, n, v, e); }},
    {"--cloud-dir", "DIR", "where the desktop cloud store keeps its slots (default: the save folder)",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) { return ApplyPath(o.cloud, n, v, e); }},
    {"--size", "WxH", "the screen size in pixels (default 1280x720)",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) {
         if (ParseSize(v, o.width, o.height))
             return true;
         e = n + " wants WIDTHxHEIGHT, got \"" + v + "\"";
         return false;
     }},
    {"--language", "N", "the device language number (default 0, English)",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) {
         return ApplyNumber(o.language, 0, 1000, n, v, "a language number", e);
     }},
    {"--keyboard", nullptr, "the device has a keyboard (default: none)",
     [](s_HostOptions& o, const std::string&, const std::string&, std::string&) { return o.keyboard = true; }},
    {"--frames", "N", "run at least N frames (default 120 without a script, 0 with one)",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) {
         return ApplyNumber(o.frames, 0, 100000000, n, v, "a frame count", e);
     }},
    {"--script", "FILE", "play the commands of FILE, one a line",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) { return ApplyPath(o.script, n, v, e); }},
    {"--seed", "N", "seed the game's random draws with N, so that a run can be repeated (default: the clock)",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) {
         // Read as an int first, since ApplyNumber fills ints, then widened into the seed, where
         // -1 means none was given; 0 is therefore a real seed.
         int seed = 0;
         if (!ApplyNumber(seed, 0, 2147483647, n, v, "a number from 0", e))
             return false;
         o.seed = seed;
         return true;
     }},
    {"--server-NAME", "VALUE", "replace a built-in address: web, login, login-port, page-privacy and the other page-* names",
     [](s_HostOptions& o, const std::string& n, const std::string& v, std::string& e) {
         std::string name = n.substr(strlen(k_ServerPrefix));
         if (name.empty())
         {
             e = "--server- needs a name, as in --server-web URL";
             return false;
         }
         // Repeated names are all kept in the order given, while most other options simply
         // overwrite their earlier value.
         o.servers.emplace_back(name, v);
         return true;
     }},
    {"--help", nullptr, "print this help and end",
     [](s_HostOptions& o, const std::string&, const std::string&, std::string&) { return o.help = true; }},
};

const s_OptionSpec* FindOption(const std::string& option)
{
    for (const s_OptionSpec& spec : k_Options)
    {
        if (option == spec.name)
            return &spec;
    }
    // Names with the server prefix share one row. The nested call ends at once because the table
    // holds "--server-NAME" literally.
    if (option.compare(0, strlen(k_ServerPrefix), k_ServerPrefix) == 0)
        return FindOption("--server-NAME");
    return nullptr;
}
}

bool ParseWholeNumber(const std::string& text, int low, int high, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would make a good number
    // fail.
    errno = 0;
    long number = strtol(text.c_str(), &end, 10);
    // The end test refuses leftovers such as the "a" of "12a", and the range is checked on the
    // long, before narrowing could change the number.
    if (errno != 0 || *end != '\0' || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ParseHostOptions(int argc, const char* const* argv, s_HostOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string option = argv[i];
        const s_OptionSpec* spec = FindOption(option);
        if (!spec)
        {
            error = "unknown option \"" + option + "\" (--help lists them)";
            return false;
        }
        if (spec->value && i + 1 >= argc)
        {
            error = option + " needs a value";
            return false;
        }
        // The value is the next argument whatever it looks like, even one starting with dashes,
        // and ++i steps over it. Options applied before a failure stay in place.
        if (!spec->apply(options, option, spec->value ? argv[++i] : "", error))
            return false;
    }
    return true;
}

bool ApplyServerOverrides(const s_HostOptions& options, std::string& error)
{
    for (const auto& server : options.servers)
    {
        // Stops at the first refusal; the overrides handed over before it remain in force.
        if (!Settings::Override(server.first, server.second))
        {
            error = "--server-" + server.first + ": unknown server name or bad value \"" + server.second + "\"";
            return false;
        }
    }
    return true;
}

int MinimumFrames(const s_HostOptions& options)
{
    // A given 0 counts as given: --frames 0 without a script returns 0, not the default 120.
    if (options.frames >= 0)
        return options.frames;
    return options.script.empty() ? 120 : 0;
}

std::string HostUsage()
{
    std::string usage = "usage: hollowmere";
    size_t lineStart = 0;
    for (const s_OptionSpec& spec : k_Options)
    {
        std::string item = std::string(" [") + spec.name + (spec.value ? std::string(" ") + spec.value : "") + "]";
        // Breaks before an item that would take the line past 96 characters.
        if (usage.size() - lineStart + item.size() > 96)
        {
            usage += "\n                 ";
            // The 17 spaces match the length of "usage: hollowmere", so continued items line up
            // under the first one; lineStart points at the indent, which counts toward the width.
            lineStart = usage.size() - 17;
        }
        usage += item;
    }
    return usage;
}

std::string HelpLine(const std::string& written, const std::string& meaning)
{
    std::string line = "  " + written;
    // A long form puts its meaning on a line of its own.
    if (line.size() + 2 > 26)
        line += "\n";
    // Pads to column 26: "  --keyboard" has 12 characters and gets 14 spaces. After a line break
    // the 26 spaces are added to the new line, so the meaning starts in the same column.
    line.resize(line.back() == '\n' ? line.size() + 26 : 26, ' ');
    return line + meaning + "\n";
}

std::string HostOptionsHelp()
{
    std::string help;
    for (const s_OptionSpec& spec : k_Options)
        help += HelpLine(std::string(spec.name) + (spec.value ? std::string(" ") + spec.value : ""), spec.meaning);
    return help;
}
}
