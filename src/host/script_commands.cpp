// The script's command table: each command's word, how its arguments read,
// and what carries it out on a session.
#include <algorithm>
#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "host/host_script.h"
#include "host/host_session.h"
#include "host/interior_door.h"
#include "host/menu_listing.h"
#include "host/scene_listing.h"
#include "host/screen_snapshot.h"
#include "ui/action_word_handlers.h"
#include "ui/scene_manager.h"

namespace host
{
namespace
{
using Kind = s_ScriptCommand::Kind;
using Command = s_ScriptCommand;

bool Wait(Session& session, const Command& command, bool&, std::string&)
{
    session.step(command.count);
    return true;
}

bool Tap(Session& session, const Command& command, bool&, std::string& error)
{
    return session.tap(command.text, error);
}

// tap-in and hold-in: the node of that open screen only (hold-in keeps it
// pressed for its frame count).
bool TapIn(Session& session, const Command& command, bool&, std::string& error)
{
    return session.tapIn(command.text, command.second, command.count, error);
}

bool Touch(Session& session, const Command& command, bool&, std::string&)
{
    session.touch(command.point[0], command.point[1]);
    return true;
}

bool Drag(Session& session, const Command& command, bool&, std::string&)
{
    session.drag(command.point[0], command.point[1], command.point[2], command.point[3], command.count);
    return true;
}

bool KeyDown(Session& session, const Command& command, bool&, std::string&)
{
    session.keyDown(command.key);
    return true;
}

bool KeyUp(Session& session, const Command& command, bool&, std::string&)
{
    session.keyUp(command.key);
    return true;
}

bool Key(Session& session, const Command& command, bool&, std::string&)
{
    session.key(command.key);
    return true;
}

bool Type(Session& session, const Command& command, bool&, std::string& error)
{
    return session.type(command.text, error);
}

bool Return(Session& session, const Command&, bool&, std::string& error) { return session.pressReturn(error); }

bool Background(Session& session, const Command&, bool&, std::string&)
{
    session.background();
    return true;
}

bool Foreground(Session& session, const Command&, bool&, std::string&)
{
    session.foreground();
    return true;
}

bool ExpectScene(Session& session, const Command& command, bool&, std::string& error)
{
    std::string scene = session.currentScene();
    if (scene == command.text)
        return true;
    error = "the scene is \"" + scene + "\"";
    return false;
}

bool ExpectMenu(Session& session, const Command& command, bool&, std::string& error)
{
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

bool ShowScene(Session& session, const Command& command, bool&, std::string&)
{
    for (const std::string& line : ListScene(command.text))
        session.tell(line);
    return true;
}

bool ShowMenu(Session& session, const Command& command, bool&, std::string& error)
{
    std::vector<std::string> lines;
    if (!ListOpenMenu(command.text, lines, error))
        return false;
    for (const std::string& line : lines)
        session.tell(line);
    return true;
}

bool OpenMenu(Session& session, const Command& command, bool&, std::string& error)
{
    if (!RequestMenu(command.text, command.value, command.second, error))
        return false;
    session.step(1);
    return true;
}

bool Snapshot(Session& session, const Command& command, bool&, std::string& error)
{
    std::string written;
    if (!WriteSnapshot(command.text, written, error))
        return false;
    session.tell("snapshot " + written);
    return true;
}

bool EnterGame(Session& session, const Command& command, bool&, std::string& error)
{
    return session.enterGame(command.text, error);
}

bool NewGame(Session& session, const Command& command, bool&, std::string& error)
{
    return session.newGame(static_cast<int>(command.value), command.count, error);
}

// As a row of the saved-games list: the id becomes the current game's (at most
// 31 characters), then the fade to the game scene begins.
bool OpenGame(Session&, const Command& command, bool&, std::string& error)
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

bool Save(Session& session, const Command&, bool&, std::string& error)
{
    if (!action_words::SaveGame())
    {
        error = g_Game ? "the save did not go through" : "no game is loaded";
        return false;
    }
    session.tell(std::string("saved game ") + g_Hollowmere->m_CurrentGameID);
    return true;
}

bool EnterInterior(Session& session, const Command& command, bool&, std::string& error)
{
    s_InteriorDoor door;
    door.templateID = command.door[0];
    door.sizeX = command.door[1];
    door.sizeY = command.door[2];
    door.arrivalX = command.door[3];
    door.arrivalY = command.door[4];
    door.mapLevel = command.door[5];
    door.artifact = command.door[6];
    door.heartChest = command.door[7] != 0;
    std::string told;
    if (!host::EnterInterior(door, told, error))
        return false;
    session.tell(told);
    session.step(1);
    return true;
}

bool EnterDoor(Session& session, const Command& command, bool&, std::string& error)
{
    std::string told;
    if (!host::EnterDoor(command.count, told, error))
        return false;
    session.tell(told);
    session.step(1);
    return true;
}

bool Quit(Session&, const Command&, bool& quit, std::string&)
{
    quit = true;
    return true;
}

const s_CommandSpec k_Commands[] = {
    {"wait", Kind::Wait, e_Arguments::FrameCount, Wait},
    {"tap", Kind::Tap, e_Arguments::Name, Tap},
    {"tap-in", Kind::TapIn, e_Arguments::MenuNode, TapIn},
    {"hold-in", Kind::HoldIn, e_Arguments::MenuNodeHeld, TapIn},
    {"touch", Kind::Touch, e_Arguments::Point, Touch},
    {"drag", Kind::Drag, e_Arguments::Drag, Drag},
    {"keydown", Kind::KeyDown, e_Arguments::Key, KeyDown},
    {"keyup", Kind::KeyUp, e_Arguments::Key, KeyUp},
    {"key", Kind::Key, e_Arguments::Key, Key},
    {"type", Kind::Type, e_Arguments::Text, Type},
    {"return", Kind::Return, e_Arguments::None, Return},
    {"background", Kind::Background, e_Arguments::None, Background},
    {"foreground", Kind::Foreground, e_Arguments::None, Foreground},
    {"expect-scene", Kind::ExpectScene, e_Arguments::Name, ExpectScene},
    {"expect-menu", Kind::ExpectMenu, e_Arguments::Name, ExpectMenu},
    {"show-scene", Kind::ShowScene, e_Arguments::Name, ShowScene},
    {"show-menu", Kind::ShowMenu, e_Arguments::Name, ShowMenu},
    {"open-menu", Kind::OpenMenu, e_Arguments::MenuRequest, OpenMenu},
    {"snapshot", Kind::Snapshot, e_Arguments::Name, Snapshot},
    {"enter-game", Kind::EnterGame, e_Arguments::GameID, EnterGame},
    {"new-game", Kind::NewGame, e_Arguments::WorldOptions, NewGame},
    {"open-game", Kind::OpenGame, e_Arguments::Name, OpenGame},
    {"save", Kind::Save, e_Arguments::None, Save},
    {"enter-interior", Kind::EnterInterior, e_Arguments::InteriorDoor, EnterInterior},
    {"enter-door", Kind::EnterDoor, e_Arguments::Index, EnterDoor},
    {"quit", Kind::Quit, e_Arguments::None, Quit},
};
}

const s_CommandSpec* FindCommand(const std::string& word)
{
    for (const s_CommandSpec& spec : k_Commands)
    {
        if (word == spec.word)
            return &spec;
    }
    return nullptr;
}

const s_CommandSpec* FindCommand(s_ScriptCommand::Kind kind)
{
    for (const s_CommandSpec& spec : k_Commands)
    {
        if (kind == spec.kind)
            return &spec;
    }
    return nullptr;
}
}
