/*
 * Boots a session and feeds it the script one command at a time, each run through the function its
 * table entry names. The first failure, a quit, or a session that has ended or halted stops the
 * loop, and the final state becomes the exit status.
 */
#include "host/script_player.h"

namespace host
{
bool RunCommand(Session& session, const s_ScriptCommand& command, bool& quit, std::string& error)
{
    const s_CommandSpec* spec = FindCommand(command.kind);
    if (!spec)
    {
        error = "no such command";
        return false;
    }
    return spec->run(session, command, quit, error);
}

int RunHost(const s_HostOptions& options, const std::vector<s_ScriptCommand>& script, const Session::Printer& print)
{
    Session session(print);
    session.stopOnMissingContent(true);
    std::string error;
    bool ok = session.boot(options, true, error);
    if (!ok)
        session.tell("cannot start: " + error);
    bool quit = false;
    for (size_t i = 0; ok && !quit && i < script.size() && !session.ended() && !session.halted(); ++i)
    {
        const s_ScriptCommand& command = script[i];
        session.tell("script line " + std::to_string(command.line) + ": " + command.source);
        if (!RunCommand(session, command, quit, error))
        {
            session.tell("script line " + std::to_string(command.line) + " failed: " + error);
            ok = false;
        }
    }
    // The frame top-up is skipped after a quit or a failure; with a minimum of 60 and 45 frames
    // run, 15 more are stepped.
    int minimum = MinimumFrames(options);
    if (ok && !quit && static_cast<int>(session.frame()) < minimum)
        session.step(minimum - static_cast<int>(session.frame()));
    if (session.ended())
        session.tell("the program ended");
    // Asked after the top-up, so a failure during those frames still turns the result into
    // "failed".
    std::string why = session.failure();
    if (!why.empty())
    {
        session.tell("cannot go on: " + why);
        ok = false;
    }
    if (print)
        print("summary: " + session.summary() + " result=" + (ok ? "ok" : "failed") + (why.empty() ? "" : " why=" + why));
    return ok ? 0 : 1;
}
}
