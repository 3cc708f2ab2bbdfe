// The script's command table: each command's word, how its arguments read,
// and what carries it out on a session.
#include <algorithm>
#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "records/user_data.h"
#include "host/host_options.h"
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

// The handlers share one signature so that the table below can hold them. False with error filled
// means the step failed; the bool reference is the signal to end the script, and only the quit
// handler uses it.
bool Wait(Session& session, const Command& command, bool&, std::string&)
{
    // The step succeeds even when fewer frames ran than asked for, because the program ended or
    // the app is in the background.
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
    // The four numbers are two x,y pairs, the start and the end; the count is the number of moves
    // between them.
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
    // The name must match exactly, and the one found goes into the error, so a failed step shows
    // what was there instead.
    std::string scene = session.currentScene();
    if (scene == command.text)
        return true;
    error = "the scene is \"" + scene + "\"";
    return false;
}

bool ExpectMenu(Session& session, const Command& command, bool&, std::string& error)
{
    std::vector<std::string> menus = session.openMenus();
    // Any open menu counts, not just the topmost one.
    if (std::find(menus.begin(), menus.end(), command.text) != menus.end())
        return true;
    // Reads "open menus: none" when the list is empty, else each name after a space.
    error = "open menus:";
    for (const std::string& menu : menus)
        error += " " + menu;
    if (menus.empty())
        error += " none";
    return false;
}

bool ShowScene(Session& session, const Command& command, bool&, std::string&)
{
    // Builds a screen of its own from the scene file, so no menu has to be open; show-menu below
    // reads the one that is.
    for (const std::string& line : ListScene(command.text))
        session.tell(line);
    return true;
}

bool ShowMenu(Session& session, const Command& command, bool&, std::string& error)
{
    std::vector<std::string> lines;
    // The lines are gathered before the first is told, so a failure leaves nothing half printed.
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
    // The names must be handed over after the request has succeeded and before the frame runs: the
    // menus open in that frame, and the session would otherwise tell their opening as the game's
    // own doing.
    session.menuAskedFor(command.text);
    if (!command.second.empty())
        session.menuAskedFor(command.second);
    session.step(1);
    return true;
}

bool Snapshot(Session& session, const Command& command, bool&, std::string& error)
{
    std::string written;
    // No frame runs here, so the picture shows the state the previous command left.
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
    // Commands share their fields: for this one the value carries the world size and the count its
    // type.
    return session.newGame(static_cast<int>(command.value), command.count, error);
}

// As a row of the saved-games list: the id becomes the current game's (at most
// 31 characters), then the fade to the game scene begins.
bool OpenGame(Session&, const Command& command, bool&, std::string& error)
{
    // Both are needed: the shell holds the current id and the scene manager makes the switch.
    if (!g_Hollowmere || !g_SceneManager)
    {
        error = "the game has not started";
        return false;
    }
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", command.text.c_str());
    // No frame runs here and nothing is waited for, unlike enter-game, so a script needs a wait
    // before it expects the game scene.
    g_SceneManager->SwitchTo("game");
    return true;
}

bool Save(Session& session, const Command&, bool&, std::string& error)
{
    if (!action_words::SaveGame())
    {
        // The save answers only yes or no, so the reason is taken from whether a game exists at
        // all.
        error = g_Game ? "the save did not go through" : "no game is loaded";
        return false;
    }
    session.tell(std::string("saved game ") + g_Hollowmere->m_CurrentGameID);
    return true;
}

bool EnterInterior(Session& session, const Command& command, bool&, std::string& error)
{
    s_InteriorDoor door;
    // The numbers stand in the order of the command's arguments: "1 60 60 30 56 1" is template 1,
    // size 60x60, arrival cell 30,56 and level 1, and the two optional ones, artifact and heart,
    // come last.
    door.templateID = command.door[0];
    door.sizeX = command.door[1];
    door.sizeY = command.door[2];
    door.arrivalX = command.door[3];
    door.arrivalY = command.door[4];
    door.mapLevel = command.door[5];
    door.artifact = command.door[6];
    // Any number but 0 asks for the heart chest.
    door.heartChest = command.door[7] != 0;
    std::string told;
    if (!host::EnterInterior(door, told, error))
        return false;
    // Told before the frame runs, so the door's line stands in the trace ahead of whatever the
    // transit brings about.
    session.tell(told);
    session.step(1);
    return true;
}

bool EnterDoor(Session& session, const Command& command, bool&, std::string& error)
{
    std::string told;
    // The host:: is needed: the plain name would find this handler, which hides the function of
    // the same name in the enclosing namespace.
    if (!host::EnterDoor(command.count, told, error))
        return false;
    session.tell(told);
    session.step(1);
    return true;
}

// The game object alone is not enough, as it can exist while inactive or still loading; commands
// that change a running game ask here first. The pointer is tested before the other two, which
// read through it.
bool GameRuns(std::string& error)
{
    if (g_Game && g_Game->m_Active && !g_Game->IsLoadingRunning())
        return true;
    error = "no game is running";
    return false;
}

// The game's clock set to the hour, as if the day had run to it.
bool Clock(Session& session, const Command& command, bool&, std::string& error)
{
    if (!GameRuns(error))
        return false;
    // The clock counts in seconds, so hour 22 becomes 79200.
    g_Game->m_Clock = static_cast<float>(command.count) * 3600.0f;
    // Day or night is asked after the clock is set, so the word belongs to the new hour.
    session.tell("clock " + std::to_string(command.count) + (g_Game->IsDaytime() ? " day" : " night"));
    session.step(1);
    return true;
}

// Rain (snow on snow, none in a desert) or a clear sky until the weather's
// next roll, as that roll would set it.
bool Weather(Session& session, const Command& command, bool&, std::string& error)
{
    if (!GameRuns(error))
        return false;
    // Checked before the flag is touched, so with weather switched off the step fails and changes
    // nothing.
    if (!g_UserData || !g_UserData->m_HasWeather)
    {
        error = "the weather is switched off in the settings";
        return false;
    }
    // Only "rain" is tested for; any other word clears the sky.
    g_Game->m_WeatherOn = command.text == "rain";
    session.tell("weather " + command.text);
    session.step(1);
    return true;
}

bool Quit(Session&, const Command&, bool& quit, std::string&)
{
    // Stopping is a success; the flag ends the script, not the return value.
    quit = true;
    return true;
}

// One row a command: word, kind, form of its arguments, handler, usage and meaning. Parsing,
// running and help can all work from a row, so a new command needs its kind, its handler and a row
// here. Both searches below return the first match, so words and kinds must be unique; tap-in and
// hold-in share a handler but keep kinds of their own. A command without arguments has an empty
// usage, not null, because the help text reads its first character.
const s_CommandSpec k_Commands[] = {
    {"wait", Kind::Wait, e_Arguments::FrameCount, Wait, "N", "run N frames"},
    {"tap", Kind::Tap, e_Arguments::Name, Tap, "NAME",
     "press and release the visible node NAME of the topmost screen (fails when a screen above covers it)"},
    {"tap-in", Kind::TapIn, e_Arguments::MenuNode, TapIn, "MENU NAME",
     "the same on the open screen MENU only (interface: the HUD of a running game)"},
    {"hold-in", Kind::HoldIn, e_Arguments::MenuNodeHeld, TapIn, "MENU NAME N",
     "press NAME on the open screen MENU, hold it N frames, release it"},
    {"touch", Kind::Touch, e_Arguments::Point, Touch, "X Y", "press and release at a point (pixels, y up)"},
    {"drag", Kind::Drag, e_Arguments::Drag, Drag, "X1 Y1 X2 Y2 N",
     "press at the first point, move to the second in N steps, release"},
    {"keydown", Kind::KeyDown, e_Arguments::Key, KeyDown, "K",
     "hold the key K (back, tab, enter, space, left, up, a-z, 0-9 ...)"},
    {"keyup", Kind::KeyUp, e_Arguments::Key, KeyUp, "K", "release the key K"},
    {"key", Kind::Key, e_Arguments::Key, Key, "K", "press and release the key K"},
    {"type", Kind::Type, e_Arguments::Text, Type, "TEXT", "type into the text box being edited (else the first one shown)"},
    {"return", Kind::Return, e_Arguments::None, Return, "", "press the return key of that text box"},
    {"background", Kind::Background, e_Arguments::None, Background, "",
     "send the app to the background (no frames run there)"},
    {"foreground", Kind::Foreground, e_Arguments::None, Foreground, "", "bring the app back"},
    {"expect-scene", Kind::ExpectScene, e_Arguments::Name, ExpectScene, "NAME",
     "fail unless NAME (introscreen, game) is the scene"},
    {"expect-menu", Kind::ExpectMenu, e_Arguments::Name, ExpectMenu, "NAME", "fail unless the menu NAME is open"},
    {"show-scene", Kind::ShowScene, e_Arguments::Name, ShowScene, "NAME",
     "build the screen of kvol_scenes/NAME.data and print its windows, buttons and labels"},
    {"show-menu", Kind::ShowMenu, e_Arguments::Name, ShowMenu, "NAME", "print the open menu NAME as it stands"},
    {"open-menu", Kind::OpenMenu, e_Arguments::MenuRequest, OpenMenu, "NAME VALUE [SUBMENU]",
     "open the menu NAME with the number VALUE as a button's word would"},
    {"snapshot", Kind::Snapshot, e_Arguments::Name, Snapshot, "FILE", "write the screen as drawn as a PNG"},
    {"enter-game", Kind::EnterGame, e_Arguments::GameID, EnterGame, "ID",
     "from the intro screen, enter the stored game ID; prints its arrival once loaded"},
    {"new-game", Kind::NewGame, e_Arguments::WorldOptions, NewGame, "SIZE TYPE",
     "make a game of that world size and type (0, 1 or 2) and enter it (waits for the intro screen)"},
    {"open-game", Kind::OpenGame, e_Arguments::Name, OpenGame, "ID",
     "open the saved game ID as its row of the saved-games list does"},
    {"save", Kind::Save, e_Arguments::None, Save, "", "the whole-game save of the loaded game"},
    {"enter-interior", Kind::EnterInterior, e_Arguments::InteriorDoor, EnterInterior,
     "TEMPLATE W H X Y LEVEL [ARTIFACT [HEART]]",
     "make the player's cell a door into a new interior of map template TEMPLATE (1 a cave, 15 a tower floor) "
     "and go through it"},
    {"enter-door", Kind::EnterDoor, e_Arguments::Index, EnterDoor, "N",
     "step onto the N-th transition of the current map (0: an interior's way back)"},
    {"clock", Kind::Clock, e_Arguments::Hour, Clock, "HOUR",
     "set the running game's clock to HOUR (0-23; night from 22 to 4)"},
    {"weather", Kind::Weather, e_Arguments::Sky, Weather, "rain|clear",
     "start rain (snow on snow) or clear the sky of the world map, until the weather's next roll"},
    {"quit", Kind::Quit, e_Arguments::None, Quit, "", "stop here"},
};
}

std::string ScriptCommandsHelp()
{
    std::string help;
    // The space is added only before a usage that is not empty, giving "wait N" but plain "quit".
    // The help follows the order of the table.
    for (const s_CommandSpec& spec : k_Commands)
        help += HelpLine(std::string(spec.word) + (spec.usage[0] ? " " : "") + spec.usage, spec.meaning);
    return help;
}

// The match is exact, capitals included, and null means there is no such command. The pointer
// leads into the constant table, so it stays valid for the whole run and must not be freed.
const s_CommandSpec* FindCommand(const std::string& word)
{
    for (const s_CommandSpec& spec : k_Commands)
    {
        if (word == spec.word)
            return &spec;
    }
    return nullptr;
}

// The same search from a command's kind back to its row, which gives its handler and its word;
// null when no row has that kind.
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
