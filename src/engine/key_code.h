#pragma once

// Key codes of the keyboard listener. The Escape key and the phone's Back key
// arrive as one code, BACK (ESCAPE is the same value).
namespace eng
{
enum class KeyCode
{
    NONE = 0,
    BACK,
    ESCAPE = BACK,
    TAB,
    ENTER,
    SPACE,
    PG_UP,
    PG_DOWN,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    DPAD_LEFT,
    DPAD_RIGHT,
    DPAD_UP,
    DPAD_DOWN,
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
};

// Names for scripts and logs: "back" (also "escape"), "tab", "enter",
// "space", "pgup", "pgdown", "left", "right", "up", "down", "dpad_left",
// "dpad_right", "dpad_up", "dpad_down", "0".."9", "a".."z" (case-insensitive).
// NONE for an unknown name.
KeyCode keyCodeFromName(const char* name);
const char* keyCodeName(KeyCode code);
}
