#pragma once
#include <rapidxml/rapidxml.hpp>

// In-place parsing of the game's XML texts (data files, scene files, saved
// records). Those texts are outside input: a malformed one is a failed parse,
// never an escaping exception.
namespace XmlReader
{
// Parses the NUL-terminated text in place (the document points into it).
// False when the text is not well-formed; the document is then empty.
bool Parse(rapidxml::xml_document<>& document, char* text);

// The attribute's value, or "" when the node has no such attribute.
const char* Attribute(const rapidxml::xml_node<>* node, const char* name);
}
