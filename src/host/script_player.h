#pragma once
#include <string>
#include <vector>

#include "host/host_options.h"
#include "host/host_script.h"
#include "host/host_session.h"

namespace host
{
// Carries out one command; false with a reason when it failed. quit is set by
// the quit command.
bool RunCommand(Session& session, const s_ScriptCommand& command, bool& quit, std::string& error);

// Boots, plays the script, runs until at least MinimumFrames frames have run
// (or the program ends), then prints "summary: ... result=ok|failed".
// Returns the exit status: 0 when everything went as written, 1 otherwise.
int RunHost(const s_HostOptions& options, const std::vector<s_ScriptCommand>& script, const Session::Printer& print);
}
