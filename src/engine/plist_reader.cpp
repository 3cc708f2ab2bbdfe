/*
 * Turns property-list XML into a PlistValue tree and reads typed entries out of it. parse has the
 * text parsed by rapidxml, picks the top element and lets PlistBuilder fill the tree by recursion;
 * a failure at any depth makes it return false with an empty root. The getters find an entry
 * through get, check its stored type and write to their output only on success.
 */
#include "engine/plist_reader.h"

#include <rapidxml/rapidxml.hpp>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "engine/xml_parse.h"

namespace eng
{
namespace
{
// Nesting deeper than any sheet needs is refused (a hostile file could
// otherwise exhaust the stack).
constexpr int k_MaxDepth = 32;
}

// A friend of PlistValue, so it can fill the private members directly. Both functions stop at the
// first fault and leave a half-built tree, which parse then clears.
struct PlistBuilder
{
    static bool build(const rapidxml::xml_node<>* node, PlistValue& out, int depth)
    {
        // The top element has depth 0 and each dictionary or array adds one, so depth 32 is still
        // read and depth 33 fails the whole document.
        if (depth > k_MaxDepth)
            return false;
        const char* name = node->name();
        if (!strcmp(name, "dict"))
            return buildDict(node, out, depth);
        if (!strcmp(name, "array"))
        {
            out.m_Type = PlistValue::Type::ARRAY;
            for (auto* child = node->first_node(); child; child = child->next_sibling())
            {
                // The item is built in place. The reference to it stays valid, since the recursion
                // appends to the item's own lists and not to this one.
                out.m_Items.emplace_back();
                if (!build(child, out.m_Items.back(), depth + 1))
                    return false;
            }
            return true;
        }
        if (!strcmp(name, "string") || !strcmp(name, "key"))
        {
            out.m_Type = PlistValue::Type::STRING;
            // Copied, because the XML nodes and the text they point into are gone once parse
            // returns.
            out.m_Text.assign(node->value(), node->value_size());
            return true;
        }
        if (!strcmp(name, "integer") || !strcmp(name, "real"))
        {
            out.m_Type = PlistValue::Type::NUMBER;
            out.m_Text.assign(node->value(), node->value_size());
            out.m_Number = strtod(out.m_Text.c_str(), nullptr);
            // An overflowing number such as 1e999 becomes infinity and fails the whole document.
            return std::isfinite(out.m_Number);
        }
        if (!strcmp(name, "true") || !strcmp(name, "false"))
        {
            out.m_Type = PlistValue::Type::BOOLEAN;
            // Just the two names tested above get here, so the first letter decides.
            out.m_Boolean = name[0] == 't';
            return true;
        }
        // Other elements (data, date) carry nothing a sheet needs.
        return true;
    }

    static bool buildDict(const rapidxml::xml_node<>* node, PlistValue& out, int depth)
    {
        out.m_Type = PlistValue::Type::DICT;
        for (auto* child = node->first_node(); child; child = child->next_sibling())
        {
            if (strcmp(child->name(), "key"))
                continue;
            auto* value = child->next_sibling();
            // A key with nothing after it fails the document.
            if (!value)
                return false;
            out.m_Entries.emplace_back(std::string(child->value(), child->value_size()), PlistValue());
            if (!build(value, out.m_Entries.back().second, depth + 1))
                return false;
            // Steps onto the value, so the loop's own step reaches the next key. For key a,
            // integer 1, key b, the loop goes from a to b and does not look at the integer as a
            // possible key.
            child = value;
        }
        return true;
    }
};

bool PlistValue::parse(std::string text, PlistValue& root)
{
    // Cleared first, so nothing from an earlier parse mixes with the new tree.
    root = PlistValue();
    rapidxml::xml_document<> document;
    std::string why;
    // rapidxml works inside the buffer it is given, so text is taken by value and must live as
    // long as the document.
    if (!parseXml(document, &text[0], why))
    {
        eng::log("plist: malformed XML: %s", why.c_str());
        return false;
    }
    const rapidxml::xml_node<>* plist = document.first_node("plist");
    // Without a plist element, the document's first node serves as the top.
    const rapidxml::xml_node<>* top = plist ? plist->first_node() : document.first_node();
    if (!top)
        return false;
    if (!PlistBuilder::build(top, root, 0))
    {
        root = PlistValue();
        return false;
    }
    return true;
}

const PlistValue* PlistValue::get(const std::string& key) const
{
    // A linear search in file order: of duplicate keys the first one wins. The pointer is good for
    // as long as the entries stay unchanged.
    for (const auto& entry : m_Entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

bool PlistValue::getString(const std::string& key, std::string& out) const
{
    const PlistValue* value = get(key);
    if (!value || value->m_Type != Type::STRING)
        return false;
    out = value->m_Text;
    return true;
}

bool PlistValue::getNumber(const std::string& key, double& out) const
{
    const PlistValue* value = get(key);
    // Types must match: a number written in a string element is not converted.
    if (!value || value->m_Type != Type::NUMBER)
        return false;
    out = value->m_Number;
    return true;
}

bool PlistValue::getBoolean(const std::string& key, bool& out) const
{
    const PlistValue* value = get(key);
    if (!value || value->m_Type != Type::BOOLEAN)
        return false;
    out = value->m_Boolean;
    return true;
}

bool PlistValue::getPoint(const std::string& key, Vec2& out) const
{
    std::string text;
    // Parsed into a local array, since ParseBracedNumbers may have stored some numbers before it
    // fails.
    float numbers[2];
    if (!getString(key, text) || !ParseBracedNumbers(text, numbers, 2))
        return false;
    out = Vec2(numbers[0], numbers[1]);
    return true;
}

bool PlistValue::getSize(const std::string& key, Size& out) const
{
    // A size is written like a point: "{64,32}" gives width 64 and height 32.
    Vec2 point;
    if (!getPoint(key, point))
        return false;
    out = Size(point.x, point.y);
    return true;
}

bool PlistValue::getRect(const std::string& key, Rect& out) const
{
    std::string text;
    float numbers[4];
    if (!getString(key, text) || !ParseBracedNumbers(text, numbers, 4))
        return false;
    out = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

bool ParseBracedNumbers(const std::string& text, float* out, int count)
{
    int found = 0;
    const char* p = text.c_str();
    while (*p)
    {
        if (strchr("{}, \t\r\n", *p))
        {
            ++p;
            continue;
        }
        char* end = nullptr;
        // strtod moves end past what it read; end still at p means no number starts here. It also
        // accepts "inf" and "nan", which the finite test below turns away.
        double value = strtod(p, &end);
        // A number must stay finite as the float it is kept in.
        if (end == p || !std::isfinite(value) || std::fabs(value) > FLT_MAX || found == count)
            return false;
        // found is below count here, so a third number in a text read for two returns false
        // instead of writing past the array.
        out[found++] = static_cast<float>(value);
        p = end;
    }
    // Too few numbers fail as well, which includes an empty text when count is above zero.
    return found == count;
}
}
