#include "host/script_player.h"

#include <algorithm>
#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "host/scene_listing.h"
#include "ui/action_word_handlers.h"
#include "ui/scene_manager.h"

namespace host
{
namespace
{
using Kind = s_ScriptCommand::Kind;

bool Expect(const Session& session, const s_ScriptCommand& command, std::string& error)
{
    if (command.kind == Kind::ExpectScene)
    {
        std::string scene = session.currentScene();
        if (scene == command.text)
            return true;
        error = "the scene is \"" + scene + "\"";
        return false;
    }
    std::vector<std::string> menus = session.openMenus();
    if (std::find(menus.begin(), menus.end(), command.text) != menus.end())
        return true;
    error = "open menus:";
    for (const std::string& menu : menus)
        error += " " + menu;
    if (menus.empty())
        error += " none";
    return false;
}

// As a row of the saved-games list: the id becomes the current game's (at most
// 31 characters), then the fade to the game scene begins.
bool OpenGame(const s_ScriptCommand& command, std::string& error)
{
    if (!g_Hollowmere || !g_SceneManager)
    {
        error = "the game has not started";
        return false;
    }
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", command.text.c_str());
    g_SceneManager->SwitchTo("game");
    return true;
}

bool Save(Session& session, std::string& error)
{
    if (!action_words::SaveGame())
    {
        error = g_Game ? "the save did not go through" : "no game is loaded";
        return false;
    }
    session.tell(std::string("saved game ") + g_Hollowmere->m_CurrentGameID);
    return true;
}
}

bool RunCommand(Session& session, const s_ScriptCommand& command, bool& quit, std::string& error)
{
    switch (command.kind)
    {
    case Kind::Wait:
        session.step(command.count);
        return true;
    case Kind::Tap:
        return session.tap(command.text, error);
    case Kind::Touch:
        session.touch(command.point[0], command.point[1]);
        return true;
    case Kind::Drag:
        session.drag(command.point[0], command.point[1], command.point[2], command.point[3], command.count);
        return true;
    case Kind::KeyDown:
        session.keyDown(command.key);
        return true;
    case Kind::KeyUp:
        session.keyUp(command.key);
        return true;
    case Kind::Key:
        session.key(command.key);
        return true;
    case Kind::Type:
        return session.type(command.text, error);
    case Kind::Return:
        return session.pressReturn(error);
    case Kind::Background:
        session.background();
        return true;
    case Kind::Foreground:
        session.foreground();
        return true;
    case Kind::ExpectScene:
    case Kind::ExpectMenu:
        return Expect(session, command, error);
    case Kind::ShowScene:
        for (const std::string& line : ListScene(command.text))
            session.tell(line);
        return true;
    case Kind::OpenGame:
        return OpenGame(command, error);
    case Kind::Save:
        return Save(session, error);
    case Kind::Quit:
        quit = true;
        return true;
    }
    return true;
}

int RunHost(const s_HostOptions& options, const std::vector<s_ScriptCommand>& script, const Session::Printer& print)
{
    Session session(print);
    std::string error;
    bool ok = session.boot(options, true, error);
    if (!ok)
        session.tell("cannot start: " + error);
    bool quit = false;
    for (size_t i = 0; ok && !quit && i < script.size() && !session.ended(); ++i)
    {
        const s_ScriptCommand& command = script[i];
        session.tell("script line " + std::to_string(command.line) + ": " + command.source);
        if (!RunCommand(session, command, quit, error))
        {
            session.tell("script line " + std::to_string(command.line) + " failed: " + error);
            ok = false;
        }
    }
    int minimum = MinimumFrames(options);
    if (ok && !quit && static_cast<int>(session.frame()) < minimum)
        session.step(minimum - static_cast<int>(session.frame()));
    if (session.ended())
        session.tell("the program ended");
    if (print)
        print("summary: " + session.summary() + " result=" + (ok ? "ok" : "failed"));
    return ok ? 0 : 1;
}
}
