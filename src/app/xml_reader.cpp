/*
 * Wraps the engine's XML parser so that a failed parse comes back as false with a warning in the
 * log, and reads attributes from nodes that may be null.
 */
#include "app/xml_reader.h"

#include "engine/log.h"
#include "engine/xml_parse.h"

namespace XmlReader
{
bool Parse(rapidxml::xml_document<>& document, char* text)
{
    std::string why;
    if (eng::parseXml(document, text, why))
        return true;
    // A row or file that is not there has nothing to report.
    if (text)
        eng::androidLog(eng::LOG_WARN, "xml", "malformed XML: %s", why.c_str());
    return false;
}

const char* Value(const rapidxml::xml_node<>* node, const char* name)
{
    const rapidxml::xml_attribute<>* attribute = node ? node->first_attribute(name) : nullptr;
    return attribute ? attribute->value() : nullptr;
}

const char* Attribute(const rapidxml::xml_node<>* node, const char* name)
{
    // A null node falls through to "" as well.
    const char* value = Value(node, name);
    return value ? value : "";
}
}
