#include "host/host_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
    return ParseWholeNumber(text.substr(0, x), 1, 16384, width) && ParseWholeNumber(text.substr(x + 1), 1, 16384, height);
}

bool TakesValue(const std::string& option)
{
    return option == "--data" || option == "--save" || option == "--cloud-dir" || option == "--size" || option == "--language" ||
           option == "--frames" || option == "--script" || option.compare(0, strlen(k_ServerPrefix), k_ServerPrefix) == 0;
}

bool IsPathOption(const std::string& option)
{
    return option == "--data" || option == "--save" || option == "--cloud-dir" || option == "--script";
}

bool Apply(const std::string& option, const std::string& value, s_HostOptions& options, std::string& error)
{
    if (IsPathOption(option) && value.empty())
        error = option + " wants a path";
    else if (option == "--data")
        options.data = value;
    else if (option == "--save")
        options.save = value;
    else if (option == "--cloud-dir")
        options.cloud = value;
    else if (option == "--script")
        options.script = value;
    else if (option == "--size" && !ParseSize(value, options.width, options.height))
        error = "--size wants WIDTHxHEIGHT, got \"" + value + "\"";
    else if (option == "--language" && !ParseWholeNumber(value, 0, 1000, options.language))
        error = "--language wants a language number, got \"" + value + "\"";
    else if (option == "--frames" && !ParseWholeNumber(value, 0, 100000000, options.frames))
        error = "--frames wants a frame count, got \"" + value + "\"";
    else if (option.compare(0, strlen(k_ServerPrefix), k_ServerPrefix) == 0)
    {
        std::string name = option.substr(strlen(k_ServerPrefix));
        if (name.empty())
            error = "--server- needs a name, as in --server-web URL";
        options.servers.emplace_back(name, value);
    }
    return error.empty();
}
}

bool ParseWholeNumber(const std::string& text, int low, int high, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    long number = strtol(text.c_str(), &end, 10);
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
        if (option == "--keyboard")
        {
            options.keyboard = true;
            continue;
        }
        if (!TakesValue(option))
        {
            error = "unknown option \"" + option + "\"";
            return false;
        }
        if (i + 1 >= argc)
        {
            error = option + " needs a value";
            return false;
        }
        if (!Apply(option, argv[++i], options, error))
            return false;
    }
    return true;
}

bool ApplyServerOverrides(const s_HostOptions& options, std::string& error)
{
    for (const auto& server : options.servers)
    {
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
    if (options.frames >= 0)
        return options.frames;
    return options.script.empty() ? 120 : 0;
}

const char* HostUsage()
{
    return "usage: hollowmere [--data DIR] [--save DIR] [--cloud-dir DIR] [--size WxH] [--language N]\n"
           "                  [--keyboard] [--frames N] [--script FILE] [--server-NAME VALUE]...";
}
}
