#pragma once
#include <string>
#include <vector>

#include "engine/key_code.h"

// The host's script: one command a line; blank lines and lines starting with
// '#' are skipped. Coordinates are view coordinates (y up, origin bottom-left).
//   wait N                  run N frames
//   tap NAME                press and release the named node of the topmost screen
//   tap-in MENU NAME        the same on the open screen MENU (names that several screens show)
//   hold-in MENU NAME N     press it there, hold N frames, release
//   touch X Y               press and release at a point
//   drag X1 Y1 X2 Y2 N      press at the first point, move in N steps, release
//   keydown K | keyup K | key K
//   type TEXT               type into the text box being edited (else the first shown)
//   return                  press return in that text box
//   background | foreground
//   expect-scene NAME | expect-menu NAME
//   show-scene NAME         build the screen of a scene file and print its elements
//   show-menu NAME          print the open menu's elements as they stand
//   open-menu NAME VALUE [SUBMENU]   open a menu by name, as a button's word would
//   snapshot FILE           write the screen as drawn as a PNG
//   enter-game ID           enter the stored game ID from the intro screen
//   new-game SIZE TYPE      make a game of that world size and type (0-2) and enter it
//   open-game ID            open the saved game of that id, as its row of the saved-games list does
//   save                    the whole-game save of the loaded game, as the game's screens make it
//   enter-interior TEMPLATE W H X Y LEVEL [ARTIFACT [HEART]]
//                           the player's cell becomes a door into a new interior
//                           and the game starts the transit through it
//   enter-door N            step onto the N-th transition of the current map (stored
//                           order; 0 is an interior's way back)
//   quit
//
// Every command is one row of the command table (script_commands.cpp): its
// word, how its arguments read and what runs it. A new command is a Kind, a
// row and its runner.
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
    // wait: frames; drag: steps; hold-in: frames held; enter-door: the index.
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
};

// The table's row of the word (exact), or of the kind; null when there is none.
const s_CommandSpec* FindCommand(const std::string& word);
const s_CommandSpec* FindCommand(s_ScriptCommand::Kind kind);

// Parses every line; the first bad one stops it with "script line N: ...".
bool ParseScript(const std::string& script, std::vector<s_ScriptCommand>& commands, std::string& error);
}
