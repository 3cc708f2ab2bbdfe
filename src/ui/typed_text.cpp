/*
 * Types a text into a label piece by piece and estimates how many lines it fills. Step is called
 * with the frame time and a timer kept by the caller; Pause sets the wait from what the label
 * already shows, and Grow supplies the next, longer text. The label's own string is the only
 * record of progress.
 */
#include "ui/typed_text.h"

#include <cmath>

#include "ui/interface_label.h"

namespace
{
const float k_CharacterPause = 0.04f;
const float k_SentencePause = 0.5f;

// Sentence ends of the scripts whose stops are three UTF-8 bytes.
const char* const k_WideStops[] = {
    "\xE0\xA5\xA4",  // U+0964 danda
    "\xE3\x80\x82",  // U+3002 ideographic full stop
    "\xEF\xBC\x8E",  // U+FF0E full-width full stop
    "\xEF\xBC\x81",  // U+FF01 full-width exclamation mark
    "\xEF\xBC\x9F",  // U+FF1F full-width question mark
};

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool EndsWith(const std::string& text, const char* tail, size_t length)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the tail.
    return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

int Estimate(int characters, int perLine)
{
    // Rounds up, so 45 characters at 20 a line give 3 lines; an empty text gives 0 and is raised
    // to 1.
    int lines = static_cast<int>(std::ceil(static_cast<double>(characters) / perLine));
    return lines < 1 ? 1 : lines;
}
}

namespace typed_text
{
float Pause(const std::string& shown)
{
    if (shown.empty())
        return k_CharacterPause;
    char last = shown.back();
    if (last == '.' || last == '!' || last == '?')
        return k_SentencePause;
    for (const char* stop : k_WideStops)
    {
        if (EndsWith(shown, stop, 3))
            return k_SentencePause;
    }
    return k_CharacterPause;
}

std::string Grow(const std::string& whole, const std::string& shown)
{
    // The size test also catches a finished text, which comes back unchanged.
    if (shown.size() >= whole.size() || whole.compare(0, shown.size(), shown) != 0)
        return whole;
    size_t length = shown.size() + 1;
    // For a three-byte character the length moves from the lead byte past both continuation bytes.
    while (length < whole.size() && IsContinuation(whole[length]))
        length++;
    return whole.substr(0, length);
}

e_Step Step(c_InterfaceLabel& label, const std::string& whole, float& timer, float dt)
{
    timer += dt;
    const std::string& shown = label.getString();
    if (timer < Pause(shown))
        return e_Step::Waiting;
    // Time beyond the pause is dropped, so a long frame still types one character at most.
    timer = 0.0f;
    // Tested after the pause, so a text ending in "." reports Whole half a second after its last
    // character appears.
    if (shown == whole)
        return e_Step::Whole;
    label.setString(Grow(whole, shown));
    return e_Step::Typed;
}

int LineCount(const c_InterfaceLabel& label, int language)
{
    int characters = label.getStringLength();
    switch (language)
    {
    case 1:
    case 9:
        return Estimate(characters, 20);
    case 8:
        return Estimate(characters, 25);
    case 20:
        return Estimate(characters, 45);
    case 12:
        return Estimate(characters, 60);
    default:
        return label.getStringNumLines();
    }
}
}
