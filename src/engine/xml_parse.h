#pragma once
#include <rapidxml/rapidxml.hpp>

#include <string>

// The one way XML text from outside (content files, sheets, stored rows) is
// parsed. rapidxml descends one call an element, so a text nested deeper than
// any file the game ships or writes is refused before it is parsed.
namespace eng
{
// Elements nested deeper than this are refused.
constexpr int k_MaxXmlDepth = 64;

// Parses the NUL-terminated text in place (the document points into it). False
// when it nests too deep or is not well-formed; why says which, and the
// document is then empty.
bool parseXml(rapidxml::xml_document<>& document, char* text, std::string& why);

// Whether no element of the NUL-terminated text nests deeper than the limit.
// Counts as the parser does: comments, CDATA, declarations and quoted
// attribute values hold no element.
bool xmlDepthWithin(const char* text, int limit);
}
