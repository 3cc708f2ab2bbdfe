#pragma once
#include <string>

class c_InterfaceLabel;

// The text the dialogue window and the tutorial popup type out character by
// character, and the line count their boxes are sized by.
namespace typed_text
{
// Seconds to wait after the last shown character: 0.5 after a sentence end
// (".", "!", "?", the danda, the ideographic and full-width stops, "！", "？"),
// else 0.04 (also for an empty text).
float Pause(const std::string& shown);
// The shown text one character longer: the next byte of the whole text and
// the continuation bytes that follow it within the text, so a character is
// never split. The whole text when the shown one is not a prefix of it.
std::string Grow(const std::string& whole, const std::string& shown);

enum class e_Step
{
    Waiting,  // the pause is not over
    Typed,    // one more character is shown
    Whole,    // the pause is over and the whole text was already shown
};

// One frame of typing into the label: the timer grows by dt; once it reaches
// the pause of what the label shows, it is set to 0 and the label either
// shows one more character or, already whole, is reported so.
e_Step Step(c_InterfaceLabel& label, const std::string& whole, float& timer, float dt);

// Lines the label's text fills for the box sizing: the system-font languages
// estimate from the characters (1 and 9: 20 a line, 8: 25, 20: 45, 12: 60,
// at least 1); the others take the label's own wrapped line count.
int LineCount(const c_InterfaceLabel& label, int language);
}
