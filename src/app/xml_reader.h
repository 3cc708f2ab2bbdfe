#pragma once
#include <rapidxml/rapidxml.hpp>

// In-place parsing of the game's XML texts (data files, scene files, saved
// records). Those texts are outside input: a malformed one is a failed parse,
// never an escaping exception.
namespace XmlReader
{
// Parses the NUL-terminated text in place (the document points into it).
// False when the text is not well-formed or nests deeper than any the game
// ships or writes (eng::parseXml); the document is then empty.
bool Parse(rapidxml::xml_document<>& document, char* text);

// The value of the node's first attribute of that name, or null when the node
// or the attribute is missing.
const char* Value(const rapidxml::xml_node<>* node, const char* name);
// The same, "" when missing.
const char* Attribute(const rapidxml::xml_node<>* node, const char* name);
}
