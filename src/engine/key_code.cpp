/*
 * Translates between key codes and their lower-case names in both directions. Digits and letters
 * are worked out from their position in the enum, which must therefore keep KEY_0 to KEY_Z
 * consecutive and in this order; the remaining keys are searched for in one table that serves both
 * directions.
 */
#include "engine/key_code.h"

#include <cctype>
#include <string>

namespace eng
{
namespace
{
struct s_Named
{
    KeyCode code;
    const char* name;
};

// BACK and ESCAPE are one value, so both names lead to it, and the first row decides that
// keyCodeName answers "back".
const s_Named k_Named[] = {
    {KeyCode::BACK, "back"},          {KeyCode::ESCAPE, "escape"},         {KeyCode::TAB, "tab"},
    {KeyCode::ENTER, "enter"},        {KeyCode::SPACE, "space"},           {KeyCode::PG_UP, "pgup"},
    {KeyCode::PG_DOWN, "pgdown"},     {KeyCode::LEFT_ARROW, "left"},       {KeyCode::RIGHT_ARROW, "right"},
    {KeyCode::UP_ARROW, "up"},        {KeyCode::DOWN_ARROW, "down"},       {KeyCode::DPAD_LEFT, "dpad_left"},
    {KeyCode::DPAD_RIGHT, "dpad_right"}, {KeyCode::DPAD_UP, "dpad_up"},    {KeyCode::DPAD_DOWN, "dpad_down"},
};

// Single characters: the digits and letters are laid out in order.
KeyCode FromCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (c - '0'));
    // For example, 'c' is 2 past 'a' and gives KEY_A + 2, which is KEY_C.
    if (c >= 'a' && c <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (c - 'a'));
    return KeyCode::NONE;
}
}

KeyCode keyCodeFromName(const char* name)
{
    if (!name)
        return KeyCode::NONE;
    std::string lower;
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (const char* p = name; *p; ++p)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (lower.size() == 1)
        return FromCharacter(lower[0]);
    for (const s_Named& named : k_Named)
        if (lower == named.name)
            return named.code;
    return KeyCode::NONE;
}

const char* keyCodeName(KeyCode code)
{
    static const char* const k_Characters[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b",
                                               "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                                               "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    // KEY_C lies 12 past KEY_0 and gives "c"; the named keys come before KEY_0, so their index is
    // negative and the table is searched.
    int index = static_cast<int>(code) - static_cast<int>(KeyCode::KEY_0);
    if (index >= 0 && index < 36)
        return k_Characters[index];
    for (const s_Named& named : k_Named)
        if (named.code == code)
            return named.name;
    return "none";
}
}
