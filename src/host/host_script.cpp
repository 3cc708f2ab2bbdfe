#include "host/host_script.h"

#include "host/host_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host
{
namespace
{
using Kind = s_ScriptCommand::Kind;

struct s_Word
{
    const char* word;
    Kind kind;
};

const s_Word k_Words[] = {
    {"wait", Kind::Wait},
    {"tap", Kind::Tap},
    {"touch", Kind::Touch},
    {"drag", Kind::Drag},
    {"keydown", Kind::KeyDown},
    {"keyup", Kind::KeyUp},
    {"key", Kind::Key},
    {"type", Kind::Type},
    {"return", Kind::Return},
    {"background", Kind::Background},
    {"foreground", Kind::Foreground},
    {"expect-scene", Kind::ExpectScene},
    {"expect-menu", Kind::ExpectMenu},
    {"show-scene", Kind::ShowScene},
    {"open-game", Kind::OpenGame},
    {"save", Kind::Save},
    {"quit", Kind::Quit},
};

bool FindKind(const std::string& word, Kind& kind)
{
    for (const s_Word& entry : k_Words)
    {
        if (word == entry.word)
        {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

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
    errno = 0;
    double number = strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(number))
        return false;
    value = static_cast<float>(number);
    return true;
}

bool ParseCount(const std::string& text, int low, int& value) { return ParseWholeNumber(text, low, 100000000, value); }

// The rest of the line after the command word, with its surrounding blanks cut.
std::string Rest(const std::string& line, const std::string& word)
{
    size_t start = line.find(word) + word.size();
    size_t first = line.find_first_not_of(" \t", start);
    if (first == std::string::npos)
        return std::string();
    size_t last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

bool NeedWords(const std::vector<std::string>& words, size_t count, std::string& error)
{
    if (words.size() == count + 1)
        return true;
    error = words[0] + " takes " + std::to_string(count) + (count == 1 ? " argument" : " arguments");
    return false;
}

bool ParseArguments(const std::vector<std::string>& words, const std::string& line, s_ScriptCommand& command,
                    std::string& error)
{
    switch (command.kind)
    {
    case Kind::Wait:
        if (!NeedWords(words, 1, error))
            return false;
        if (!ParseCount(words[1], 0, command.count))
            error = "wait wants a frame count, got \"" + words[1] + "\"";
        return error.empty();
    case Kind::Tap:
    case Kind::ExpectScene:
    case Kind::ExpectMenu:
    case Kind::ShowScene:
    case Kind::OpenGame:
        if (!NeedWords(words, 1, error))
            return false;
        command.text = words[1];
        return true;
    case Kind::Touch:
    case Kind::Drag:
    {
        size_t points = command.kind == Kind::Touch ? 2 : 4;
        if (!NeedWords(words, command.kind == Kind::Touch ? 2 : 5, error))
            return false;
        for (size_t i = 0; i < points; ++i)
        {
            if (!ParseFloat(words[i + 1], command.point[i]))
                error = words[0] + " wants numbers, got \"" + words[i + 1] + "\"";
        }
        if (error.empty() && command.kind == Kind::Drag && !ParseCount(words[5], 1, command.count))
            error = "drag wants a step count of 1 or more, got \"" + words[5] + "\"";
        return error.empty();
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::Key:
        if (!NeedWords(words, 1, error))
            return false;
        command.key = eng::keyCodeFromName(words[1].c_str());
        if (command.key == eng::KeyCode::NONE)
            error = "unknown key \"" + words[1] + "\"";
        return error.empty();
    case Kind::Type:
        command.text = Rest(line, words[0]);
        if (command.text.empty())
            error = "type wants a text";
        return error.empty();
    default:
        return NeedWords(words, 0, error);
    }
}

bool ParseLine(const std::string& line, s_ScriptCommand& command, std::string& error)
{
    std::vector<std::string> words = Words(line);
    if (!FindKind(words[0], command.kind))
    {
        error = "unknown command \"" + words[0] + "\"";
        return false;
    }
    command.source = line.substr(line.find(words[0]));
    while (!command.source.empty() && (command.source.back() == '\r' || command.source.back() == ' '))
        command.source.pop_back();
    return ParseArguments(words, line, command, error);
}
}

bool ParseScript(const std::string& script, std::vector<s_ScriptCommand>& commands, std::string& error)
{
    error.clear();
    std::istringstream stream(script);
    std::string line;
    int number = 0;
    while (std::getline(stream, line))
    {
        ++number;
        std::vector<std::string> words = Words(line);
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
