// Desktop host: stands in for the phone's start-up glue.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "host/host_options.h"
#include "host/host_script.h"
#include "host/script_player.h"

namespace
{
// Hands back the exit status for a bad option, so main can return the call itself.
int Usage(const std::string& error)
{
    fprintf(stderr, "hollowmere: %s\n%s\n", error.c_str(), host::HostUsage().c_str());
    return 2;
}

int Help()
{
    printf("%s\n\nDrives the game headless on the desktop, plays a script and prints what happened.\n\n"
           "options:\n%s\nscript commands (one a line; # starts a note):\n%s\n"
           "Exit status: 0 when the run went as written, 1 when a script step or the game failed,\n"
           "2 for a bad option or script line. README.md has the long form; examples/ has scripts.\n",
           host::HostUsage().c_str(), host::HostOptionsHelp().c_str(), host::ScriptCommandsHelp().c_str());
    return 0;
}

bool LoadScript(const std::string& path, std::vector<host::s_ScriptCommand>& script, std::string& error)
{
    // A run without a script is valid: the command list stays empty and the host goes on.
    if (path.empty())
        return true;
    // The script is named from the working folder, not from the package.
    std::error_code ignored;
    // With an error code given, a failure yields an empty path instead of an exception.
    std::string full = std::filesystem::absolute(path, ignored).string();
    if (!eng::FileUtils::getInstance()->isFileExist(full))
    {
        error = "cannot read the script \"" + path + "\"";
        return false;
    }
    return host::ParseScript(eng::FileUtils::getInstance()->getStringFromFile(full), script, error);
}
}

int main(int argc, char** argv)
{
    // One line at a time, also into a pipe: a run that is killed keeps its trace.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    host::s_HostOptions options;
    std::string error;
    // The overrides are applied only to options that parsed, since the second call is skipped when
    // the first fails; both fill the same error.
    if (!host::ParseHostOptions(argc, argv, options, error) || !host::ApplyServerOverrides(options, error))
        return Usage(error);
    // Answered before the content folder is looked at, so help works where there is none.
    if (options.help)
        return Help();
    std::error_code ignored;
    if (!std::filesystem::is_directory(options.data, ignored))
        return Usage("the content folder \"" + options.data + "\" does not exist");
    std::vector<host::s_ScriptCommand> script;
    // Ends with status 2 like a bad option, but prints the reason without the usage text.
    if (!LoadScript(options.script, script, error))
    {
        fprintf(stderr, "hollowmere: %s\n", error.c_str());
        return 2;
    }
    // Lines arrive without a line end, so it is added here; with the buffering set above, that is
    // also what sends each line out.
    int status = host::RunHost(options, script, [](const std::string& line) {
        fputs(line.c_str(), stdout);
        fputc('\n', stdout);
    });
    fflush(stdout);
    return status;
}
