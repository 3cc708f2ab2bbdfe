/*
 * Turns the text of a script into a list of commands ready to run, and runs none of them. Text
 * goes line by line from ParseScript to ParseLine, which finds the command's table row, and on to
 * ParseArguments, which fills the fields that row's argument form calls for. The parsers share one
 * string, error, where empty means no trouble so far, so it has to be empty when a line starts.
 * The first bad line ends the parse.
 */
#include "host/host_script.h"
#include "host/host_session.h"

#include "host/host_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host
{
namespace
{
// Splits on whitespace of every kind, so a '\r' left by a Windows line end disappears here and a
// blank line gives an empty list.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

bool ParseFloat(const std::string& text, float& value)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale value would
    // make a good number fail.
    errno = 0;
    double number = strtod(text.c_str(), &end);
    // "1.5x" leaves *end at 'x' and fails. An empty text leaves *end at its closing zero and would
    // pass that test, so it is checked by itself; "inf" and "nan" parse, but are not finite.
    if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(number))
        return false;
    value = static_cast<float>(number);
    return true;
}

bool ParseCount(const std::string& text, int low, int& value) { return ParseWholeNumber(text, low, 100000000, value); }

// The rest of the line after the command word, with its surrounding blanks cut.
std::string Rest(const std::string& line, const std::string& word)
{
    // The word is the line's first, with only blanks before it, so the first match is the command
    // itself even when its text repeats it. Blanks inside the text stay: "type  a  b " gives "a
    // b".
    size_t start = line.find(word) + word.size();
    size_t first = line.find_first_not_of(" \t", start);
    if (first == std::string::npos)
        return std::string();
    size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool NeedWords(const std::vector<std::string>& words, size_t count, std::string& error)
{
    // words[0] is the command, hence the one extra.
    if (words.size() == count + 1)
        return true;
    error = words[0] + " takes " + std::to_string(count) + (count == 1 ? " argument" : " arguments");
    return false;
}

// Needs error empty on entry and at least count words after the command, which callers check with
// NeedWords first. count may be 4 at most, the size of point.
bool ParseNumbers(const std::vector<std::string>& words, size_t count, s_ScriptCommand& command, std::string& error)
{
    for (size_t i = 0; i < count && error.empty(); ++i)
    {
        if (!ParseFloat(words[i + 1], command.point[i]))
            error = words[0] + " wants numbers, got \"" + words[i + 1] + "\"";
    }
    return error.empty();
}

bool ParseMenuRequest(const std::vector<std::string>& words, s_ScriptCommand& command, std::string& error)
{
    if (words.size() != 3 && words.size() != 4)
    {
        error = words[0] + " takes a name, a value and an optional sub-menu";
        return false;
    }
    command.text = words[1];
    command.second = words.size() == 4 ? words[3] : std::string();
    char* end = nullptr;
    errno = 0;
    long value = strtol(words[2].c_str(), &end, 10);
    // errno catches a value too large for a long, *end anything left after the digits. Words never
    // yields an empty word, so there is no need to test for one; negative values are accepted.
    if (errno != 0 || *end != '\0')
    {
        error = words[0] + " wants a whole number value, got \"" + words[2] + "\"";
        return false;
    }
    command.value = value;
    return true;
}

// The door's size is a map's (1 … 360 a side), its arrival a cell of it, its
// level a 16-bit map level, its heart flag 0 or 1.
bool ParseInteriorDoor(const std::vector<std::string>& words, s_ScriptCommand& command, std::string& error)
{
    // The command and its six required arguments make 7 words, the two optional ones 9. An omitted
    // ARTIFACT or HEART keeps the default in command.door, -1 or 0.
    if (words.size() < 7 || words.size() > 9)
    {
        error = words[0] + " takes TEMPLATE W H X Y LEVEL [ARTIFACT [HEART]]";
        return false;
    }
    static const char* const k_Names[8] = {"TEMPLATE", "W", "H", "X", "Y", "LEVEL", "ARTIFACT", "HEART"};
    const int low[8] = {0, 1, 1, 0, 0, 0, -1, 0};
    int high[8] = {2147483647, 360, 360, 359, 359, 32767, 2147483647, 1};
    for (size_t i = 1; i < words.size(); i++)
    {
        size_t n = i - 1;
        // X is bounded by W and Y by H, both already parsed since the loop runs left to right.
        // With W 20, n is 3, door[1] is 20 and X may be 0 to 19; the 359 in the table is replaced
        // before it is used.
        if (n == 3 || n == 4)
            high[n] = command.door[n - 2] - 1;
        if (!ParseWholeNumber(words[i], low[n], high[n], command.door[n]))
        {
            error = words[0] + " wants " + k_Names[n] + " from " + std::to_string(low[n]) + " to " +
                    std::to_string(high[n]) + ", got \"" + words[i] + "\"";
            return false;
        }
    }
    return true;
}

// Each case checks the number of words before it reads them, then reports a bad value through
// error, so error.empty() is the result. Fields that a form does not use keep their defaults.
bool ParseArguments(e_Arguments arguments, const std::vector<std::string>& words, const std::string& line,
                    s_ScriptCommand& command, std::string& error)
{
    switch (arguments)
    {
    case e_Arguments::FrameCount:
        if (!NeedWords(words, 1, error))
            return false;
        if (!ParseCount(words[1], 0, command.count))
            error = words[0] + " wants a frame count, got \"" + words[1] + "\"";
        return error.empty();
    case e_Arguments::Name:
        if (!NeedWords(words, 1, error))
            return false;
        command.text = words[1];
        return true;
    case e_Arguments::MenuNode:
    case e_Arguments::MenuNodeHeld:
    {
        bool held = arguments == e_Arguments::MenuNodeHeld;
        if (!NeedWords(words, held ? 3 : 2, error))
            return false;
        command.text = words[1];
        command.second = words[2];
        // The form without a frame count still sets one, so both forms leave a count of at least
        // 1.
        command.count = 1;
        if (held && !ParseCount(words[3], 1, command.count))
            error = words[0] + " wants a frame count of 1 or more, got \"" + words[3] + "\"";
        return error.empty();
    }
    case e_Arguments::Point:
        return NeedWords(words, 2, error) && ParseNumbers(words, 2, command, error);
    case e_Arguments::Drag:
        if (!NeedWords(words, 5, error) || !ParseNumbers(words, 4, command, error))
            return false;
        if (!ParseCount(words[5], 1, command.count))
            error = words[0] + " wants a step count of 1 or more, got \"" + words[5] + "\"";
        return error.empty();
    case e_Arguments::Key:
        if (!NeedWords(words, 1, error))
            return false;
        command.key = eng::keyCodeFromName(words[1].c_str());
        if (command.key == eng::KeyCode::NONE)
            error = "unknown key \"" + words[1] + "\"";
        return error.empty();
    case e_Arguments::Text:
        // Taken from the line rather than from words, which would lose the spacing between them.
        command.text = Rest(line, words[0]);
        if (command.text.empty())
            error = words[0] + " wants a text";
        return error.empty();
    case e_Arguments::MenuRequest:
        return ParseMenuRequest(words, command, error);
    case e_Arguments::GameID:
        if (!NeedWords(words, 1, error))
            return false;
        command.text = words[1];
        if (!IsGameID(command.text))
            error = words[0] + " wants a game id of 1 to 31 letters and digits, got \"" + words[1] + "\"";
        return error.empty();
    case e_Arguments::WorldOptions:
    {
        if (!NeedWords(words, 2, error))
            return false;
        int size = 0;
        int type = 0;
        // ParseCount has only its own wide upper limit, so the limit of 2 is tested here.
        if (!ParseCount(words[1], 0, size) || !ParseCount(words[2], 0, type) || size > 2 || type > 2)
            error = words[0] + " wants a world size and type of 0, 1 or 2";
        // The size travels in value and the type in count; whatever runs the command must read
        // them the same way round.
        command.value = size;
        command.count = type;
        return error.empty();
    }
    case e_Arguments::InteriorDoor:
        return ParseInteriorDoor(words, command, error);
    case e_Arguments::Index:
        if (!NeedWords(words, 1, error))
            return false;
        if (!ParseCount(words[1], 0, command.count))
            error = words[0] + " wants an index of 0 or more, got \"" + words[1] + "\"";
        return error.empty();
    case e_Arguments::Hour:
        if (!NeedWords(words, 1, error))
            return false;
        if (!ParseWholeNumber(words[1], 0, 23, command.count))
            error = words[0] + " wants an hour from 0 to 23, got \"" + words[1] + "\"";
        return error.empty();
    case e_Arguments::Sky:
        if (!NeedWords(words, 1, error))
            return false;
        command.text = words[1];
        if (command.text != "rain" && command.text != "clear")
            error = words[0] + " wants rain or clear, got \"" + words[1] + "\"";
        return error.empty();
    case e_Arguments::None:
        break;
    }
    return NeedWords(words, 0, error);
}

// The line must hold at least one word, since words[0] is read unchecked; ParseScript skips blank
// lines before calling.
bool ParseLine(const std::string& line, s_ScriptCommand& command, std::string& error)
{
    std::vector<std::string> words = Words(line);
    const s_CommandSpec* spec = FindCommand(words[0]);
    if (!spec)
    {
        error = "unknown command \"" + words[0] + "\"";
        return false;
    }
    command.kind = spec->kind;
    // Starts at the command word, so indentation does not show when the command is printed.
    command.source = line.substr(line.find(words[0]));
    while (!command.source.empty() && (command.source.back() == '\r' || command.source.back() == ' '))
        command.source.pop_back();
    return ParseArguments(spec->arguments, words, line, command, error);
}
}

// Appends to commands without clearing it, and the commands read before a bad line stay there, so
// the caller should use the list only when the result is true.
bool ParseScript(const std::string& script, std::vector<s_ScriptCommand>& commands, std::string& error)
{
    error.clear();
    std::istringstream stream(script);
    std::string line;
    int number = 0;
    while (std::getline(stream, line))
    {
        // Skipped lines count too, so the number in an error matches the line seen in an editor.
        ++number;
        std::vector<std::string> words = Words(line);
        // The first word is tested, not the first character, so an indented '#' also starts a
        // comment.
        if (words.empty() || words[0][0] == '#')
            continue;
        s_ScriptCommand command;
        command.line = number;
        if (!ParseLine(line, command, error))
        {
            error = "script line " + std::to_string(number) + ": " + error;
            return false;
        }
        commands.push_back(command);
    }
    return true;
}
}
