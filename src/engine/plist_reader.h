#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

// Reads XML property lists (the sprite-sheet format) into a small tree:
// dictionaries, arrays, strings, numbers and booleans. Text from outside: a
// malformed file yields no tree, and the "{x,y}" and "{{x,y},{w,h}}" helpers
// accept only that exact shape of finite numbers.
namespace eng
{
class PlistValue
{
public:
    enum class Type
    {
        NONE,
        DICT,
        ARRAY,
        STRING,
        NUMBER,
        BOOLEAN,
    };

    Type getType() const { return m_Type; }
    // Null when absent or when this is not a dictionary.
    const PlistValue* get(const std::string& key) const;
    // Dictionary entries in file order.
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return m_Entries; }
    const std::vector<PlistValue>& items() const { return m_Items; }
    const std::string& text() const { return m_Text; }
    double number() const { return m_Number; }
    bool boolean() const { return m_Boolean; }

    // Parses the whole document; the root is the plist's top element.
    static bool parse(std::string text, PlistValue& root);

    // Helpers that read one entry of a dictionary; false when absent or malformed.
    bool getString(const std::string& key, std::string& out) const;
    bool getNumber(const std::string& key, double& out) const;
    bool getBoolean(const std::string& key, bool& out) const;
    bool getPoint(const std::string& key, Vec2& out) const;
    bool getSize(const std::string& key, Size& out) const;
    bool getRect(const std::string& key, Rect& out) const;

private:
    friend struct PlistBuilder;
    Type m_Type = Type::NONE;
    std::vector<std::pair<std::string, PlistValue>> m_Entries;
    std::vector<PlistValue> m_Items;
    std::string m_Text;
    double m_Number = 0.0;
    bool m_Boolean = false;
};

// Reads exactly `count` numbers laid out as in "{1,2}" or "{{1,2},{3,4}}".
bool ParseBracedNumbers(const std::string& text, float* out, int count);
}
