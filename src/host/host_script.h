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
//   quit
namespace host
{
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
        Quit,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    // The command as written (for the printed lines).
    std::string source;
    // NAME or TEXT; tap-in and hold-in: the screen's name here, NAME below.
    std::string text;
    std::string node;
    float point[4] = {0, 0, 0, 0};
    // wait: frames; drag: steps; hold-in: frames held.
    int count = 0;
    eng::KeyCode key = eng::KeyCode::NONE;
};

// Parses every line; the first bad one stops it with "script line N: ...".
bool ParseScript(const std::string& script, std::vector<s_ScriptCommand>& commands, std::string& error);
}
