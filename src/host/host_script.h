#pragma once
#include <string>
#include <vector>

#include "engine/key_code.h"

// The host's script: one command a line; blank lines and lines starting with
// '#' are skipped. Coordinates are view coordinates (y up, origin bottom-left).
// Every command is one row of the command table (script_commands.cpp): its
// word, how its arguments read, its line of --help and what runs it. A new
// command is a Kind, a row and its runner.
namespace host
{
class Session;

struct s_ScriptCommand
{
    enum class Kind
    {
        Wait,
        Tap,
        TapIn,
        HoldIn,
        Touch,
        Drag,
        KeyDown,
        KeyUp,
        Key,
        Type,
        Return,
        Background,
        Foreground,
        ExpectScene,
        ExpectMenu,
        ShowScene,
        ShowMenu,
        OpenMenu,
        Snapshot,
        EnterGame,
        NewGame,
        OpenGame,
        Save,
        EnterInterior,
        EnterDoor,
        Clock,
        Weather,
        Quit,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    // The command as written (for the printed lines).
    std::string source;
    // NAME or TEXT; tap-in and hold-in: the screen's name MENU.
    std::string text;
    // A second name: open-menu's sub-menu (empty when none); tap-in and
    // hold-in: the node's NAME.
    std::string second;
    float point[4] = {0, 0, 0, 0};
    // wait: frames; drag: steps; hold-in: frames held; enter-door: the index;
    // clock: the hour.
    int count = 0;
    // open-menu: the menu's value; new-game: the world size (count: its type).
    long value = 0;
    // enter-interior: TEMPLATE W H X Y LEVEL ARTIFACT HEART.
    int door[8] = {0, 0, 0, 0, 0, 0, -1, 0};
    eng::KeyCode key = eng::KeyCode::NONE;
};

// How the words after a command's own read.
enum class e_Arguments
{
    None,
    FrameCount, // N >= 0
    Name,       // one word
    Point,      // X Y
    Drag,       // X1 Y1 X2 Y2 N, N >= 1
    Key,        // a key name
    Text,       // the rest of the line, blanks around it cut
    MenuRequest, // NAME VALUE [SUBMENU]
    MenuNode,    // MENU NAME
    MenuNodeHeld, // MENU NAME N, N >= 1
    GameID,       // 1 to 31 letters and digits
    WorldOptions, // SIZE TYPE, each 0, 1 or 2
    InteriorDoor, // TEMPLATE W H X Y LEVEL [ARTIFACT [HEART]]
    Index,        // N >= 0
    Hour,         // 0 to 23
    Sky,          // rain or clear
};

// Carries out one command; false with a reason when it failed. quit is set by
// the quit command.
using t_RunCommand = bool (*)(Session& session, const s_ScriptCommand& command, bool& quit, std::string& error);

struct s_CommandSpec
{
    const char* word;
    s_ScriptCommand::Kind kind;
    e_Arguments arguments;
    t_RunCommand run;
    // For --help: the arguments as written after the word, and what it does.
    const char* usage;
    const char* meaning;
};

// The table's row of the word (exact), or of the kind; null when there is none.
const s_CommandSpec* FindCommand(const std::string& word);
const s_CommandSpec* FindCommand(s_ScriptCommand::Kind kind);

// One line a command for --help: its word and arguments, and its meaning.
std::string ScriptCommandsHelp();

// Parses every line; the first bad one stops it with "script line N: ...".
bool ParseScript(const std::string& script, std::vector<s_ScriptCommand>& commands, std::string& error);
}
