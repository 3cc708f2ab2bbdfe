#pragma once
#include <string>
#include <vector>

#include "engine/key_code.h"

// The host's script: one command a line; blank lines and lines starting with
// '#' are skipped. Coordinates are view coordinates (y up, origin bottom-left).
//   wait N                  run N frames
//   tap NAME                press and release the named node of the topmost screen
//   touch X Y               press and release at a point
//   drag X1 Y1 X2 Y2 N      press at the first point, move in N steps, release
//   keydown K | keyup K | key K
//   type TEXT               type into the text box being edited (else the first shown)
//   return                  press return in that text box
//   background | foreground
//   expect-scene NAME | expect-menu NAME
//   show-scene NAME         build the screen of a scene file and print its elements
//   open-game ID            open the saved game of that id, as its row of the saved-games list does
//   save                    the whole-game save of the loaded game, as the game's screens make it
//   quit
namespace host
{
struct s_ScriptCommand
{
    enum class Kind
    {
        Wait,
        Tap,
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
        OpenGame,
        Save,
        Quit,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    // The command as written (for the printed lines).
    std::string source;
    // NAME or TEXT.
    std::string text;
    float point[4] = {0, 0, 0, 0};
    // wait: frames; drag: steps.
    int count = 0;
    eng::KeyCode key = eng::KeyCode::NONE;
};

// Parses every line; the first bad one stops it with "script line N: ...".
bool ParseScript(const std::string& script, std::vector<s_ScriptCommand>& commands, std::string& error);
}
