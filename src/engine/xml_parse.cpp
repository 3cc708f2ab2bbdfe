/*
 * Measures the nesting with a flat scan before rapidxml parses, because rapidxml descends by
 * recursion and very deep text could exhaust the stack. The scan does not judge whether the text
 * is well formed; that is left to the parser.
 */
#include "engine/xml_parse.h"

#include <cstring>

namespace eng
{
namespace
{
// The text past the first end mark, or its terminating NUL.
const char* Past(const char* at, const char* end)
{
    const char* found = strstr(at, end);
    return found ? found + strlen(end) : at + strlen(at);
}

// The text past an element's opening tag; closed tells whether it ended in "/>".
const char* PastTag(const char* at, bool& closed)
{
    // Inside quotes a '>' belongs to the attribute value and does not end the tag.
    char quote = 0;
    for (; *at; ++at)
    {
        if (quote)
        {
            if (*at == quote)
                quote = 0;
        }
        else if (*at == '"' || *at == '\'')
            quote = *at;
        else if (*at == '>')
        {
            closed = at[-1] == '/';
            return at + 1;
        }
    }
    // Text that stops inside a tag counts as closed, so it adds no depth.
    closed = true;
    return at;
}
}

bool xmlDepthWithin(const char* text, int limit)
{
    int depth = 0;
    const char* at = text;
    while ((at = strchr(at, '<')) != nullptr)
    {
        ++at;
        // Stray end tags stop at zero, so they cannot offset later nesting.
        if (*at == '/')
            depth = depth > 0 ? depth - 1 : 0;
        else if (!strncmp(at, "!--", 3))
            at = Past(at + 3, "-->");
        else if (!strncmp(at, "![CDATA[", 8))
            at = Past(at + 8, "]]>");
        else if (*at == '?')
            at = Past(at + 1, "?>");
        else if (*at == '!')
            at = Past(at + 1, ">");
        else
        {
            bool closed = false;
            at = PastTag(at, closed);
            // With limit 2, <a><b/><c> passes at depth 2; another element opened inside c fails.
            if (!closed && ++depth > limit)
                return false;
        }
    }
    return true;
}

bool parseXml(rapidxml::xml_document<>& document, char* text, std::string& why)
{
    document.clear();
    why.clear();
    if (!text)
    {
        why = "no text";
        return false;
    }
    if (!xmlDepthWithin(text, k_MaxXmlDepth))
    {
        why = "nested too deep";
        return false;
    }
    // rapidxml reports malformed text only by throwing; it stops here.
    try
    {
        // Parses in place: it writes into text and the nodes point there, so text must outlive the
        // document's use.
        document.parse<0>(text);
    }
    catch (const rapidxml::parse_error& error)
    {
        why = error.what();
        document.clear();
        return false;
    }
    return true;
}
}
